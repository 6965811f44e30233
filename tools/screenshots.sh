#!/bin/sh
# Takes a screenshot of each sample quiz as it runs under Wine and writes
# them to docs/ (docs/screenshot-<example>.png). Run it after `make windows`:
#   tools/screenshots.sh [build/windows]
build="${1:-build/windows}"
here="$(cd "$(dirname "$0")/.." && pwd)"
QUIZ_TESTS_DIR="$here/tests"
. "$QUIZ_TESTS_DIR/wine-session.sh"
start_wine_session "$build"
drive="$(cd "$build" && pwd)/tests/windows/quizdrive.exe"
status=0
for example in proverbes formes dictee points drapeaux; do
  quiz="$build/examples/$example.exe"
  [ -f "$quiz" ] || { echo "missing $quiz" >&2; status=1; continue; }
  work="$build/screenshots/$example"
  rm -rf "$work" && mkdir -p "$work" && cp "$quiz" "$work/"
  # A virtual desktop gives the window its frame, as on a real screen.
  (cd "$work" && wine explorer /desktop=quiz,1024x768 "$example.exe" >/dev/null 2>&1) &
  if wine "$drive" wait 60 >/dev/null 2>&1; then
    sleep 2
    # The player centres its 870 x 650 window on the 1024 x 768 desktop.
    import -window root -crop 870x650+77+59 +repage "$here/docs/screenshot-$example.png"
    echo "docs/screenshot-$example.png"
    wine "$drive" close >/dev/null 2>&1
  else
    echo "$example: no window" >&2
    status=1
  fi
  wait
done
stop_wine_session
exit $status

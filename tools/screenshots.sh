#!/bin/sh
# Takes a screenshot of each sample quiz as it runs under Wine and writes
# them to docs/ (docs/screenshot-<example>.png). Run it after `make windows`:
#   tools/screenshots.sh [build/windows]
build="${1:-build/windows}"
here="$(cd "$(dirname "$0")/.." && pwd)"
QUIZ_TESTS_DIR="$here/tests"
. "$QUIZ_TESTS_DIR/wine-session.sh"
start_wine_session "$build"
status=0
for example in proverbes formes dictee points drapeaux; do
  quiz="$build/examples/$example.exe"
  [ -f "$quiz" ] || { echo "missing $quiz" >&2; status=1; continue; }
  work="$build/screenshots/$example"
  rm -rf "$work" && mkdir -p "$work" && cp "$quiz" "$work/"
  # A virtual desktop gives the window its frame, as on a real screen.
  (cd "$work" && wine explorer /desktop=quiz,1024x768 "$example.exe" >/dev/null 2>&1) &
  player=$!
  # Programs outside that desktop can't see its windows, so wait for the
  # desktop on the X display, then give the quiz time to lay out its board.
  shown=0
  for i in $(seq 1 60); do
    xdotool search --name "Wine desktop" >/dev/null 2>&1 && { shown=1; break; }
    sleep 1
  done
  if [ $shown = 1 ]; then
    sleep 5
    # The player centres its 870 x 650 window on the 1024 x 768 desktop.
    import -window root -crop 870x650+77+59 +repage "$here/docs/screenshot-$example.png"
    echo "docs/screenshot-$example.png"
  else
    echo "$example: no window" >&2
    status=1
  fi
  # Ending the session's programs closes the desktop; its answers file is
  # only the scratch copy's.
  wineserver -k
  wait $player
done
stop_wine_session
exit $status

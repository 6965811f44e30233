#!/bin/sh
# Opens a sample quiz under Wine. With a DISPLAY it runs there until you close
# it; without one it runs in a headless X server, takes a screenshot, prints
# its path and closes the quiz.
build="${1:-build/windows}"
quiz="${QUIZ:-$build/examples/sample-quiz.exe}"
[ -f "$quiz" ] || quiz="$build/src/quizplayer.exe"
here="$(cd "$(dirname "$0")/.." && pwd)"
workdir="$build/play"
mkdir -p "$workdir"
cp "$quiz" "$workdir/"
exe="$(basename "$quiz")"

if [ -n "$DISPLAY" ]; then
  export WINEPREFIX="$(cd "$build" && pwd)/wineprefix"
  export WINEDEBUG=-all
  cd "$workdir" && exec wine "$exe"
fi

QUIZ_TESTS_DIR="$here/tests"
. "$QUIZ_TESTS_DIR/wine-session.sh"
start_wine_session "$build"
(cd "$workdir" && wine "$exe" >/dev/null 2>&1) &
player=$!
status=0
if wine "$build/tests/windows/quizdrive.exe" wait 60 >/dev/null 2>&1; then
  sleep 2
  shot="$(cd "$workdir" && pwd)/screenshot.png"
  import -window root "$shot"
  echo "Screenshot of the running quiz: $shot"
  wine "$build/tests/windows/quizdrive.exe" close >/dev/null 2>&1
else
  echo "The quiz window did not appear." >&2
  status=1
fi
wait $player
stop_wine_session
exit $status

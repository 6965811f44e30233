#!/bin/sh
# The web player's exported answers given to the real Windows player: each
# quiz runs under Wine beside the answers file the page exported for it, its
# verdicts, score and code are read from its windows, and it is closed, which
# makes it write the file again from its fields. Both must match what the
# page showed and wrote.
#   windows_round_trip.sh WINDOWS_BUILD_DIR ROUND_TRIP_DIR
# Starts a Wine session of its own unless one is running (DISPLAY and
# WINEPREFIX set).
set -u
build=$(cd "$1" && pwd)
folder=$(cd "$2" && pwd)
here="$(cd "$(dirname "$0")/.." && pwd)"
QUIZ_TESTS_DIR="$here"
. "$here/wine-session.sh"
join_wine_session "$build"
# The player's sound device is the null one of the test home.
export HOME="$build/test-home"
node "$here/web/windows_round_trip.js" "$folder" "$build/tests/windows/quizdrive.exe" "$build/tests/windows/quizprobe.exe"
status=$?
leave_wine_session
exit $status

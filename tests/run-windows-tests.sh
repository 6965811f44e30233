#!/bin/sh
# Runs the Windows test suite under Wine inside a headless X server of its
# own. The Wine prefix lives in the build tree; it is created by one program
# first, and the Wine server is kept up for the whole run, because Wine
# programs started while the server starts or stops can hang.
build="${1:-build/windows}"
shift 2>/dev/null || true
QUIZ_TESTS_DIR="$(cd "$(dirname "$0")" && pwd)"
. "$QUIZ_TESTS_DIR/wine-session.sh"
start_wine_session "$build"
ctest --test-dir "$build" --output-on-failure --timeout 600 "$@"
status=$?
stop_wine_session
exit $status

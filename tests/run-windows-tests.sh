#!/bin/sh
# Runs the Windows test suite under Wine, its entries side by side: each of
# JOBS sessions (the machine's cores unless JOBS says, and no more than
# there are entries) has a headless X server, a Wine prefix and a test home
# of its own (wine-session.sh), and ctest gives each entry a session that no
# other entry holds meanwhile, so no two share a keyboard focus or a Wine
# server. The prefix is made once in the build tree and copied for each
# session; each Wine server is kept up for the whole run, because Wine
# programs started while the server starts or stops can hang.
build="${1:-build/windows}"
shift 2>/dev/null || true
QUIZ_TESTS_DIR="$(cd "$(dirname "$0")" && pwd)"
. "$QUIZ_TESTS_DIR/wine-session.sh"
jobs="${JOBS:-$(nproc)}"
entries=$(ctest --test-dir "$build" -N "$@" | grep -c "Test *#")
sessions=$jobs
[ "$entries" -lt "$sessions" ] && sessions=$entries
[ "$sessions" -ge 1 ] || sessions=1
# An interrupted run leaves no X server or Wine server behind.
trap 'stop_test_sessions; exit 130' INT TERM
start_test_sessions "$build" "$sessions"
# ctest hands each entry one of the sessions (RESOURCE_GROUPS in
# tests/CMakeLists.txt) and its number in CTEST_RESOURCE_GROUP_0_SESSIONS.
sessions_file="$(cd "$build" && pwd)/test-sessions/sessions.json"
{
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"sessions": ['
  n=1
  while [ "$n" -le "$sessions" ]; do
    [ "$n" -gt 1 ] && printf ', '
    printf '{"id": "%d", "slots": 1}' "$n"
    n=$((n + 1))
  done
  printf ']}]}\n'
} > "$sessions_file"
echo "Windows suite: $entries entries, $sessions sessions side by side"
ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$sessions" --resource-spec-file "$sessions_file" "$@"
status=$?
stop_test_sessions
# About 70 MB a session: kept after a failure, to look into, else removed.
[ "$status" = 0 ] && rm -rf "$build/test-sessions"
exit $status

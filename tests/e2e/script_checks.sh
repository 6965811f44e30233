# Shared by the test scripts here, sourced after they set $build and $here
# (the tests folder): the Wine session of run-windows-tests.sh (DISPLAY and
# WINEPREFIX set), or one of the script's own; fail, check and finish NAME,
# which ends the script with the number of failures as its verdict.
QUIZ_TESTS_DIR="$here"
. "$here/wine-session.sh"
join_wine_session "$build"
export WINEDEBUG=-all

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
check() { # check WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then echo "ok: $1"; else fail "$1: expected '$2', got '$3'"; fi
}
finish_as() { # finish_as NAME
  leave_wine_session
  [ "$failures" = 0 ] && echo "$1: all checks passed"
  exit $(( failures > 0 ))
}

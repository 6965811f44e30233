# Shell functions for a headless X server and a long-lived Wine server.
# start_wine_session BUILD_DIR exports DISPLAY, WINEPREFIX and WINEDEBUG.
# Scripts run by sh set QUIZ_TESTS_DIR (this folder) before sourcing it.

start_wine_session() {
  session_build="$1"
  export WINEPREFIX="$(cd "$session_build" && pwd)/wineprefix"
  export WINEDEBUG=-all
  export WINEARCH=win64
  # The display number starts from this shell's process number, so that
  # sessions started side by side (their lock files not yet written) don't
  # pick the same one and share, then stop, one server.
  display=$((100 + $$ % 800))
  while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  session_xvfb=$!
  export DISPLAY=":$display"
  # A loaded machine can take seconds to start it; a Wine server started
  # before the display listens makes no window for the whole session.
  for i in $(seq 1 300); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
  done
  [ -e "/tmp/.X11-unix/X$display" ] || echo "wine-session: the X server :$display did not start" >&2
  sh "${QUIZ_TESTS_DIR:-$(dirname "${BASH_SOURCE:-$0}")}/prepare-wine-prefix.sh"
  wineserver -p
  wine cmd /c exit 0 >/dev/null 2>&1
}

# use_test_language BUILD_DIR: the Wine programs started from here on speak
# English whatever the machine's language, or the language of the locale
# that QUIZ_TEST_LOCALE names (fr_FR.UTF-8), so that a test knows the words
# quizmake says. Wine gives a program the language of its Unix locale (LC_ALL
# and LC_MESSAGES outrank LANG) and a program it starts the same one. The
# locale must exist: with one that doesn't, Wine's file names fall back to
# ASCII. C.UTF-8 always does; another one is compiled once into
# BUILD_DIR/test-locales.
use_test_language() {
  unset LC_ALL LC_MESSAGES LANGUAGE
  export LANG="${QUIZ_TEST_LOCALE:-C.UTF-8}"
  [ -n "${QUIZ_TEST_LOCALE:-}" ] || return 0
  export LOCPATH="$1/test-locales"
  [ -f "$LOCPATH/$LANG/.ready" ] && return 0
  mkdir -p "$LOCPATH"
  (
    flock 9
    if [ ! -f "$LOCPATH/$LANG/.ready" ]; then
      rm -rf "$LOCPATH/$LANG"
      localedef -i "${LANG%%.*}" -f UTF-8 --no-archive "$LOCPATH/$LANG" >/dev/null &&
        touch "$LOCPATH/$LANG/.ready"
    fi
  ) 9>"$LOCPATH.lock"
}

# join_wine_session BUILD_DIR: the session already running (DISPLAY and
# WINEPREFIX set, as run-windows-tests.sh leaves them), or one of its own;
# own_session is 1 for the latter, which leave_wine_session then stops. Its
# programs speak the test's language (use_test_language).
join_wine_session() {
  use_test_language "$1"
  own_session=0
  if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
    start_wine_session "$1"
    own_session=1
  fi
}

leave_wine_session() {
  if [ "$own_session" = 1 ]; then stop_wine_session; fi
}

stop_wine_session() {
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  kill "$session_xvfb" 2>/dev/null
  wait "$session_xvfb" 2>/dev/null
}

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

# join_wine_session BUILD_DIR: the session that ctest gave the entry
# (enter_test_session), the session already running (DISPLAY and WINEPREFIX
# set), or one of its own; own_session is 1 for the latter, which
# leave_wine_session then stops. Its programs speak the test's language
# (use_test_language).
join_wine_session() {
  enter_test_session "$1"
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

# Sessions side by side, for the Windows suite run by ctest on many cores.
# One X server has one keyboard focus and one Wine server one set of
# windows, so entries that run at once each need a session of their own: an
# X server, a Wine prefix and a test home. The build's prefix is made once
# (prepare-wine-prefix.sh) and copied for each session at the start of a run.
#
# start_test_sessions BUILD_DIR COUNT makes BUILD_DIR/test-sessions/1 to
# COUNT, each with its prefix, home, X server and Wine server up, and its
# env file, which enter_test_session reads for an entry that ctest gave that
# session. stop_test_sessions ends them.
start_test_sessions() {
  sessions_build="$(cd "$1" && pwd)"
  sessions_dir="$sessions_build/test-sessions"
  sessions_count=$2
  # The prefix is made with the test home as HOME, as wine-run.sh would:
  # its user folders (Desktop, Documents...) link to that home.
  WINEPREFIX="$sessions_build/wineprefix" HOME="$sessions_build/test-home" WINEDEBUG=-all WINEARCH=win64 \
    sh "${QUIZ_TESTS_DIR:-$(dirname "${BASH_SOURCE:-$0}")}/prepare-wine-prefix.sh"
  # A prefix in use could be copied half-written.
  WINEPREFIX="$sessions_build/wineprefix" wineserver -w 2>/dev/null
  rm -rf "$sessions_dir"
  mkdir -p "$sessions_dir"
  # Each display gets the helper that marks its windows shown and hidden as a
  # window manager would (window_states.c): without one, Wine waits two
  # seconds each time it hides or destroys a main window.
  cc -O2 -o "$sessions_dir/window_states" \
    "${QUIZ_TESTS_DIR:-$(dirname "${BASH_SOURCE:-$0}")}/window_states.c" -lX11 ||
    echo "wine-session: window_states could not be built; windows close slowly" >&2
  n=1
  while [ "$n" -le "$sessions_count" ]; do
    start_test_session "$n" &
    n=$((n + 1))
  done
  wait
}

# copy_wine_prefix FROM TO: a copy of a made prefix. The program files of
# Wine itself (C:\windows's .dll and .exe, nearly all of its size) are hard
# links: Wine only reads them, and rewrites them only when it updates a
# prefix made by an older Wine, which a copy of an up-to-date prefix never
# is. Every other file is a copy of its own, since the registry, the ini
# files and the user's folders change as tests run.
copy_wine_prefix() {
  cp -al "$1" "$2" || return 1
  (cd "$2" && find . -type f ! \( -path './drive_c/windows/*' \( -iname '*.dll' -o -iname '*.exe' \) \) \
    -exec sh -c 'for f; do cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f"; done' sh {} +)
}

# start_test_session N (from start_test_sessions).
start_test_session() {
  dir="$sessions_dir/$1"
  mkdir -p "$dir"
  cp -a "$sessions_build/test-home" "$dir/home"
  copy_wine_prefix "$sessions_build/wineprefix" "$dir/wineprefix" ||
    echo "wine-session: the prefix could not be copied for session $1" >&2
  # The prefix's user folders link to the test home: this session's own.
  find "$dir/wineprefix/drive_c/users" -type l | while read -r link; do
    target=$(readlink "$link")
    case "$target" in
      "$sessions_build/test-home" | "$sessions_build/test-home/"*)
        ln -sfn "$dir/home${target#"$sessions_build/test-home"}" "$link" ;;
    esac
  done
  # Xvfb picks a free display itself and writes its number once it takes
  # connections: no two sessions share one, and none starts before it.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
  echo $! > "$dir/xvfb.pid"
  for i in $(seq 1 300); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  [ -s "$dir/display" ] || echo "wine-session: the X server of session $1 did not start" >&2
  if [ -x "$sessions_dir/window_states" ]; then
    DISPLAY=":$(tr -d '\n' < "$dir/display")" "$sessions_dir/window_states" >/dev/null 2>&1 &
    echo $! > "$dir/window_states.pid"
  fi
  cat > "$dir/env" <<ENV
export DISPLAY=":$(tr -d '\n' < "$dir/display")"
export WINEPREFIX="$dir/wineprefix"
export HOME="$dir/home"
export WINEDEBUG=-all
export WINEARCH=win64
ENV
  (
    . "$dir/env"
    wineserver -p
    wine cmd /c exit 0 >/dev/null 2>&1
  )
}

stop_test_sessions() {
  for env in "$sessions_dir"/*/env; do
    [ -f "$env" ] || continue
    (
      . "$env"
      wineserver -k 2>/dev/null
      wineserver -w 2>/dev/null
      for pid_file in window_states.pid xvfb.pid; do
        pid=$(cat "$(dirname "$env")/$pid_file" 2>/dev/null)
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
      done
    ) &
  done
  wait
}

# enter_test_session BUILD_DIR: the display, prefix and home of the session
# that ctest gave this entry (CTEST_RESOURCE_GROUP_0_SESSIONS, "id:N,slots:1",
# from the resource file that run-windows-tests.sh hands it); nothing when
# it gave none.
enter_test_session() {
  case "${CTEST_RESOURCE_GROUP_0_SESSIONS:-}" in
    id:*)
      session_id=${CTEST_RESOURCE_GROUP_0_SESSIONS#id:}
      session_id=${session_id%%,*}
      . "$1/test-sessions/$session_id/env"
      ;;
  esac
}

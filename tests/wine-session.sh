# Shell functions for a headless X server and a long-lived Wine server.
# start_wine_session BUILD_DIR exports DISPLAY, WINEPREFIX and WINEDEBUG.
# Scripts run by sh set QUIZ_TESTS_DIR (this folder) before sourcing it.

start_wine_session() {
  session_build="$1"
  export WINEPREFIX="$(cd "$session_build" && pwd)/wineprefix"
  export WINEDEBUG=-all
  export WINEARCH=win64
  display=90
  while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  session_xvfb=$!
  export DISPLAY=":$display"
  for i in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
  done
  sh "${QUIZ_TESTS_DIR:-$(dirname "${BASH_SOURCE:-$0}")}/prepare-wine-prefix.sh"
  wineserver -p
  wine cmd /c exit 0 >/dev/null 2>&1
}

stop_wine_session() {
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  kill "$session_xvfb" 2>/dev/null
  wait "$session_xvfb" 2>/dev/null
}

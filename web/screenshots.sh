#!/bin/sh
# The web player and the Windows player side by side for the README: the
# same answers typed into the web player (web/screenshot.js), whose exported
# answers file then opens with the quiz in the Windows player under Wine.
# Writes docs/screenshot-web-<quiz>.png and docs/screenshot-windows-<quiz>.png,
# and docs/screenshot-web-phone-<quiz>.png (the page on a phone).
# Run after `make test-web` (the page, the Windows build and the packages):
#   web/screenshots.sh
set -u
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build/windows"
export NODE_PATH="$here/build/web-tests/node_modules"
QUIZ_TESTS_DIR="$here/tests"
. "$QUIZ_TESTS_DIR/wine-session.sh"
status=0

shoot() { # shoot QUIZ ANSWER...
  quiz=$1
  shift
  work="$here/build/screenshots-web/$quiz"
  rm -rf "$work" && mkdir -p "$work" && cp "$build/examples/$quiz.exe" "$work/"
  node "$here/web/screenshot.js" "$here/build/web" "$build/examples" "$here/docs/screenshot-web-$quiz.png" \
    "$work/$quiz.txt" "$quiz" "$@" || { status=1; return; }
  echo "docs/screenshot-web-$quiz.png"
  start_wine_session "$build"
  (cd "$work" && wine explorer /desktop=quiz,1024x768 "$quiz.exe" >/dev/null 2>&1) &
  player=$!
  for i in $(seq 1 60); do
    xdotool search --name "Wine desktop" >/dev/null 2>&1 && break
    sleep 1
  done
  sleep 5
  # The player centres its 870 x 650 window on the 1024 x 768 desktop.
  import -window root -crop 870x650+77+59 +repage "$here/docs/screenshot-windows-$quiz.png"
  echo "docs/screenshot-windows-$quiz.png"
  wineserver -k
  wait $player
  stop_wine_session
}

# Right, an anagram, wrong, one letter short; for the flags a whole
# question right (its caption shows) and the second half of another wrong.
shoot proverbes verra din tourne pass
shoot drapeaux France Paris Italie Milan eBlgique Bruxelle
DEVICE=phone node "$here/web/screenshot.js" "$here/build/web" "$build/examples" "$here/docs/screenshot-web-phone-proverbes.png" \
  - proverbes verra din tourne pass && echo "docs/screenshot-web-phone-proverbes.png" || status=1
exit $status

#!/bin/sh
# Every test of the web player, each run even when an earlier one fails:
# the WebAssembly core against the native one under node, the page in
# headless Chromium (a student's use of it; phones, tablets and laptops;
# answers files offered to it; loading and no network; quizzes downloaded
# by their address), the page's answers files given to the Windows player
# under Wine, the quiz studio (its quiz
# against quizmake's), and the Windows kit's web folder and
# guides in Chromium.
#   tests/web/run-web-tests.sh WEB_DIR NATIVE_BUILD_DIR WINDOWS_BUILD_DIR TEST_DIR [KIT_ZIP]
# TEST_DIR receives the pinned npm packages (npm ci) and the tests' files.
# KIT_ZIP is the kit that make dist packed, by default the newest in build/dist.
set -u
web=$(cd "$1" && pwd)
native=$(cd "$2" && pwd)
windows=$(cd "$3" && pwd)
mkdir -p "$4"
tests=$(cd "$4" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
kit=${5:-$(ls -t "$here"/../../build/dist/quiz-kit-*.zip 2>/dev/null | head -n 1)}
examples="$windows/examples"
oracle="$native/tests/web/web_core_oracle"
with_website="$native/tests/web/quiz_with_website"

sh "$here/install-packages.sh" "$tests" || exit 1
export NODE_PATH="$tests/node_modules"

status=0
run() { # run NAME COMMAND...
  name=$1
  shift
  echo "== $name"
  if "$@"; then echo "== $name: passed"; else echo "== $name: FAILED"; status=1; fi
}
quizzes="$examples/formes.exe $examples/proverbes.exe $examples/dictee.exe $examples/points.exe $examples/drapeaux.exe"
run "web core against native" node "$here/core_check.js" "$web" "$oracle" $quizzes
rm -rf "$tests/work"
# puppeteer-core warns that this node is older than it would like; it works.
run "web player in Chromium" node "$here/player_test.js" "$web" "$examples" "$oracle" "$windows/src/quizplayer.exe" "$tests/work" "$with_website" \
  "$native/tests/web/quiz_with_clip" "$windows/test-media/clip-one.avi"
run "answers that accept several texts, in Chromium" node "$here/accepted_answers_test.js" "$web" "$examples" "$oracle"
run "web player on phones, tablets and laptops" node "$here/devices_test.js" "$web" "$examples" "$oracle" \
  "$native/tests/web/long_texts_quiz" "$tests/work"
run "the page's board against the core's table" node "$here/board_places_test.js" "$web" "$examples" "$oracle" \
  "$native/tests/web/long_texts_quiz" "$tests/work"
run "answers files offered to the web player" node "$here/answers_import_test.js" "$web" "$examples" \
  "$windows/src/quizplayer.exe" "$here/../.." "$tests/work"
run "web player loading and offline" node "$here/offline_test.js" "$web" "$examples"
run "quizzes downloaded by their address" node "$here/download_test.js" "$web" "$examples"
if [ -d "$tests/work/round-trip" ]; then
  run "answers files through the Windows player" sh "$here/windows_round_trip.sh" "$windows" "$tests/work/round-trip"
else
  echo "== answers files through the Windows player: FAILED (no files from the page)"
  status=1
fi
rm -rf "$tests/work/studio"
run "the quiz studio in Chromium" node "$here/studio_test.js" "$web" "$examples" "$oracle" "$tests/work"
if [ -f "$tests/work/studio/studio.exe" ]; then
  run "the studio's quiz against quizmake's" sh "$here/studio_against_quizmake.sh" "$windows" "$native" "$tests/work/studio"
elif [ -f "$web/quizmake.wasm" ]; then
  echo "== the studio's quiz against quizmake's: FAILED (the studio made no quiz)"
  status=1
else
  echo "== the studio's quiz against quizmake's: not run (no quizmake module in this build)"
fi
if [ -f "$kit" ]; then
  run "the Windows kit in Chromium" node "$here/kit_test.js" "$kit" "$tests/kit"
else
  echo "== the Windows kit in Chromium: FAILED (no kit: make dist packs it)"
  status=1
fi
exit $status

#!/bin/sh
# Measures the player's label fonts under Wine, as the Windows tests run the
# player, and writes tools/quizmake/player_font_widths.cpp from it.
# Usage: sh tools/quizmake/remake-font-widths.sh [BUILD_DIR]  (build/windows)
# The build must hold measure_player_fonts.exe (cmake --build --preset
# windows --target measure_player_fonts).
set -e
build="${1:-build/windows}"
here="$(cd "$(dirname "$0")" && pwd)"
QUIZ_TESTS_DIR="$here/../../tests"
. "$QUIZ_TESTS_DIR/wine-session.sh"
join_wine_session "$build"
out="$here/player_font_widths.cpp"
status=0
"$build/wine-run.sh" "$build/tools/quizmake/measure_player_fonts.exe" > "$out.new" || status=$?
leave_wine_session
if [ "$status" != 0 ]; then
  rm -f "$out.new"
  echo "remake-font-widths: the measure failed ($status); $out is left as it was" >&2
  exit 1
fi
tr -d '\r' < "$out.new" > "$out"
rm -f "$out.new"
echo "wrote $out"

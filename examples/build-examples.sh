#!/bin/sh
# Makes the sample quizzes one after another with quizmake under Wine.
# Usage: build-examples.sh EMULATOR QUIZMAKE_EXE WINE_PREFIX SOURCE_DIR OUTPUT_DIR NAME...
# Each SOURCE_DIR/NAME.toml is copied beside the media in OUTPUT_DIR (its
# media paths are relative to it) and made into OUTPUT_DIR/NAME.exe.
#
# One Wine program at a time: the first run creates a cold prefix under the
# wrapper's lock, and a Wine server kept up for the whole batch spares the
# following runs from starting while the server stops.
set -e
emulator=$1 quizmake=$2 prefix=$3 source=$4 output=$5
shift 5
export WINEPREFIX="${QUIZ_WINEPREFIX:-$prefix}"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
first=1
for name in "$@"; do
  cp "$source/$name.toml" "$output/$name.toml"
  # A sample shows every text whole: a warning from quizmake fails the build.
  "$emulator" "$quizmake" "$output/$name.toml" -o "$output/$name.exe" 2>"$log" || {
    cat "$log" >&2
    exit 1
  }
  cat "$log" >&2
  if grep -q ': warning: ' "$log"; then
    echo "$0: $name.toml must make its quiz without a warning" >&2
    rm -f "$output/$name.exe"
    exit 1
  fi
  if [ "$first" = 1 ]; then
    # The prefix exists now; keep its server 10 s past the last program.
    wineserver -p10 >/dev/null 2>&1 || true
    first=0
  fi
done

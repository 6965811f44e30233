#!/bin/sh
# One quizmake code, two systems, one quiz: every sample source made by the
# Windows quizmake under Wine and by each native quizmake (the tests' and
# the optimised one of the Linux kit) gives the same .exe, byte for byte,
# and the native --dump of the Windows quiz gives the same source as the
# Windows --dump.
# Usage: same_quiz_bytes.sh BUILD_DIR WINDOWS_QUIZMAKE NATIVE_QUIZMAKE...
#   BUILD_DIR  the windows build (examples/ holds the sources and media)
# Runs inside the Wine session of run-windows-tests.sh (DISPLAY and
# WINEPREFIX set), or starts one of its own.
set -u
build=$(realpath "$1") windows_quizmake=$(realpath "$2")
shift 2
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/e2e/script_checks.sh"
finish() { finish_as same_quiz_bytes; }

natives=""
for native_quizmake in "$@"; do
  [ -x "$native_quizmake" ] || { fail "no native quizmake at $native_quizmake (make native and make native-release build them)"; finish; }
  natives="$natives $(realpath "$native_quizmake")"
done
player="$build/tools/quizmake/quizplayer.exe"
work="$build/same-quiz-bytes"
rm -rf "$work"
mkdir -p "$work/windows"
cp -r "$build/examples/media" "$work/"
samples=0
for source in "$build"/examples/*.toml; do
  sample=$(basename "$source" .toml)
  samples=$((samples + 1))
  cp "$source" "$work/"
  (cd "$work" && wine "$windows_quizmake" "$sample.toml" -o "windows\\$sample.exe" --player "Z:$player") \
    > "$work/windows.log" 2>&1 || fail "the Windows quizmake failed on $sample: $(cat "$work/windows.log")"
  (cd "$work" && wine "$windows_quizmake" --dump "windows\\$sample.exe" -o "windows\\$sample") >/dev/null 2>&1 \
    || fail "the Windows quizmake does not dump $sample.exe"
  number=0
  for native_quizmake in $natives; do
    number=$((number + 1))
    native="native$number"
    mkdir -p "$work/$native"
    (cd "$work" && "$native_quizmake" "$sample.toml" -o "$native/$sample.exe" --player "$player") \
      > "$work/native.log" 2>&1 || fail "$native_quizmake failed on $sample: $(cat "$work/native.log")"
    if cmp -s "$work/windows/$sample.exe" "$work/$native/$sample.exe"; then
      echo "ok: $sample.exe is the same from the Windows quizmake and $native_quizmake"
    else
      fail "$sample.exe differs from $native_quizmake: $(cmp "$work/windows/$sample.exe" "$work/$native/$sample.exe" 2>&1)"
    fi
    (cd "$work" && "$native_quizmake" --dump "windows/$sample.exe" -o "$native/$sample") >/dev/null 2>&1 \
      || fail "$native_quizmake does not dump $sample.exe"
    if diff -r "$work/windows/$sample" "$work/$native/$sample" >/dev/null 2>&1; then
      echo "ok: the dumps of $sample.exe by the Windows quizmake and $native_quizmake are the same"
    else
      fail "the dumps of $sample.exe differ: $(diff -r "$work/windows/$sample" "$work/$native/$sample" 2>&1 | head -5)"
    fi
  done
done
[ "$samples" -ge 5 ] || fail "$samples samples, not 5"
[ "$failures" = 0 ] && rm -rf "$work"
finish

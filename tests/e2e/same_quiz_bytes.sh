#!/bin/sh
# One quizmake code, two systems, one quiz: every sample source made by the
# Windows quizmake under Wine and by the native quizmake gives the same
# .exe, byte for byte, and the native --dump of the Windows quiz gives the
# same source as the Windows --dump.
# Usage: same_quiz_bytes.sh BUILD_DIR WINDOWS_QUIZMAKE NATIVE_QUIZMAKE
#   BUILD_DIR  the windows build (examples/ holds the sources and media)
# Runs inside the Wine session of run-windows-tests.sh (DISPLAY and
# WINEPREFIX set), or starts one of its own.
set -u
build=$(realpath "$1") windows_quizmake=$(realpath "$2") native_quizmake=$3
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/e2e/script_checks.sh"
finish() { finish_as same_quiz_bytes; }

[ -x "$native_quizmake" ] || { fail "no native quizmake at $native_quizmake (make native builds it)"; finish; }
native_quizmake=$(realpath "$native_quizmake")
player="$build/tools/quizmake/quizplayer.exe"
work="$build/same-quiz-bytes"
rm -rf "$work"
mkdir -p "$work/windows" "$work/native"
cp -r "$build/examples/media" "$work/"
samples=0
for source in "$build"/examples/*.toml; do
  sample=$(basename "$source" .toml)
  samples=$((samples + 1))
  cp "$source" "$work/"
  (cd "$work" && wine "$windows_quizmake" "$sample.toml" -o "windows\\$sample.exe" --player "Z:$player") \
    > "$work/windows.log" 2>&1 || fail "the Windows quizmake failed on $sample: $(cat "$work/windows.log")"
  (cd "$work" && "$native_quizmake" "$sample.toml" -o "native/$sample.exe" --player "$player") \
    > "$work/native.log" 2>&1 || fail "the native quizmake failed on $sample: $(cat "$work/native.log")"
  if cmp -s "$work/windows/$sample.exe" "$work/native/$sample.exe"; then
    echo "ok: $sample.exe is the same from both"
  else
    fail "$sample.exe differs: $(cmp "$work/windows/$sample.exe" "$work/native/$sample.exe" 2>&1)"
  fi
  (cd "$work" && wine "$windows_quizmake" --dump "windows\\$sample.exe" -o "windows\\$sample") >/dev/null 2>&1 \
    || fail "the Windows quizmake does not dump $sample.exe"
  (cd "$work" && "$native_quizmake" --dump "windows/$sample.exe" -o "native/$sample") >/dev/null 2>&1 \
    || fail "the native quizmake does not dump $sample.exe"
  if diff -r "$work/windows/$sample" "$work/native/$sample" >/dev/null 2>&1; then
    echo "ok: the dumps of $sample.exe are the same"
  else
    fail "the dumps of $sample.exe differ: $(diff -r "$work/windows/$sample" "$work/native/$sample" 2>&1 | head -5)"
  fi
done
[ "$samples" -ge 5 ] || fail "$samples samples, not 5"
[ "$failures" = 0 ] && rm -rf "$work"
finish

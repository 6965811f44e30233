#!/bin/sh
# The Windows kit as a teacher gets it: the zip holds quizmake and the player
# side by side, the read-mes in French and English, every teachers' guide as
# a page in French and in English and no developer document, every sample's
# source, media and made quiz, and the web player with the samples in its
# quiz folder; unpacked into a folder with accents and spaces, its own
# quizmake makes a sample into a quiz that opens its window and closes with
# exit code 0. (The web suite opens its web folder and guides in Chromium.)
# Usage: quiz_kit.sh BUILD_DIR KIT_ZIP QUIZDRIVE_EXE OBJDUMP
# Runs inside the Wine session of run-windows-tests.sh (DISPLAY and
# WINEPREFIX set), or starts one of its own.
set -u
# Absolute paths: the test works in the unpacked kit's folder.
build=$(realpath "$1") zip=$(realpath "$2") quizdrive=$(realpath "$3") objdump=$4
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/e2e/script_checks.sh"
finish() { finish_as kit; }

[ -f "$zip" ] || { fail "no kit at $zip (make dist packs it)"; finish; }
name=$(basename "$zip" .zip)
list=$(unzip -Z1 "$zip")
has() { echo "$list" | grep -qxF "$name/$1"; }

. "$here/e2e/kit_entries.sh"
check_kit_entries quizmake.exe "$here/../docs"
developer=$(echo "$list" | grep -E '\.md$|architecture|performance|Makefile|CMake')
[ -z "$developer" ] || fail "the kit holds developer files: $developer"
# Every sample: its source, the quiz made from it and each file it names.
samples=0
for source in $(echo "$list" | grep "^$name/exemples/[^/]*\.toml$"); do
  samples=$((samples + 1))
  sample=$(basename "$source" .toml)
  has "exemples/$sample.exe" || fail "the kit lacks the quiz exemples/$sample.exe"
  has "lecteur-web/quiz/$sample.exe" || fail "the kit's web player lacks the quiz $sample.exe"
  for file in $(unzip -p "$zip" "$source" | sed -n 's/^\(media\|reveal-picture\) *= *"\([^"]*\)".*/\2/p'); do
    has "exemples/$file" || fail "exemples/$sample.toml names exemples/$file, which the kit lacks"
  done
done
[ "$samples" -ge 5 ] || fail "the kit holds $samples samples, not 5"
unzip -p "$zip" "$name/quizmake.exe" > "$build/kit-quizmake.exe"
"$objdump" -t "$build/kit-quizmake.exe" 2>&1 | grep -q "no symbols" || fail "the kit's quizmake.exe is not stripped"
rm -f "$build/kit-quizmake.exe"

# The kit's own quizmake, unpacked where a teacher keeps her documents,
# takes the player beside it.
work="$build/kit-work/Mes documents/Classe de CM1/Géographie – capitales"
rm -rf "$build/kit-work"
mkdir -p "$work"
unzip -q "$zip" -d "$work" || { fail "the kit does not unpack"; finish; }
cd "$work/$name" || { fail "no $name folder in the kit"; finish; }
# The guides its help names, in each language, are the kit's.
for language in fr:Documentation en:Documentation/English; do
  pages=$(wine quizmake.exe --help --lang "${language%%:*}" 2>&1 | tr -d '\r' | grep -o '[a-z-]*\.html')
  [ -n "$pages" ] || fail "quizmake --help --lang ${language%%:*} names no guide"
  for page in $pages; do
    has "${language#*:}/$page" || fail "quizmake --help --lang ${language%%:*} names $page, which ${language#*:} lacks"
  done
done
wine quizmake.exe exemples/formes.toml -o "quiz du kit.exe" > "$build/kit-work/made.txt" 2>&1
status=$?
made=$(tr -d '\r' < "$build/kit-work/made.txt")
[ "$status" = 0 ] || fail "the kit's quizmake exit code $status: $made"
echo "$made" | grep -q "quiz du kit.exe: quiz written: 6 questions" || fail "no success line: $made"
wine "quiz du kit.exe" >/dev/null 2>&1 &
quiz_pid=$!
wine "$quizdrive" wait 60 >/dev/null 2>&1 || fail "the quiz made by the kit shows no window"
wine "$quizdrive" close >/dev/null 2>&1
wait "$quiz_pid"
quiz_status=$?
[ "$quiz_status" = 0 ] || fail "the quiz made by the kit exits with $quiz_status"
finish

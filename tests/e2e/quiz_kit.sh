#!/bin/sh
# The Windows kit as a teacher gets it: the zip holds quizmake and the player
# side by side, every sample's source, media and made quiz, and the docs;
# unpacked, its own quizmake makes a sample into a quiz that opens its window
# and closes with exit code 0.
# Usage: quiz_kit.sh BUILD_DIR KIT_ZIP QUIZDRIVE_EXE OBJDUMP
# Runs inside the Wine session of run-windows-tests.sh (DISPLAY and
# WINEPREFIX set), or starts one of its own.
set -u
build=$1 zip=$2 quizdrive=$3 objdump=$4
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/e2e/script_checks.sh"
finish() { finish_as kit; }

[ -f "$zip" ] || { fail "no kit at $zip"; finish; }
name=$(basename "$zip" .zip)
list=$(unzip -Z1 "$zip")
has() { echo "$list" | grep -qxF "$name/$1"; }

for entry in quizmake.exe quizplayer.exe README.txt docs/making-a-quiz.md docs/quiz-format.md docs/answers.md; do
  has "$entry" || fail "the kit lacks $entry"
done
# Every sample: its source, the quiz made from it and each file it names.
samples=0
for source in $(echo "$list" | grep "^$name/examples/[^/]*\.toml$"); do
  samples=$((samples + 1))
  sample=$(basename "$source" .toml)
  has "examples/$sample.exe" || fail "the kit lacks the quiz examples/$sample.exe"
  for file in $(unzip -p "$zip" "$source" | sed -n 's/^\(media\|reveal-picture\) *= *"\([^"]*\)".*/\2/p'); do
    has "examples/$file" || fail "examples/$sample.toml names examples/$file, which the kit lacks"
  done
done
[ "$samples" -ge 5 ] || fail "the kit holds $samples samples, not 5"
unzip -p "$zip" "$name/quizmake.exe" > "$build/kit-quizmake.exe"
"$objdump" -t "$build/kit-quizmake.exe" 2>&1 | grep -q "no symbols" || fail "the kit's quizmake.exe is not stripped"
rm -f "$build/kit-quizmake.exe"

# The kit's own quizmake, unpacked, takes the player beside it.
work="$build/kit-work"
rm -rf "$work"
mkdir -p "$work"
unzip -q "$zip" -d "$work" || { fail "the kit does not unpack"; finish; }
cd "$work/$name" || { fail "no $name folder in the kit"; finish; }
made=$(wine quizmake.exe examples/formes.toml -o "quiz du kit.exe" 2>&1 | tr -d '\r')
status=$?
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

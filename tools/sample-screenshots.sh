#!/bin/sh
# Screenshots of every sample quiz under Wine, for comparing the player's
# screens before and after a change that must not alter them:
#   tools/sample-screenshots.sh BUILD OUT
#   (then the same on the other build and: compare -metric AE a.png b.png null:)
# Each sample is shot twice in a fresh folder: as a student first meets it,
# and with an answers file that mixes right, nearly right, anagram and wrong
# answers, so the verdicts, colours, score and code show too.
set -eu
build="$1" out="$2"
here="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
build="$(cd "$build" && pwd)"
QUIZ_TESTS_DIR="$here/tests"
. "$QUIZ_TESTS_DIR/wine-session.sh"
start_wine_session "$build"
export HOME="$build/test-home"
mkdir -p "$HOME"
# No sound card here: a null device lets the audio samples open their clips.
printf 'pcm.!default { type null }\n' > "$HOME/.asoundrc"
trap stop_wine_session EXIT

# The answers of SOURCE, one line per field in board order, each turned by
# its position: kept, last letter dropped, reversed, replaced.
mixed_answers() {
  sed -n 's/^\(second-\)\{0,1\}answer = "\(.*\)"$/\2/p' "$1" |
    iconv -f UTF-8 -t CP1252 |
    LC_ALL=C awk '{ n = NR % 4
           if (n == 1) print
           else if (n == 2) print substr($0, 1, length($0) - 1)
           else if (n == 3) { r = ""; for (i = length($0); i > 0; i--) r = r substr($0, i, 1); print r }
           else print "zzz" }' | sed 's/$/\r/'
}

shoot() { # NAME EXE WORKDIR
  (cd "$3" && wine "$2" >/dev/null 2>&1) &
  player=$!
  if wine "$build/tests/windows/quizdrive.exe" wait 60 >/dev/null 2>&1; then
    sleep 3
    import -window root "$out/$1.png"
    wine "$build/tests/windows/quizdrive.exe" close >/dev/null 2>&1 || true
  else
    echo "$1: the quiz window did not appear" >&2
  fi
  wait $player || true
}

for quiz in "$build"/examples/*.exe; do
  name=$(basename "$quiz" .exe)
  source="$here/examples/$name.toml"
  [ -f "$source" ] || continue
  for kind in fresh answered; do
    work="$out/work-$name-$kind"
    rm -rf "$work"
    mkdir -p "$work"
    cp "$quiz" "$work/"
    [ $kind = answered ] && mixed_answers "$source" > "$work/$name.txt"
    shoot "$name-$kind" "$name.exe" "$work"
  done
done
echo "Screenshots in $out"

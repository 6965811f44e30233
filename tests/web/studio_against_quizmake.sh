#!/bin/sh
# The studio's quiz against quizmake's own: the files the studio was given
# (STUDIO_DIR/given) made again by quizmake with the same arguments must give
# the same .exe, byte for byte, and the same lines; the source with mistakes
# (STUDIO_DIR/mistakes) the same errors. The quizmake is the native one,
# whose POSIX side the studio's module is built from, or else quizmake.exe
# under Wine. Then the studio's .exe, run by the Windows player under Wine,
# shows the source's title in its header.
#   studio_against_quizmake.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR STUDIO_DIR
# Starts a Wine session of its own unless one is running.
set -u
build=$(cd "$1" && pwd)
native=$(cd "$2" && pwd)
folder=$(cd "$3" && pwd)
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/e2e/script_checks.sh"
export HOME="$build/test-home"
quizdrive="$build/tests/windows/quizdrive.exe"
quizprobe="$build/tests/windows/quizprobe.exe"
# The native build keeps a copy of the player from when it was built; the
# studio has the Windows build's, which is given to it by name.
if [ -x "$native/tools/quizmake/quizmake" ]; then
  quizmake() { "$native/tools/quizmake/quizmake" --player "$build/tools/quizmake/quizplayer.exe" "$@"; }
  echo "against the native quizmake"
else
  quizmake() { wine "$build/tools/quizmake/quizmake.exe" "$@"; }
  echo "against quizmake.exe under Wine"
fi

# What quizmake says, as the studio shows it: its error output, then its
# standard output, one line each (a JSON list, as the studio test wrote it).
said() { # said FOLDER
  (cd "$1" && quizmake --lang fr quiz.toml -o quiz.exe >out.txt 2>err.txt)
  cat "$1/err.txt" "$1/out.txt" | tr -d '\r' | python3 -c 'import sys, json; print(json.dumps(sys.stdin.read().splitlines(), ensure_ascii=False))'
}
studio_said() { python3 -c 'import sys, json; print(json.dumps(json.load(open(sys.argv[1])), ensure_ascii=False))' "$1"; }

check "quizmake says what the studio said" "$(studio_said "$folder/studio-messages.json")" "$(said "$folder/given")"
if cmp "$folder/given/quiz.exe" "$folder/studio.exe"; then same=1; else same=0; fi
check "the studio's quiz is quizmake's, byte for byte" 1 "$same"
check "a source with mistakes: the same errors" "$(studio_said "$folder/mistakes-messages.json")" "$(said "$folder/mistakes")"

run="$folder/run"
rm -rf "$run" && mkdir -p "$run" && cp "$folder/studio.exe" "$run/couleurs.exe"
(cd "$run" && wine couleurs.exe >/dev/null 2>&1) &
quiz_pid=$!
if wine "$quizdrive" wait 60 >/dev/null 2>&1; then
  # The window is found while it is still being made, before its header
  # labels have their texts: read them until the title shows, a while at most.
  title=$(sed -n 's/^title = "\(.*\)"$/\1/p' "$folder/given/quiz.toml")
  shown=0
  for try in $(seq 30); do
    header=$(wine "$quizprobe" header 2>/dev/null | tr -d '\r' | iconv -f CP1252 -t UTF-8)
    if printf '%s\n' "$header" | grep -qxF "$title"; then shown=1; break; fi
    sleep 1
  done
  check "the Windows player shows the source's title in its header" 1 "$shown"
  wine "$quizdrive" close >/dev/null 2>&1
else
  fail "the studio's quiz opened no window"
fi
wait "$quiz_pid"
finish_as "the studio's quiz against quizmake's"

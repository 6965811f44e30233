#!/bin/sh
# The Linux kit as a teacher gets it: one folder holding the native quizmake
# (optimised, stripped, runnable) with the player beside it, the read-mes
# with their Linux and Mac sections, every teachers' guide in French and
# English, the samples with exactly the media they name and the web
# player; unpacked into a folder with accents and spaces, its own quizmake
# makes every sample into the very quiz the Windows kit holds, byte for
# byte.
# Usage: quiz_kit_linux.sh WORK_DIR KIT_ZIP LINUX_KIT
set -u
work=$1 zip=$(realpath "$2") tarball=$3
here="$(cd "$(dirname "$0")/.." && pwd)"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
finish() {
  [ "$failures" = 0 ] && { rm -rf "$work"; echo "linux kit: all checks passed"; }
  exit $(( failures > 0 ))
}

[ -f "$tarball" ] || { fail "no Linux kit at $tarball (make dist packs it)"; finish; }
tarball=$(realpath "$tarball")
name=$(basename "$tarball" .tar.gz)
list=$(tar -tzf "$tarball" | sed 's|/$||')
has() { echo "$list" | grep -qxF "$name/$1"; }
. "$here/e2e/kit_entries.sh"
check_kit_entries quizmake "$here/../docs"
others=$(echo "$list" | grep -v "^$name\(/\|$\)")
[ -z "$others" ] || fail "the Linux kit holds entries outside its folder: $others"
echo "$list" | grep -q 'quizmake\.exe' && fail "the Linux kit holds the Windows quizmake"

# Unpacked where a teacher keeps her documents.
rm -rf "$work"
folder="$work/Mes documents/Classe de CM1 – été"
mkdir -p "$folder"
tar -xzf "$tarball" -C "$folder" || { fail "the Linux kit does not unpack"; finish; }
cd "$folder/$name" || { fail "no $name folder in the Linux kit"; finish; }
[ -x quizmake ] || fail "the kit's quizmake may not be run"
nm quizmake 2>&1 | grep -q "no symbols" || fail "the kit's quizmake is not stripped"
# Optimised: a build without optimisation sets up a frame pointer in nearly
# every function, an optimised one in a few.
frames=$(objdump -d quizmake | grep -c 'mov  *%rsp,%rbp')
returns=$(objdump -d quizmake | grep -cw ret)
[ "$returns" -gt 0 ] && [ "$frames" -lt $((returns / 10)) ] \
  || fail "the kit's quizmake is not optimised: $frames frame pointers for $returns returns"
# The media are exactly the ones the samples name.
named=$(grep -ho '"media/[^"]*"' exemples/*.toml | tr -d '"' | sort -u)
held=$(cd exemples && find media -type f | sort)
[ -n "$named" ] || fail "the kit's samples name no media"
for medium in $held; do
  echo "$named" | grep -qxF "$medium" || fail "the kit holds exemples/$medium, which no sample names"
done
for medium in $named; do
  echo "$held" | grep -qxF "$medium" || fail "the kit lacks exemples/$medium, which a sample names"
done
grep -q "^Sous Linux" Lisez-moi.txt || fail "Lisez-moi.txt has no section for Linux"
grep -q "^Sur un Mac" Lisez-moi.txt || fail "Lisez-moi.txt has no section for a Mac"
grep -q "^On Linux" Read-me.txt || fail "Read-me.txt has no section for Linux"
grep -q "$(printf '\r')" Lisez-moi.txt exemples/formes.toml && fail "the Linux kit's texts have Windows line ends"
grep -q '@VERSION@' Lisez-moi.txt Read-me.txt && fail "a read-me still says @VERSION@"

# The guides its help names, in each language, are the kit's.
for language in fr:Documentation en:Documentation/English; do
  pages=$(./quizmake --help --lang "${language%%:*}" 2>&1 | grep -o '[a-z-]*\.html')
  [ -n "$pages" ] || fail "quizmake --help --lang ${language%%:*} names no guide"
  for page in $pages; do
    [ -f "${language#*:}/$page" ] || fail "quizmake --help --lang ${language%%:*} names $page, which ${language#*:} lacks"
  done
done

# Every sample made by the kit's own quizmake, which takes the player
# beside it, is the quiz the Windows kit holds.
mkdir -p "$work/windows-kit"
unzip -q "$zip" -d "$work/windows-kit" || fail "the Windows kit does not unpack"
windows_kit="$work/windows-kit/$(basename "$zip" .zip)"
samples=0
for source in exemples/*.toml; do
  sample=$(basename "$source" .toml)
  samples=$((samples + 1))
  out=$(./quizmake "$source" -o "quiz du kit $sample.exe" 2>&1)
  status=$?
  [ "$status" = 0 ] || fail "the kit's quizmake exit code $status on $sample: $out"
  case "$out" in *"quiz du kit $sample.exe: quiz written: "*) ;; *) fail "no success line for $sample: $out" ;; esac
  cmp -s "quiz du kit $sample.exe" "$windows_kit/exemples/$sample.exe" \
    || fail "$sample made by the Linux kit differs from the Windows kit's quiz"
  cmp -s "exemples/$sample.exe" "$windows_kit/exemples/$sample.exe" \
    || fail "the Linux kit's exemples/$sample.exe differs from the Windows kit's"
done
[ "$samples" -ge 5 ] || fail "the Linux kit holds $samples samples, not 5"
cmp -s quizplayer.exe "$windows_kit/quizplayer.exe" || fail "the two kits hold different players"
out=$(LANG=fr_FR.UTF-8 ./quizmake --version 2>&1)
[ "$out" = "quizmake $(echo "$name" | sed 's/^quiz-kit-\(.*\)-linux$/\1/')" ] || fail "--version says: $out"
finish

#!/bin/sh
# The kits take the samples and media of their lists, and nothing else that
# the build folder holds: a medium, a source and a quiz left there by an
# earlier build (a sample removed or renamed since) reach neither kit, and
# a listed file that is missing stops the packing.
# Usage: kit_stray_files.sh SOURCE_DIR WORK_DIR
# Packs small stand-in kits with tools/kit/make-kit.sh: the project's guides
# and read-mes, a build folder of a few files, the machine's own programs as
# the quizmakes to strip (the cross strip is left out: true stands for it).
set -u
source_dir=$(realpath "$1") work=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
check() { # check WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then echo "ok: $1"; else fail "$1: expected '$2', got '$3'"; fi
}
finish() {
  [ "$failures" = 0 ] && { rm -rf "$work"; echo "kit_stray_files: all checks passed"; }
  exit $(( failures > 0 ))
}

rm -rf "$work"
mkdir -p "$work/source/examples" "$work/source/tools" "$work/build/examples/media" \
  "$work/build/tools/quizmake" "$work/web" "$work/dist"
work=$(realpath "$work")
ln -s "$source_dir/docs" "$work/source/docs"
ln -s "$source_dir/tools/kit" "$work/source/tools/kit"
build="$work/build"
printf 'MZ player' > "$build/tools/quizmake/quizplayer.exe"
cp /bin/true "$build/tools/quizmake/quizmake.exe"
cp /bin/true "$work/quizmake"
printf '<!doctype html>' > "$work/web/index.html"
for sample in formes proverbes; do
  printf 'title = "%s"\n' "$sample" > "$work/source/examples/$sample.toml"
  printf 'MZ %s' "$sample" > "$build/examples/$sample.exe"
done
printf 'GIF89a' > "$build/examples/media/forme-cercle.gif"
printf 'ID3' > "$build/examples/media/dictee-foret.mp3"
# What an earlier build left: a sample since removed, a medium since renamed.
printf 'title = "ancien"\n' > "$build/examples/ancien.toml"
printf 'MZ ancien' > "$build/examples/ancien.exe"
printf 'GIF89a' > "$build/examples/media/forme-rond.gif"
printf 'sample formes\nsample proverbes\nmedia forme-cercle.gif\nmedia dictee-foret.mp3\n' > "$work/samples.txt"

pack() { # pack SAMPLES_LIST
  sh "$source_dir/tools/kit/make-kit.sh" "$work/source" "$build" "$work/web" 9.9 "$work/dist/quiz-kit-9.9.zip" \
    true "$work/quizmake" "$work/dist/quiz-kit-9.9-linux.tar.gz" "$1"
}
pack "$work/samples.txt" > "$work/pack.log" 2>&1 || fail "the kits are not packed: $(cat "$work/pack.log")"
windows_list=$(unzip -Z1 "$work/dist/quiz-kit-9.9.zip" 2>/dev/null)
linux_list=$(tar -tzf "$work/dist/quiz-kit-9.9-linux.tar.gz" 2>/dev/null)
for kit in windows linux; do
  eval "list=\$${kit}_list"
  [ "$kit" = windows ] && name=quiz-kit-9.9 || name=quiz-kit-9.9-linux
  for entry in exemples/formes.toml exemples/formes.exe exemples/proverbes.toml exemples/proverbes.exe \
               exemples/media/forme-cercle.gif exemples/media/dictee-foret.mp3 lecteur-web/quiz/formes.exe; do
    echo "$list" | grep -qxF "$name/$entry" || fail "the $kit kit lacks $entry"
  done
  for entry in ancien forme-rond; do
    echo "$list" | grep -q "$entry" && fail "the $kit kit holds $entry, which the build folder only kept: $(echo "$list" | grep "$entry")"
  done
done
mkdir -p "$work/unpacked"
tar -xzf "$work/dist/quiz-kit-9.9-linux.tar.gz" -C "$work/unpacked" 2>/dev/null
check "the kit's source is the project's" 'title = "formes"' "$(cat "$work/unpacked/quiz-kit-9.9-linux/exemples/formes.toml" 2>&1)"

# A listed medium missing from the build stops the packing.
printf 'sample formes\nmedia forme-carre.gif\n' > "$work/missing.txt"
pack "$work/missing.txt" > "$work/pack.log" 2>&1 && fail "a kit was packed without a listed medium"
grep -q "forme-carre.gif" "$work/pack.log" || fail "the failed packing does not name the missing medium: $(cat "$work/pack.log")"
finish

#!/bin/sh
# Packs the Windows kit a teacher downloads: quizmake.exe with the player
# beside it, the samples (sources, media and made quizzes) and the docs.
# Usage: make-kit.sh SOURCE_DIR BUILD_DIR VERSION ZIP STRIP
#   SOURCE_DIR  the project (docs/, tools/kit-readme.txt)
#   BUILD_DIR   the windows build (tools/quizmake/, examples/)
#   STRIP       the cross strip: the kit's quizmake.exe loses its symbols
#               (the player beside it is stripped by the build already)
# The zip holds one folder, quiz-kit-VERSION, so that unpacking it anywhere
# gives one tidy folder.
set -eu
source_dir=$1 build=$2 version=$3 zip=$4 strip=$5
name="quiz-kit-$version"
stage="$(dirname "$zip")/$name"
rm -rf "$stage" "$zip"
mkdir -p "$stage/docs" "$stage/examples/media"
cp "$build/tools/quizmake/quizmake.exe" "$build/tools/quizmake/quizplayer.exe" "$stage/"
"$strip" "$stage/quizmake.exe"
sed "s/@VERSION@/$version/" "$source_dir/tools/kit-readme.txt" > "$stage/README.txt"
cp "$source_dir"/docs/*.md "$source_dir"/docs/*.png "$stage/docs/"
for source in "$build"/examples/*.toml; do
  sample=$(basename "$source" .toml)
  cp "$source" "$build/examples/$sample.exe" "$stage/examples/"
done
cp "$build"/examples/media/* "$stage/examples/media/"
# Windows line ends in the texts a teacher opens in Notepad.
for text in "$stage/README.txt" "$stage"/examples/*.toml; do
  sed -i 's/\r*$/\r/' "$text"
done
(cd "$(dirname "$stage")" && zip -q -r -X "$name.zip" "$name")
rm -rf "$stage"
echo "Windows kit: $zip"

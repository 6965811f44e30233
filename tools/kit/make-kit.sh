#!/bin/sh
# Packs the kits a teacher downloads: quizmake with the player beside it,
# the samples (sources, media and made quizzes), the web player with the
# samples in its quiz/ folder, the read-mes and the teachers' guides in
# French with their English twins. The Windows kit (a zip) holds
# quizmake.exe; the Linux kit (a tar.gz) the native quizmake, with the same
# player, samples, web player and guides.
# Usage: make-kit.sh SOURCE_DIR WINDOWS_BUILD WEB_DIR VERSION ZIP STRIP NATIVE_QUIZMAKE TARBALL SAMPLES
#   SOURCE_DIR       the project (docs/enseignants, docs/teachers, tools/kit,
#                    examples/ with the samples' sources)
#   WINDOWS_BUILD    the windows build (tools/quizmake/, examples/ with the
#                    made samples and their media)
#   WEB_DIR          the web player as make web writes it: the page's files only
#   STRIP            the cross strip: the kit's quizmake.exe loses its symbols
#                    (the player beside it is stripped by the build already)
#   NATIVE_QUIZMAKE  the optimised native quizmake (make native-release),
#                    stripped here by the machine's strip
#   SAMPLES          what the kits take of the samples, one per line:
#                    "sample NAME" (NAME.toml and NAME.exe), "media FILE"
#                    (examples/media/FILE); nothing else the build folder
#                    holds, which may be left from an earlier build
# Each archive holds one folder, named as the archive, so that unpacking it
# anywhere gives one tidy folder.
set -eu
source_dir=$1 build=$2 web=$3 version=$4 zip=$5 strip=$6 native_quizmake=$7 tarball=$8 samples=$9
kit="$source_dir/tools/kit"
[ -f "$web/index.html" ] || { echo "make-kit.sh: no web player in $web (make web makes it)" >&2; exit 1; }
[ -x "$native_quizmake" ] || { echo "make-kit.sh: no native quizmake at $native_quizmake (make native-release makes it)" >&2; exit 1; }
[ -f "$samples" ] || { echo "make-kit.sh: no list of the samples at $samples" >&2; exit 1; }
name="quiz-kit-$version"
linux_name="$name-linux"
common="$(dirname "$zip")/$name-common"
stage="$(dirname "$zip")/$name"
linux_stage="$(dirname "$tarball")/$linux_name"
rm -rf "$common" "$stage" "$linux_stage" "$zip" "$tarball"

# What both kits hold.
mkdir -p "$common/exemples/media" "$common/lecteur-web/quiz"
cp "$build/tools/quizmake/quizplayer.exe" "$common/"
while read -r what file; do
  case "$what" in
    sample)
      cp "$source_dir/examples/$file.toml" "$build/examples/$file.exe" "$common/exemples/"
      cp "$build/examples/$file.exe" "$common/lecteur-web/quiz/" ;;
    media) cp "$build/examples/media/$file" "$common/exemples/media/" ;;
    *) echo "make-kit.sh: $samples: '$what $file' is no sample nor medium" >&2; exit 1 ;;
  esac
done < "$samples"
# The page's own files, nothing else: the web folder holds no sub-folder.
find "$web" -maxdepth 1 -type f -exec cp {} "$common/lecteur-web/" \;
python3 "$kit/doc_pages.py" "$source_dir/docs" "$common/Documentation" "$kit/doc-page.css" \
  enseignants:.:fr teachers:English:en

# Windows: quizmake.exe, and read-mes that open in Notepad: Windows line
# ends, and a byte order mark so that every Notepad reads their accents as
# UTF-8.
cp -r "$common" "$stage"
cp "$build/tools/quizmake/quizmake.exe" "$stage/"
"$strip" "$stage/quizmake.exe"
for readme in Lisez-moi.txt Read-me.txt; do
  { printf '\357\273\277'; sed "s/@VERSION@/$version/" "$kit/$readme"; } > "$stage/$readme"
done
for text in "$stage"/*.txt "$stage"/exemples/*.toml; do
  sed -i 's/\r*$/\r/' "$text"
done
(cd "$(dirname "$stage")" && zip -q -r -X "$name.zip" "$name")
rm -rf "$stage"
echo "Windows kit: $zip"

# Linux: the native quizmake, and plain UTF-8 read-mes with Unix line ends.
mv "$common" "$linux_stage"
cp "$native_quizmake" "$linux_stage/quizmake"
strip "$linux_stage/quizmake"
for readme in Lisez-moi Read-me; do
  sed "s/@VERSION@/$version/g" "$kit/$readme-linux.txt" > "$linux_stage/$readme.txt"
done
(cd "$(dirname "$linux_stage")" && tar -czf "$linux_name.tar.gz" --owner=0 --group=0 "$linux_name")
rm -rf "$linux_stage"
echo "Linux kit: $tarball"

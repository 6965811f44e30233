#!/bin/sh
# Packs the Windows kit a teacher downloads: quizmake.exe with the player
# beside it, the samples (sources, media and made quizzes), the web player
# with the samples in its quiz/ folder, the read-mes and the teachers'
# guides in French with their English twins.
# Usage: make-kit.sh SOURCE_DIR WINDOWS_BUILD WEB_DIR VERSION ZIP STRIP
#   SOURCE_DIR     the project (docs/enseignants, docs/teachers, tools/kit)
#   WINDOWS_BUILD  the windows build (tools/quizmake/, examples/)
#   WEB_DIR        the web player as make web writes it: the page's files only
#   STRIP          the cross strip: the kit's quizmake.exe loses its symbols
#                  (the player beside it is stripped by the build already)
# The zip holds one folder, quiz-kit-VERSION, so that unpacking it anywhere
# gives one tidy folder.
set -eu
source_dir=$1 build=$2 web=$3 version=$4 zip=$5 strip=$6
kit="$source_dir/tools/kit"
[ -f "$web/index.html" ] || { echo "make-kit.sh: no web player in $web (make web makes it)" >&2; exit 1; }
name="quiz-kit-$version"
stage="$(dirname "$zip")/$name"
rm -rf "$stage" "$zip"
mkdir -p "$stage/exemples/media" "$stage/lecteur-web/quiz"

cp "$build/tools/quizmake/quizmake.exe" "$build/tools/quizmake/quizplayer.exe" "$stage/"
"$strip" "$stage/quizmake.exe"

for source in "$build"/examples/*.toml; do
  sample=$(basename "$source" .toml)
  cp "$source" "$build/examples/$sample.exe" "$stage/exemples/"
  cp "$build/examples/$sample.exe" "$stage/lecteur-web/quiz/"
done
cp "$build"/examples/media/* "$stage/exemples/media/"

# The page's own files, nothing else: the web folder holds no sub-folder.
find "$web" -maxdepth 1 -type f -exec cp {} "$stage/lecteur-web/" \;

python3 "$kit/doc_pages.py" "$source_dir/docs" "$stage/Documentation" "$kit/doc-page.css" \
  enseignants:.:fr teachers:English:en

# The read-mes open in Notepad: Windows line ends, and a byte order mark
# so that every Notepad reads their accents as UTF-8.
for readme in Lisez-moi.txt Read-me.txt; do
  { printf '\357\273\277'; sed "s/@VERSION@/$version/" "$kit/$readme"; } > "$stage/$readme"
done
for text in "$stage"/*.txt "$stage"/exemples/*.toml; do
  sed -i 's/\r*$/\r/' "$text"
done

(cd "$(dirname "$stage")" && zip -q -r -X "$name.zip" "$name")
rm -rf "$stage"
echo "Windows kit: $zip"

#!/bin/sh
# The native quizmake run as a teacher on Linux or a Mac runs it, from a
# folder with accents and spaces: it takes the player beside itself (found
# through argv[0], by a relative path, through the PATH and through a
# link), makes a quiz
# that --dump gives back and that the dumped source makes again byte for
# byte, speaks French by the locale and by --lang, says what is wrong with
# a source and a command line, refuses a read-only output folder and a
# read-only quiz, replaces a file that is no quiz only with --force, and
# sets aside the pupils' answers of a quiz whose questions changed.
# Usage: quizmake_process.sh QUIZMAKE PLAYER_EXE WORK_DIR
# Exit 77 (skipped) when there is no player: make windows builds it.
set -u
quizmake=$(realpath "$1") player=$2 work=$3
[ -f "$player" ] || { echo "no player at $player (make windows builds it): skipped"; exit 77; }
player=$(realpath "$player")

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
contains() { # contains WHAT TEXT PART
  case "$2" in *"$3"*) echo "ok: $1" ;; *) fail "$1: no '$3' in: $2" ;; esac
}
check() { # check WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then echo "ok: $1"; else fail "$1: expected '$2', got '$3'"; fi
}
# The test says which language it wants; the machine's own is no part of it.
unset LC_ALL LC_MESSAGES LANG LANGUAGE

folder="$work/Mes quiz/Classe de CM1 – été"
# A read-only mount that an interrupted run left goes first.
umount "$folder/fermé" 2>/dev/null
rm -rf "$work"
mkdir -p "$folder/kit" "$folder/images"
cp "$quizmake" "$player" "$folder/kit/"
cd "$folder" || exit 1
# A 1 x 1 GIF, as the board shows it unchanged.
printf 'GIF89a\001\000\001\000\200\000\000\377\377\377\000\000\000!\371\004\001\000\000\000\000,\000\000\000\000\001\000\001\000\000\002\002D\001\000;' \
  > "images/rond é.gif"
cat > "formes.toml" <<'EOF'
kind = "picture"
title = "Les formes"
codes = ["Un", "Bravo !"]

[[question]]
answer = "rond"
media = "images/rond é.gif"

[[question]]
answer = ["carré", "quadrilatère"]
media = "images/rond é.gif"
EOF

# Made by the copy in kit/, with no --player: the player beside it.
out=$(kit/quizmake formes.toml -o "formes é.exe" 2>&1)
check "a sample source makes a quiz" 0 $?
contains "the line of what was made" "$out" "formes é.exe: quiz written: 2 questions"
head -c 2 "formes é.exe" | grep -q MZ || fail "the quiz is no program"
out=$(PATH="$folder/kit:$PATH" quizmake formes.toml -o "par le PATH.exe" 2>&1)
check "quizmake found through the PATH takes the player beside it" 0 $?
cmp -s "formes é.exe" "par le PATH.exe" || fail "the same source made twice gives two quizzes"
# A link to it in a folder of the PATH: the player is beside the file it
# links to.
mkdir -p "$work/bin"
ln -s "$folder/kit/quizmake" "$work/bin/quizmake"
out=$(PATH="$work/bin:$PATH" quizmake formes.toml -o "par un lien.exe" 2>&1)
check "quizmake through a link takes the player beside the linked file" 0 $?
cmp -s "formes é.exe" "par un lien.exe" || fail "quizmake through a link makes another quiz"

# --dump gives the quiz back; its source makes the same quiz again.
out=$(kit/quizmake --dump "formes é.exe" -o "rendu é" 2>&1)
check "--dump" 0 $?
contains "the line of what was dumped" "$out" "source written: quiz.toml and 2 media files"
grep -q '^title = "Les formes"' "rendu é/quiz.toml" || fail "the dumped source lacks the title"
grep -q '^answer = \["carré", "quadrilatère"\]' "rendu é/quiz.toml" \
  || fail "the dumped source lacks an answer that accepts other texts (PATCH 107)"
cmp -s "rendu é/q01.gif" "images/rond é.gif" || fail "the dumped picture differs from the source's"
out=$(kit/quizmake "rendu é/quiz.toml" -o "refait.exe" 2>&1)
check "the dumped source makes a quiz" 0 $?
cmp -s "formes é.exe" "refait.exe" || fail "the dumped source makes another quiz"
out=$(kit/quizmake --dump "formes é.exe" -o "rendu é" 2>&1)
check "a dump into a folder that holds files is refused" 1 $?
contains "the folder's first file is named" "$out" "rendu é: error:"
out=$(kit/quizmake --dump formes.toml -o "pas un quiz" 2>&1)
check "a dump of a file that is no program" 1 $?
contains "the dump names why" "$out" "formes.toml: error: cannot be opened as a Windows program (it has no MZ and PE headers)"
[ ! -e "pas un quiz" ] || fail "a failed dump leaves its folder"

# Errors: in the source (file, line, field), in the command line.
printf 'kind = "picture"\ntitle = "Sans images"\n\n[[question]]\nanswer = "rond"\nmedia = "images/absente.gif"\n' > "faute.toml"
out=$(kit/quizmake faute.toml -o faute.exe 2>&1)
check "a source naming a missing picture" 1 $?
contains "the error names the file, the line and the field" "$out" "faute.toml:6: error: question[1].media:"
contains "the error says where quizmake looked" "$out" "$folder/images/absente.gif"
[ ! -e faute.exe ] || fail "a failed make writes its output"
out=$(kit/quizmake formes.toml -o x.exe --what 2>&1)
check "an unknown option" 2 $?
contains "the unknown option is named" "$out" "unknown option --what"

# French: by the locale (LC_ALL, then LC_MESSAGES, then LANG), and --lang
# above all of them.
for case in "LANG=fr_FR.UTF-8||quiz créé : 2 questions" "LANG=fr_CA.UTF-8||quiz créé" \
            "LANG=en_GB.UTF-8||quiz written" "LANG=en_US.UTF-8|--lang fr|quiz créé" \
            "LANG=fr_FR.UTF-8|--lang en|quiz written" "LC_ALL=fr_BE.UTF-8 LANG=en_US.UTF-8||quiz créé" \
            "LC_MESSAGES=en_US.UTF-8 LANG=fr_FR.UTF-8||quiz written" "LC_ALL=C LANG=fr_FR.UTF-8||quiz written"; do
  settings=${case%%|*} rest=${case#*|}
  option=${rest%%|*} expected=${rest#*|}
  # shellcheck disable=SC2086 # the settings and the option are words
  out=$(env $settings kit/quizmake formes.toml -o langue.exe $option 2>&1)
  contains "$settings $option" "$out" "$expected"
done
out=$(LANG=fr_FR.UTF-8 kit/quizmake faute.toml -o faute.exe 2>&1)
contains "errors in French" "$out" "faute.toml:6: erreur: question[1].media: 'images/absente.gif' ne peut pas être lu"
out=$(LANG=fr_FR.UTF-8 kit/quizmake --what 2>&1)
contains "a wrong command line in French" "$out" "option inconnue --what"
out=$(kit/quizmake --what --lang fr 2>&1)
contains "--lang among wrong words" "$out" "option inconnue --what"
# The help names this quizmake and this system's folders, and no dropping
# of a source on it, which only Windows does.
out=$(kit/quizmake --help 2>&1)
contains "the help names the guides beside quizmake" "$out" "beside quizmake, in English in
Documentation/English:"
case "$out" in *dropped*) fail "the help speaks of a source dropped on quizmake: $out" ;; esac

# A file that is no quiz is replaced only with --force.
printf 'mes notes' > "notes.exe"
out=$(kit/quizmake formes.toml -o notes.exe 2>&1)
check "a file that is no quiz is refused" 1 $?
contains "the refusal says why" "$out" "notes.exe: error: is not a quiz made by quizmake"
check "the refused file is kept" "mes notes" "$(cat notes.exe)"
out=$(kit/quizmake formes.toml -o notes.exe --force 2>&1)
check "--force replaces it" 0 $?
contains "the warning says so" "$out" "notes.exe: warning: replaced the file that was there, which was not a quiz"
cmp -s "formes é.exe" notes.exe || fail "the forced quiz differs from the others"
out=$(kit/quizmake formes.toml -o "formes é.exe" 2>&1)
check "a quiz is replaced without --force" 0 $?
out=$(kit/quizmake formes.toml -o formes.toml 2>&1)
check "the source as the output" 1 $?
contains "the source is never written over" "$out" "formes.toml: error: is the quiz's source"
out=$(kit/quizmake formes.toml -o "$folder/kit/quizplayer.exe" 2>&1)
check "the player as the output" 1 $?

# A read-only quiz, and a read-only folder (a read-only mount as root, whom
# the file rights do not stop; the rights otherwise).
cp "formes é.exe" "gardé.exe"
chmod a-w "gardé.exe"
out=$(kit/quizmake formes.toml -o "gardé.exe" 2>&1)
check "a read-only quiz is refused" 1 $?
contains "the refusal says how to make it writable here" "$out" \
  "gardé.exe: error: is read-only: make it writable (chmod u+w followed by its name), or give the quiz another name after -o"
out=$(kit/quizmake formes.toml -o "gardé.exe" --lang fr 2>&1)
contains "the refusal in French" "$out" \
  "gardé.exe: erreur: est en lecture seule : rendez-le modifiable (chmod u+w suivi de son nom), ou donnez au quiz un autre nom après -o"

# The advice names what a teacher has on Linux or a Mac: a text editor, the
# guides' folders with /, quizmake without .exe; never Notepad or a
# Properties box.
printf '\377\376k\000i\000' > "unicode.toml"
printf '\211PNG\r\n\032\n\000\001' > "image.toml"
printf 'kind = "text"\ntitle = "caf\351"\n' > "ansi.toml"
printf 'kind = "text"\ncatégorie = "x"\n' > "accent.toml"
for case in \
  "unicode.toml|en|the file is saved as UTF-16 (which some editors call Unicode), not UTF-8: save it as UTF-8 (in the text editor: Save as, encoding Unicode (UTF-8)) and make the quiz again" \
  "unicode.toml|fr|le fichier est enregistré en UTF-16 (« Unicode » dans certains éditeurs) et non en UTF-8 : enregistrez-le en UTF-8 (dans l'éditeur de texte : Enregistrer sous, codage Unicode (UTF-8)) et refaites le quiz" \
  "ansi.toml|en|save it as UTF-8 (in the text editor: Save as, encoding Unicode (UTF-8))" \
  "image.toml|en|a quiz source is a text file (.toml) written in a text editor, or saved by a word processor" \
  "image.toml|fr|une source de quiz est un fichier texte (.toml) écrit dans un éditeur de texte, ou enregistré" \
  "accent.toml|en|is none of the quiz's fields (Documentation/English/quiz-format.html, beside quizmake, lists them)" \
  "accent.toml|fr|n'est aucun des champs du quiz (Documentation/format-du-quiz.html, à côté de quizmake, les donne)"; do
  source=${case%%|*} rest=${case#*|}
  language=${rest%%|*} expected=${rest#*|}
  out=$(kit/quizmake "$source" -o mots.exe --lang "$language" 2>&1)
  contains "$source in $language" "$out" "$expected"
  for windows_word in Notepad Bloc-notes Properties Propriétés quizmake.exe 'Documentation\\'; do
    case "$out" in *"$windows_word"*) fail "$source in $language names $windows_word: $out" ;; esac
  done
done
mkdir -p "partage" "fermé"
cp "formes é.exe" "partage/ancien.exe"
readonly_folder=""
if [ "$(id -u)" = 0 ]; then
  mount --bind "partage" "fermé" 2>/dev/null && mount -o remount,bind,ro "fermé" 2>/dev/null && readonly_folder="fermé"
else
  chmod a-w "partage" && readonly_folder="partage"
fi
if [ -n "$readonly_folder" ] && ! touch "$readonly_folder/essai" 2>/dev/null; then
  out=$(kit/quizmake formes.toml -o "$readonly_folder/ancien.exe" 2>&1)
  check "a quiz in a read-only folder" 1 $?
  contains "the error asks whether the folder is read-only" "$out" \
    "ancien.exe: error: cannot create a file in its folder (system error"
  cmp -s "formes é.exe" "$readonly_folder/ancien.exe" || fail "the quiz in the read-only folder changed"
  check "no temporary file is left" "ancien.exe" "$(ls "$readonly_folder")"
else
  echo "skipped: no read-only folder could be made here"
fi
[ "$(id -u)" = 0 ] && umount "fermé" 2>/dev/null
chmod u+w "partage" 2>/dev/null

# The pupils' answers: kept while every field keeps its question, set aside
# under a free name once the questions change.
printf 'rond\r\ncarre\r\n' > "formes é.txt"
out=$(kit/quizmake formes.toml -o "formes é.exe" 2>&1)
check "the answers of an unchanged quiz stay" "rond" "$(head -n 1 "formes é.txt" | tr -d '\r')"
sed 's/"rond"$/"cercle"/' formes.toml > autre.toml
printf 'pris' > "formes é (ancienne version).txt"
out=$(kit/quizmake autre.toml -o "formes é.exe" 2>&1)
check "a quiz whose questions changed" 0 $?
contains "the warning names where the answers went" "$out" "formes é (ancienne version 2).txt"
[ ! -e "formes é.txt" ] || fail "the answers that no longer fit stay under the quiz's name"
check "the name that was taken is left as it was" "pris" "$(cat "formes é (ancienne version).txt")"
check "the answers are kept under the new name" "rond" "$(head -n 1 "formes é (ancienne version 2).txt" | tr -d '\r')"
leftovers=$(ls | grep '^qmk' || true)
check "no temporary file is left anywhere" "" "$leftovers"

[ "$failures" = 0 ] && echo "quizmake_process: all checks passed"
exit $(( failures > 0 ))

# Shared by the kit tests, sourced after they define has (an entry of the
# kit's folder) and fail: the entries both kits hold, with the kit's
# quizmake (quizmake.exe or quizmake), and every teachers' guide of
# DOCS_DIR as a page, the French ones in Documentation/, the English ones
# in Documentation/English/.
check_kit_entries() { # check_kit_entries QUIZMAKE DOCS_DIR
  for entry in "$1" quizplayer.exe Lisez-moi.txt Read-me.txt lecteur-web/index.html lecteur-web/quizcore.wasm; do
    has "$entry" || fail "the kit lacks $entry"
  done
  for guide in "$2"/enseignants/*.md; do
    has "Documentation/$(basename "$guide" .md).html" || fail "the kit lacks the French guide $(basename "$guide")"
  done
  for guide in "$2"/teachers/*.md; do
    has "Documentation/English/$(basename "$guide" .md).html" || fail "the kit lacks the English guide $(basename "$guide")"
  done
}

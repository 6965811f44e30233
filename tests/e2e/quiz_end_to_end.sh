#!/bin/sh
# A quiz tried as a user would: made by quizmake, started under Wine on the
# X display, answered with real clicks and keys (xdotool), looked at on a
# screenshot, closed, and started again to see the answers come back.
# Usage: quiz_end_to_end.sh BUILD_DIR QUIZMAKE_EXE QUIZDRIVE_EXE QUIZPROBE_EXE
# Runs inside the Wine session of run-windows-tests.sh (DISPLAY and
# WINEPREFIX set), or starts one of its own.
set -u
build=$1 quizmake=$2 quizdrive=$3 quizprobe=$4
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/e2e/script_checks.sh"
finish() { finish_as "end to end"; }
probe() { wine "$quizprobe" "$@" 2>/dev/null | tr -d '\r'; }

work="$build/e2e-work"
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1

# Three questions of a text quiz; the typed answers will be right, an
# anagram and one letter short.
cat > quiz.toml <<'EOF'
kind = "text"
title = "Capitales"
author = "Essai"
explanation = "Trouvez les capitales"
board-colour = "#C0C0FF"
codes = ["premier code", "deuxième code", "troisième code"]

[[question]]
text = "Capitale de la France"
answer = "Paris"

[[question]]
text = "Capitale de l'Italie"
answer = "Rome"

[[question]]
text = "Capitale du Portugal"
answer = "Lisbonne"
EOF
wine "$quizmake" quiz.toml -o capitales.exe
check "quizmake exit code" 0 $?
[ -f capitales.exe ] || { fail "no capitales.exe"; finish; }

# start_quiz: runs the quiz in the background and waits for its window.
start_quiz() {
  wine capitales.exe >/dev/null 2>&1 &
  quiz_pid=$!
  wine "$quizdrive" wait 60 >/dev/null 2>&1 || { fail "the quiz window did not appear"; finish; }
  sleep 1
  set -- $(probe origin)
  origin_x=$1 origin_y=$2
}

# close_quiz: closes the window as its close box does; the exit code.
close_quiz() {
  wine "$quizdrive" close >/dev/null 2>&1
  wait "$quiz_pid"
  quiz_status=$?
}

# Verdict label of text question i, board coordinates: (720, 25i - 16), 90 x 21.
# The pixel 2 right of its left edge and 2 above its bottom edge is inside
# the border and below the text, so it shows the label's background.
verdict_pixel() {
  x=$((origin_x + 720 + 2))
  y=$((origin_y + 25 * $1 - 16 + 18))
  convert "$2" -format "%[hex:p{$x,$y}]" info: 2>/dev/null | cut -c1-6
}

check_verdicts() { # check_verdicts LABEL
  shot="$work/$1.png"
  import -window root "$shot"
  check "$1: verdict 1 colour (green)" 00FF00 "$(verdict_pixel 1 "$shot")"
  check "$1: verdict 2 colour (orange)" FF6400 "$(verdict_pixel 2 "$shot")"
  check "$1: verdict 3 colour (red)" FF0000 "$(verdict_pixel 3 "$shot")"
  check "$1: verdict 1" BRAVO "$(probe board-text 5001)"
  check "$1: verdict 2" Anagramme "$(probe board-text 5002)"
  check "$1: verdict 3" Quasiment "$(probe board-text 5003)"
  check "$1: score" " 1 / 3" "$(probe text 150)"
  check "$1: code" "premier code" "$(probe text 157)"
}

start_quiz
# Answer field 1 of text question 1: (615, 10), 100 x 20; click its middle.
xdotool mousemove $((origin_x + 665)) $((origin_y + 20)) click 1
sleep 0.5
xdotool type --delay 60 "paris"
xdotool key Tab
xdotool type --delay 60 "mroe"
xdotool key Tab
xdotool type --delay 60 "Lisbone"
xdotool key Return
sleep 1
check_verdicts first-run
close_quiz
check "exit code after close" 0 "$quiz_status"
printf 'paris\r\nmroe\r\nLisbone\r\n' > expected.txt
if cmp -s expected.txt capitales.txt; then echo "ok: saved answers file"; else fail "saved answers file differs: $(od -c capitales.txt | head -5)"; fi
leftover=$(ls quizz* qmk*.tmp 2>/dev/null)
check "no working file left" "" "$leftover"

start_quiz
check "restored answer 1" paris "$(probe board-text 4001)"
check "restored answer 2" mroe "$(probe board-text 4002)"
check "restored answer 3" Lisbone "$(probe board-text 4003)"
check_verdicts second-run
close_quiz
check "exit code after the second close" 0 "$quiz_status"
finish

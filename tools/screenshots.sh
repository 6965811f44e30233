#!/bin/sh
# Takes a screenshot of each sample quiz as it runs under Wine. Run it after
# `make windows`:
#   tools/screenshots.sh [BUILD]        docs/screenshot-<example>.png, for the README
#   tools/screenshots.sh BUILD OUT      OUT/screenshot-<example>.png and, with an
#                                       answers file of mixed answers, -answered.png
# The second form is for a change that must not alter what the student sees:
# shoot the build before and after and compare each pair with
# `compare -metric AE before.png after.png null:` (0 pixels differ).
build="${1:-build/windows}"
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${2:-$here/docs}"
mkdir -p "$out" && out="$(cd "$out" && pwd)"
QUIZ_TESTS_DIR="$here/tests"
. "$QUIZ_TESTS_DIR/wine-session.sh"
start_wine_session "$build"
# No sound card here: a null device lets the audio samples open their clips.
export HOME="$(cd "$build" && pwd)/test-home"
mkdir -p "$HOME" && printf 'pcm.!default { type null }\n' > "$HOME/.asoundrc"
# A caret that doesn't blink is drawn the same in every shot.
wine reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /d -1 /f >/dev/null 2>&1

# The answers of SOURCE, one line per field in board order (the first text
# of a list), each turned by its position: kept, last letter dropped,
# reversed, replaced.
mixed_answers() {
  sed -n -e 's/^\(second-\)\{0,1\}answer = "\(.*\)"$/\2/p' \
    -e 's/^\(second-\)\{0,1\}answer = \["\([^"]*\)".*$/\2/p' "$1" |
    iconv -f UTF-8 -t CP1252 |
    LC_ALL=C awk '{ n = NR % 4
           if (n == 1) print
           else if (n == 2) print substr($0, 1, length($0) - 1)
           else if (n == 3) { r = ""; for (i = length($0); i > 0; i--) r = r substr($0, i, 1); print r }
           else print "zzz" }' | sed 's/$/\r/'
}

shoot() { # EXAMPLE WORK SHOT
  # A virtual desktop gives the window its frame, as on a real screen.
  (cd "$2" && wine explorer /desktop=quiz,1024x768 "$1.exe" >/dev/null 2>&1) &
  player=$!
  # Programs outside that desktop can't see its windows, so wait for the
  # desktop on the X display, then give the quiz time to lay out its board.
  shown=0
  for i in $(seq 1 60); do
    xdotool search --name "Wine desktop" >/dev/null 2>&1 && { shown=1; break; }
    sleep 1
  done
  if [ $shown = 1 ]; then
    sleep 5
    # The player centres its 870 x 650 window on the 1024 x 768 desktop.
    import -window root -crop 870x650+77+59 +repage "$3"
    echo "$3"
  else
    echo "$1: no window" >&2
    status=1
  fi
  # Ending the session's programs closes the desktop; its answers file is
  # only the scratch copy's.
  wineserver -k
  wait $player
}

status=0
for example in proverbes formes dictee points drapeaux; do
  quiz="$build/examples/$example.exe"
  [ -f "$quiz" ] || { echo "missing $quiz" >&2; status=1; continue; }
  kinds=fresh
  [ "$out" != "$here/docs" ] && kinds="fresh answered"
  for kind in $kinds; do
    work="$build/screenshots/$example-$kind"
    rm -rf "$work" && mkdir -p "$work" && cp "$quiz" "$work/"
    shot="$out/screenshot-$example.png"
    if [ $kind = answered ]; then
      mixed_answers "$here/examples/$example.toml" > "$work/$example.txt"
      shot="$out/screenshot-$example-answered.png"
    fi
    shoot "$example" "$work" "$shot"
  done
done
stop_wine_session
exit $status

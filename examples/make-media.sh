#!/bin/sh
# Makes the media of the sample quizzes into OUTPUT_FOLDER/media: drawn
# pictures (shapes and flags), spoken words for the dictation and short
# counting clips. Usage: make-media.sh OUTPUT_FOLDER
#
# Small on purpose (pictures of 200 pixels, mono MP3 at 32 kbit/s, 160x120
# clips at 2 frames a second) and the same on every run: no time stamps or
# tool names in the files.
set -e

if [ $# -ne 1 ]; then
  echo "usage: $0 OUTPUT_FOLDER" >&2
  exit 2
fi
out="$1/media"
mkdir -p "$out"

for tool in convert espeak-ng lame ffmpeg; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "$0: $tool is missing (tools/install-deps.sh installs it)" >&2
    exit 1
  }
done

font=DejaVu-Sans-Bold

# Shapes: the question picture shows the shape alone (GIF), the reveal
# picture the same shape with its name below (JPEG).
# shape NAME COLOUR WORD DRAW
shape() {
  convert -size 200x200 xc:white -fill "$2" -stroke black -strokewidth 3 \
    -draw "$4" -strip "GIF:$out/forme-$1.gif"
  convert -size 200x200 xc:'#FFFFE0' -fill "$2" -stroke black -strokewidth 3 \
    -draw "$4" -stroke none -fill black -font "$font" -pointsize 22 \
    -gravity south -annotate +0+4 "$3" -strip -quality 85 "$out/forme-$1-nom.jpg"
}
shape cercle '#E03030' 'cercle' "circle 100,90 100,30"
shape carre '#3060E0' 'carré' "rectangle 45,35 155,145"
shape triangle '#30A030' 'triangle' "polygon 100,25 165,150 35,150"
shape etoile '#F0C020' 'étoile' "polygon 100,20 118,70 172,70 128,102 145,155 100,123 55,155 72,102 28,70 82,70"
shape losange '#A040C0' 'losange' "polygon 100,20 160,90 100,160 40,90"
shape hexagone '#20A0A0' 'hexagone' "polygon 65,30 135,30 170,90 135,150 65,150 30,90"

# Flags of three stripes, 200x133 GIF. flag NAME DIRECTION C1 C2 C3
flag() {
  if [ "$2" = vertical ]; then
    first="rectangle 0,0 66,132" second="rectangle 67,0 133,132" third="rectangle 134,0 199,132"
  else
    first="rectangle 0,0 199,43" second="rectangle 0,44 199,88" third="rectangle 0,89 199,132"
  fi
  convert -size 200x133 xc:white -fill "$3" -draw "$first" -fill "$4" -draw "$second" \
    -fill "$5" -draw "$third" -fill none -stroke '#404040' -draw "rectangle 0,0 199,132" \
    -strip "GIF:$out/drapeau-$1.gif"
}
flag france vertical '#0055A4' white '#EF4135'
flag italie vertical '#009246' white '#CE2B37'
flag belgique vertical black '#FDDA24' '#EF3340'
flag irlande vertical '#169B62' white '#FF883E'
flag allemagne horizontal black '#DD0000' '#FFCE00'
flag pays-bas horizontal '#AE1C28' white '#21468B'

# Spoken words: espeak-ng's French voice, encoded by lame without a
# replay-gain scan. spoken NAME TEXT
spoken() {
  wav="$out/.spoken.wav"
  espeak-ng -v fr -s 140 -w "$wav" "$2"
  lame --quiet --noreplaygain -m m -b 32 --resample 22.05 "$wav" "$out/dictee-$1.mp3"
  rm -f "$wav"
}
spoken chateau "Écrivez le mot : château."
spoken foret "Écrivez le mot : forêt."
spoken hopital "Écrivez le mot : hôpital."
spoken papillon "Écrivez le mot : papillon."
spoken fenetre "Écrivez le mot : fenêtre."
spoken oiseau "Écrivez le mot : oiseau."

# Counting clips: one more dot on each frame, two frames a second, then the
# full count held for a second, with a soft tone under it; H.264 (4:2:0)
# and AAC in MP4 with its index first, which every current browser and the
# Windows media player play. One thread keeps the bytes the same from one
# build to the next. dots NAME COUNT COLOUR
dots() {
  frames="$out/.frames-$1"
  rm -rf "$frames"
  mkdir -p "$frames"
  draw=""
  i=1
  while [ "$i" -le "$2" ]; do
    x=$(( 25 + ((i - 1) % 4) * 37 ))
    y=$(( 30 + ((i - 1) / 4) * 40 ))
    draw="$draw circle $x,$y $((x + 12)),$y"
    convert -size 160x120 xc:'#F8F8F0' -fill "$3" -draw "$draw" -strip "$frames/$(printf %02d "$i").png"
    i=$((i + 1))
  done
  cp "$frames/$(printf %02d "$2").png" "$frames/$(printf %02d $(($2 + 1))).png"
  cp "$frames/$(printf %02d "$2").png" "$frames/$(printf %02d $(($2 + 2))).png"
  ffmpeg -nostdin -loglevel error -y -framerate 2 -i "$frames/%02d.png" \
    -f lavfi -i "sine=frequency=330:sample_rate=22050" -shortest \
    -c:v libx264 -preset veryfast -crf 28 -pix_fmt yuv420p -r 10 -threads 1 \
    -c:a aac -b:a 32k -af volume=0.2 -movflags +faststart -map_metadata -1 \
    -fflags +bitexact -flags +bitexact "$out/points-$1.mp4"
  rm -rf "$frames"
}
dots trois 3 '#D03030'
dots cinq 5 '#3050D0'
dots sept 7 '#309030'
dots quatre 4 '#C08000'

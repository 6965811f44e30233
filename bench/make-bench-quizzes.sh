#!/bin/sh
# Makes the benchmark quizzes: sources from make_bench_quizzes.py, media
# drawn and synthesised here (pictures of 640 x 480 as JPEG, smaller reveal
# pictures, one-second clips), then each quiz with quizmake under Wine, one
# after another as the sample quizzes are made.
# Usage: make-bench-quizzes.sh EMULATOR QUIZMAKE_EXE WINE_PREFIX SOURCE_DIR OUTPUT_DIR
set -e
emulator=$1 quizmake=$2 prefix=$3 source=$4 output=$5
export WINEPREFIX="${QUIZ_WINEPREFIX:-$prefix}"
pictures=12 reveals=6 clips=3
mkdir -p "$output/media"
cd "$output"
i=0
while [ $i -lt $pictures ]; do
  # Noise under gradients, so every picture decodes like a photograph would.
  convert -size 640x480 -seed $i plasma:"#$((i * 2 % 10))0a0c0-#f0$((i % 10))040" \
    -quality 90 -strip "media/picture-$i.jpg"
  i=$((i + 1))
done
i=0
while [ $i -lt $reveals ]; do
  convert -size 200x200 -seed $((100 + i)) plasma: -quality 85 -strip "media/reveal-$i.jpg"
  i=$((i + 1))
done
i=0
while [ $i -lt $clips ]; do
  ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=$((440 + 110 * i)):duration=1" -ac 1 \
    -f wav - | lame --quiet -b 32 - "media/clip-$i.mp3"
  i=$((i + 1))
done
python3 "$source/make_bench_quizzes.py" "$output" $pictures $reveals $clips
# The pictures stay at 640 x 480 (quizmake would store them at 420 pixels).
first=1
for name in picture90 text90 audio90 picture1 text1 audio1 fill90; do
  keep=""
  case "$name" in picture*) keep="--keep-pictures" ;; esac
  "$emulator" "$quizmake" "$output/$name.toml" -o "$output/$name.exe" $keep
  if [ "$first" = 1 ]; then
    wineserver -p10 >/dev/null 2>&1 || true
    first=0
  fi
done

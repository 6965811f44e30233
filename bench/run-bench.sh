#!/bin/sh
# Runs every benchmark and prints one table (also written to
# RESULTS/table.md). Usage: run-bench.sh NATIVE_BUILD WINDOWS_BUILD RESULTS WEB
# NATIVE_BUILD is the bench preset's build (optimised), WINDOWS_BUILD the
# windows preset's, WEB the web player's page (make web); BENCH_RUNS
# (default 5) sets the runs asked for, each figure being measured in three
# rounds for each run, its median the one shown. Each ratio is of figures of
# the same run; the Windows and web measurements go round-robin, each figure
# beside its floors, and their ratios are the medians of the rounds' own
# ratios, so a slow moment of a shared machine touches a figure and its
# floors alike.
set -eu
native=$1 windows=$2 results=$3 web=$4
runs=${BENCH_RUNS:-5}
# A round moves by a quarter either way on a shared machine, and a median of
# five rounds moved by as much as 0.3 between runs (0.77 to 1.05 for the
# Windows audio start-up in thirty rounds cut into six runs), where medians
# of fifteen moved by 0.02; the web start-up's rounds went from 1.07 to 1.50
# in one run of five. A round takes a few seconds at most, so there are
# three for each run asked for.
rounds=$((3 * runs))
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$results"
results="$(cd "$results" && pwd)"
rm -f "$results"/*.txt "$results"/*.csv

# The codec's figures are measured in random order, run after run, so that a
# slow moment of the machine falls on a figure and its peer alike.
echo "Codec: lzwPack and lzwUnpack against compress -b12 and uncompress on French text,"
echo "  random bytes and long repeats ($rounds repetitions)"
mkdir -p "$results/codec-work"
"$native/bench/bench_codec" "$native/bench/french-quiz.bin" "$results/codec-work" \
  --benchmark_repetitions="$rounds" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_format=csv > "$results/codec.csv" 2>/dev/null

echo "Judge: instructions counted by callgrind"
rm -rf "$results/callgrind"
mkdir -p "$results/callgrind"
valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$results/callgrind/judge.out" \
  "$native/bench/bench_judge" >/dev/null 2>&1
for dump in "$results"/callgrind/judge.out.*; do
  name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
  count=$(callgrind_annotate "$dump" 2>/dev/null | sed -n 's/^ *\([0-9,]*\) .*PROGRAM TOTALS.*/\1/p' | tr -d ,)
  [ -n "$name" ] && echo "$name $count" >> "$results/judge.txt"
done
"$native/bench/bench_judge" | sed -n 's/^peak_kB /peak /p' >> "$results/judge.txt"

echo "Start-up and F1 under Wine ($rounds rounds)"
QUIZ_TESTS_DIR="$(cd "$here/../tests" && pwd)"
. "$QUIZ_TESTS_DIR/wine-session.sh"
start_wine_session "$windows"
export HOME="$(cd "$windows" && pwd)/test-home"
trap stop_wine_session EXIT
cd "$windows/bench"
measure() { # measure LABEL MODE QUIZ
  line=$(wine bench_driver.exe "$2" "quizzes/$3.exe" 2>/dev/null | tr -d '\r' | grep '^ms=' || true)
  if [ -z "$line" ]; then
    echo "  $1: no result" >&2
    return 0
  fi
  echo "$1 $round $line" >> "$results/windows.txt"
}
round=1
while [ "$round" -le "$rounds" ]; do
  # Each figure right beside its floors.
  for kind in picture text audio; do
    measure "start-$kind" start "${kind}90"
    measure "one-$kind" start "${kind}1"
    measure "controls-$kind" controls "${kind}90"
    [ "$kind" = picture ] && measure pictures-picture pictures picture90
  done
  measure fill fill fill90
  measure fill-floor fill-floor fill90
  echo "  round $round of $rounds done"
  round=$((round + 1))
done
cd - >/dev/null

echo "Web start-up in headless Chromium ($rounds rounds)"
sh "$here/../tests/web/install-packages.sh" "$results/web-node"
NODE_PATH="$results/web-node/node_modules" node "$here/web_startup.js" "$web" \
  "$windows/bench/quizzes/picture90.exe" "$rounds" "$results/web.txt" "$results/web-screenshots"

python3 "$here/make-table.py" "$results" > "$results/table.md"
cat "$results/table.md"

#!/bin/sh
# Runs every fuzz target of a fuzz build for SECONDS seconds each, all at
# once (one process per target), and prints each one's executions per second.
#   tests/fuzz/run-fuzzers.sh BUILD_DIR SECONDS
# Each target grows its own corpus in BUILD_DIR/tests/fuzz/corpus/<target>,
# starting from the seed corpus; a crash leaves its input in
# BUILD_DIR/tests/fuzz/artifacts/ and makes the script fail. Keep such an
# input in tests/fuzz/regressions/<target>/ once it is fixed.
set -u
build=${1:?usage: run-fuzzers.sh BUILD_DIR SECONDS}
seconds=${2:?usage: run-fuzzers.sh BUILD_DIR SECONDS}
dir="$build/tests/fuzz"
targets="unpack parse unpack_parse judge round_trip saved_answers quiz_source pe_resources pe_writer alternatives pack_reference"

# Inputs long enough for each target's interesting cases: the codec reads at
# most 65535 bytes (65536 shows the refusal of one more), the judge needs a
# little over two texts of 259 characters.
max_len() {
  case $1 in
    judge) echo 1200 ;;
    round_trip|pack_reference) echo 65535 ;;
    saved_answers|parse|quiz_source|alternatives) echo 16384 ;;
    *) echo 65536 ;;
  esac
}

mkdir -p "$dir/artifacts" "$dir/logs"
for target in $targets; do
  mkdir -p "$dir/corpus/$target"
  "$dir/fuzz_$target" "$dir/corpus/$target" "$dir/seeds/$target" \
    -max_total_time="$seconds" -max_len="$(max_len "$target")" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target-" \
    > "$dir/logs/$target.log" 2>&1 &
  eval "pid_$target=$!"
done

status=0
printf '%-14s %10s %12s  %s\n' target exec/s executions result
for target in $targets; do
  eval "wait \$pid_$target"
  code=$?
  log="$dir/logs/$target.log"
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if [ "$code" -eq 0 ]; then
    result=ok
  else
    result="FAILED (exit $code, see $log)"
    status=1
  fi
  printf '%-14s %10s %12s  %s\n' "$target" "${rate:-?}" "${runs:-?}" "$result"
done
exit $status

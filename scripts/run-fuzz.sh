#!/usr/bin/env bash
# Runs each fuzz target for a while: run-fuzz.sh BUILD_DIR SECONDS TARGET...
# New inputs are kept in BUILD_DIR/corpus/TARGET, crashes in BUILD_DIR/crashes/TARGET;
# the seeds come from tests/fuzz/corpus. Prints the executions of each target.
set -uo pipefail
BUILD_DIR=$1
SECONDS_EACH=$2
shift 2
export QT_QPA_PLATFORM=offscreen
status=0
for target in "$@"; do
  corpus="$BUILD_DIR/corpus/$target"
  crashes="$BUILD_DIR/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  log="$BUILD_DIR/fuzz-$target.log"
  seeds=()
  if [[ -x "$BUILD_DIR/bin/${target}_seeds" ]]; then  # seeds from the product's own data
    "$BUILD_DIR/bin/${target}_seeds" "$BUILD_DIR/seeds/$target" && seeds=("$BUILD_DIR/seeds/$target")
  fi
  "$BUILD_DIR/bin/${target}_fuzz" "$corpus" "tests/fuzz/corpus/$target" "${seeds[@]}" \
      -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$crashes/" >"$log" 2>&1
  result=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [[ $result -eq 0 ]]; then
    echo "$target: ${runs:-?} executions, no crash"
  else
    echo "$target: FAILED after ${runs:-?} executions (see $log and $crashes)"
    status=1
  fi
done
exit $status

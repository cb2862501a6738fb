#!/usr/bin/env bash
# Runs each fuzz target for a while on every core: run-fuzz.sh BUILD_DIR SECONDS TARGET...
# FUZZ_JOBS processes fuzz each target at once (libFuzzer's fork mode; default:
# the number of cores). New inputs are kept in BUILD_DIR/corpus/TARGET, crashes
# (and inputs that time out or run out of memory) in BUILD_DIR/crashes/TARGET;
# the seeds come from tests/fuzz/corpus. Ends with the executions of each target
# and its executions per second, in all and per process.
set -uo pipefail
BUILD_DIR=$1
SECONDS_EACH=$2
shift 2
JOBS=${FUZZ_JOBS:-$(nproc)}
if ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "FUZZ_JOBS must be a positive number of processes, not '$JOBS'" >&2
  exit 2
fi
export QT_QPA_PLATFORM=offscreen
status=0
summary=()
for target in "$@"; do
  corpus="$BUILD_DIR/corpus/$target"
  crashes="$BUILD_DIR/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  log="$BUILD_DIR/fuzz-$target.log"
  inputs=("$corpus")
  [[ -d "tests/fuzz/corpus/$target" ]] && inputs+=("tests/fuzz/corpus/$target")
  if [[ -x "$BUILD_DIR/bin/${target}_seeds" ]]; then  # seeds from the product's own data
    "$BUILD_DIR/bin/${target}_seeds" "$BUILD_DIR/seeds/$target" && inputs+=("$BUILD_DIR/seeds/$target")
  fi
  # Fork mode: JOBS processes at a time, each fuzzing for a while on a part of the
  # corpus, their finds merged into the first folder. A timeout or an input out
  # of memory stops the run, as a crash does.
  started=$(date +%s)
  "$BUILD_DIR/bin/${target}_fuzz" "${inputs[@]}" -fork="$JOBS" -ignore_timeouts=0 -ignore_ooms=0 \
      -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=4096 \
      -artifact_prefix="$crashes/" >"$log" 2>&1
  result=$?
  elapsed=$(($(date +%s) - started))
  # Each job that ends adds a line "#RUNS: cov: ... exec/s RATE ... time: Ts job: N":
  # RUNS counts the executions of every job ended so far, RATE is that job's own.
  # Per process: all the jobs' executions over the time they took, each job's time
  # being its executions over its rate.
  read -r runs per_process < <(awk '
      /^#[0-9]+: cov: / {
        n = substr($1, 2) + 0
        rate = 0
        for (i = 2; i < NF; ++i) {
          if ($i == "exec/s") rate = $(i + 1) + 0
        }
        if (rate > 0) { counted += n - last; seconds += (n - last) / rate }
        last = n
      }
      END { printf "%d %d\n", last, (seconds > 0 ? counted / seconds : 0) }' "$log")
  per_second=$((elapsed > 0 ? runs / elapsed : 0))
  line=$(printf '%-15s %12d executions in %5d s: %9d per second, %7d per second in each of %d processes' \
                "$target" "$runs" "$elapsed" "$per_second" "$per_process" "$JOBS")
  if [[ $result -eq 0 ]]; then
    echo "$target: $runs executions, no crash"
    summary+=("$line")
  else
    reason=$(grep -m1 '^SUMMARY: ' "$log")
    echo "$target: FAILED after $runs executions${reason:+ (${reason#SUMMARY: })}, see $log and $crashes"
    summary+=("$line, FAILED")
    status=1
  fi
done
echo
echo "Executions per second, $JOBS processes for each target:"
printf '%s\n' "${summary[@]}"
exit $status

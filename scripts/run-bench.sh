#!/usr/bin/env bash
# Runs every benchmark binary of the build.
set -euo pipefail
BUILD_DIR=${1:-build}
# The PostgreSQL side of backends_bench: a throwaway cluster unless a server is given.
if [[ -z ${VORDA_BENCH_POSTGRES:-} ]]; then
  bash "$(dirname "$0")/pg-cluster.sh" test-start "$BUILD_DIR/pg-bench" >/dev/null || true
  trap 'bash "$(dirname "$0")/pg-cluster.sh" test-stop "$BUILD_DIR/pg-bench"' EXIT
  if [[ -s $BUILD_DIR/pg-bench/conninfo ]]; then
    VORDA_BENCH_POSTGRES=$(cat "$BUILD_DIR/pg-bench/conninfo")
    export VORDA_BENCH_POSTGRES
  fi
fi
status=0
for bench in "$BUILD_DIR"/bin/*_bench; do
  [[ -x "$bench" ]] || continue
  echo "== $(basename "$bench")"
  "$bench" --benchmark_counters_tabular=true || status=1
done
exit $status

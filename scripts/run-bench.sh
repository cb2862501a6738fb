#!/usr/bin/env bash
# Runs every benchmark binary of the build.
set -euo pipefail
BUILD_DIR=${1:-build}
status=0
for bench in "$BUILD_DIR"/bin/*_bench; do
  [[ -x "$bench" ]] || continue
  echo "== $(basename "$bench")"
  "$bench" --benchmark_counters_tabular=true || status=1
done
exit $status

#!/usr/bin/env bash
# Runs every fuzz target for a while (default 300 s each, in parallel) and prints each one's
# executions and whether it found a crash. Usage: scripts/fuzz-long.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DFYLO_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" >/dev/null
out=build-fuzz/long
mkdir -p "$out"
pids=()
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  mkdir -p "$out/$name/corpus" "$out/$name/crashes"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/$name/crashes/" "$out/$name/corpus" "fuzz/corpus/$name" >"$out/$name/log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for log in "$out"/*/log; do
  name=$(basename "$(dirname "$log")")
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  crashes=$(find "$out/$name/crashes" -type f | wc -l)
  echo "$name: $execs executions, $crashes crashes"
done
exit $status

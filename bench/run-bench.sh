#!/usr/bin/env bash
# Catalog benchmark: generates a long-name catalog of 1,000,000 rows (FYLO_BENCH_ROWS), runs
# bench_catalog on it and, in the same run, `LC_ALL=C sort -f --parallel=1` on the same file,
# and prints each operation's wall time as a ratio to the sort's, with its target.
# Usage: bench/run-bench.sh [BUILD-DIR]   (make bench)
set -euo pipefail

build=${1:-build}
rows=${FYLO_BENCH_ROWS:-1000000}
bin="$build/bench"
if [[ ! -x "$bin/bench_catalog" || ! -x "$bin/gen_catalog" ]]; then
    echo "run-bench: $bin/bench_catalog or gen_catalog is missing (is Google Benchmark installed?)" >&2
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/fylo-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
catalog="$work/catalog.fye"
"$bin/gen_catalog" --kind long --rows "$rows" --groups 300 "$catalog"
cat "$catalog" "$work/catalog.fyg" > /dev/null # both sides read from the page cache

# Wall time of one sort in microseconds.
sort_us() {
    local start end
    start=$(date +%s%N)
    LC_ALL=C sort -f --parallel=1 "$catalog" > /dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

sorts=()
for _ in 1 2 3; do sorts+=("$(sort_us)"); done
echo "Benchmarking the catalog document..."
FYLO_BENCH_CATALOG="$catalog" TMPDIR="$work" "$bin/bench_catalog" \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/bench.csv" --benchmark_out_format=csv > "$work/bench.txt" 2>&1
for _ in 1 2 3; do sorts+=("$(sort_us)"); done
memory=$(for order in byname bygroup; do FYLO_BENCH_CATALOG="$catalog" "$bin/bench_catalog" --peak-memory=$order; done)

# The median of the six sorts, before and after the benchmark.
sort_median_us=$(printf '%s\n' "${sorts[@]}" | sort -n | awk '{v[NR]=$1} END {print (v[3]+v[4])/2}')

echo
echo "Catalog of $rows long-name rows: $(wc -c < "$catalog") bytes"
printf 'LC_ALL=C sort -f --parallel=1: %.1f ms (median of 6: %s us)\n' \
    "$(awk -v u="$sort_median_us" 'BEGIN {print u/1000}')" "$(printf '%s ' "${sorts[@]}")"
echo
awk -F, -v sortms="$(awk -v u="$sort_median_us" 'BEGIN {print u/1000}')" '
    BEGIN {
        target["LoadByName"] = 0.3; target["LoadByGroup"] = 0.3
        target["Write"] = 0.1
        target["SwitchToGroupOrder"] = 0.5; target["SwitchToFileNameOrder"] = 0.5
        target["ConvertByName"] = 0.5; target["ConvertByGroup"] = 0.5
        printf "%-24s %10s %8s %8s  %s\n", "operation", "median ms", "x sort", "target", "result"
    }
    {
        name = $1; gsub(/"/, "", name)
        if (name !~ /_median$/) next
        sub(/^BM_/, "", name); sub(/\/.*/, "", name)
        ms = $3 + 0; unit = $5; gsub(/"/, "", unit)
        if (unit == "us") ms /= 1000; else if (unit == "ns") ms /= 1e6; else if (unit == "s") ms *= 1000
        ratio = ms / sortms
        t = (name in target) ? target[name] : 0
        printf "%-24s %10.1f %8.3f %8s  %s\n", name, ms, ratio, t ? t : "-", t ? (ratio <= t ? "ok" : "MISSED") : ""
    }' "$work/bench.csv"
echo
echo "$memory" | awk '{
    for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
    printf "peak memory, load in %-7s %7.1f MiB (resident after: %.1f MiB; target 150 MiB: %s)\n",
           v["order"], v["peak_MiB"], v["resident_MiB"], v["peak_MiB"] <= 150 ? "ok" : "MISSED"
}'
echo
echo "Full benchmark output:"
cat "$work/bench.txt"

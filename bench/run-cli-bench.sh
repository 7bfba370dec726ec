#!/usr/bin/env bash
# fylo-cli against the shell's own tools, whole processes, in the same run, on a generated
# long-name catalog of 1,000,000 rows (FYLO_BENCH_ROWS): `fylo-cli find --match substring`
# against `LC_ALL=C grep -ci TEXT`, and `fylo-cli list` to /dev/null against
# `LC_ALL=C sort -f --parallel=1`. Each pair runs in turn FYLO_BENCH_RUNS times (9), so both see
# the same load; the medians and their ratio are printed with the target.
# Usage: bench/run-cli-bench.sh [BUILD-DIR]   (part of make bench)
set -euo pipefail

build=${1:-build}
rows=${FYLO_BENCH_ROWS:-1000000}
runs=${FYLO_BENCH_RUNS:-9}
cli="$build/cli/fylo-cli"
gen="$build/bench/gen_catalog"
for tool in "$cli" "$gen"; do
    [[ -x "$tool" ]] || { echo "run-cli-bench: $tool is missing (build first)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/fylo-cli-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
catalog="$work/catalog.fye"
"$gen" --kind long --rows "$rows" --groups 300 "$catalog" > /dev/null
cat "$catalog" "$work/catalog.fyg" > /dev/null # both from the page cache from now on

# Wall time of one run in microseconds; the command's output goes to the file given first.
# (GNU grep stops at its first match when its output is /dev/null: its count goes to a file.)
run_us() {
    local out=$1 start end
    shift
    start=$(date +%s%N)
    "$@" > "$out" || true # find ends with 1 when nothing matches
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
median_ms() { sort -n | awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1000}'; }

# compare LABEL TARGET OUT-A OUT-B -- COMMAND-A -- COMMAND-B: the pair in turn, then the line.
compare() {
    local label=$1 target=$2 outA=$3 outB=$4
    shift 5
    local a=() b=() ta=() tb=()
    while [[ $1 != -- ]]; do a+=("$1"); shift; done
    shift
    b=("$@")
    for ((i = 0; i < runs; ++i)); do
        ta+=("$(run_us "$outA" "${a[@]}")")
        tb+=("$(run_us "$outB" "${b[@]}")")
    done
    local ma mb
    ma=$(printf '%s\n' "${ta[@]}" | median_ms)
    mb=$(printf '%s\n' "${tb[@]}" | median_ms)
    awk -v l="$label" -v a="$ma" -v b="$mb" -v t="$target" 'BEGIN {
        r = a / b
        printf "%-52s %9.1f ms %9.1f ms %7.2f %6s  %s\n", l, a, b, r, t, r <= t ? "ok" : "MISSED"
    }'
}

echo "Catalog of $rows long-name rows ($(wc -c < "$catalog") bytes), median of $runs runs each, load $(cut -d' ' -f1 /proc/loadavg)"
printf '%-52s %12s %12s %7s %6s\n' "fylo-cli / tool" "fylo-cli" "tool" "ratio" "target"
for text in abc Ra; do
    matches=$(LC_ALL=C grep -ci "$text" "$catalog" || true)
    compare "find $text --match substring / grep -ci ($matches lines)" 2 "$work/find.out" "$work/grep.out" -- \
        "$cli" find "$catalog" "$text" --match substring -- env LC_ALL=C grep -ci "$text" "$catalog"
done
compare "list > /dev/null / sort -f --parallel=1" 0.5 /dev/null /dev/null -- \
    "$cli" list "$catalog" -- env LC_ALL=C sort -f --parallel=1 "$catalog"

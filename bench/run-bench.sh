#!/usr/bin/env bash
# Catalog benchmark on two generated long-name catalogs of 1,000,000 rows (FYLO_BENCH_ROWS): the
# plain one and one whose names share long prefixes in runs. For each, in the same run, it times
# `LC_ALL=C sort -f --parallel=1` on the same file, the catalog document (bench_catalog), the scan
# searches (bench_search), the real program's start to its first painted window and an Open of
# the same catalog as whole processes (bench_startup: from just before the process is started
# until it has painted; its exit is not counted, the whole process is shown beside), and the
# peak memory of each; it prints
# every figure as a ratio to the sort (or in its own unit), with its target and ok/MISSED.
# Then the main list's own share of a reset, an insert and a delete at 100 to 10,000,000 rows.
# The document's bulk work uses every core; its figures are shown on one thread too.
# Usage: bench/run-bench.sh [BUILD-DIR]   (make bench; FYLO_BENCH_ROWS=10000000 make bench)
set -euo pipefail

build=${1:-build}
rows=${FYLO_BENCH_ROWS:-1000000}
bin="$build/bench"
for tool in bench_catalog gen_catalog bench_search bench_startup; do
    if [[ ! -x "$bin/$tool" ]]; then
        echo "run-bench: $bin/$tool is missing (is Google Benchmark installed?)" >&2
        exit 1
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/fylo-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Wall time of a command in microseconds, its output thrown away.
wall_us() {
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
# Microseconds from just before a bench_startup process is started until it has painted (its
# painted_ms): exec, libraries, toolkit, load and paint, but not its exit.
painted_us() {
    local start out
    start=$(date +%s%N)
    out=$("$@" --since="$start" 2> /dev/null)
    awk -v out="$out" 'BEGIN {
        if (match(out, /painted_ms=[0-9.]+/)) printf "%d\n", substr(out, RSTART + 11, RLENGTH - 11) * 1000
        else print 0
    }'
}
median() { sort -n | awk '{v[NR]=$1} END {if (NR % 2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }

run_set() {
    local name=$1 gen_flags=$2
    local catalog="$work/$name.fye"
    "$bin/gen_catalog" --kind long --rows "$rows" --groups 300 $gen_flags "$catalog" > /dev/null
    cat "$catalog" "$work/$name.fyg" > /dev/null # every reader starts from the page cache
    local bytes
    bytes=$(wc -c < "$catalog")
    local sorts=()
    for _ in 1 2 3; do sorts+=("$(wall_us env LC_ALL=C sort -f --parallel=1 "$catalog")"); done

    FYLO_BENCH_CATALOG="$catalog" TMPDIR="$work" "$bin/bench_catalog" \
        --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
        --benchmark_out="$work/$name-catalog.csv" --benchmark_out_format=csv > "$work/$name-catalog.txt" 2>&1
    # The same on one thread: the single-thread figure beside each threaded one.
    FYLO_BENCH_CATALOG="$catalog" TMPDIR="$work" "$bin/bench_catalog" --threads=1 \
        --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
        --benchmark_out="$work/$name-catalog1.csv" --benchmark_out_format=csv > "$work/$name-catalog1.txt" 2>&1
    FYLO_BENCH_CATALOG="$catalog" "$bin/bench_search" --benchmark_filter='BytesMiss|FindAgainMiss' \
        --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
        --benchmark_out="$work/$name-search.csv" --benchmark_out_format=csv > "$work/$name-search.txt" 2>&1

    # The real program, as whole processes with their own settings file.
    printf '[Data]\r\nFileName=%s\r\nCatType=1\r\n[Position]\r\nTop=0\r\nLeft=0\r\nHeight=1000\r\nWidth=800\r\n' \
        "$catalog" > "$work/$name.INI"
    local starts=() reopens=() wholes=() start_mem reopen_mem switch_mem
    for _ in 1 2 3; do
        starts+=("$(painted_us "$bin/bench_startup" "$work/$name.INI")")
        reopens+=("$(painted_us "$bin/bench_startup" "$work/$name.INI" --reopen)")
        wholes+=("$(wall_us "$bin/bench_startup" "$work/$name.INI")")
    done
    start_mem=$("$bin/bench_startup" "$work/$name.INI" 2> /dev/null)
    reopen_mem=$("$bin/bench_startup" "$work/$name.INI" --reopen 2> /dev/null)
    switch_mem=$("$bin/bench_startup" "$work/$name.INI" --switch 2> /dev/null)
    local memory
    memory=$(for order in byname bygroup switch; do
        FYLO_BENCH_CATALOG="$catalog" "$bin/bench_catalog" --peak-memory=$order
    done)
    for _ in 1 2 3; do sorts+=("$(wall_us env LC_ALL=C sort -f --parallel=1 "$catalog")"); done

    local sort_ms start_ms reopen_ms whole_ms
    sort_ms=$(printf '%s\n' "${sorts[@]}" | median | awk '{print $1/1000}')
    whole_ms=$(printf '%s\n' "${wholes[@]}" | median | awk '{print $1/1000}')
    start_ms=$(printf '%s\n' "${starts[@]}" | median | awk '{print $1/1000}')
    reopen_ms=$(printf '%s\n' "${reopens[@]}" | median | awk '{print $1/1000}')

    echo
    echo "== $name: $rows long-name rows, $bytes bytes =="
    printf 'LC_ALL=C sort -f --parallel=1: %.1f ms (median of 6, 3 before and 3 after)\n' "$sort_ms"
    printf '%-34s %10s %9s %10s  %-7s %s\n' "figure" "median" "x sort" "target" "result" "1 thread: x sort"
    {
        sed 's/^"BM_/"ONE_BM_/' "$work/$name-catalog1.csv"
        cat "$work/$name-catalog.csv" "$work/$name-search.csv"
        echo "\"StartToFirstPaint_median\",1,$start_ms,$start_ms,\"ms\""
        echo "\"StartWholeProcess_median\",1,$whole_ms,$whole_ms,\"ms\""
        echo "\"CtrlO_median\",1,$(awk -v a="$reopen_ms" -v b="$start_ms" 'BEGIN {print a-b}'),0,\"ms\""
    } | awk -F, -v sortms="$sort_ms" -v fileMiB="$(awk -v b="$bytes" 'BEGIN {print b/1048576}')" \
        -v memory="$memory" -v startMem="$start_mem" -v reopenMem="$reopen_mem" -v switchMem="$switch_mem" -v rows="$rows" '
        function show(label, value, unit, target, ratio, one) {
            if (ratio) printf "%-34s %8.1f %s %9.3f %10s  %-7s %s\n", label, value, unit, value / sortms, "<= " target "x", (value / sortms <= target ? "ok" : "MISSED"), (one == "" ? "" : sprintf("%.3f (%s)", one / sortms, (one / sortms <= target ? "ok" : "MISSED")))
            else printf "%-34s %8.1f %s %9s %10s  %s\n", label, value, unit, "-", "<= " target, (value + 0 <= target + 0 ? "ok" : "MISSED")
        }
        BEGIN {
            ratio["LoadByName"] = 0.08; label["LoadByName"] = "load, file-name order"
            ratio["LoadByGroup"] = 0.10; label["LoadByGroup"] = "load, group order"
            ratio["SwitchToGroupOrder"] = 0.05; label["SwitchToGroupOrder"] = "switch to group order"
            ratio["SwitchToFileNameOrder"] = 0.05; label["SwitchToFileNameOrder"] = "switch to file-name order"
            ratio["ConvertByName"] = 0.08; label["ConvertByName"] = "conversion, file-name order"
            ratio["ConvertByGroup"] = 0.08; label["ConvertByGroup"] = "conversion, group order"
            ratio["WriteFormatOnly"] = 0.015; label["WriteFormatOnly"] = "save by name: building the bytes"
            ratio["Write"] = 0.08; label["Write"] = "save by name, with the flush"
            ratio["WriteInGroupOrder"] = 0.08; label["WriteInGroupOrder"] = "save in group order (flush)"
            ratio["StartToFirstPaint"] = rows >= 10000000 ? 0.10 : 0.15; label["StartToFirstPaint"] = "program: start to first paint"
            ratio["CtrlO"] = 0.08; label["CtrlO"] = "program: Ctrl+O of the catalog"
            abs["Run/FindFileByNameBytesMiss"] = 10; label["Run/FindFileByNameBytesMiss"] = "scan search: byte-order miss"
            abs["Run/FindAgainMiss"] = 10; label["Run/FindAgainMiss"] = "scan search: Find again miss"
            info["RunOneThread/FindFileByNameBytesMissOneThread"] = "  byte-order miss on one thread"
            info["RunOneThread/FindAgainMissOneThread"] = "  Find again miss on one thread"
            info["WriteAlone"] = "  save by name, one save alone"
            info["WriteInGroupOrderAlone"] = "  save in group order, alone"
            info["StartWholeProcess"] = "  start, whole process with its exit"
        }
        {
            name = $1; gsub(/"/, "", name)
            if (name !~ /_median$/) next
            sub(/^BM_/, "", name); sub(/_median$/, "", name); sub(/\/min_time.*/, "", name); sub(/\/iterations:[0-9]*/, "", name); sub(/\/real_time/, "", name)
            ms = $3 + 0; unit = $5; gsub(/"/, "", unit)
            if (unit == "us") ms /= 1000; else if (unit == "ns") ms /= 1e6; else if (unit == "s") ms *= 1000
            if (name ~ /^ONE_BM_/) { single[substr(name, 8)] = ms; next }
            if (name in ratio) show(label[name], ms, "ms", ratio[name], 1, (name in single ? single[name] : ""))
            else if (name in abs) show(label[name], ms, "ms", abs[name], 0)
            else if (name in info) printf "%-34s %8.1f ms %9s %10s  %s\n", info[name], ms, "-", "-", "(no target)"
        }
        END {
            limit = 1.3 * fileMiB + 30
            n = split(memory, lines, "\n")
            for (i = 1; i <= n; ++i) {
                split(lines[i], f, " "); delete v
                for (k in f) { split(f[k], kv, "="); v[kv[1]] = kv[2] }
                show("peak memory, bench: " v["order"], v["peak_MiB"], "MiB", sprintf("%.0f MiB", limit), 0)
            }
            limit = 1.3 * fileMiB + 60
            split(startMem, f, " "); delete v; for (k in f) { split(f[k], kv, "="); v[kv[1]] = kv[2] }
            show("peak memory, program after load", v["peak_MiB"], "MiB", sprintf("%.0f MiB", limit), 0)
            split(reopenMem, f, " "); delete v; for (k in f) { split(f[k], kv, "="); v[kv[1]] = kv[2] }
            show("peak memory, program after Ctrl+O", v["peak_MiB"], "MiB", sprintf("%.0f MiB", limit), 0)
            split(switchMem, f, " "); delete v; for (k in f) { split(f[k], kv, "="); v[kv[1]] = kv[2] }
            show("peak memory, program after a switch", v["peak_MiB"], "MiB", sprintf("%.0f MiB", limit), 0)
        }'
    echo "(the memory targets are 1.3 x the file size + 30 MiB in the benchmark, + 60 MiB in the program)"
}

# The main list's own share of a reset, an insert and a delete (bench_window, the view on a
# model of that many rows, until the next paint) at 100, 1,000,000 and 10,000,000 rows. The
# target is the same figure at every size: ok while the largest is within twice the smallest
# (and 0.5 ms, for the noise of a loaded machine).
list_set() {
    if [[ ! -x "$bin/bench_window" ]]; then
        echo "run-bench: $bin/bench_window is missing: no list figures" >&2
        return
    fi
    "$bin/bench_window" --benchmark_filter='BM_List' --benchmark_repetitions=3 \
        --benchmark_report_aggregates_only=true --benchmark_out="$work/list.csv" \
        --benchmark_out_format=csv > "$work/list.txt" 2>&1
    echo
    echo "== main list: the view alone, a reset / one insert / one delete until the next paint =="
    printf '%-10s %12s %12s %12s %10s  %s\n' "change" "100 rows" "1M rows" "10M rows" "10M/100" "result"
    awk -F, '
        {
            name = $1; gsub(/"/, "", name)
            if (name !~ /_median$/) next
            split(name, part, "/"); change = part[1]; sub(/^BM_List/, "", change)
            us = $3 + 0; unit = $5; gsub(/"/, "", unit)
            if (unit == "ms") us *= 1000; else if (unit == "ns") us /= 1000
            t[change, part[2]] = us; seen[change] = 1
        }
        END {
            n = split("Reset Insert Delete", order, " ")
            for (i = 1; i <= n; ++i) {
                c = order[i]; if (!(c in seen)) continue
                small = t[c, "100"]; large = t[c, "10000000"]
                printf "%-10s %9.3f ms %9.3f ms %9.3f ms %9.2fx  %s\n", c, small / 1000, t[c, "1000000"] / 1000,
                       large / 1000, large / small, (large <= 2 * small + 500 ? "ok" : "MISSED")
            }
        }' "$work/list.csv"
}

echo "Benchmarking $rows rows: plain names, then names that share long prefixes..."
echo "CPUs $(taskset -pc $$ | sed 's/.*: //') ($(nproc) threads for the bulk work), load $(cut -d' ' -f1 /proc/loadavg)"
run_set plain ""
run_set prefixes "--shared-prefixes"
list_set
if [[ -x "$bin/bench_folders" ]]; then
    echo
    echo "== places: the folder tree, the Folders view and duplicates =="
    QT_QPA_PLATFORM=offscreen "$bin/bench_folders" "$rows" || true
fi
echo
echo "The catalog document uses every core by default (the figures the targets are for); the last column is"
echo "the same figure on one thread (bench_catalog --threads=1)."
echo "Full benchmark output: $work is removed on exit; rerun bench_catalog for the details."

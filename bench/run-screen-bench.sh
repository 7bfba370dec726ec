#!/usr/bin/env bash
# What a person gets from the real program, timed on the X server's own redraws: the program
# runs on its own Xvfb (with openbox, where installed) and bench_redraw presses its keys and
# times each answer until the frame that shows it. On a generated long-name catalog of
# 1,000,000 rows (FYLO_BENCH_ROWS), every process pinned to FYLO_BENCH_CPUS (default: the CPUs
# this script may use), medians of FYLO_BENCH_RUNS runs (3), each figure beside the ratio to
# `LC_ALL=C sort -f --parallel=1` on the same file in the same run:
#   start to painted list (and of an empty catalog), File, Open of another catalog to its
#   painted list, Ctrl+O to group order and back, the filter keystrokes q, qz and qzx, the peak
#   memory after the start, after the Open and after F2 (save) in group order, and the core's
#   load by file-name order in a fresh process each time (what a user's start gets).
# Usage: bench/run-screen-bench.sh [BUILD-DIR]   (part of make bench)
set -euo pipefail

build=${1:-build}
rows=${FYLO_BENCH_ROWS:-1000000}
runs=${FYLO_BENCH_RUNS:-3}
cpus=${FYLO_BENCH_CPUS:-$(taskset -pc $$ | sed 's/.*: //')}
display=${FYLO_BENCH_DISPLAY:-:97}
bin="$build/bench"
for tool in "$bin/bench_redraw" "$bin/gen_catalog" "$bin/bench_catalog" "$build/fylo"; do
    if [[ ! -x "$tool" ]]; then
        echo "run-screen-bench: $tool is missing: no screen figures (xcb-damage and xcb-xtest are needed)" >&2
        exit 0
    fi
done
if ! command -v Xvfb > /dev/null; then
    echo "run-screen-bench: Xvfb is missing: no screen figures" >&2
    exit 0
fi

work=$(mktemp -d /tmp/fylobench.XXXXXX)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
pin() { taskset -c "$cpus" "$@"; }
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

Xvfb "$display" -screen 0 1280x1024x24 -br -nolisten tcp > /dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done 2> /dev/null || sleep 2
if command -v openbox > /dev/null; then
    openbox > /dev/null 2>&1 &
    pids+=($!)
    sleep 1
fi

"$bin/gen_catalog" --kind long --rows "$rows" --groups 300 "$work/plain.fye" > /dev/null
"$bin/gen_catalog" --kind long --rows "$rows" --groups 300 --shared-prefixes "$work/other.fye" > /dev/null
: > "$work/empty.fye"
cat "$work"/*.fye "$work"/*.fyg > /dev/null 2>&1 || true
bytes=$(wc -c < "$work/plain.fye")
# The program keeps its settings beside itself: a copy of it for each catalog it starts with.
app() {
    mkdir -p "$work/$1"
    cp "$build/fylo" "$work/$1/fylo"
    printf '[Data]\r\nFileName=%s\r\nCatType=1\r\n[Position]\r\nTop=0\r\nLeft=0\r\nHeight=1000\r\nWidth=800\r\n' \
        "$2" > "$work/$1/fylo.INI"
    echo "$work/$1/fylo"
}
plain=$(app plain "$work/plain.fye")
empty=$(app empty "$work/empty.fye")

wall_us() {
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

sorts=()
for _ in 1 2 3; do sorts+=("$(wall_us pin env LC_ALL=C sort -f --parallel=1 "$work/plain.fye")"); done
: > "$work/figures"
watch() { pin "$bin/bench_redraw" "$@" >> "$work/figures"; }
for _ in $(seq "$runs"); do
    watch start=empty:changed -- "$empty"
    watch start=start:rows mem=memstart key=togroup:ctrl+o:rows keys=F2 mem=memsave key=toname:ctrl+o:rows \
        keys=ctrl+e key=q:q:changed key=qz:z:changed key=qzx:x:changed -- "$plain"
    watch start=start2:rows keys=F3 type="$work/other.fye" key=open:Return:new mem=memopen -- "$plain"
    # The core alone in a fresh process: one load, as a user's start gets it.
    for _ in 1 2 3; do
        FYLO_BENCH_CATALOG="$work/plain.fye" pin "$bin/bench_catalog" --peak-memory=byname 2> /dev/null |
            sed -n 's/.*load_ms=\([0-9.]*\).*/coreload ms=\1/p' >> "$work/figures"
    done
done
for _ in 1 2 3; do sorts+=("$(wall_us pin env LC_ALL=C sort -f --parallel=1 "$work/plain.fye")"); done
sort_ms=$(printf '%s\n' "${sorts[@]}" | sort -n | awk '{v[NR]=$1} END {print (v[3]+v[4])/2/1000}')
threads=$(awk -F= '/^bulk_threads=/ {print $2; exit}' "$work/figures")

echo
echo "== the screen: $rows long-name rows, $bytes bytes, CPUs $cpus ($threads threads), load $(cut -d' ' -f1 /proc/loadavg) =="
printf 'LC_ALL=C sort -f --parallel=1: %.1f ms (median of 6, 3 before and 3 after)\n' "$sort_ms"
awk -v sortms="$sort_ms" -v fileMiB="$(awk -v b="$bytes" 'BEGIN {print b/1048576}')" -v timeouts=0 '
    function median(name,   n, i, j, t, v) {
        n = count[name]; if (n == 0) return -1
        for (i = 1; i <= n; ++i) v[i] = value[name, i]
        for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    function field(line, key,   m) { return match(line, key "=[0-9.]+") ? substr(line, RSTART + length(key) + 1, RLENGTH - length(key) - 1) : "" }
    function time(label, name) {
        m = median(name)
        if (m < 0) printf "%-44s %10s\n", label, "-"
        else printf "%-44s %8.1f ms %8.3f x sort\n", label, m, m / sortms
    }
    function peak(label, name) {
        m = median(name)
        if (m >= 0) printf "%-44s %8.1f MiB  file + %.1f MiB\n", label, m, m - fileMiB
    }
    / timeout$/ { print "timed out: " $1; next }
    {
        name = $1; ms = field($0, "ms"); p = field($0, "peak_MiB")
        if (ms != "") value[name, ++count[name]] = ms
        if (p != "") value[name "peak", ++count[name "peak"]] = p
    }
    END {
        time("start to painted list, empty catalog", "empty")
        time("start to painted list", "start")
        time("File, Open to painted list", "open")
        time("Ctrl+O to group order", "togroup")
        time("Ctrl+O back to file-name order", "toname")
        time("filter keystroke q", "q")
        time("filter keystroke qz", "qz")
        time("filter keystroke qzx", "qzx")
        time("core load in a fresh process", "coreload")
        peak("peak memory after start", "memstartpeak")
        peak("peak memory after Open", "memopenpeak")
        peak("peak memory after F2 in group order", "memsavepeak")
    }' "$work/figures"

#!/bin/sh
# Start-up time and peak memory of pagerprog beside a bare Qt 6 window.
# Usage: bench/startup/startup.sh [BUILD_DIR] [RUNS]
# Needs Xvfb and xdotool; starts its own X server on a free display.
set -eu
. "$(dirname "$0")/../../scripts/lib/xvfb.sh"

build=${1:-$(dirname "$0")/../../build}
runs=${2:-7}
prog=$build/app/pagerprog
bare=$build/bench/startup/bare-window
profile=$build/bench/startup/window-profile
for f in "$prog" "$bare" "$profile"; do
    [ -x "$f" ] || { echo "missing $f: build the project (targets pagerprog, bare-window, window-profile) first" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$tmp"' EXIT INT TERM
start_xvfb || exit 1
export QT_QPA_PLATFORM=xcb

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# One run: prints "milliseconds-to-window peak-kB".
# xdotool's own --sync waits in steps of half a second, too coarse here;
# both programs are polled the same way, every 5 ms.
measure() {
    title=$1; shift
    start=$(now_ms)
    "$@" >/dev/null 2>"$tmp/err" &
    pid=$!
    n=0
    until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
        n=$((n + 1))
        if [ $n -gt 2000 ] || ! kill -0 $pid 2>/dev/null; then
            echo "no window \"$title\"" >&2; cat "$tmp/err" >&2; kill $pid 2>/dev/null; exit 1
        fi
        sleep 0.005
    done
    shown=$(now_ms)
    # Let it finish drawing before reading the high-water mark.
    sleep 0.5
    hwm=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' /proc/$pid/status)
    kill $pid
    wait $pid 2>/dev/null || true
    echo "$((shown - start)) $hwm"
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One untimed start each, so that both find the libraries in the page cache.
measure 'Pager MR415K' "$prog" >/dev/null
measure 'Bare Qt Window' "$bare" >/dev/null
r=1
while [ $r -le "$runs" ]; do
    measure 'Pager MR415K' "$prog" >>"$tmp/prog"
    measure 'Bare Qt Window' "$bare" >>"$tmp/bare"
    r=$((r + 1))
done

pt=$(cut -d' ' -f1 "$tmp/prog" | median); pm=$(cut -d' ' -f2 "$tmp/prog" | median)
bt=$(cut -d' ' -f1 "$tmp/bare" | median); bm=$(cut -d' ' -f2 "$tmp/bare" | median)
echo "runs: $runs each (alternating), medians"
printf '%-22s %12s %12s %8s\n' "" pagerprog bare-window ratio
printf '%-22s %12s %12s %8s\n' "start to window (ms)" "$pt" "$bt" "$(awk "BEGIN { printf \"%.2f\", $pt / $bt }")"
printf '%-22s %12s %12s %8s\n' "peak memory (MB)" "$(awk "BEGIN { printf \"%.1f\", $pm / 1024 }")" \
    "$(awk "BEGIN { printf \"%.1f\", $bm / 1024 }")" "$(awk "BEGIN { printf \"%.2f\", $pm / $bm }")"
echo "goal: time within 1.2x the bare window, memory under 50 MB"
echo
echo "where the window's time goes (window-profile, ms, three fresh processes):"
for _ in 1 2 3; do
    timeout 60 "$profile" 2>/dev/null || echo "window-profile failed"
done

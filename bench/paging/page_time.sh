#!/bin/bash
# Time from start to exit of one paging command against the simulated pager,
# which answers at 9600-baud line time, beside the line time of the page.
#
#   bench/paging/page_time.sh [BUILD_DIR] [RUNS]
set -u
. "$(dirname "$0")/../../scripts/lib/sim.sh"
BUILD=${1:-build}
RUNS=${2:-11}
SIM=$BUILD/tools/pagersim/pagerprog-sim
TEXT=Hello

PROG=$BUILD/app/pagerprog
for f in "$SIM" "$PROG"; do
    [ -x "$f" ] || { echo "page_time: $f is not built" >&2; exit 1; }
done

WORK=$(mktemp -d)
trap 'stop_sim; rm -rf "$WORK"' EXIT
start_sim "$SIM" "$WORK" || exit 1
export PAGERPROG_COM1=$SIM_DEVICE

times=()
failed=0
for _ in $(seq "$RUNS"); do
    t0=$(date +%s%N)
    "$PROG" -ICOM1 -C1234567 -F153.275 -BA "-A$TEXT"
    rc=$?
    t1=$(date +%s%N)
    [ $rc -eq 0 ] || failed=$((failed + 1))
    times+=($(( (t1 - t0) / 1000 )))
done

sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median_us=$(echo "$sorted" | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}')
min_us=$(echo "$sorted" | head -1)
max_us=$(echo "$sorted" | tail -1)
bytes=$((2 + 13 + ${#TEXT}))
awk -v prog="$PROG" -v runs="$RUNS" -v failed="$failed" -v med="$median_us" -v lo="$min_us" \
    -v hi="$max_us" -v bytes="$bytes" 'BEGIN {
    line = bytes * 10 / 9600 * 1000
    printf "program:        %s\n", prog
    printf "runs:           %d (%d not acknowledged)\n", runs, failed
    printf "start to exit:  median %.1f ms (min %.1f, max %.1f)\n", med / 1000, lo / 1000, hi / 1000
    printf "line time:      %.1f ms (%d bytes at 10 bits a byte, 9600 baud)\n", line, bytes
    printf "over line time: %.1f ms (goal: within 50 ms)\n", med / 1000 - line
}'
[ "$failed" -eq 0 ]

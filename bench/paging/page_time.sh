#!/bin/bash
# Time from start to exit of one paging command against the simulated pager,
# which answers at 9600-baud line time, beside the line time of the page.
# Given a second program (an older build's pagerprog), both run in turn on
# the same simulator and their figures stand side by side.
#
#   bench/paging/page_time.sh [BUILD_DIR] [RUNS] [OTHER_PROGRAM]
set -u
. "$(dirname "$0")/../../scripts/lib/sim.sh"
BUILD=${1:-build}
RUNS=${2:-11}
OTHER=${3:-}
SIM=$BUILD/tools/pagersim/pagerprog-sim
TEXT=Hello

PROG=$BUILD/app/pagerprog
for f in "$SIM" "$PROG" ${OTHER:+"$OTHER"}; do
    [ -x "$f" ] || { echo "page_time: $f is not built" >&2; exit 1; }
done

WORK=$(mktemp -d)
trap 'stop_sim; rm -rf "$WORK"' EXIT
start_sim "$SIM" "$WORK" || exit 1
export PAGERPROG_COM1=$SIM_DEVICE

# One page with program $1; its time in microseconds goes to file $2, a
# page that was not acknowledged to $2.failed.
# The shell's own clock: a date process on each side would add its start.
page() {
    local t0 t1 rc
    t0=${EPOCHREALTIME/[.,]/}
    "$1" -ICOM1 -C1234567 -F153.275 -BA "-A$TEXT"
    rc=$?
    t1=${EPOCHREALTIME/[.,]/}
    [ $rc -eq 0 ] || echo x >>"$2.failed"
    echo $(( t1 - t0 )) >>"$2"
}

# Alternating, so that both meet the same load on the machine.
for _ in $(seq "$RUNS"); do
    page "$PROG" "$WORK/this"
    [ -z "$OTHER" ] || page "$OTHER" "$WORK/other"
done

# The line carries the record out and the pager's 4-byte acknowledgement
# back; neither can go faster at 9600 baud.
sent=$((2 + 13 + ${#TEXT}))
bytes=$((sent + 4))
line=$(awk -v bytes="$bytes" 'BEGIN { printf "%.1f", bytes * 10 / 9600 * 1000 }')
# "median min max failed" of a time file, in ms.
figures() {
    sort -n "$1" | awk -v failed="$( [ -f "$1.failed" ] && wc -l <"$1.failed" || echo 0)" '
        { a[NR] = $1 }
        END { med = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
              printf "%.1f %.1f %.1f %d", med / 1000, a[1] / 1000, a[NR] / 1000, failed }'
}
read -r med lo hi failed <<<"$(figures "$WORK/this")"
echo "runs:           $RUNS each, alternating; line time $line ms ($sent bytes out and 4 back at 10 bits a byte, 9600 baud)"
printf '%-16s %10s %10s %10s %14s %8s\n' "" median min max "over line" failed
printf '%-16s %10s %10s %10s %14s %8s\n' "this build" "$med" "$lo" "$hi" \
    "$(awk "BEGIN { printf \"%.1f\", $med - $line }")" "$failed"
if [ -n "$OTHER" ]; then
    read -r omed olo ohi ofailed <<<"$(figures "$WORK/other")"
    printf '%-16s %10s %10s %10s %14s %8s\n' "other program" "$omed" "$olo" "$ohi" \
        "$(awk "BEGIN { printf \"%.1f\", $omed - $line }")" "$ofailed"
    echo "other program:  $OTHER"
fi
echo "times in ms, start to exit; goal: within 10 ms of the line time"
[ "$failed" -eq 0 ] && [ "${ofailed:-0}" -eq 0 ]

#!/bin/bash
# Time to write and verify N simulated pagers at once with pagerctl, beside
# the time for one pager, in the same run. The simulators answer at
# 9600-baud line time, so the line, not the program, sets the pace of each.
#
#   bench/ctl/fleet_time.sh [BUILD_DIR] [N] [RUNS]
#
# Goal: N = 8 pagers in at most 1.3 times the time of one.
set -u
. "$(dirname "$0")/../../scripts/lib/sim.sh"
BUILD=${1:-build}
N=${2:-8}
RUNS=${3:-3}
SIM=$BUILD/tools/pagersim/pagerprog-sim
CTL=$BUILD/app/ctl/pagerctl
for f in "$SIM" "$CTL"; do
    [ -x "$f" ] || { echo "fleet_time: $f is not built" >&2; exit 1; }
done

WORK=$(mktemp -d)
pids=()
cleanup() {
    for SIM_PID in "${pids[@]}"; do
        stop_sim
    done
    rm -rf "$WORK"
}
trap cleanup EXIT

for i in $(seq "$N"); do
    mkdir -p "$WORK/sim$i"
    start_sim "$SIM" "$WORK/sim$i" || exit 1
    pids+=("$SIM_PID")
    export "PAGERPROG_COM$i=$SIM_DEVICE"
done
# The backups of the runs stay in the scratch folder.
export XDG_DATA_HOME=$WORK/data
"$CTL" read -p COM1 -o "$WORK/image.psg" || exit 1

# Median wall time in ms of RUNS writes to PORTS.
timed() {
    local ports=$1 t0 t1 times=()
    for _ in $(seq "$RUNS"); do
        t0=$(date +%s%N)
        "$CTL" write -p "$ports" "$WORK/image.psg" >"$WORK/table" || { cat "$WORK/table"; return 1; }
        t1=$(date +%s%N)
        times+=($(( (t1 - t0) / 1000000 )))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

one=$(timed COM1) || exit 1
fleet=$(timed "COM1-COM$N") || exit 1
echo "last fleet run:"
cat "$WORK/table"
awk -v one="$one" -v fleet="$fleet" -v n="$N" -v runs="$RUNS" 'BEGIN {
    line = (507 + 4 + 5 + 502) * 10 / 9600 * 1000
    printf "runs each:        %d (median)\n", runs
    printf "line time:        %.0f ms a pager (write 507 + ack 4 + read 5 + 502 bytes, 9600 baud)\n", line
    printf "1 pager:          %d ms\n", one
    printf "%d pagers:         %d ms\n", n, fleet
    printf "ratio:            %.2f (goal: at most 1.30 for 8)\n", fleet / one
    exit !(fleet <= 1.3 * one)
}'

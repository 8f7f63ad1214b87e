#!/bin/bash
# N simulated pagers written and verified through one port, one after
# another, as a technician with one cable does it: `yes ''` answers each
# "connect the pager" at once. The simulator answers at 9600-baud line time,
# so the figure to compare is the time per pager against the line time of
# its write and read back. The run's log gives each pager's seconds.
#
#   bench/ctl/one_cable.sh [BUILD_DIR] [N]
set -u
. "$(dirname "$0")/../../scripts/lib/sim.sh"
BUILD=${1:-build}
N=${2:-12}
SIM=$BUILD/tools/pagersim/pagerprog-sim
CTL=$BUILD/app/ctl/pagerctl
for f in "$SIM" "$CTL"; do
    [ -x "$f" ] || { echo "one_cable: $f is not built" >&2; exit 1; }
done

WORK=$(mktemp -d)
cleanup() {
    stop_sim
    rm -rf "$WORK"
}
trap cleanup EXIT
start_sim "$SIM" "$WORK" --store "$WORK/stored.psg" || exit 1
export PAGERPROG_COM1=$SIM_DEVICE
export XDG_DATA_HOME=$WORK/data
"$CTL" read -p COM1 -o "$WORK/image.psg" 2>/dev/null || exit 1

{
    echo "port,id1.number,id1.fun_a.label"
    for i in $(seq "$N"); do
        printf 'COM1,%d,Truck %d\n' $((1000000 + i)) "$i"
    done
} >"$WORK/fleet.csv"

t0=$(date +%s%N)
yes '' | "$CTL" write --each "$WORK/fleet.csv" --log "$WORK/run.csv" "$WORK/image.psg" \
    >"$WORK/table" 2>"$WORK/err"
code=$?
t1=$(date +%s%N)
cat "$WORK/table"
[ $code -eq 0 ] || { cat "$WORK/err"; exit 1; }

awk -F, -v n="$N" -v total_ms=$(( (t1 - t0) / 1000000 )) 'NR > 1 {
    s = $7 + 0; sum += s
    if (min == "" || s < min) min = s
    if (s > max) max = s
} END {
    line = (507 + 4 + 5 + 502) * 10 / 9600
    printf "pagers:            %d through one port\n", n
    printf "whole run:         %.2f s (%.2f s a pager)\n", total_ms / 1000, total_ms / 1000 / n
    printf "per pager (log):   %.2f s mean, %.2f min, %.2f max\n", sum / n, min, max
    printf "line time:         %.2f s a pager (write 507 + ack 4 + read 5 + 502 bytes, 9600 baud)\n", line
    printf "ratio:             %.2f (mean time a pager / line time)\n", sum / n / line
}' "$WORK/run.csv"

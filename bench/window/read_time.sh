#!/bin/bash
# Prints the time from F2 to the image shown in the main window against the
# simulated pager pacing at 9600 baud, beside the line time of the read.
#
#   bench/window/read_time.sh [BUILD_DIR] [RUNS]
set -u
BUILD=${1:-build}
RUNS=${2:-7}
cmake --build "$BUILD" --target window-read-bench pagerprog-sim -j2 >/dev/null || exit 1
SIM=$BUILD/tools/pagersim/pagerprog-sim
BENCH=$BUILD/bench/window/window-read-bench

WORK=$(mktemp -d)
"$SIM" >"$WORK/sim.out" 2>"$WORK/sim.log" &
SIM_PID=$!
trap 'kill $SIM_PID 2>/dev/null; wait $SIM_PID 2>/dev/null; rm -rf "$WORK"' EXIT

DEVICE=
for _ in $(seq 100); do
    DEVICE=$(sed -n 's/^PAGERPROG_COM1=//p' "$WORK/sim.out")
    [ -n "$DEVICE" ] && break
    sleep 0.05
done
[ -n "$DEVICE" ] || { echo "read_time: the simulator printed no device" >&2; exit 1; }

# The window's backups go to the scratch folder, not the user's.
PAGERPROG_COM1=$DEVICE XDG_DATA_HOME=$WORK/data QT_QPA_PLATFORM=offscreen \
    "$BENCH" "$RUNS" 2> >(grep -v '^QStandardPaths' >&2)

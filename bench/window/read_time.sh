#!/bin/bash
# Prints the time from F2 to the image shown in the main window against the
# simulated pager pacing at 9600 baud, beside the line time of the read.
#
#   bench/window/read_time.sh [BUILD_DIR] [RUNS]
set -u
. "$(dirname "$0")/../../scripts/lib/sim.sh"
BUILD=${1:-build}
RUNS=${2:-7}
cmake --build "$BUILD" --target window-read-bench pagerprog-sim -j2 >/dev/null || exit 1
SIM=$BUILD/tools/pagersim/pagerprog-sim
BENCH=$BUILD/bench/window/window-read-bench

WORK=$(mktemp -d)
trap 'stop_sim; rm -rf "$WORK"' EXIT
start_sim "$SIM" "$WORK" || exit 1

# The window's backups go to the scratch folder, not the user's.
PAGERPROG_COM1=$SIM_DEVICE XDG_DATA_HOME=$WORK/data QT_QPA_PLATFORM=offscreen \
    "$BENCH" "$RUNS" 2> >(grep -v '^QStandardPaths' >&2)

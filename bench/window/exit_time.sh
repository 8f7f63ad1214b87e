#!/bin/bash
# Prints how long the editor takes to be gone after File -> Exit (Ctrl+X)
# while a Read waits for a pager that never answers. Runs the real program
# under a private Xvfb against the simulated pager with --fault silent.
#
#   bench/window/exit_time.sh [BUILD_DIR] [RUNS]
set -u
cd "$(dirname "$0")/../.."
. scripts/lib/sim.sh
. scripts/lib/xvfb.sh
BUILD=${1:-build}
RUNS=${2:-5}
cmake --build "$BUILD" --target pagerprog pagerprog-sim -j2 >/dev/null || exit 1
SIM=$BUILD/tools/pagersim/pagerprog-sim
PROG=$BUILD/app/pagerprog

WORK=$(mktemp -d)
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    stop_sim
    stop_xvfb
    rm -rf "$WORK"
}
trap cleanup EXIT
start_xvfb || exit 1
start_sim "$SIM" "$WORK" --fault silent || exit 1

now() { date +%s%N; }
ms() { echo $(( ($2 - $1) / 1000000 )); }

for run in $(seq "$RUNS"); do
    # The window's backups go to the scratch folder, not the user's.
    PAGERPROG_COM1=$SIM_DEVICE XDG_DATA_HOME=$WORK/data QT_QPA_PLATFORM=xcb \
        "$PROG" 2>>"$WORK/pagerprog.log" &
    app=$!
    win=$(timeout 20 xdotool search --sync --onlyvisible --name 'Pager MR415K' | head -n1)
    [ -n "$win" ] || { echo "the window did not appear" >&2; exit 1; }
    xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
    xdotool key --window "$win" F2
    sleep 1
    t0=$(now)
    xdotool key --window "$win" ctrl+x
    # Every wait has its end: 30 s at most.
    for _ in $(seq 3000); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.01
    done
    t1=$(now)
    if kill -0 "$app" 2>/dev/null; then
        echo "run $run: still running 30 s after Ctrl+X" >&2
        kill "$app"
    fi
    wait "$app" 2>/dev/null
    app=
    echo "run $run: Ctrl+X during a Read from a silent pager: gone after $(ms "$t0" "$t1") ms"
done

#!/bin/sh
# Prints the link figures: exchange times beside their line times at 9600
# baud, and the CPU spent while a read waits 20 s for a pager.
#   bench/link/run.sh [build-folder] [runs]
set -eu
build=${1:-build}
runs=${2:-5}
cmake --build "$build" --target pagerlink-bench -j2 >/dev/null
exec "$build/bench/link/pagerlink-bench" "$runs"

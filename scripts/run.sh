#!/usr/bin/env bash
# Installs what building and running need, builds the two programs, and
# starts the editor with a simulated pager on COM1, so Read (F2) and Write
# (F3) work without a cable. scripts/test.sh adds the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/locale.sh
use_user_locale

scripts/install-deps.sh --run
. scripts/lib/configure.sh
# A build folder made here leaves the tests out (their packages may be
# missing); one that scripts/test.sh configured keeps them configured.
tests=()
[ -f build/CMakeCache.txt ] || tests=(-DPAGERPROG_BUILD_TESTS=OFF)
configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tests[@]}"
cmake --build build -j"$(nproc)" --target pagerprog pagerprog-sim

# Without a display Qt aborts with a message about platform plugins, which
# tells a newcomer nothing about what to do.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Built, but there is no display to show the window on (DISPLAY and" >&2
  echo "WAYLAND_DISPLAY are unset). Run this from a desktop session, or use" >&2
  echo "scripts/test.sh, which needs no display." >&2
  exit 1
fi

. scripts/lib/sim.sh
sim_work=$(mktemp -d)
trap 'stop_sim; rm -rf "$sim_work"' EXIT
if ! start_sim build/tools/pagersim/pagerprog-sim "$sim_work"; then
  echo "pagerprog-sim did not start (no pseudo-terminal?); see its messages above" >&2
  exit 1
fi
export PAGERPROG_COM1="$SIM_DEVICE"
echo "Simulated pager on COM1 ($PAGERPROG_COM1); close the window to stop both"

build/app/pagerprog

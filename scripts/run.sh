#!/usr/bin/env bash
# Installs what is needed, builds, and starts the editor with a simulated
# pager on COM1, so Read (F2) and Write (F3) work without a cable.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAGERPROG_BUILD_TESTS=ON
cmake --build build -j"$(nproc)"

sim_out=$(mktemp)
build/tools/pagersim/pagerprog-sim >"$sim_out" &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true; rm -f "$sim_out"' EXIT
for _ in $(seq 50); do
  grep -q '^PAGERPROG_COM1=' "$sim_out" && break
  sleep 0.1
done
export "$(grep -m1 '^PAGERPROG_COM1=' "$sim_out")"
echo "Simulated pager on COM1 ($PAGERPROG_COM1)"

build/app/pagerprog

#!/usr/bin/env bash
# Installs everything (test tools included), builds the programs and the
# tests, and runs every test: once in a normal build and once with
# AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/locale.sh
use_test_locale

scripts/install-deps.sh
. scripts/lib/configure.sh

jobs=$(nproc)

configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAGERPROG_BUILD_TESTS=ON
cmake --build build -j"$jobs"
# Every test has its own limit; --timeout is the default for any test that
# was added without one. A failure here does not skip the sanitizer run:
# one run shows every failure, and the status says whether there was any.
failed=0
ctest --test-dir build --output-on-failure --timeout 60 -j"$jobs" || failed=1

# Without the window: pagerctl and the paging mode build with no Qt, and
# the programs answer as they should. The rest is the same code as above
# and is not built twice.
configure_build build-headless -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAGERPROG_BUILD_TESTS=ON \
  -DPAGERPROG_BUILD_UI=OFF
cmake --build build-headless -j"$jobs" --target pagerprog pagerctl pagerprog-sim cli_tests
ctest --test-dir build-headless --output-on-failure --timeout 60 -j"$jobs" -R '^(app|cli)\.'

configure_build build-asan -DCMAKE_BUILD_TYPE=Debug -DPAGERPROG_SANITIZE=ON -DPAGERPROG_BUILD_TESTS=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp \
  ctest --test-dir build-asan --output-on-failure --timeout 60 -j"$jobs" || failed=1
exit "$failed"

#!/usr/bin/env bash
# pagerprog as a script meets it loads no Qt library: --help, --version, a
# refused page and a page to the simulated pager. Every file the program
# opens is traced (strace, or the loader's own report without it); a trace
# that does not show the C library itself proves nothing and fails. With
# the editor built, the window is traced as well, and must show Qt: the
# check sees Qt where it is loaded.
#
#   no_qt_libraries.sh PROGRAM SIMULATOR WITH_EDITOR(ON|OFF)
set -u
. "$(dirname "$0")/../../scripts/lib/sim.sh"
prog=$1 sim=$2 with_editor=$3

work=$(mktemp -d)
trap 'stop_sim; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if command -v strace >/dev/null; then
  method=strace
  # A sanitizer build's leak check cannot run under ptrace.
  export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
else
  method="LD_DEBUG=libs"
fi
echo "tracing with $method"

# Runs the command under the trace for at most `limit` seconds; the trace
# goes to $work/trace*, the exit status is returned.
traced() {
  local limit=$1
  shift
  rm -f "$work"/trace*
  if [ "$method" = strace ]; then
    timeout "$limit" strace -f -qq -e trace=open,openat -o "$work/trace" "$@" >"$work/out" 2>"$work/err"
  else
    LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/trace" timeout "$limit" "$@" >"$work/out" 2>"$work/err"
  fi
}

# name, expected exit status, then the program's arguments.
check() {
  local name=$1 want=$2
  shift 2
  (unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; traced 60 "$prog" "$@")
  local rc=$?
  [ "$rc" -eq "$want" ] || { cat "$work/err"; fail "$name: exit $rc, not $want"; }
  cat "$work"/trace* >"$work/all" 2>/dev/null
  grep -q 'libc\.so' "$work/all" || fail "$name: the trace shows no library at all"
  if grep -q 'libQt' "$work/all"; then
    grep 'libQt' "$work/all" | head -5
    fail "$name: Qt was loaded"
  fi
}

check help 0 --help
check version 0 --version
check refused 2 -ICOM0 -C1234567 -F153.275 -BA -AHello
mkdir -p "$work/sim"
if start_sim "$sim" "$work/sim" --no-pace; then
  PAGERPROG_COM1=$SIM_DEVICE check page 0 -ICOM1 -C1234567 -F153.275 -BA -AHello
  stop_sim
else
  fail "the simulator did not start"
fi

if [ "$with_editor" = ON ]; then
  # The window: its library and Qt are opened at once, so the run ends as
  # soon as the trace shows both (or after ten seconds).
  QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" traced 10 "$prog" &
  window=$!
  for _ in $(seq 200); do
    cat "$work"/trace* >"$work/all" 2>/dev/null
    grep -q 'libpagerprog-editor' "$work/all" && grep -q 'libQt6Widgets' "$work/all" && break
    kill -0 "$window" 2>/dev/null || break
    sleep 0.05
  done
  pkill -TERM -P "$window" 2>/dev/null
  wait "$window" 2>/dev/null
  cat "$work"/trace* >"$work/all" 2>/dev/null
  grep -q 'libpagerprog-editor' "$work/all" || fail "editor: its library was not opened"
  grep -q 'libQt6Widgets' "$work/all" || fail "editor: the trace shows no Qt, so it cannot show Qt elsewhere"
fi

[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "no Qt library in the paging mode, --help or --version"

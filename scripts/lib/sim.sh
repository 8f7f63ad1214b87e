# The simulated pager for the scripts that start one: the run script, the
# benchmarks and the package test. Source it, then:
#   trap 'stop_sim' EXIT                  (before starting, so a failed start is cleaned up)
#   start_sim SIM WORKDIR [SIM-ARGS...] || exit 1
# SIM_DEVICE is then the pseudo-terminal it answers on (the one to put in
# PAGERPROG_COM1) and SIM_PID the simulator; WORKDIR/sim.log holds its
# diagnostics.

start_sim() {
    _sim_prog=$1
    _sim_work=$2
    shift 2
    # Made before the simulator starts, so the first look finds the file.
    : >"$_sim_work/sim.out"
    "$_sim_prog" "$@" >"$_sim_work/sim.out" 2>"$_sim_work/sim.log" &
    SIM_PID=$!
    SIM_DEVICE=
    _sim_i=0
    while [ $_sim_i -lt 100 ]; do
        SIM_DEVICE=$(sed -n 's/^PAGERPROG_COM1=//p' "$_sim_work/sim.out")
        [ -n "$SIM_DEVICE" ] && return 0
        kill -0 "$SIM_PID" 2>/dev/null || break
        _sim_i=$((_sim_i + 1))
        sleep 0.05
    done
    echo "${0##*/}: the simulator printed no device" >&2
    cat "$_sim_work/sim.log" >&2
    return 1
}

# Stops it: it ends on SIGTERM at once; one that does not within 5 s is
# killed.
stop_sim() {
    [ -n "${SIM_PID:-}" ] || return 0
    kill "$SIM_PID" 2>/dev/null || true
    _sim_i=0
    while kill -0 "$SIM_PID" 2>/dev/null && [ $_sim_i -lt 100 ]; do
        _sim_i=$((_sim_i + 1))
        sleep 0.05
    done
    kill -9 "$SIM_PID" 2>/dev/null || true
    wait "$SIM_PID" 2>/dev/null || true
    SIM_PID=
}

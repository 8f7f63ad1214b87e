# A private X server for the scripts that drive or time real windows.
# Source it, then:
#   trap 'stop_xvfb' EXIT      (before starting, so a failed start is cleaned up)
#   start_xvfb || exit 1       (exports DISPLAY; XVFB_PID is the server)

start_xvfb() {
    for _xvfb_tool in Xvfb xdotool; do
        command -v "$_xvfb_tool" >/dev/null || { echo "$_xvfb_tool is missing" >&2; return 1; }
    done
    _xvfb_dfile=$(mktemp) || return 1
    # Xvfb picks a free display itself and tells its number on a pipe.
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$_xvfb_dfile" >/dev/null 2>&1 &
    XVFB_PID=$!
    _xvfb_i=0
    while [ ! -s "$_xvfb_dfile" ]; do
        _xvfb_i=$((_xvfb_i + 1))
        if [ $_xvfb_i -gt 200 ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
            echo "Xvfb did not start" >&2
            rm -f "$_xvfb_dfile"
            return 1
        fi
        sleep 0.05
    done
    DISPLAY=":$(cat "$_xvfb_dfile")"
    export DISPLAY
    rm -f "$_xvfb_dfile"
    # The number comes before the server takes clients.
    _xvfb_i=0
    while ! xdotool getdisplaygeometry >/dev/null 2>&1; do
        _xvfb_i=$((_xvfb_i + 1))
        [ $_xvfb_i -gt 100 ] && { echo "Xvfb did not answer on $DISPLAY" >&2; return 1; }
        sleep 0.05
    done
    return 0
}

stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] || return 0
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
}

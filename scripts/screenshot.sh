#!/bin/sh
# Screenshots of the main window under a private Xvfb.
# Usage: scripts/screenshot.sh OUTDIR [PAGERPROG]
# Writes logo-id.png, id1.png, id2.png, id3.png, id6.png, page-options.png
# and one menu-*.png for each opened menu into OUTDIR; the program's
# diagnostics go to OUTDIR/pagerprog.log.
set -eu
. "$(dirname "$0")/lib/xvfb.sh"

out=${1:?usage: $0 OUTDIR [PAGERPROG]}
prog=${2:-$(dirname "$0")/../build/app/pagerprog}
[ -x "$prog" ] || { echo "no pagerprog at $prog (give its path as second argument)" >&2; exit 1; }
for tool in import xprop; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
mkdir -p "$out"

app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    stop_xvfb
}
trap cleanup EXIT INT TERM
start_xvfb || exit 1

# The port probe of the I/O Port menu writes one line per missing port.
QT_QPA_PLATFORM=xcb "$prog" 2>"$out/pagerprog.log" &
app=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name 'Pager MR415K' | head -n1)
[ -n "$win" ] || { echo "the window did not appear" >&2; cat "$out/pagerprog.log" >&2; exit 1; }
sleep 0.5
echo "window title: $(xprop -id "$win" WM_NAME | sed 's/^[^=]*= //')"
echo "window size:  $(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')"

shot() { import -window "$win" "$out/$1"; echo "wrote $out/$1"; }
# Menus open in windows of their own: take the screen around the window.
shot_screen() { import -window root -crop 720x480+0+0 "$out/$1"; echo "wrote $out/$1"; }
# Clicks at a point given relative to the window's top-left corner.
click() {
    xdotool mousemove --window "$win" "$1" "$2" click 1
    sleep 0.3
}
# Replaces the text of the edit box at a point (Ctrl+A is a menu command
# of the window, so the text is selected with Shift+Home instead).
retype() {
    click "$1" "$2"
    xdotool key End shift+Home
    xdotool type --delay 20 "$3"
    sleep 0.2
}
# Positions inside the window; the menu bar's height is whatever the
# window has above its fixed 409-pixel client area.
menu_h=$(( $(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: [0-9]*x//p') - 409 ))
id_tab_y=$((menu_h + 125))
shot logo-id.png
# Some text, to see the logo font and a full-length source label.
retype 300 $((menu_h + 68)) 'PAGER MR415K123'
click 36 $id_tab_y
retype 300 $((menu_h + 217)) 'Source12345'
shot id1.png
click 91 $id_tab_y
shot id2.png
click 146 $id_tab_y
shot id3.png
click 311 $id_tab_y
shot id6.png
click 50 $((menu_h + 12))
click 180 $((menu_h + 150))
shot page-options.png
# Each menu opened with its access key, first item highlighted.
for m in f:file e:edit p:program i:ioport h:help; do
    xdotool key "alt+${m%%:*}"
    sleep 0.4
    shot_screen "menu-${m#*:}.png"
    xdotool key Escape
    sleep 0.3
done

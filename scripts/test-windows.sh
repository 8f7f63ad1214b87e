#!/usr/bin/env bash
# Tests the Windows build under Wine, after scripts/build-windows.sh (which
# makes build-windows/ and its zip) and the Linux build in build/ (whose
# simulated pager and pagerprog give the reference):
#
#   1. the Windows build's test programs (plain C++ and widgets, offscreen);
#   2. the zip unpacked into an empty folder, COM1 mapped to a simulated
#      pager: a page sends exactly the bytes the Linux build sends and exits
#      0, refused arguments exit 2, a missing port exits 1;
#   3. the Win32 port on COM1: against the simulated pager, and on a line
#      whose output is stopped, where a write hands control back every
#      50 ms and a stop (Escape, Cancel, closing) ends it at once;
#   4. the window: it opens as "Pager MR415K Ver:1.04", Read (F2) shows the
#      pager's image and keeps a backup under %LOCALAPPDATA%, Write (F3)
#      sends what the Linux window sends for the same image;
#   5. the installer: silent install for this user, the installed program's
#      paging, the Start menu entry, the .psg type's command as Windows
#      reads it back, silent uninstall leaving nothing of its own and the
#      user's backups and settings as they were.
#
#   scripts/test-windows.sh [--screenshot FILE.png]
#   scripts/test-windows.sh --without-qt
#
# --without-qt tests a build made by `scripts/build-windows.sh --without-qt`:
# the test programs, and the paging of step 2 through the paging mode alone
# (tests/win/PagingModeMain.cpp) instead of the unpacked pagerprog.exe.
#
# Wine maps every /dev/ttyS* to a COM port by itself, and on a machine whose
# console is a serial line a test would write into the console. So the whole
# run happens in a private mount namespace (root only) where each /dev/ttyS*
# is /dev/null, with a Wine prefix of its own that nothing outside uses.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/lib/locale.sh
use_test_locale

if [ -z "${PAGERPROG_WINE_NAMESPACE:-}" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "test-windows.sh hides the machine's serial ports in a mount namespace: run it as root" >&2
    exit 1
  fi
  # In a chroot "/" is no mount point and unshare cannot make the whole
  # tree private: there the namespace makes its /dev, where the ports are
  # hidden, private by itself.
  if unshare --mount --propagation private true 2>/dev/null; then
    exec unshare --mount --propagation private env PAGERPROG_WINE_NAMESPACE=1 bash "$0" "$@"
  fi
  exec unshare --mount --propagation unchanged env PAGERPROG_WINE_NAMESPACE=private-dev bash "$0" "$@"
fi
if [ "$PAGERPROG_WINE_NAMESPACE" = private-dev ]; then
  mount --make-rprivate /dev || {
    echo "cannot keep this mount namespace's /dev to itself: the serial ports stay unhidden" >&2
    exit 1
  }
fi
for tty in /dev/ttyS*; do
  [ -e "$tty" ] || continue
  mount --bind /dev/null "$tty"
  # Refuse to go on with any serial line of the machine still in reach.
  [ "$(stat -L -c %t:%T "$tty")" = "$(stat -L -c %t:%T /dev/null)" ] || {
    echo "could not hide $tty from Wine" >&2
    exit 1
  }
done

screenshot=
with_qt=1
while [ $# -gt 0 ]; do
  case "$1" in
    --screenshot) screenshot=$(realpath -m "$2"); shift 2 ;;
    --without-qt) with_qt=0; shift ;;
    *) echo "usage: $0 [--screenshot FILE.png | --without-qt]" >&2; exit 2 ;;
  esac
done

build=${PAGERPROG_WIN_BUILD:-$root/build-windows}
linux=${PAGERPROG_LINUX_BUILD:-$root/build}
cache=${PAGERPROG_CACHE:-$HOME/.cache/pagerprog}
qt_prefix=$cache/qt6-6.4.2-mingw64
triplet=x86_64-w64-mingw32
version=$(sed -n 's/^project(pagerprog VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=$build/pagerprog-$version-win64.zip
setup=$build/pagerprog-$version-setup.exe
sim_prog=$linux/tools/pagersim/pagerprog-sim
linux_prog=$linux/app/pagerprog
needed=("$sim_prog" "$linux_prog")
[ $with_qt -eq 1 ] && needed+=("$zip" "$setup")
for f in "${needed[@]}"; do
  [ -e "$f" ] || { echo "missing $f: run scripts/build-windows.sh and the Linux build first" >&2; exit 1; }
done

. scripts/lib/sim.sh
. scripts/lib/xvfb.sh

work=$(mktemp -d)
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
# No Mono or Gecko installers: nothing here needs them, and there is no
# network to fetch them from.
export WINEDLLOVERRIDES="mscoree,mshtml="
app_pid=
keeper_pid=
stopped_pid=

cleanup() {
  # A program that already ended makes kill fail; under set -e that would
  # end the cleanup here and become the run's exit status.
  local pid
  for pid in "$app_pid" "$keeper_pid" "$stopped_pid"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  # Wine lets go of the pseudo-terminal before its other side closes.
  wineserver -k 2>/dev/null || true
  stop_sim
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
passes=0
check() {
  local what=$1
  shift
  if "$@"; then
    passes=$((passes + 1))
    echo "ok: $what"
  else
    failures=$((failures + 1))
    echo "FAILED: $what"
  fi
}

# Waits for a file to appear, at most $2 seconds.
wait_for_file() {
  local pattern=$1 limit=$(( $2 * 10 )) i=0
  while [ $i -lt "$limit" ]; do
    compgen -G "$pattern" >/dev/null && return 0
    i=$((i + 1))
    sleep 0.1
  done
  return 1
}

# Waits for the simulator's log to show $2 in a block starting with $1... the
# exchange it names, at most $3 seconds.
wait_for_log() {
  local text=$1 limit=$(( $2 * 10 )) i=0
  while [ $i -lt "$limit" ]; do
    grep -q -- "$text" "$work/sim.log" 2>/dev/null && return 0
    i=$((i + 1))
    sleep 0.1
  done
  return 1
}

# Waits for a file to hold something, at most 10 seconds.
wait_for_nonempty() {
  local i=0
  while [ ! -s "$1" ] && [ $i -lt 100 ]; do i=$((i + 1)); sleep 0.1; done
  [ -s "$1" ]
}

# Wine's desktop process starts with the first Wine program and stays:
# the X server has to be there before it for the window to show.
[ $with_qt -eq 1 ] && { start_xvfb || exit 1; }

echo "== Wine prefix"
timeout 120 wineboot -i >/dev/null 2>&1
timeout 60 wineserver -w
# COM1 is a link that each simulated pager is put behind in turn.
wine reg add 'HKLM\Software\Wine\Ports' /v COM1 /d "$work/com1" /f >/dev/null 2>&1
timeout 60 wineserver -w
# One Wine program lives through the whole run. Wine's own processes start
# with the first program and write the COM links anew; a program started
# meanwhile could open COM1's old target.
# It waits for a key on a pipe that this script holds open: when the script
# ends, however it ends, the pipe closes and the program with it.
mkfifo "$work/keeper.in"
wine cmd /c pause <"$work/keeper.in" >/dev/null 2>&1 &
keeper_pid=$!
exec 8>"$work/keeper.in"
i=0
while [ "$(readlink "$WINEPREFIX/dosdevices/com1" 2>/dev/null)" != "$work/com1" ]; do
  i=$((i + 1))
  [ $i -gt 300 ] && { echo "Wine did not map COM1 to $work/com1" >&2; exit 1; }
  sleep 0.1
done

echo "== test programs under Wine"
# The test programs find Qt's and the mingw runtime's DLLs on Wine's PATH;
# Wine hands a Unix variable WINE<name> to Windows programs as <name>.
gcc_dll_dir=$(dirname "$($triplet-g++-posix -print-file-name=libstdc++-6.dll)")
export WINEPATH="$qt_prefix/bin;$gcc_dll_dir;/usr/$triplet/lib"
export WINEQT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/dejavu
export WINEQT_PLUGIN_PATH="$qt_prefix/plugins"
check "the Windows build's test programs" \
  timeout 600 ctest --test-dir "$build" --output-on-failure --timeout 120
unset WINEQT_PLUGIN_PATH

if [ $with_qt -eq 1 ]; then
  echo "== the zip, unpacked into an empty folder"
  # Nothing but the zip's own DLLs from here on.
  unset WINEPATH
  mkdir "$work/unpacked"
  (cd "$work/unpacked" && unzip -q "$zip")
  app=$work/unpacked/pagerprog-$version-win64
  program=$app/pagerprog.exe
  check "the zip holds the program and its platform plugin" \
    test -f "$program" -a -f "$app/platforms/qwindows.dll"
  # pagerctl.exe from the zip: it starts, and its text form takes an image
  # of every byte value there and back unchanged.
  perl -e 'print pack("C*", map { ($_ * 101 + 7) & 255 } 0 .. 501)' > "$work/any.psg"
  ctl_version=$( (cd "$work" && timeout 60 wine "$app/pagerctl.exe" --version 2>/dev/null) | tr -d '\r')
  check "pagerctl.exe --version" test "$ctl_version" = "pagerctl $version"
  (cd "$work" && timeout 60 wine "$app/pagerctl.exe" export any.psg -o any.yaml \
     && timeout 60 wine "$app/pagerctl.exe" import any.yaml -o back.psg) >/dev/null 2>&1
  check "pagerctl.exe export and import give back every byte" cmp -s "$work/any.psg" "$work/back.psg"
else
  echo "== the paging mode, without the window"
  program=$build/tests/win/win_paging_mode.exe
fi

page_args=(-ICOM1 -C98765 -F153.275 -Bx -AHello)

# The Linux build's page, as the reference.
start_sim "$sim_prog" "$work" || exit 1
PAGERPROG_COM1=$SIM_DEVICE timeout 60 "$linux_prog" "${page_args[@]}"
wait_for_log "<- page" 10
stop_sim
grep -A4 -- "<- page" "$work/sim.log" > "$work/linux-page.txt"

start_sim "$sim_prog" "$work" || exit 1
ln -sfn "$SIM_DEVICE" "$work/com1"
code=0
(cd "$work" && timeout 120 wine "$program" "${page_args[@]}" 2>"$work/page.err") || code=$?
wait_for_log "<- page" 10 || true
stop_sim
grep -A4 -- "<- page" "$work/sim.log" > "$work/win-page.txt" || true
check "$(basename "$program") pages and exits 0 (exit $code)" test "$code" -eq 0
check "the page's bytes equal the Linux build's" cmp -s "$work/linux-page.txt" "$work/win-page.txt"
[ -s "$work/win-page.txt" ] || cat "$work/sim.log" "$work/page.err"

code=0
(cd "$work" && timeout 60 wine "$program" -ICOM1 -C98765 -AHello 2>"$work/refused.err") || code=$?
check "refused arguments exit 2 (exit $code)" test "$code" -eq 2
check "refused arguments show the usage" grep -q "^usage: pagerprog" "$work/refused.err"

code=0
(cd "$work" && timeout 60 wine "$program" -ICOM9 -C98765 -F153.275 -Bx -AHello 2>"$work/noport.err") || code=$?
check "a port Windows does not know exits 1 (exit $code)" test "$code" -eq 1
check "a port Windows does not know is one line naming it" \
  grep -qx "pagerprog: COM9: no such device; set PAGERPROG_COM9 to the device of COM9" \
  <(tr -d '\r' <"$work/noport.err")

# The port object itself on COM1, against a pager that answers at once with
# an image of every byte value, but for the few bytes that every pager's
# settings hold (36 = 0, 50 = 0, 52 = 9, 55 = 56 = 1): the window takes it
# as settings without asking.
perl -e '@b = map { ($_ * 37 + 11) & 255 } 0 .. 501;
         @b[36, 50, 52, 55, 56] = (0, 0, 9, 1, 1);
         print pack("C*", @b)' > "$work/crafted.psg"
start_sim "$sim_prog" "$work" --no-pace --image "$work/crafted.psg" || exit 1
ln -sfn "$SIM_DEVICE" "$work/com1"
(
  export WINEPATH="$gcc_dll_dir;/usr/$triplet/lib"
  cd "$work" && timeout 120 wine "$build/tests/win/win_serial_tests.exe" >"$work/serial.out" 2>&1
) && serial_ok=0 || serial_ok=$?
stop_sim
check "the Win32 port on COM1" test "$serial_ok" -eq 0
[ "$serial_ok" -eq 0 ] || cat "$work/serial.out"

# The same port on a line whose output is stopped: a write waits, hands
# control back every 50 ms as on Linux, and ends at once on a stop.
: >"$work/stopped.out"
timeout 300 python3 scripts/lib/stopped-line.py 280 >"$work/stopped.out" &
stopped_pid=$!
stall_ok=1
if wait_for_nonempty "$work/stopped.out"; then
  ln -sfn "$(head -n1 "$work/stopped.out")" "$work/com1"
  (
    export WINEPATH="$gcc_dll_dir;/usr/$triplet/lib"
    cd "$work" && timeout 120 wine "$build/tests/win/win_stall_tests.exe" >"$work/stall.out" 2>&1
  ) && stall_ok=0 || stall_ok=$?
else
  echo "the stopped line did not start" >"$work/stall.out"
fi
kill "$stopped_pid" 2>/dev/null || true
wait "$stopped_pid" 2>/dev/null || true
stopped_pid=
check "a write on a stalled COM1 hands control back and stops at once" test "$stall_ok" -eq 0
[ "$stall_ok" -eq 0 ] || cat "$work/stall.out"

if [ $with_qt -eq 0 ]; then
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
  exit
fi

echo "== the window"
# The image of every byte value again: any byte the window or the line
# changed shows.

# The same steps in a window: F2, wait for the read's backup, F3, wait for
# the pager to store the image. $1: window name to find, $2: backups folder,
# $3: stored image; the program is started by the caller.
read_and_write() {
  local name=$1 backups=$2 store=$3 id=""
  local i=0
  while [ $i -lt 600 ] && [ -z "$id" ]; do
    id=$(xdotool search --name "^$name\$" 2>/dev/null | head -n1) || true
    i=$((i + 1))
    [ -z "$id" ] && sleep 0.1
  done
  [ -n "$id" ] || { echo "no window named $name" >&2; return 1; }
  # With no window manager the keyboard goes where the pointer is, and to
  # the window that has the focus.
  sleep 1
  xdotool mousemove --window "$id" 10 200
  timeout 5 xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key F2
  wait_for_file "$backups/read-*.psg" 30 || { echo "no read backup in $backups" >&2; return 1; }
  # After a Read the pager rests a second before the window takes the next
  # transfer, and F3 does nothing until then: ask again until it starts.
  local tries=0
  while :; do
    sleep 1
    xdotool key F3
    wait_for_file "$store" 3 && break
    tries=$((tries + 1))
    [ $tries -lt 10 ] || { echo "the pager stored nothing" >&2; return 1; }
  done
  wait_for_file "$backups/write-*.psg" 10
}

# The Linux window, as the reference.
start_sim "$sim_prog" "$work" --no-pace --image "$work/crafted.psg" --store "$work/linux-stored.psg" || exit 1
mkdir -p "$work/linux-data"
PAGERPROG_COM1=$SIM_DEVICE XDG_DATA_HOME=$work/linux-data QT_QPA_PLATFORM=xcb "$linux_prog" &
app_pid=$!
read_and_write "Pager MR415K Ver:1.04" "$work/linux-data/pagerprog/backups" "$work/linux-stored.psg" \
  || echo "the Linux window did not read and write" >&2
kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null || true
app_pid=
stop_sim

start_sim "$sim_prog" "$work" --no-pace --image "$work/crafted.psg" --store "$work/win-stored.psg" || exit 1
ln -sfn "$SIM_DEVICE" "$work/com1"
win_backups=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/pagerprog/backups
(cd "$work" && exec wine "$app/pagerprog.exe") &
app_pid=$!
window_ok=0
read_and_write "Pager MR415K Ver:1.04" "$win_backups" "$work/win-stored.psg" || window_ok=$?
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null || true
app_pid=
stop_sim

check "the window opens, reads and writes" test "$window_ok" -eq 0
read_backup=$(compgen -G "$win_backups/read-*.psg" | head -n1 || true)
write_backup=$(compgen -G "$win_backups/write-*.psg" | head -n1 || true)
check "Read keeps the pager's image, byte for byte, under %LOCALAPPDATA%" \
  cmp -s "$work/crafted.psg" "${read_backup:-/nonexistent}"
check "Write sends the image it keeps as the write backup" \
  cmp -s "$work/win-stored.psg" "${write_backup:-/nonexistent}"
check "Write sends what the Linux window sends for the same image" \
  cmp -s "$work/win-stored.psg" "$work/linux-stored.psg"

echo "== the installer"
# Installed silently for this user, as the zip's folder plus its
# uninstaller; used through its Start menu entry's program and the .psg
# type's command as Windows reads them; uninstalled silently, leaving the
# user's backups and settings as they were and nothing of its own.
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
installed=$user_dir/AppData/Local/Programs/pagerprog
installed_win="C:\\users\\$(id -un)\\AppData\\Local\\Programs\\pagerprog"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/pagerprog.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\pagerprog'
# A value from Wine's registry ($2 empty: the key's default), "" when none.
reg_value() {
  local out
  if [ -z "$2" ]; then
    out=$(timeout 60 wine reg query "$1" /ve 2>/dev/null) || return 0
  else
    out=$(timeout 60 wine reg query "$1" /v "$2" 2>/dev/null) || return 0
  fi
  tr -d '\r' <<<"$out" | sed -n 's/^ .*    REG_[A-Z_]*    //p' | head -n1
}
reg_key_gone() { ! timeout 60 wine reg query "$1" >/dev/null 2>&1; }

code=0
(cd "$work" && timeout 120 wine "$setup" /S) || code=$?
check "the installer runs silently and exits 0 (exit $code)" test "$code" -eq 0
check "it installs the zip's folder, byte for byte, into %LOCALAPPDATA%\\Programs\\pagerprog" \
  diff -r -x uninstall.exe "$app" "$installed"
check "it adds the Start menu entry" test -f "$shortcut"
check "Windows lists it, with a silent uninstaller" test \
  "$(reg_value "$uninstall_key" QuietUninstallString)" = "\"$installed_win\\uninstall.exe\" /S"
check ".psg files are of its type" test "$(reg_value 'HKCU\Software\Classes\.psg' '')" = pagerprog.psg
open_command=$(reg_value 'HKCU\Software\Classes\pagerprog.psg\shell\open\command' '')
check ".psg files open with pagerprog.exe \"%1\" ($open_command)" \
  test "$open_command" = "\"$installed_win\\pagerprog.exe\" \"%1\""

# The installed program pages as the zip's does.
start_sim "$sim_prog" "$work" || exit 1
ln -sfn "$SIM_DEVICE" "$work/com1"
code=0
(cd "$work" && timeout 120 wine "$installed/pagerprog.exe" "${page_args[@]}" 2>"$work/page.err") || code=$?
wait_for_log "<- page" 10 || true
stop_sim
grep -A4 -- "<- page" "$work/sim.log" > "$work/installed-page.txt" || true
check "the installed pagerprog.exe pages and exits 0 (exit $code)" test "$code" -eq 0
check "the installed program's page equals the Linux build's" \
  cmp -s "$work/linux-page.txt" "$work/installed-page.txt"

# A double click on a .psg: the command Windows read, with the file for %1.
cp "$work/crafted.psg" "$work/double-click.psg"
clicked=$(timeout 60 winepath -w "$work/double-click.psg" 2>/dev/null | tr -d '\r')
program_of_command=$(sed -n 's/^"\(.*\)" "%1"$/\1/p' <<<"$open_command")
opened=0
if [ -n "$program_of_command" ]; then
  (cd "$work" && exec wine "$program_of_command" "$clicked") &
  app_pid=$!
  timeout 60 xdotool search --sync --name "^Pager MR415K Ver:1.04 - double-click.psg\$" \
    >/dev/null 2>&1 || opened=$?
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=
else
  opened=1
fi
check "the .psg type's command opens the file in the window" test "$opened" -eq 0

# The uninstaller copies itself away and runs from there: the command comes
# back at once, and the folder goes a moment later.
backups_before=$(ls "$win_backups" 2>/dev/null)
settings_before=$(timeout 60 wine reg query 'HKCU\Software\pagerprog' /s 2>&1 | tr -d '\r')
code=0
(cd "$work" && timeout 60 wine "$installed/uninstall.exe" /S) || code=$?
i=0
while [ -e "$installed" ] && [ $i -lt 300 ]; do i=$((i + 1)); sleep 0.1; done
check "the uninstaller runs silently (exit $code)" test "$code" -eq 0
check "it removes the program's folder" test ! -e "$installed"
check "it removes the Start menu entry" test ! -e "$shortcut"
check "it removes the .psg type and its listing" \
  eval 'reg_key_gone "HKCU\Software\Classes\.psg" && reg_key_gone "HKCU\Software\Classes\pagerprog.psg" && reg_key_gone "$uninstall_key"'
check "it leaves the user's backups" test -n "$backups_before" -a "$(ls "$win_backups" 2>/dev/null)" = "$backups_before"
check "it leaves the window's settings" \
  test "$(timeout 60 wine reg query 'HKCU\Software\pagerprog' /s 2>&1 | tr -d '\r')" = "$settings_before"

# The window as a user sees it, framed by Wine's own desktop: taken once
# the screen has stopped changing.
if [ -n "$screenshot" ]; then
  (cd "$work" && exec wine explorer /desktop=pagerprog,1024x768 "$app/pagerprog.exe") &
  app_pid=$!
  previous=
  for i in $(seq 1 60); do
    sleep 0.5
    import -window root "$work/shot.png" 2>/dev/null || continue
    sum=$(md5sum <"$work/shot.png")
    colours=$(convert "$work/shot.png" -format %k info: 2>/dev/null || echo 1)
    [ "$colours" -gt 16 ] && [ "$sum" = "$previous" ] && break
    previous=$sum
  done
  mkdir -p "$(dirname "$screenshot")"
  cp "$work/shot.png" "$screenshot"
  echo "screenshot: $screenshot"
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null || true
  app_pid=
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]

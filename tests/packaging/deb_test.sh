#!/usr/bin/env bash
# Builds the .deb packages with cpack and checks them the way a user would
# meet them:
#   - pagerctl comes in a package of its own whose dependencies, followed
#     to their ends, reach no Qt: a machine without a display installs it
#     alone; pagerprog depends on it at the same version;
#   - each package's dependency line is what dpkg-shlibdeps finds for the
#     release that builds it (no library version is written into the
#     packaging);
#   - the packages hold every file they promise, owned by root, binaries
#     stripped and free of empty run-path entries; the libraries and their
#     pkg-config file lie in the multiarch folder;
#   - lintian finds no error;
#   - unpacked into a scratch root, the manual pages and desktop entry are
#     well formed, and the unpacked pagerprog pages the unpacked simulator
#     (exit 0, record on the line byte for byte), refuses -ICOM0 (exit 2)
#     and reports a missing device (exit 1), all without a display;
#   - the manual pages have an entry for every option the programs' usage
#     texts list, and pagerprog.1 the exit statuses pagerprog names.
# cpack runs once per build: while no file it packs is newer than the last
# packages, they are checked again as they are.
# With PAGERPROG_TEST_DPKG_INSTALL=1 (as root) the packages are also
# installed with dpkg -i, the installed program pages once, and they are
# purged again if they were not installed before.
set -u
. "$(dirname "$0")/../../scripts/lib/sim.sh"

cpack="" build="" work="" version="" libdir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --cpack) cpack=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --version) version=$2; shift 2 ;;
    --libdir) libdir=$2; shift 2 ;;
    *) echo "deb_test.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (not a Debian system?): SKIPPED"
    exit 0
  fi
done

lintian_pid=""
trap 'stop_sim; [ -z "$lintian_pid" ] || kill "$lintian_pid" 2>/dev/null' EXIT

# --- build -----------------------------------------------------------------
# Everything cpack packs comes from the build tree: the installed targets and
# files, and the configuration that lists them. A newer one of any of these
# means a new build.
arch=$(dpkg --print-architecture)
deb="$work/pkg/pagerprog_${version}-1_${arch}.deb"
ctl_deb="$work/pkg/pagerctl_${version}-1_${arch}.deb"
stamp="$work/pkg/.built"
fresh=0
if [ -f "$stamp" ] && [ -f "$deb" ] && [ -f "$ctl_deb" ]; then
  newer=$(find "$build" -path "$work" -prune -o -path "$build/Testing" -prune -o \
            -type f -newer "$stamp" \( -perm -u+x -o -name '*.so*' -o -name '*.gz' \
            -o -name '*.cmake' -o -name '*.pc' -o -name 'lintian-overrides*' \) -print -quit)
  [ -z "$newer" ] && fresh=1
fi
if [ $fresh -eq 1 ]; then
  echo "== cpack: the packages of this build are there already"
else
  echo "== cpack -G DEB"
  rm -rf "$work/pkg"
  mkdir -p "$work/pkg"
  : >"$work/pkg/.start"
  if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack did not build the packages"
    exit 1
  fi
  # Files that change while cpack runs make the next run pack again.
  mv "$work/pkg/.start" "$stamp"
fi
rm -rf "$work/root"
mkdir -p "$work/root"
for f in "$deb" "$ctl_deb"; do
  if [ ! -f "$f" ]; then
    ls -l "$work/pkg"
    echo "FAIL: cpack made no $(basename "$f")"
    exit 1
  fi
done

# --- control fields ----------------------------------------------------------
# Package names of a Depends line, one a line.
depends_of() {
  dpkg-deb -f "$1" Depends | tr ',|' '\n\n' | sed 's/^ *//; s/[ :].*//' | sed '/^$/d'
}
echo "== control"
for f in "$deb" "$ctl_deb"; do
  dpkg-deb -f "$f"
  echo
done
dpkg-deb -f "$deb" Package | grep -qx pagerprog || fail "package name is not pagerprog"
dpkg-deb -f "$ctl_deb" Package | grep -qx pagerctl || fail "package name is not pagerctl"
for f in "$deb" "$ctl_deb"; do
  dpkg-deb -f "$f" Version | grep -qx "${version}-1" || fail "$(basename "$f"): version is not ${version}-1"
done
dpkg-deb -f "$deb" Depends | grep -qE "(^|, )pagerctl \(= ${version//./\\.}-1\)(,|$)" ||
  fail "pagerprog does not depend on pagerctl (= ${version}-1)"
# dpkg-shlibdeps ran: the libraries each program links, named as the
# release that built them names them.
depends_of "$deb" >"$work/depends"
for dep in libqt6widgets6 libstdc++6 libc6; do
  grep -qxF "$dep" "$work/depends" || fail "pagerprog's Depends lacks $dep"
done
depends_of "$ctl_deb" >"$work/ctl-depends"
for dep in libstdc++6 libc6; do
  grep -qxF "$dep" "$work/ctl-depends" || fail "pagerctl's Depends lacks $dep"
done
# The text form's YAML library, at whatever version this release ships.
yaml_lib=$(ldd "$build/app/ctl/pagerctl" | awk '/libyaml-cpp/ { print $3 }')
yaml_pkg=""
[ -z "$yaml_lib" ] || yaml_pkg=$(dpkg-query -S "$(readlink -f "$yaml_lib")" 2>/dev/null | sed 's/:.*//' | head -n1)
[ -n "$yaml_pkg" ] || fail "pagerctl is not linked against an installed libyaml-cpp"
grep -qxF "$yaml_pkg" "$work/ctl-depends" || fail "pagerctl's Depends lacks $yaml_pkg, the package of its libyaml-cpp"

# What installing a package brings along: its Depends, and theirs in turn,
# as this machine's packages declare them.
dpkg-query -W -f='${Package} ${Depends}, ${Pre-Depends}\n' >"$work/installed-depends"
closure() {
  awk -v start="$(tr '\n' ' ' <"$1")" '
    { line = $0; name = $1; sub(/^[^ ]* /, "", line)
      gsub(/\([^)]*\)/, "", line); gsub(/:[a-z0-9]+/, "", line); gsub(/[|,]/, " ", line)
      deps[name] = line }
    END {
      n = split(start, queue, " ")
      for (i = 1; i <= n; i++) seen[queue[i]] = 1
      for (i = 1; i <= n; i++) {
        m = split(deps[queue[i]], next_, " ")
        for (j = 1; j <= m; j++)
          if (!(next_[j] in seen)) { seen[next_[j]] = 1; queue[++n] = next_[j] }
      }
      for (p in seen) print p
    }' "$work/installed-depends" | sort
}
closure "$work/ctl-depends" >"$work/ctl-closure"
if grep -E '^(libqt|qt6-|libasound|libx11)' "$work/ctl-closure"; then
  fail "installing pagerctl brings Qt, sound or X11 along (above)"
fi
# The check sees Qt where a package brings it.
closure "$work/depends" | grep -q '^libqt6core6' || fail "the dependency walk does not find Qt behind pagerprog"

dpkg-deb -I "$deb" triggers 2>/dev/null | grep -qx "activate-noawait ldconfig" ||
  fail "no ldconfig trigger"
dpkg-deb -I "$deb" shlibs 2>/dev/null | grep -q "^libpagerlink [0-9]* pagerprog (>= ${version})" ||
  fail "shlibs does not declare libpagerlink"
dpkg-deb -I "$ctl_deb" triggers >/dev/null 2>&1 && fail "pagerctl holds a library trigger it has no library for"

# --- content -----------------------------------------------------------------
echo "== dpkg-deb -c"
# Path is the 6th field; symlinks carry " -> target" after it.
paths_of() {
  dpkg-deb -c "$1" | tee "$work/$2.contents" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' >"$work/$2.paths"
}
paths_of "$deb" pagerprog
paths_of "$ctl_deb" pagerctl
expected=(
  /usr/bin/pagerprog
  /usr/bin/pagerprog-sim
  "/usr/$libdir/pagerprog/libpagerprog-editor.so"
  "/usr/$libdir/libpagerlink.so"
  "/usr/$libdir/libpagerlink.so.${version%%.*}"
  "/usr/$libdir/libpagerlink.so.${version}"
  "/usr/$libdir/liblport.so"
  /usr/include/pagerlink/LPort.h
  "/usr/$libdir/cmake/pagerlink/pagerlinkConfig.cmake"
  "/usr/$libdir/cmake/pagerlink/pagerlinkConfigVersion.cmake"
  "/usr/$libdir/pkgconfig/pagerlink.pc"
  /usr/share/applications/pagerprog.desktop
  /usr/share/mime/packages/pagerprog.xml
  /usr/share/icons/hicolor/scalable/apps/pagerprog.svg
  /usr/share/pagerprog/translations/pagerprog_de.qm
  /usr/share/pagerprog/translations/pagerprog_fr.qm
  /usr/share/man/man1/pagerprog.1.gz
  /usr/share/man/man1/pagerprog-sim.1.gz
  /usr/share/doc/pagerprog/copyright
  /usr/share/doc/pagerprog/changelog.Debian.gz
  /usr/share/lintian/overrides/pagerprog
  /usr/lib/udev/rules.d/60-pagerprog.rules
)
ctl_expected=(
  /usr/bin/pagerctl
  /usr/share/man/man1/pagerctl.1.gz
  /usr/share/bash-completion/completions/pagerctl
  /usr/share/doc/pagerctl/copyright
  /usr/share/doc/pagerctl/changelog.Debian.gz
  /usr/share/lintian/overrides/pagerctl
)
for p in "${expected[@]}"; do
  grep -qxF "$p" "$work/pagerprog.paths" || fail "pagerprog lacks $p"
done
for p in "${ctl_expected[@]}"; do
  grep -qxF "$p" "$work/pagerctl.paths" || fail "pagerctl lacks $p"
done
# No file in both (dpkg would refuse the second), and pagerctl holds its own
# files only.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort >"$work/pagerprog.files"
dpkg-deb -c "$ctl_deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort >"$work/pagerctl.files"
both=$(comm -12 "$work/pagerprog.files" "$work/pagerctl.files")
[ -z "$both" ] || fail "files in both packages: $both"
extra=$(comm -23 "$work/pagerctl.files" <(printf '%s\n' "${ctl_expected[@]}" | sort))
[ -z "$extra" ] || fail "pagerctl holds files that are not its own: $extra"
for name in pagerprog pagerctl; do
  if grep -v '^/usr' "$work/$name.paths" | grep -q .; then
    fail "$name: files outside /usr: $(grep -v '^/usr' "$work/$name.paths" | tr '\n' ' ')"
  fi
  if awk '$2 != "root/root"' "$work/$name.contents" | grep -q .; then
    awk '$2 != "root/root"' "$work/$name.contents"
    fail "$name: files not owned by root/root"
  fi
done

# --- lintian, in the background ----------------------------------------------
# lintian takes seconds over a package this size and needs nothing from the
# checks below, so it runs beside them; its findings are read at the end.
# Its verdict belongs to the packages: kept beside them, it is read again
# while they stay the same, and goes when cpack makes new ones.
lintian_missing=0
lintian_log="$work/pkg/lintian.log"
lintian_kept="$work/pkg/lintian.rc"
lintian_rc=""
if ! command -v lintian >/dev/null; then
  lintian_missing=1
elif [ $fresh -eq 1 ] && [ -f "$lintian_kept" ] && [ -f "$lintian_log" ]; then
  lintian_rc=$(cat "$lintian_kept")
else
  rm -f "$lintian_kept"
  lintian --info "$deb" "$ctl_deb" >"$lintian_log" 2>&1 &
  lintian_pid=$!
fi

# --- unpacked tree -------------------------------------------------------------
echo "== dpkg-deb -x"
root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x of pagerprog failed"
dpkg-deb -x "$ctl_deb" "$root" || fail "dpkg-deb -x of pagerctl failed"

for f in "$root/usr/bin/pagerprog" "$root/usr/bin/pagerprog-sim" "$root/usr/bin/pagerctl" \
         "$root/usr/$libdir/libpagerlink.so.${version}" "$root/usr/$libdir/liblport.so" \
         "$root/usr/$libdir/pagerprog/libpagerprog-editor.so"; do
  if readelf -S "$f" 2>/dev/null | grep -q '\.symtab'; then
    fail "$(basename "$f") is not stripped"
  fi
  # An empty run-path entry means the current folder: a library planted
  # there would be loaded.
  runpath=$(readelf -d "$f" 2>/dev/null | sed -n 's/.*R\(UN\)\{0,1\}PATH.*\[\(.*\)\]/\2/p')
  case ":$runpath:" in
    ::) ;;
    *::*) fail "$(basename "$f") has an empty run-path entry: '$runpath'" ;;
  esac
done

for page in pagerprog pagerprog-sim pagerctl; do
  gz="$root/usr/share/man/man1/$page.1.gz"
  gzip -t "$gz" 2>/dev/null || { fail "$page.1.gz is not gzip"; continue; }
  if command -v groff >/dev/null; then
    msgs=$(zcat "$gz" | groff -man -ww -z 2>&1)
    [ -z "$msgs" ] || fail "groff warns on $page.1: $msgs"
  fi
done

desktop="$root/usr/share/applications/pagerprog.desktop"
grep -qx 'Exec=pagerprog %f' "$desktop" || fail "desktop entry must start the editor with the file it is given: Exec=pagerprog %f"
grep -qx 'StartupWMClass=Pager MR415 For Windows' "$desktop" \
  || fail "desktop entry must name the window class (the application's title) in StartupWMClass"
grep -q '^Categories=.*HamRadio;' "$desktop" || fail "desktop entry is not among the radio programs"
# The type the entry takes is the one the package defines, for *.psg.
mime_xml="$root/usr/share/mime/packages/pagerprog.xml"
mime_type=$(sed -n 's/^MimeType=\([^;]*\);$/\1/p' "$desktop")
[ -n "$mime_type" ] || fail "desktop entry names no MimeType"
grep -q "<mime-type type=\"$mime_type\">" "$mime_xml" || fail "$mime_type is not defined in pagerprog.xml"
grep -q '<glob pattern="\*.psg"/>' "$mime_xml" || fail "pagerprog.xml does not claim *.psg"
if command -v xmllint >/dev/null; then
  msgs=$(xmllint --noout "$mime_xml" 2>&1) || fail "pagerprog.xml: $msgs"
fi
grep -qx 'Icon=pagerprog' "$desktop" || fail "desktop entry does not name the icon pagerprog"
if command -v desktop-file-validate >/dev/null; then
  msgs=$(desktop-file-validate "$desktop" 2>&1)
  [ -z "$msgs" ] || fail "desktop-file-validate: $msgs"
fi

# --- paging from the unpacked tree ---------------------------------------------
# The record of -F153.275 -BA -C1234567 -AHello as the pager receives it:
# frequency word 05 E5 2B, option 'A', the ID, type 'A', the text, CR.
record="05 E5 2B 41 31 32 33 34 35 36 37 41 48 65 6C 6C 6F 0D"

# Pages once with the given program and simulator; checks exit 0, silence
# and the record on the line.
page_ok() {
  local prog=$1 sim=$2 tag=$3
  mkdir -p "$work/$tag-sim"
  if ! start_sim "$sim" "$work/$tag-sim" --no-pace; then
    fail "$tag: pagerprog-sim did not start"
    return
  fi
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH \
    PAGERPROG_COM1="$SIM_DEVICE" \
    timeout 60 "$prog" -ICOM1 -C1234567 -F153.275 -BA -AHello \
    >"$work/$tag.out" 2>"$work/$tag.err"
  local rc=$?
  stop_sim
  if [ $rc -ne 0 ]; then
    cat "$work/$tag.err"
    fail "$tag: paging the simulator exited $rc, not 0"
  elif [ -s "$work/$tag.out" ] || [ -s "$work/$tag.err" ]; then
    cat "$work/$tag.out" "$work/$tag.err"
    fail "$tag: a delivered page printed something"
  fi
  if ! tr -s ' \n' ' ' <"$work/$tag-sim/sim.log" | grep -q "<- page ([0-9]* bytes): [0-9A-F ]*$record"; then
    cat "$work/$tag-sim/sim.log"
    fail "$tag: the simulator did not receive the page record $record"
  fi
}

echo "== paging from the unpacked tree"
page_ok "$root/usr/bin/pagerprog" "$root/usr/bin/pagerprog-sim" unpacked

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH \
  timeout 60 "$root/usr/bin/pagerprog" -ICOM0 -C1234567 -F153.275 -BA -AHello \
  >"$work/com0.out" 2>"$work/com0.err"
rc=$?
[ $rc -eq 2 ] || { cat "$work/com0.err"; fail "-ICOM0 exited $rc, not 2"; }
grep -qi 'usage' "$work/com0.err" || fail "-ICOM0 printed no usage text on stderr"

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH \
  PAGERPROG_COM2="$work/no-such-device" \
  timeout 60 "$root/usr/bin/pagerprog" -ICOM2 -C1234567 -F153.275 -BA -AHello \
  >"$work/nodev.out" 2>"$work/nodev.err"
rc=$?
[ $rc -eq 1 ] || { cat "$work/nodev.err"; fail "a missing device exited $rc, not 1"; }
[ "$(wc -l <"$work/nodev.err")" -eq 1 ] ||
  { cat "$work/nodev.err"; fail "a missing device must give exactly one line on stderr"; }

# --- manual pages against the programs' own usage texts --------------------------
# Every option a program lists in its usage text has its entry in the manual,
# and the manual's paging exit statuses are the ones the program names.
# Section of a manual page rendered as plain text: the lines under heading.
man_section() {
  zcat "$root/usr/share/man/man1/$1.1.gz" | groff -man -Tascii -P-cbou 2>/dev/null |
    awk -v h="$2" '/^[A-Z]/ { on = ($0 == h); next } on'
}
if command -v groff >/dev/null; then
  echo "== manual pages against the usage texts"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH \
    timeout 60 "$root/usr/bin/pagerprog" x >"$work/usage.out" 2>"$work/usage.err"
  rc=$?
  [ $rc -eq 2 ] || fail "pagerprog x exited $rc, not 2"
  options=$(awk '$1 ~ /^-/ { print $1 }' "$work/usage.err")
  [ -n "$options" ] || { cat "$work/usage.err"; fail "pagerprog x listed no options"; }
  man_section pagerprog "PAGING MODE" | awk '/^       [^ ]/ { print $1 }' >"$work/man-options"
  for o in $options; do
    grep -qxF -- "$o" "$work/man-options" || fail "pagerprog.1 has no entry for $o"
  done
  codes=$(sed -n '/^Exit status:/,$p' "$work/usage.err" | tr '\n' ' ' |
          grep -oE ' [0-9]+ [a-z]' | grep -oE '[0-9]+' | sort -n | tr '\n' ' ')
  man_codes=$(man_section pagerprog "EXIT STATUS" | awk '/^       [0-9]+ / { print $1 }' |
              sort -n | tr '\n' ' ')
  [ -n "$codes" ] || fail "pagerprog x names no exit status"
  [ "$codes" = "$man_codes" ] ||
    fail "pagerprog.1 lists the exit statuses '$man_codes', the program '$codes'"

  "$root/usr/bin/pagerprog-sim" --help >"$work/sim-usage.out" 2>&1 ||
    fail "pagerprog-sim --help did not exit 0"
  man_section pagerprog-sim OPTIONS | awk '/^       [^ ]/ { sub(/,$/, "", $1); print $1 }' \
    >"$work/sim-man-options"
  sim_options=$(awk '$1 ~ /^--/ { print $1 }' "$work/sim-usage.out")
  [ -n "$sim_options" ] || fail "pagerprog-sim --help listed no options"
  for o in $sim_options; do
    grep -qxF -- "$o" "$work/sim-man-options" || fail "pagerprog-sim.1 has no entry for $o"
  done

  # pagerctl: every option of its usage text and its three exit statuses.
  env -u LD_LIBRARY_PATH "$root/usr/bin/pagerctl" --help >"$work/ctl-usage.out" 2>&1 ||
    fail "pagerctl --help did not exit 0"
  man_section pagerctl OPTIONS | awk '/^       [^ ]/ { sub(/,$/, "", $1); print $1 }' \
    >"$work/ctl-man-options"
  ctl_options=$(grep -oE -- '(^| |\[)--?[a-z][-a-z]*' "$work/ctl-usage.out" | tr -d ' [' | sort -u)
  [ -n "$ctl_options" ] || fail "pagerctl --help listed no options"
  for o in $ctl_options; do
    grep -qxF -- "$o" "$work/ctl-man-options" ||
      man_section pagerctl OPTIONS | grep -qE -- "(^|, )$o( |$)" ||
      fail "pagerctl.1 has no entry for $o"
  done
  ctl_codes=$(man_section pagerctl "EXIT STATUS" | awk '/^       [0-9]+ / { print $1 }' | tr '\n' ' ')
  [ "$ctl_codes" = "0 1 2 " ] || fail "pagerctl.1 lists the exit statuses '$ctl_codes', not 0 1 2"
fi

# --- pagerctl from the unpacked tree ----------------------------------------------
echo "== pagerctl from the unpacked tree"
mkdir -p "$work/ctl-sim"
if start_sim "$root/usr/bin/pagerprog-sim" "$work/ctl-sim" --no-pace; then
  env -u LD_LIBRARY_PATH PAGERPROG_COM1="$SIM_DEVICE" XDG_DATA_HOME="$work/ctl-data" \
    timeout 60 "$root/usr/bin/pagerctl" read -o "$work/ctl.yaml" 2>"$work/ctl.err"
  rc=$?
  [ $rc -eq 0 ] || { cat "$work/ctl.err"; fail "pagerctl read from the simulator exited $rc, not 0"; }
  env -u LD_LIBRARY_PATH PAGERPROG_COM1="$SIM_DEVICE" XDG_DATA_HOME="$work/ctl-data" \
    timeout 60 "$root/usr/bin/pagerctl" write "$work/ctl.yaml" 2>"$work/ctl.err"
  rc=$?
  [ $rc -eq 0 ] || { cat "$work/ctl.err"; fail "pagerctl write to the simulator exited $rc, not 0"; }
  stop_sim
else
  fail "pagerctl: pagerprog-sim did not start"
fi

# --- optional: dpkg -i on this machine -------------------------------------------
if [ "${PAGERPROG_TEST_DPKG_INSTALL:-0}" = 1 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "PAGERPROG_TEST_DPKG_INSTALL=1 needs root; dpkg -i not tried"
  else
    echo "== dpkg -i"
    was_installed=0
    dpkg-query -W -f='${Status}' pagerprog 2>/dev/null | grep -q "install ok installed" && was_installed=1
    if dpkg -i "$ctl_deb" "$deb"; then
      page_ok /usr/bin/pagerprog /usr/bin/pagerprog-sim installed
      if [ $was_installed -eq 0 ]; then
        dpkg --purge pagerprog pagerctl || fail "dpkg --purge pagerprog pagerctl failed"
      fi
    else
      fail "dpkg -i did not install the packages"
    fi
  fi
fi

if [ -n "$lintian_pid" ]; then
  echo "== lintian"
  wait "$lintian_pid"
  lintian_rc=$?
  lintian_pid=""
  echo "$lintian_rc" >"$lintian_kept"
elif [ -n "$lintian_rc" ]; then
  echo "== lintian: its verdict on these packages, kept from the run that saw them packed"
fi
if [ -n "$lintian_rc" ]; then
  grep -E '^[EWI]: ' "$lintian_log"
  if grep -q '^E: ' "$lintian_log"; then
    fail "lintian reports errors"
  elif [ "$lintian_rc" -ne 0 ]; then
    cat "$lintian_log"
    fail "lintian exited $lintian_rc"
  fi
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
if [ $lintian_missing -eq 1 ]; then
  echo "lintian is not installed; every other check passed: SKIPPED"
fi
exit 0

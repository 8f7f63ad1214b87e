#!/usr/bin/env bash
# Builds pagerprog for 64-bit Windows on Debian 12 and packs it twice: as a
# zip that runs from any folder, and as an installer (NSIS) of the same
# folder for the current user.
#
#   scripts/build-windows.sh            toolchain, Qt (first time), project,
#                                       zip and installer
#   scripts/build-windows.sh --deps     only what is cached: toolchain, Qt, GoogleTest
#   scripts/build-windows.sh --without-qt
#                                       the cable, the paging mode and their tests
#                                       only, with no Qt for Windows (no zip)
#
# Qt for Windows is not packaged by Debian: it is built once from Debian's own
# qtbase source (about 20 minutes on two cores) and kept under
# ~/.cache/pagerprog/, as is GoogleTest. Later runs reuse both.
#
# Environment: PAGERPROG_CACHE (default ~/.cache/pagerprog), PAGERPROG_JOBS
# (default: number of cores), PAGERPROG_WIN_BUILD (default build-windows).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/lib/locale.sh
use_test_locale

cache=${PAGERPROG_CACHE:-$HOME/.cache/pagerprog}
jobs=${PAGERPROG_JOBS:-$(nproc)}
build=${PAGERPROG_WIN_BUILD:-$root/build-windows}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
triplet=x86_64-w64-mingw32

qt_version=6.4.2
qt_prefix=$cache/qt6-$qt_version-mingw64
gtest_prefix=$cache/gtest-mingw64
yaml_prefix=$cache/yaml-cpp-mingw64

log() { printf '== %s\n' "$*"; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_toolchain() {
  local packages=(
    g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
    wine wine64 xz-utils zip unzip cmake ninja-build dpkg-dev
    qt6-base-dev qt6-base-dev-tools libgtest-dev
    qt6-l10n-tools qt6-translations-l10n
    nsis python3
  )
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q
  as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Source packages need a deb-src entry; it is made from the machine's own
# binary entry so that the same mirror serves both.
enable_sources() {
  local list=/etc/apt/sources.list.d/pagerprog-src.sources
  [ -f "$list" ] && return 0
  local uri=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources)
  fi
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri=$(awk '$1 == "deb" && $0 ~ / main/ {for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) {print $i; exit}}' /etc/apt/sources.list)
  fi
  if [ -z "$uri" ]; then
    echo "no Debian package source found to add a deb-src entry for" >&2
    exit 1
  fi
  log "adding source packages from $uri"
  printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" | as_root tee "$list" >/dev/null
  as_root apt-get update -q
}

build_qt() {
  if [ -f "$qt_prefix/.complete" ]; then
    log "Qt $qt_version for Windows: cached in $qt_prefix"
    return 0
  fi
  local scratch=$cache/scratch-qt
  local start=$SECONDS
  # A build that was cut short (a machine stopped half-way) goes on where
  # it stopped: its configure step had finished.
  if [ ! -f "$scratch/.configured" ]; then
    enable_sources
    rm -rf "$scratch" "$qt_prefix"
    mkdir -p "$scratch"
    # The same source version as the host's Qt, whose moc, rcc and uic the
    # cross build uses.
    local host_version src
    host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    case "$host_version" in
      "$qt_version"+*) ;;
      *) echo "the host's Qt is $host_version, not $qt_version" >&2; exit 1 ;;
    esac
    log "fetching Debian's qtbase source $host_version"
    (cd "$scratch" && apt-get source -q "qt6-base=$host_version")
    src=$(find "$scratch" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
    [ -n "$src" ] || { echo "qtbase source did not unpack" >&2; exit 1; }

    log "configuring Qt $qt_version for $triplet"
    cmake -S "$src" -B "$scratch/build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
      -DQT_HOST_PATH=/usr \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      -DBUILD_SHARED_LIBS=ON \
      -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
      -DINPUT_opengl=no \
      -DFEATURE_tabletevent=OFF \
      -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
      -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF \
      -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
      -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
      -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    touch "$scratch/.configured"
  fi
  log "building Qt (jobs: $jobs)"
  nice cmake --build "$scratch/build" -j"$jobs"
  cmake --install "$scratch/build"
  touch "$qt_prefix/.complete"
  log "Qt built in $((SECONDS - start)) s"
  rm -rf "$scratch"
}

# GoogleTest from the source Debian ships in libgtest-dev.
build_gtest() {
  if [ -f "$gtest_prefix/.complete" ]; then
    log "GoogleTest for Windows: cached in $gtest_prefix"
    return 0
  fi
  local scratch=$cache/scratch-gtest
  rm -rf "$scratch" "$gtest_prefix"
  log "building GoogleTest for $triplet"
  cmake -S /usr/src/googletest -B "$scratch" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$gtest_prefix" \
    -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
  nice cmake --build "$scratch" -j"$jobs"
  cmake --install "$scratch"
  touch "$gtest_prefix/.complete"
  rm -rf "$scratch"
}

# yaml-cpp (the text form of pagerctl) from Debian's own source package.
build_yaml() {
  if [ -f "$yaml_prefix/.complete" ]; then
    log "yaml-cpp for Windows: cached in $yaml_prefix"
    return 0
  fi
  enable_sources
  local scratch=$cache/scratch-yaml
  rm -rf "$scratch" "$yaml_prefix"
  mkdir -p "$scratch"
  log "fetching the yaml-cpp source"
  (cd "$scratch" && apt-get source -q --download-only yaml-cpp >/dev/null \
     && dpkg-source -x --skip-patches ./*.dsc src >/dev/null)
  log "building yaml-cpp for $triplet"
  cmake -S "$scratch/src" -B "$scratch/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$yaml_prefix" \
    -DYAML_BUILD_SHARED_LIBS=OFF -DYAML_CPP_BUILD_TESTS=OFF \
    -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_CONTRIB=OFF
  nice cmake --build "$scratch/build" -j"$jobs"
  cmake --install "$scratch/build"
  touch "$yaml_prefix/.complete"
  rm -rf "$scratch"
}

version() {
  sed -n 's/^project(pagerprog VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt"
}

build_project() {
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  log "cross-building pagerprog into $build"
  # Qt and GoogleTest are found through the find root: the toolchain file
  # keeps the host's own libraries out.
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$qt_prefix;$gtest_prefix;$yaml_prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
    -DPAGERPROG_BUILD_TESTS=ON \
    -DPAGERPROG_BUILD_UI="$with_ui" \
    "${launcher[@]}"
  nice -n 1 cmake --build "$build" -j"$jobs"
}

# The DLL that a program or library names, from Qt's folder or the mingw
# runtime's; nothing for the system's own (KERNEL32.dll and the like).
find_dll() {
  local dir found
  for dir in "$qt_prefix/bin" /usr/lib/gcc/$triplet/*-posix /usr/$triplet/lib; do
    [ -d "$dir" ] || continue
    found=$(find "$dir" -maxdepth 1 -iname "$1" -print -quit)
    [ -n "$found" ] && { echo "$found"; return 0; }
  done
  return 0
}

# Copies into folder $1 every DLL that the files $2... need, and what those
# need in turn.
copy_dlls() {
  local dest=$1
  shift
  local queue=("$@") file name dll
  while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r name; do
      [ -e "$dest/$name" ] && continue
      dll=$(find_dll "$name")
      [ -n "$dll" ] || continue
      cp "$dll" "$dest/$name"
      queue+=("$dest/$name")
    done < <($triplet-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
  done
}

make_zip() {
  local v name stage
  v=$(version)
  name=pagerprog-$v-win64
  stage=$build/zip-stage
  rm -rf "$stage" "$build/install" "$build/$name.zip"
  mkdir -p "$stage/$name/platforms" "$stage/$name/styles"
  # Every program the build installs: pagerprog, and the others the tree
  # has (pagerctl once it is there).
  cmake --install "$build" --prefix "$build/install" >/dev/null
  cp "$build"/install/bin/*.exe "$stage/$name/"
  # The window, which pagerprog.exe loads from its own folder.
  cp "$build"/install/bin/pagerprog-editor.dll "$stage/$name/"
  cp "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/$name/platforms/"
  cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/$name/styles/"
  copy_dlls "$stage/$name" "$stage/$name"/*.exe "$stage/$name"/pagerprog-editor.dll \
    "$stage/$name"/platforms/*.dll "$stage/$name"/styles/*.dll
  # Plugins beside the programs, wherever the folder is unpacked; the path
  # Qt was built with means nothing on the user's machine.
  printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\n' > "$stage/$name/qt.conf"
  # The window's translations in translations\ beside the programs: the
  # build's own where it made them, else made here by the host's lrelease
  # (Qt for Windows is built without its Linguist tools). Qt's own texts
  # (standard buttons, file dialogs) come from the host's qtbase_*.qm.
  local qm ts lang
  mkdir -p "$stage/$name/translations"
  while IFS= read -r qm; do
    cp "$qm" "$stage/$name/translations/"
  done < <(find "$build/install" -name '*.qm' | sort)
  for ts in "$root"/translations/pagerprog_*.ts; do
    qm=$stage/$name/translations/$(basename "${ts%.ts}").qm
    [ -e "$qm" ] || /usr/lib/qt6/bin/lrelease -silent "$ts" -qm "$qm"
    lang=${ts##*_}
    lang=${lang%.ts}
    cp "/usr/share/qt6/translations/qtbase_$lang.qm" "$stage/$name/translations/"
  done
  find "$stage/$name" -iname '*.exe' -o -iname '*.dll' | xargs $triplet-strip --strip-unneeded
  (cd "$stage" && zip -q -r -9 "$build/$name.zip" "$name")
  log "made $build/$name.zip ($(du -k "$build/$name.zip" | cut -f1) KiB)"
  make_installer "$v" "$stage/$name"
}

# The installer (packaging/windows/pagerprog.nsi) of the same folder as the
# zip. Its uninstaller removes the files listed here and nothing else.
make_installer() {
  local v=$1 folder=$2 list=$build/uninstall-files.nsh f d
  local setup=$build/pagerprog-$v-setup.exe
  rm -f "$setup"
  {
    while IFS= read -r f; do
      printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"
    done < <(cd "$folder" && find . -type f | sed 's|^\./||' | sort)
    # Deepest first; RMDir leaves a folder that still holds the user's files.
    while IFS= read -r d; do
      printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"
    done < <(cd "$folder" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r)
  } >"$list"
  makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$v" -DSTAGE="$folder" -DUNINSTALL="$list" -DOUTFILE="$setup" \
    "$root/packaging/windows/pagerprog.nsi"
  log "made $setup ($(du -k "$setup" | cut -f1) KiB)"
}

mode=all
with_ui=ON
case "${1:-}" in
  "") ;;
  --deps) mode=deps ;;
  --without-qt) mode=without-qt; with_ui=OFF ;;
  *) echo "usage: $0 [--deps | --without-qt]" >&2; exit 2 ;;
esac

mkdir -p "$cache"
install_toolchain
[ "$mode" = without-qt ] || build_qt
build_gtest
build_yaml
[ "$mode" = deps ] && exit 0
build_project
[ "$mode" = without-qt ] || make_zip

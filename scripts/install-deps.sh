#!/usr/bin/env bash
# Installs the Debian 12 packages that pagerprog needs. Does nothing when
# they are all present already.
#
#   scripts/install-deps.sh          building, running, testing and packaging
#   scripts/install-deps.sh --run    only building and running the programs
set -euo pipefail
. "$(dirname "$0")/lib/locale.sh"
use_test_locale

# Building the programs and showing the window.
run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libasound2-dev
  libyaml-cpp-dev
  fonts-dejavu-core
)
# The tests, the screenshots and the package checks on top.
test_packages=(
  libgtest-dev libgmock-dev
  xvfb xauth xdotool x11-utils imagemagick
  dpkg-dev fakeroot file lintian desktop-file-utils
  # The window's fit and colour checks under the Adwaita-Dark style.
  adwaita-qt6
)

case "${1:-}" in
  --run) packages=("${run_packages[@]}") ;;
  "") packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: ${0##*/} [--run]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "sudo is missing: run this script as root once, or install the packages above yourself" >&2
    exit 1
  fi
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q "${missing[@]}"

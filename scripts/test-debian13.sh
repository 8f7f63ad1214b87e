#!/usr/bin/env bash
# Runs scripts/test.sh in a minimal Debian 13 (trixie) root, from a clone of
# the current commit: the build, the package and every test on the next
# release, from a Debian 12 machine.
#
#   scripts/test-debian13.sh             the root (first time), then the tests
#   scripts/test-debian13.sh --refresh   a new root first, even a cached one
#
# The root is made once with debootstrap, with the packages scripts/test.sh
# installs, and kept under ~/.cache/pagerprog/ as Qt for Windows is. A root
# older than a week, or made from another package list, is made anew; a new
# root replaces the old one only once it is whole. Each run works on an
# overlay over the root, thrown away at the end: a run never changes the
# cached root, and what it installed or built goes with the overlay. Only
# the compiler cache of the root's builds is kept, beside the root.
#
# The run happens in private mount and process namespaces (root only): when
# it ends, however it ends, every process it started is gone and every
# mount it made is undone.
#
# Environment: PAGERPROG_CACHE (default ~/.cache/pagerprog),
# PAGERPROG_DEBIAN_MIRROR (default http://deb.debian.org/debian),
# PAGERPROG_DEBIAN13_MINUTES (the tests' limit, default 50).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/lib/locale.sh
use_test_locale

refresh=0
case "${1:-}" in
  "") ;;
  --refresh) refresh=1 ;;
  *) echo "usage: $0 [--refresh]" >&2; exit 2 ;;
esac

if [ -z "${PAGERPROG_D13_NAMESPACE:-}" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "test-debian13.sh makes a root file system and mounts into it: run it as root" >&2
    exit 1
  fi
  # --kill-child: a run that is stopped from outside takes the whole
  # namespace, and so its mounts, with it.
  exec unshare --mount --pid --fork --kill-child --propagation private \
    env PAGERPROG_D13_NAMESPACE=1 bash "$0" "$@"
fi

cache=${PAGERPROG_CACHE:-$HOME/.cache/pagerprog}
mirror=${PAGERPROG_DEBIAN_MIRROR:-http://deb.debian.org/debian}
minutes=${PAGERPROG_DEBIAN13_MINUTES:-50}
base=$cache/debian13-root
ccache_dir=$cache/debian13-ccache
runs=$cache/debian13-runs
max_age_days=7

log() { printf '== %s\n' "$*"; }

mkdir -p "$cache" "$runs" "$ccache_dir"
# One run makes or replaces the root at a time; runs that use it hold the
# lock shared, so a root is never replaced under one.
exec 9>"$cache/debian13.lock"
if ! flock -w 1800 9; then
  echo "another run held $cache/debian13.lock for 30 minutes" >&2
  exit 1
fi

# Mounts under $1 that this script made, undone innermost first.
unmount_under() {
  local dir=$1 m
  while read -r m; do
    umount -l "$m" 2>/dev/null || true
  done < <(awk -v d="$dir" '$2 == d || index($2, d "/") == 1 {print $2}' /proc/self/mounts | sort -r)
}

# What the root's programs need from the machine: its processes, devices
# (the tests open pseudo-terminals), the kernel's view and the name server.
mount_system() {
  local r=$1
  mount -t proc proc "$r/proc"
  mount --rbind /sys "$r/sys"
  mount --rbind /dev "$r/dev"
  cp -L /etc/resolv.conf "$r/etc/resolv.conf"
}

# Runs a command inside root $2 with a clean environment, for at most $1
# (a timeout(1) duration): nothing of the caller's (its DISPLAY, its LANG)
# reaches the tests, as on a fresh machine.
in_root() {
  local limit=$1 r=$2
  shift 2
  timeout --kill-after=30 "$limit" chroot "$r" /usr/bin/env -i \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root TERM=dumb DEBIAN_FRONTEND=noninteractive \
    "$@"
}

make_root() {
  local new=$base.new start=$SECONDS
  unmount_under "$new"
  rm -rf "$new"
  log "making a Debian 13 root with debootstrap from $mirror"
  if ! timeout 30m debootstrap --variant=minbase trixie "$new" "$mirror" >"$cache/debian13-debootstrap.log" 2>&1; then
    tail -n 30 "$cache/debian13-debootstrap.log" >&2
    unmount_under "$new"
    echo "debootstrap failed; the log is $cache/debian13-debootstrap.log" >&2
    return 1
  fi
  # The packages scripts/test.sh installs, from this commit's list, and a
  # compiler cache: the later runs find them there.
  mount_system "$new"
  mkdir -p "$new/tmp/deps/lib"
  cp scripts/install-deps.sh "$new/tmp/deps/"
  cp scripts/lib/locale.sh "$new/tmp/deps/lib/"
  local ok=0
  in_root 30m "$new" bash -c \
    'apt-get update -q && apt-get install -y -q ccache && /tmp/deps/install-deps.sh && apt-get clean' || ok=$?
  unmount_under "$new"
  rm -rf "$new/tmp/deps"
  [ "$ok" -eq 0 ] || { echo "installing the packages in the Debian 13 root failed" >&2; return 1; }
  # The package list it was made from: a root made from another list is
  # made anew, so that it never lacks what the scripts now install.
  sha256sum < scripts/install-deps.sh > "$new/.complete"
  # The old root goes only once the new one is whole.
  if [ -d "$base" ]; then
    rm -rf "$base.old"
    mv "$base" "$base.old"
  fi
  mv "$new" "$base"
  rm -rf "$base.old"
  log "Debian 13 root made in $((SECONDS - start)) s"
}

# Runs left behind by a machine stopped half-way: nobody else holds the
# lock now, so none of them is running.
rm -rf "${runs:?}"/*
if [ $refresh -eq 1 ] || [ ! -f "$base/.complete" ] \
   || [ -n "$(find "$base/.complete" -mtime +"$max_age_days")" ] \
   || [ "$(cat "$base/.complete")" != "$(sha256sum < scripts/install-deps.sh)" ]; then
  make_root
else
  log "Debian 13 root: cached in $base"
fi
flock -s 9

run=$(mktemp -d "$runs/run.XXXXXX")
r=$run/root
cleanup() {
  # Everything still running in the root (a test's server, a build) is
  # ended first, or its mounts stay busy: this shell is the namespace's
  # first process, and kill -1 reaches all the others (only there: outside
  # a namespace of its own it would reach the whole machine's).
  # With nothing left to end, kill fails; that must not become the run's
  # exit status.
  if [ $$ -eq 1 ]; then
    kill -KILL -1 2>/dev/null || true
  fi
  wait 2>/dev/null || true
  unmount_under "$r"
  rm -rf "$run"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$r" "$run/upper" "$run/work"
mount -t overlay overlay -o "lowerdir=$base,upperdir=$run/upper,workdir=$run/work" "$r"
mount_system "$r"
mkdir -p "$r/var/cache/pagerprog-ccache"
mount --bind "$ccache_dir" "$r/var/cache/pagerprog-ccache"

commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  log "note: changes not committed are not in the test; it tests $commit"
fi
git clone -q --no-hardlinks "$root" "$r/src/pagerprog"
git -C "$r/src/pagerprog" checkout -q --detach "$commit"

log "scripts/test.sh in Debian 13 (commit ${commit:0:12}, limit $minutes min)"
start=$SECONDS
code=0
# No LANG on purpose: the scripts choose their own locale.
in_root "${minutes}m" "$r" \
  CCACHE_DIR=/var/cache/pagerprog-ccache CCACHE_BASEDIR=/src CCACHE_MAXSIZE=3G \
  CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache \
  bash -c 'cd /src/pagerprog && scripts/test.sh' || code=$?
log "Debian 13: scripts/test.sh ended with $code after $((SECONDS - start)) s"
exit "$code"

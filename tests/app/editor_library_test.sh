#!/usr/bin/env bash
# pagerprog opens its window's library from one place only: the fixed path
# relative to the program's own file. A library in the current folder or on
# LD_LIBRARY_PATH is never taken, a program reached through a symbolic link
# still finds its own, and a library of another version is refused. The
# libraries here are stand-ins that answer with an exit status instead of a
# window.
#
#   editor_library_test.sh PROGRAM RELATIVE_PATH SAME_VERSION_LIB OTHER_VERSION_LIB VERSION
set -u
prog=$1 rel=$2 same=$3 other=$4 version=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/bin" "$work/elsewhere" "$work/cwd"
cp "$prog" "$work/bin/pagerprog"
target="$work/bin/$rel"
mkdir -p "$(dirname "$target")"

# name, expected status, stderr pattern ("" = empty), then the command.
run() {
  local name=$1 want=$2 pattern=$3
  shift 3
  (cd "$work/cwd" && QT_QPA_PLATFORM=offscreen timeout 60 "$@") >"$work/out" 2>"$work/err"
  local rc=$?
  [ "$rc" -eq "$want" ] || { cat "$work/err"; fail "$name: exit $rc, not $want"; }
  if [ -z "$pattern" ]; then
    [ ! -s "$work/err" ] || { cat "$work/err"; fail "$name: unexpected stderr"; }
  else
    grep -qE "$pattern" "$work/err" || { cat "$work/err"; fail "$name: stderr does not match '$pattern'"; }
  fi
}

# Planted where a search would look, with the library missing from its place.
cp "$same" "$work/cwd/$(basename "$target")"
cp "$same" "$work/bin/$(basename "$target")"
run planted_in_cwd_and_search_path 1 "^pagerprog: the editor window cannot be loaded \(.*$rel" \
  env LD_LIBRARY_PATH="$work/cwd:$work/bin" "$work/bin/pagerprog"
rm -f "$work/cwd/$(basename "$target")" "$work/bin/$(basename "$target")"

cp "$same" "$target"
run own_library 42 "" "$work/bin/pagerprog"
run own_library_with_file 43 "" "$work/bin/pagerprog" "$work/cwd/some.psg"
ln -s "$work/bin/pagerprog" "$work/elsewhere/pagerprog"
run through_a_symbolic_link 42 "" "$work/elsewhere/pagerprog"

cp "$other" "$target"
run other_version 1 "^pagerprog: the editor window .* is version 0\.0\.0, not ${version//./\\.}$" \
  "$work/bin/pagerprog"

[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "the window's library comes from the program's own folder only"

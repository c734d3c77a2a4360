#!/usr/bin/env bash
# CTest's emulator for the installer tests: every test suite of the program
# runs in a fresh Wine prefix of its own, with its own wineserver, so that no
# install meets another's leftovers and none reaches the build's prefix. One
# prefix is booted per run; each suite gets a copy (the Windows folder
# hard-linked, the rest copied). Everything is removed at the end.
#   fresh-prefix.sh PROGRAM.exe [ARGS...]   (KRVL_DIST: the packages' folder)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=$1
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/krvl-installer.XXXXXX")
export WINEPREFIX="$work/template"
source "$root/scripts/wine-env.sh"
cleanup() {
  for prefix in "$work"/*/; do WINEPREFIX=${prefix%/} "$WINESERVER" -k 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

# The tests see the packages through Wine's Z: drive.
export KRVL_DIST="Z:${KRVL_DIST//\//\\}"
"$root/scripts/wine-prefix.sh"
suites=$("$WINE" "$program" --gtest_list_tests | tr -d '\r' | sed -n 's/^\([A-Za-z0-9_]*\)\.$/\1/p')
"$WINESERVER" -k
"$WINESERVER" -w
[ -n "$suites" ] || { echo "fresh-prefix: no test suites in $program" >&2; exit 1; }

failed=0
for suite in $suites; do
  prefix="$work/$suite"
  mkdir -p "$prefix/drive_c"
  cp -a --link "$work/template/drive_c/windows" "$prefix/drive_c/"
  (cd "$work/template" && cp -a dosdevices ./*.reg .update-timestamp "$prefix/" &&
    find drive_c -mindepth 1 -maxdepth 1 ! -name windows -exec cp -a {} "$prefix/drive_c/" \;)
  echo "== $suite in a fresh prefix"
  WINEPREFIX=$prefix "$WINESERVER" -p
  WINEPREFIX=$prefix KRVL_INSTALLER_PREFIX=$prefix \
    "$root/scripts/with-display.sh" "$WINE" "$program" --gtest_filter="$suite.*" "$@" || failed=1
  WINEPREFIX=$prefix "$WINESERVER" -k
  rm -rf "$prefix"
done
exit $failed

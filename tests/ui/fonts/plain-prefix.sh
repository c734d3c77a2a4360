#!/usr/bin/env bash
# CTest's emulator for the font tests: the program runs in a throwaway prefix
# booted with wineboot alone (no fonts copied, no replacements), as a user's
# would be, with its own wineserver and display; removed at the end.
#   plain-prefix.sh PROGRAM.exe [ARGS...]
set -uo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/krvl-fonts.XXXXXX")
export WINEPREFIX="$work/prefix"
source "$root/scripts/wine-env.sh"
trap '"$WINESERVER" -k 2>/dev/null; rm -rf "$work"' EXIT
"$WINE" wineboot -i >/dev/null 2>&1
"$WINESERVER" -w
"$WINESERVER" -p
"$root/scripts/with-display.sh" "$WINE" "$@"

#!/usr/bin/env bash
# Creates (once) a second prefix beside the build's whose display scale is
# set through LogPixels (144 = 150 %, 192 = 200 %), for tests and screenshots
# of scaled windows. Prints the prefix's path.
set -euo pipefail
dpi=${1:?usage: wine-prefix-dpi.sh DPI}
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=$root/build/win/wineprefix-$dpi
"$root/scripts/wine-prefix.sh" >/dev/null 2>&1
source "$root/scripts/wine-env.sh"
current=$("$WINE" reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null | tr -d '\r' |
          awk '/LogPixels/ {print $3}' || true)
if [ "$current" != "$(printf '0x%x' "$dpi")" ]; then
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
fi
# LogPixels is read when the wineserver starts; and this prefix's server is
# not kept alive past its last program.
"$WINESERVER" -k >/dev/null 2>&1 || true
"$WINESERVER" -w >/dev/null 2>&1 || true
# The desktop process, started here so no test's output pipe is held by it;
# only with a display, else it would keep a screen made without one.
if [ -n "${DISPLAY:-}" ]; then
  "$WINE" rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
fi
echo "$WINEPREFIX"

#!/usr/bin/env bash
# The QR window as a person sees it: open it, read the screen with a phone's
# eye (zbarimg on a screenshot), check that every module is a whole block of
# pure black or white pixels, copy and save through the keyboard, and close it
# with Escape; at 100 % and, in a throwaway prefix, at 150 %.
# Usage: qr_window.sh BUILD_DIR   (with a display and the build's Wine prefix)
set -euo pipefail
build=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/wine-env.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
winpath() { printf 'Z:%s' "${1//\//\\}"; }  # Wine's drive Z: is the Unix root

# What the generator makes of a Japanese label with spaces and a KIP21 amount.
link='korvalcoin:KAbc123?amount=0.5&label=%E6%94%AF%E6%89%95%E3%81%84%20%E3%83%86%E3%82%B9%E3%83%88%20A&amountExt=1000&amountType=JPY'
printf '%s' "$link" >"$tmp/link.txt"

wait_for() {  # wait_for SECONDS COMMAND...
  local until=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $until ] || return 1
    sleep 0.2
  done
}
window() { xdotool search --onlyvisible --name '^QR Code$' | head -1; }
has_window() { [ -n "$(window)" ]; }
no_window() { [ -z "$(window)" ]; }
save_dialog_open() { xdotool search --onlyvisible --name '^Save As$' | grep -q .; }
decodes_to() { [ "$(zbarimg --raw -q "$1" 2>/dev/null)" = "$2" ]; }

# Every module a whole square of pixels per module, pure black or white.
check_modules() {  # check_modules SHOT X Y W H PIXELS_PER_MODULE
  convert "$1" -crop "$4x$5+$2+$3" +repage ppm:"$tmp/win.ppm"
  python3 - "$tmp/win.ppm" "$6" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pix = parts[4]
def at(x, y):
    i = 3 * (y * w + x)
    return pix[i:i + 3]
black, white = b'\0\0\0', b'\xff\xff\xff'
# The finder's top-left corner: the first black pixel, row by row.
x0 = y0 = None
for y in range(h):
    for x in range(w):
        if at(x, y) == black:
            x0, y0 = x, y
            break
    if x0 is not None:
        break
assert x0 is not None, 'no code on the screen'
run = 0
while at(x0 + run, y0) == black:
    run += 1
# "any": whatever whole size the window chose, at least 4 px.
px = run // 7 if sys.argv[2] == 'any' else int(sys.argv[2])
assert run == 7 * px and px >= 4, f'finder row is {run} px, not 7 modules of {px}'
# The right edge: the last black pixel of the top row before the quiet zone.
x1 = x0
for x in range(x0, w):
    if at(x, y0) == black:
        x1 = x
    elif x - x1 > 4 * px:
        break
side = x1 - x0 + 1
assert side % px == 0 and (side // px - 17) % 4 == 0, f'code side {side} px'
quiet = 4 * px
for y in range(y0 - quiet, y0 + side + quiet):
    for x in range(x0 - quiet, x0 + side + quiet):
        c = at(x, y)
        assert c in (black, white), f'grey pixel at {x},{y}: {c!r}'
        assert c == at(x - (x - x0) % px, y - (y - y0) % px), f'module not whole at {x},{y}'
        inside = x0 <= x < x0 + side and y0 <= y < y0 + side
        assert inside or c == white, f'quiet zone not white at {x},{y}'
print(side // px)
PY
}

# The screen once it is still: the same window geometry and the same pixels in
# two screenshots a moment apart, so a window halfway through painting or
# resizing is never judged.
still_shot() {  # still_shot LABEL WINDOW: $tmp/shot-LABEL.png and the window's geometry in $tmp/geometry
  local shot="$tmp/shot-$1.png"
  xdotool getwindowgeometry --shell "$2" >"$tmp/geometry.first"
  import -window root "$tmp/first-$1.png"
  sleep 0.3
  import -window root "$shot"
  xdotool getwindowgeometry --shell "$2" >"$tmp/geometry"
  cmp -s "$tmp/geometry.first" "$tmp/geometry" && compare -metric AE "$tmp/first-$1.png" "$shot" null: 2>/dev/null ||
    { echo "$1: screen still changing" >"$tmp/why"; return 1; }
}
screen_ok() {  # screen_ok LABEL WINDOW PIXELS_PER_MODULE
  still_shot "$1" "$2" || return 1
  decodes_to "$tmp/shot-$1.png" "$link" || { echo "$1: no code of the link on the screen" >"$tmp/why"; return 1; }
  source "$tmp/geometry"
  check_modules "$tmp/shot-$1.png" "$X" "$Y" "$WIDTH" "$HEIGHT" "$3" >/dev/null 2>"$tmp/why"
}
screen_shows() {  # screen_shows LABEL WINDOW PIXELS_PER_MODULE
  wait_for 30 screen_ok "$@" || { cat "$tmp/why" >&2; return 1; }
}

run_at() {  # run_at LABEL PIXELS_PER_MODULE [DPI_OF_A_NEW_MONITOR]
  local label=$1 px=$2
  "$WINE" "$build/bin/qr_window.exe" "$(winpath "$tmp/link.txt")" ${3:-} >/dev/null 2>&1 &
  local pid=$!
  wait_for 30 has_window || fail "$label: no QR window"
  local wid; wid=$(window)
  # A window told of a new DPI has laid itself out anew once the marker is there.
  [ -z "${3:-}" ] || wait_for 30 test -e "$tmp/link.txt.moved" || fail "$label: the new DPI was not taken"
  screen_shows "$label" "$wid" "$px" || fail "$label: the screen does not show the link's code in whole modules of $px px"
  eval "$(xdotool getwindowgeometry --shell "$wid")"

  # The keyboard: the focus starts on Copy image; Tab reaches Save...
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 10))
  xdotool key --window "$wid" space
  wait_for 30 "$WINE" "$build/bin/clipboard_tool.exe" png "$(winpath "$tmp/clip-$label.png")" ||
    fail "$label: nothing on the clipboard"
  decodes_to "$tmp/clip-$label.png" "$link" || fail "$label: the clipboard's PNG"
  xdotool key --window "$wid" Tab space
  local saved="$tmp/saved-$label.png"
  wait_for 30 save_dialog_open || fail "$label: no Save dialog"
  # Typed again while the dialog stays: a busy machine may show it before it takes keys.
  local tries=0
  until [ -s "$saved" ] || [ $tries = 3 ]; do
    save_dialog_open && { sleep 0.5; xdotool key ctrl+a; xdotool type --delay 20 "$(winpath "$saved")"; xdotool key Return; }
    tries=$((tries + 1))
    wait_for 10 test -s "$saved" || true
  done
  [ -s "$saved" ] || fail "$label: nothing saved"
  decodes_to "$saved" "$link" || fail "$label: the saved PNG"

  xdotool mousemove $((X + WIDTH / 2)) $((Y + 10))
  xdotool key --window "$wid" Escape
  wait_for 30 no_window || fail "$label: Escape did not close the window"
  wait "$pid" || true
  echo "ok $label"
}

run_at "100" 4
# Moved to a monitor at 200 %: laid out anew, 8 px per module.
run_at "moved-200" 8 192

# Too long for any code, and longer than any label the generator takes: the
# message in its place, Copy and Save disabled (the focus starts on Close),
# and the clipboard keeps what it held.
head -c 33000 /dev/zero | tr '\0' 'x' >"$tmp/long.txt"
printf 'kept' >"$tmp/kept.txt"
"$WINE" "$build/bin/clipboard_tool.exe" settext "$(winpath "$tmp/kept.txt")" || fail "clipboard not set"
"$WINE" "$build/bin/qr_window.exe" "$(winpath "$tmp/long.txt")" >/dev/null 2>&1 &
pid=$!
wait_for 30 has_window || fail "too long: no QR window"
wid=$(window)
wait_for 30 still_shot long "$wid" || fail "too long: the window never settled"
[ -z "$(zbarimg --raw -q "$tmp/shot-long.png" 2>/dev/null)" ] || fail "too long: a code is shown"
source "$tmp/geometry"
# The message's white box stands where the code would.
white=$(convert "$tmp/shot-long.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" -fill black +opaque white -format '%[fx:int(mean*w*h)]' info:)
[ "$white" -gt $((200 * 200)) ] || fail "too long: no message box in the code's place ($white white pixels)"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 10))
xdotool key --window "$wid" Tab Tab space
wait_for 30 no_window || fail "too long: Close did not close the window"
wait "$pid" || true
status=0
"$WINE" "$build/bin/clipboard_tool.exe" png "$(winpath "$tmp/none.png")" || status=$?
[ "$status" = 2 ] || fail "too long: an image reached the clipboard"
echo "ok too long"

# 150 %: a throwaway prefix, so the build's prefix keeps its DPI.
export WINEPREFIX="$tmp/prefix150"
"$root/scripts/wine-prefix.sh" >/dev/null
"$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
"$WINESERVER" -k || true
"$WINESERVER" -w || true
"$WINESERVER" -p 2>/dev/null || true
run_at "150" 6

# The longest link that fits, at 150 % on this 1280 x 1024 screen: smaller
# whole modules, so that the whole window stays on the screen.
head -c 2312 /dev/zero | tr '\0' 'x' | sed 's/^/korvalcoin:K?label=/' | head -c 2331 >"$tmp/link.txt"
link=$(cat "$tmp/link.txt")
"$WINE" "$build/bin/qr_window.exe" "$(winpath "$tmp/link.txt")" >/dev/null 2>&1 &
pid=$!
wait_for 30 has_window || fail "longest: no QR window"
wid=$(window)
screen_shows longest "$wid" any || fail "longest: the screen does not show the link's code"
eval "$(xdotool getwindowgeometry --shell "$wid")"
read -r _ screen_h < <(xdotool getdisplaygeometry)
[ $((Y + HEIGHT)) -le "$screen_h" ] || fail "longest: the window ends below the screen ($((Y + HEIGHT)) > $screen_h)"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 10))
xdotool key --window "$wid" Escape
wait_for 30 no_window || fail "longest: Escape did not close the window"
wait "$pid" || true
echo "ok longest at 150"
"$WINESERVER" -k || true

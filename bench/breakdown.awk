# Where the start-up time of one traced run goes, per program, from Wine's
# trace (WINEDEBUG=+timestamp,+pid,+loaddll,+win) and the marks of a bench
# program's --trace run (process start and window visible, in GetTickCount,
# the trace's own clock). Usage: awk -f breakdown.awk MARKS TRACE
# The phases follow the program's top-level windows; before the first one they
# follow milestone libraries: imm32.dll ends the loader (the static imports
# and user32's start), winex11.drv is loaded by the program's first call into
# the window system, uxtheme.dll when that is up; after it lies the program's
# own work (for a link: units, layout, style, the link and the wallet), and a
# library loaded after uxtheme.dll and before the first window starts the
# price lookup (its libraries, the request, the reply). Between two windows
# lies the program's own work. A message box (#8002) ends the split: from its
# creation on, everything is the box's own (a dialog opened by a click is that
# class too, and is split like any window).
# A mark that ends in "from click" times a window opened by a click in a
# running process instead: its phases run from the click to the new window
# created, shown and painted, with the child windows (native controls) made on
# the way counted.
function gap(p, upto, label) {
  out[p] = out[p] sprintf("    %-54s %7.1f ms%s\n", label, upto - last[p], dlls[p] == "" ? "" : "  (loads" dlls[p] ")")
  dlls[p] = ""
  last[p] = upto
}
BEGIN {
  kOwnWork = "own work to the first window"
  milestone["imm32.dll"] = "loader (static imports, user32's start)"
  milestone["winex11.drv"] = "runtime, the program's start to its first window call"
  milestone["uxtheme.dll"] = "window system start (driver, theme)"
}
FNR == NR {
  # mark NAME pid PID start TICK shown TICK [from click], CRLF from the Windows side
  sub(/\r$/, "")
  name[$4] = $2; start[$4] = $6; shown[$4] = $8; click[$4] = $10 == "click"; order[++count] = $4
  next
}
{
  split($0, f, ":")
  p = f[2]
  if (!(p in name) || box[p]) next
  t = f[1] * 1000
  if (t < start[p] || t > shown[p]) next
  if (click[p] && !(p in last)) last[p] = start[p]
}
/:trace:loaddll:/ {
  if (!(p in last)) {
    last[p] = start[p]
    gap(p, t, "process start (to the exe mapped)")
    next
  }
  n = $0; sub(/.*\\/, "", n); sub(/".*/, "", n)
  m = tolower(n)
  if (!click[p] && !windows[p] && stage[p] == "uxtheme.dll" && !(m in milestone)) {
    gap(p, t, kOwnWork)
    stage[p] = "lookup"
  }
  dlls[p] = dlls[p] " " n; ndll[p]++
  if (!click[p] && !windows[p] && m in milestone) {
    gap(p, t, milestone[m])
    stage[p] = m
  }
  next
}
/:trace:win:WIN_CreateWindowEx / {
  # Top-level windows only: no WS_CHILD in the style.
  if (!match($0, / style=[0-9a-f]/)) next
  if (index("4567cdef", substr($0, RSTART + RLENGTH - 1, 1))) { children[p]++; next }
  if (!match($0, / (L"[^"]*"|#[0-9]+) ex=/)) next
  cls = substr($0, RSTART + 1, RLENGTH - 5)
  gsub(/L"|"/, "", cls)
  gap(p, t, windows[p]++ ? "own work before the next window" : click[p] ? "click to the first new window (input, handler)" : stage[p] == "lookup" ? "price lookup (its libraries, request, reply)" : stage[p] == "uxtheme.dll" ? kOwnWork : "to the first window (loader, runtime, driver)")
  if (cls == "#8002" && !click[p]) { box[p] = 1; next }
  creating[p] = cls; target[p] = ""
  next
}
/:trace:win:NtUserCreateWindowEx hwnd / {
  if (creating[p] != "" && target[p] == "") { target[p] = $0; sub(/.*hwnd /, "", target[p]); sub(/ .*/, "", target[p]) }
  next
}
/:trace:win:NtUserCreateWindowEx created window / {
  h = $0; sub(/.*created window /, "", h)
  if (creating[p] != "" && h == target[p]) {
    gap(p, t, "window " creating[p])
    creating[p] = ""
    if (click[p] && opened[p] == "") opened[p] = h
  }
  next
}
/:trace:win:show_window hwnd=/ {
  # The opened window shown: what lay between was building it (layout, controls).
  h = $0; sub(/.*hwnd=/, "", h); sub(/,.*/, "", h)
  if (opened[p] != "" && h == opened[p] && !showed[p] && $0 !~ /cmd=0,/) {
    gap(p, t, "built until shown (layout, controls)")
    showed[p] = 1
  }
}
END {
  for (i = 1; i <= count; i++) {
    p = order[i]
    if (!(p in last)) { printf "  %s: no trace lines\n", name[p]; continue }
    gap(p, shown[p], box[p] ? "question box, created to visible" : click[p] ? "then until painted" : "then until visible (show, paint)")
    printf "  %s: %.0f ms in the traced run, %d DLLs loaded%s before it\n%s", name[p], shown[p] - start[p], ndll[p], click[p] ? sprintf(" and %d child windows made", children[p]) : "", out[p]
  }
}

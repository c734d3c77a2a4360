# Sourced by the start-up benchmarks: runs one bench program in the build's
# Wine prefix and in a fresh prefix made as a new user's would be (wineboot,
# no font or setting copied in), each time the timed interleaved runs, then
# one traced run broken down by bench/breakdown.awk.
# KRVL_BENCH_BIN picks another folder of programs (default build/win/bin),
# e.g. a copy holding an older krvl-scheme.exe to compare against.
bench_in_prefixes() {
  local program=$1 runs=$2
  local bin=${KRVL_BENCH_BIN:-build/win/bin}
  local scratch
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' RETURN
  scripts/wine-prefix.sh
  bench_one "the build's prefix" "$bin/$program.exe" "$runs" "$scratch" "$WINEPREFIX"
  local fresh=$scratch/prefix
  (
    export WINEPREFIX=$fresh
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    "$WINESERVER" -w
    "$WINESERVER" -p
    "$WINE" rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
    bench_one "a fresh prefix (wineboot only)" "$bin/$program.exe" "$runs" "$scratch" "$fresh"
    "$WINESERVER" -k
  )
}

bench_one() {
  local where=$1 exe=$2 runs=$3 scratch=$4 prefix=$5
  echo "== $(basename "$exe" .exe) in $where"
  # One untimed round first: the first start after a build or a wineboot fills caches.
  WINEPREFIX=$prefix "$WINE" "$exe" 1 >/dev/null
  WINEPREFIX=$prefix "$WINE" "$exe" "$runs"
  echo "breakdown of one traced run (tracing slows it; compare the phases, not the totals):"
  WINEPREFIX=$prefix WINEDEBUG=+timestamp,+pid,+loaddll,+win "$WINE" "$exe" --trace >"$scratch/marks" 2>"$scratch/trace"
  awk -f bench/breakdown.awk "$scratch/marks" "$scratch/trace"
}

#!/usr/bin/env bash
# Runs one bench program after a build of the Windows tree, with a display,
# in the build's prefix and in a fresh one (bench/prefixes.sh). Not part of
# the tests. Usage: bench/run.sh PROGRAM [runs]
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
if [ -z "${DISPLAY:-}" ]; then exec scripts/with-display.sh "$self" "$@"; fi
scripts/build.sh win >/dev/null
source scripts/wine-env.sh
# The build prefix's server is kept running between runs; it holds this
# script's output open, so a pipe reading it would never see the end.
trap '"$WINESERVER" -k 2>/dev/null || true' EXIT
source bench/prefixes.sh
bench_in_prefixes "$1" "${2:-15}"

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
source bench/prefixes.sh
bench_in_prefixes "$1" "${2:-15}"

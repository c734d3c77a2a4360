#!/usr/bin/env bash
# Start-up of GUI mode to its window, against a minimal one-window program:
# interleaved runs, medians and spread, peak working sets, the exe's size, the
# goals, a breakdown; in the build's prefix and in a fresh one. Not part of the
# tests. Usage: bench/launch.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then exec scripts/with-display.sh "$0" "$@"; fi
scripts/build.sh win >/dev/null
source scripts/wine-env.sh
source bench/prefixes.sh
bench_in_prefixes launch_bench "${1:-15}"

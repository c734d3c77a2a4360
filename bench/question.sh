#!/usr/bin/env bash
# Start-up of a clicked link to its question, against a minimal message-box
# program: interleaved runs, medians and spread, the goals, a breakdown; in the
# build's prefix and in a fresh one. Not part of the tests.
# Usage: bench/question.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then exec scripts/with-display.sh "$0" "$@"; fi
scripts/build.sh win >/dev/null
source scripts/wine-env.sh
source bench/prefixes.sh
bench_in_prefixes question_bench "${1:-15}"

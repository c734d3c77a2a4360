#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: natively with
# sanitizers, a short fuzz run, then every test under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh all
scripts/package.sh
ctest --test-dir build/native --output-on-failure
scripts/fuzz.sh "${KRVL_FUZZ_SECONDS:-10}"
scripts/wine-tests.sh

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: natively with
# sanitizers, a short fuzz run, then every test under Wine.
# The Windows tree comes first and its tests run under Wine while the native
# and fuzz trees build and the native tests run beside them, at the lowest
# priority: they need neither Wine nor a display, and the Wine tests mostly
# wait. The fuzzers run last, with the cores to themselves.
set -euo pipefail
cd "$(dirname "$0")/.."

timed() {  # timed NAME COMMAND...: runs it and says how long it took
  local name=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  echo "test.sh: $name took $((SECONDS - start)) s"
  return $status
}

native() {
  scripts/build.sh native && ctest --test-dir build/native --output-on-failure && scripts/build.sh fuzz
}

start=$SECONDS
timed setup scripts/setup.sh
timed "Windows build" scripts/build.sh win
timed package scripts/package.sh
(renice -n 19 -p $BASHPID >/dev/null && timed "native and fuzz builds and native tests" native) 2>&1 |
  sed -u 's/^/[native] /' &
native_pid=$!
status=0
timed "Wine tests" scripts/wine-tests.sh || status=1
wait $native_pid || status=1
[ $status = 0 ] || exit 1
timed fuzzing scripts/fuzz.sh "${KRVL_FUZZ_SECONDS:-10}"
echo "test.sh: all passed in $((SECONDS - start)) s"

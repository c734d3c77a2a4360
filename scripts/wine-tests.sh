#!/usr/bin/env bash
# Runs every Wine test of build/win in two lanes at once, each with its own
# Xvfb display and its own Wine prefix (so its own wineserver, desktop and
# clipboard): the tests mostly wait on windows and processes, so two lanes
# take about half the time of one. The second lane runs the tests labelled
# "lane2" in their folder's test.cmake (those in the prefix at 150 % share it
# and stay together), the first the rest. Each lane's lines start with its
# number; its CTest log is under build/win/lane-N/Testing.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/wine-env.sh

second_lane='^lane2$'
prefixes=("$root/build/win/wineprefix" "$root/build/win/wineprefix-2")
trap 'for p in "${prefixes[@]}"; do WINEPREFIX=$p "$WINESERVER" -k 2>/dev/null; done' EXIT

lane() {  # lane N CTEST_SELECTION...
  local n=$1 dir=$root/build/win/lane-$1
  shift
  export WINEPREFIX=${prefixes[$((n - 1))]}
  # A test folder of its own, so the two CTest runs keep apart logs.
  mkdir -p "$dir"
  echo "subdirs(\"$root/build/win\")" >"$dir/CTestTestfile.cmake"
  scripts/wine-prefix.sh &&
    scripts/with-display.sh ctest --test-dir "$dir" --output-on-failure "$@"
}

(lane 1 -LE "$second_lane" 2>&1 | sed -u 's/^/[1] /') &
first_pid=$!
(lane 2 -L "$second_lane" 2>&1 | sed -u 's/^/[2] /') &
second_pid=$!
status=0
wait $first_pid || { status=1; echo "Wine tests: lane 1 failed"; }
wait $second_pid || { status=1; echo "Wine tests: lane 2 failed"; }
exit $status

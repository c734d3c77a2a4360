#!/usr/bin/env bash
# Start-up of GUI mode to its window, against a minimal one-window program:
# interleaved runs, medians and spread, peak working sets, the exe's size, the
# goals, a breakdown; in the build's prefix and in a fresh one. Not part of the
# tests. Usage: bench/launch.sh [runs]
exec "$(dirname "$0")/run.sh" launch_bench "$@"

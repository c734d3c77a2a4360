#!/usr/bin/env bash
# Opening the generator window from the main window's button, against a
# minimal program that opens a dialog of native controls on a click:
# interleaved runs, medians and spread, a second opening, the goal, a
# breakdown; in the build's prefix and in a fresh one. Not part of the tests.
# Usage: bench/generator.sh [runs]
exec "$(dirname "$0")/run.sh" generator_bench "$@"

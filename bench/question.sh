#!/usr/bin/env bash
# Start-up of a clicked link to its question, against a minimal message-box
# program: interleaved runs, medians and spread, the goals, a breakdown; in the
# build's prefix and in a fresh one. Not part of the tests.
# Usage: bench/question.sh [runs]
exec "$(dirname "$0")/run.sh" question_bench "$@"

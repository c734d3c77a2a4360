#!/usr/bin/env bash
# Runs every fuzzer (or the named ones) for the given seconds each (default 10)
# on a copy of its seed corpus, one per core at a time, and prints each one's
# executions and coverage. A longer run: scripts/fuzz.sh 600 [quote ...]
# The grown corpus stays in build/fuzz/work/NAME until the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
shift || true
names=("$@")
shopt -s nullglob
if [ ${#names[@]} -eq 0 ]; then
  for fuzzer in build/fuzz/bin/*_fuzz; do names+=("$(basename "$fuzzer" _fuzz)"); done
fi
fuzz() {  # fuzz NAME: one fuzzer's run and its summary line
  local name=$1 work=build/fuzz/work/$1
  rm -rf "$work" && mkdir -p "$work/corpus"
  [ -d "tests/fuzz/corpus/$name" ] && cp -r "tests/fuzz/corpus/$name/." "$work/corpus/"
  echo "fuzzing $name for ${seconds}s"
  build/fuzz/bin/${name}_fuzz -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/" \
    "$work/corpus" 2>"$work/log" || { tail -50 "$work/log"; return 1; }
  local execs last cov ft corpus
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
  last=$(grep -E '^#[0-9]+' "$work/log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corpus=$(sed -n 's/.* corp: \([0-9]*\/[0-9A-Za-z]*\).*/\1/p' <<<"$last")
  echo "$name: $execs executions in ${seconds}s, coverage $cov edges, $ft features, corpus $corpus"
}

# Each fuzzer runs on one core: as many at once as there are cores, so each
# still gets its seconds of a whole core.
status=0 running=0
for name in "${names[@]}"; do
  if [ $running -ge "$(nproc)" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz "$name" &
  running=$((running + 1))
done
while [ $running -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status

#!/bin/sh
# Runs each fuzz target of BUILD for SECONDS, printing libFuzzer's summary.
# New inputs go to BUILD/fuzz-corpus/<target> (the seeds of fuzz/corpus stay
# as they are); an input that breaks a target is left in
# BUILD/fuzz-findings/<target>/, named there, and the run fails.
set -u
BUILD=$1
SECONDS_EACH=$2
ROOT=$(cd "$(dirname "$0")/.." && pwd)

status=0
for target in reader_loader conversion diagrams language; do
  corpus="$BUILD/fuzz-corpus/$target"
  findings="$BUILD/fuzz-findings/$target"
  log="$BUILD/fuzz-$target.log"
  mkdir -p "$corpus" "$findings"
  echo "== ${target}_fuzz, $SECONDS_EACH s"
  # -timeout: a run slower than this is a finding (a hang); -rss_limit_mb:
  # so is one that needs more memory.
  if "$BUILD/fuzz/${target}_fuzz" -max_total_time="$SECONDS_EACH" -timeout=30 \
      -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "$ROOT/fuzz/corpus" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb|stat::new_units_added)' "$log"
    echo "   corpus: $(ls "$corpus" | wc -l) inputs in $corpus"
  else
    tail -n 40 "$log"
    echo "FINDING: ${target}_fuzz failed; the input is in $findings/ (log: $log)"
    status=1
  fi
done
exit $status

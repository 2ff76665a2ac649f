#!/bin/bash
# The checker's share of a whole run of afnd2afd, on the two files of its
# goal (at most 5 %): "the 13th symbol from the end" and a file of 16 MB
# (both written by checker_bench --write). For each, the median of RUNS
# whole runs of afnd2afd beside the median of RUNS timings of check_file()
# alone (Google Benchmark, in process), taken half before and half after the
# whole runs so that both meet the same load, and the ratio of the two.
#
#   bench/io/whole_process.sh [BUILD_DIR] [RUNS]     (defaults: build, 21)
set -eu
B=$(cd "${1:-build}" && pwd)
RUNS=${2:-21}
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
AFND2AFD="$B/cli/afnd2afd"
BENCH="$B/bench/io/checker_bench"
"$BENCH" --write "$T"

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# check NAME HALF: HALF timings of check_file() on NAME, in microseconds, one a line.
check() {
  "$BENCH" --benchmark_filter="^Check/$1\$" --benchmark_repetitions="$2" \
    --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="\"Check/$1\"" '$1 == name {
      t = $3; if ($5 == "ns") t /= 1000; else if ($5 == "ms") t *= 1000; else if ($5 == "s") t *= 1e6
      print t }'
}

for f in kth13 long; do
  : > "$T/whole"; : > "$T/check"
  half=$(( (RUNS + 1) / 2 ))
  check "$f" "$half" >> "$T/check"
  "$AFND2AFD" "$T/$f.txt" > /dev/null
  i=0
  while [ $i -lt "$RUNS" ]; do
    s=${EPOCHREALTIME/./}; "$AFND2AFD" "$T/$f.txt" > /dev/null; e=${EPOCHREALTIME/./}
    echo $((e - s)) >> "$T/whole"
    i=$((i + 1))
  done
  check "$f" "$half" >> "$T/check"
  whole=$(median < "$T/whole"); part=$(median < "$T/check")
  awk -v f="$f" -v size="$(wc -c < "$T/$f.txt")" -v w="$whole" -v c="$part" \
    'BEGIN { printf "%s (%d bytes): afnd2afd %.2f ms, check_file %.3f ms, %.2f %%\n", f, size, w / 1000, c / 1000, 100 * c / w }'
done

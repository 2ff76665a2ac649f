#!/bin/sh
# Whole runs of the headless modes, side by side with the three-state
# example so that start-up cancels out: time (hyperfine, medians) and peak
# memory (/usr/bin/time). Offscreen, as the modes run anyway.
#
#   bench/app/headless.sh [BUILD]
#
# The automata: the bundled example; the 13th-from-the-end NFA (8192 DFA
# states, 16,388 items in Lb_afd); and, where make_nfa can write it, the
# random NFA of 60 names (make_nfa dense 28: some 16,000 DFA states, a
# 42 MB listing).
set -eu
BUILD=$(cd "${1:-build}" && pwd)
VELMOR="$BUILD/app/velmor"
MAKE_NFA="$BUILD/bench/engine/make_nfa"
HERE=$(cd "$(dirname "$0")/../.." && pwd)
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

cp "$HERE/examples/AFND.TXT" "$T/example.txt"
"$MAKE_NFA" kth 13 > "$T/kth13.txt"
"$MAKE_NFA" dense 28 > "$T/random60.txt"
cases="example kth13 random60"

for mode in "--controls dfa" "--png $T/out"; do
  commands=""
  for c in $cases; do
    [ "$c" = random60 ] && [ "$mode" = "--controls dfa" ] && continue
    commands="$commands \"$VELMOR $mode $T/$c.txt\""
  done
  eval hyperfine -N --warmup 3 --runs 21 --style basic --export-markdown "$T/table.md" \
    --output=null $commands > /dev/null
  cat "$T/table.md"
  echo
done

echo "| automaton | mode | peak memory |"
echo "|---|---|---|"
for c in $cases; do
  for mode in "--controls dfa" "--png"; do
    arg=""
    [ "$mode" = "--png" ] && arg="$T/out"
    kb=$(/usr/bin/time -f %M "$VELMOR" $mode $arg "$T/$c.txt" 2>&1 >/dev/null | tail -n 1)
    echo "| $c | \`velmor $mode\` | $((kb / 1024)) MB |"
  done
done

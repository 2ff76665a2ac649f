#!/bin/bash
# Whole runs of afnd2afd against the yardsticks of its speed goals, side by
# side: each pair of commands runs in turn, A B A B ..., and the medians of
# the runs are compared. Needs foma for the comparison with it (skipped
# without it) and GNU time for peak memory.
#
#   bench/engine/whole_process.sh [BUILD_DIR] [RUNS] [OTHER_BUILD_DIR]
#                                 (defaults: build, 11, none)
#
# The goals, and what measures them:
# 1. the 13th symbol from the end (make_nfa kth 13, 8192 DFA states):
#    afnd2afd into a file at most 0.6x foma's read att, determinize net,
#    write att;
# 2. the random NFA of 60 names (make_nfa dense 28, a 42 MB listing):
#    afnd2afd's peak memory at most 8 MB; its time is shown, with no goal.
# The goals against cat of the 60 names' listing (2.5x into /dev/null,
# 1.3x into a pipe) are retired: both are bounded by the exploration, which
# must end before the first byte is written, since a failure must be known
# before it (about 2.4x into /dev/null; into a pipe the listing already
# streams as fast as cat).
# 3. the textbooks' construction (--conjuntos) at k = 13 and on the 60
#    names: its whole run at most 1.2x the listing's construction's, into
#    a file, on the same automaton;
# 4. the construction's steps at k = 13: afnd2afd --steps into a file at
#    most 3x the plain listing's whole run into a file;
# 5. for information, time per listing byte from k = 9 to k = 13, whole
#    runs less a run on the smallest automaton (what starting a process
#    costs).
#
# With OTHER_BUILD_DIR, each figure is also taken for that build's afnd2afd,
# in turn with this build's, so that a change is measured against the build
# before it.
set -eu
B=$(cd "${1:-build}" && pwd)
RUNS=${2:-11}
OTHER=""
[ $# -ge 3 ] && OTHER=$(cd "$3" && pwd)
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
AFND2AFD="$B/cli/afnd2afd"
MAKE_NFA="$B/bench/engine/make_nfa"

# Times are read from bash's EPOCHREALTIME (microseconds), which starts no
# process of its own.

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# pair NAME_A COMMAND_A NAME_B COMMAND_B: RUNS alternating runs of each
# (after one run of each not counted), then the medians in ms and A / B.
pair() {
  : > "$T/a"; : > "$T/b"
  eval "$2"; eval "$4"
  i=0
  while [ $i -lt "$RUNS" ]; do
    s=${EPOCHREALTIME/./}; eval "$2"; e=${EPOCHREALTIME/./}; echo $((e - s)) >> "$T/a"
    s=${EPOCHREALTIME/./}; eval "$4"; e=${EPOCHREALTIME/./}; echo $((e - s)) >> "$T/b"
    i=$((i + 1))
  done
  a=$(median < "$T/a"); b=$(median < "$T/b")
  awk -v a="$a" -v b="$b" -v na="$1" -v nb="$3" \
    'BEGIN { printf "  %-40s %8.2f ms\n  %-40s %8.2f ms\n  ratio %.2f\n", na, a / 1000, nb, b / 1000, a / b }'
}

# peak AFND2AFD [OPTION] FILE: the median of RUNS peak memories, in KiB.
peak() {
  : > "$T/m"
  i=0
  while [ $i -lt "$RUNS" ]; do
    /usr/bin/time -o "$T/peak" -f "%M" "$@" > /dev/null
    cat "$T/peak" >> "$T/m"
    i=$((i + 1))
  done
  median < "$T/m"
}

"$MAKE_NFA" kth 13 > "$T/kth13.txt"
"$MAKE_NFA" kth 13 --att > "$T/kth13.att"
if command -v foma > /dev/null; then
  echo "13th symbol from the end (8192 DFA states), medians of $RUNS:"
  pair "afnd2afd > file" "'$AFND2AFD' '$T/kth13.txt' > '$T/kth13.dfa'" \
       "foma read att, determinize net, write att" \
       "foma -e 'read att $T/kth13.att' -e 'determinize net' -e 'write att > $T/kth13.out' -e quit > /dev/null"
fi
if [ -n "$OTHER" ]; then
  echo "the same, this build against $OTHER:"
  pair "afnd2afd > file" "'$AFND2AFD' '$T/kth13.txt' > '$T/kth13.dfa'" \
       "other afnd2afd > file" "'$OTHER/cli/afnd2afd' '$T/kth13.txt' > '$T/kth13.other'"
fi

echo "13th symbol from the end, the steps ($("$AFND2AFD" --steps "$T/kth13.txt" | wc -c) bytes) against the listing, medians of $RUNS:"
pair "afnd2afd --steps > file" "'$AFND2AFD' --steps '$T/kth13.txt' > '$T/kth13.steps'" \
     "afnd2afd > file" "'$AFND2AFD' '$T/kth13.txt' > '$T/kth13.dfa'"

"$MAKE_NFA" dense 28 > "$T/dense.txt"
echo "random NFA of 60 names, listing of $("$AFND2AFD" "$T/dense.txt" | wc -c) bytes, medians of $RUNS:"
echo "  afnd2afd peak memory $(peak "$AFND2AFD" "$T/dense.txt") KiB"
if [ -n "$OTHER" ]; then
  echo "  other afnd2afd peak memory $(peak "$OTHER/cli/afnd2afd" "$T/dense.txt") KiB"
  pair "afnd2afd > /dev/null" "'$AFND2AFD' '$T/dense.txt' > /dev/null" \
       "other afnd2afd > /dev/null" "'$OTHER/cli/afnd2afd' '$T/dense.txt' > /dev/null"
fi

echo "the textbooks' construction against the listing's, medians of $RUNS:"
echo " k = 13 (the same 8192 states):"
pair "afnd2afd --conjuntos > file" "'$AFND2AFD' --conjuntos '$T/kth13.txt' > '$T/kth13.sets'" \
     "afnd2afd > file" "'$AFND2AFD' '$T/kth13.txt' > '$T/kth13.dfa'"
# The DFA states of a listing: the braces of its S line, less the line's own.
states() { echo $(($("$AFND2AFD" "$@" | sed -n 2p | tr -cd '{' | wc -c) - 1)); }
echo " 60 names ($(states --conjuntos "$T/dense.txt") states against $(states "$T/dense.txt")):"
pair "afnd2afd --conjuntos > file" "'$AFND2AFD' --conjuntos '$T/dense.txt' > '$T/dense.sets'" \
     "afnd2afd > file" "'$AFND2AFD' '$T/dense.txt' > '$T/dense.dfa'"
echo "  afnd2afd --conjuntos peak memory $(peak "$AFND2AFD" --conjuntos "$T/dense.txt") KiB"

# run_times FILE: the median of RUNS whole runs on FILE, in microseconds.
run_times() {
  : > "$T/k"
  i=0
  while [ $i -lt "$RUNS" ]; do
    s=${EPOCHREALTIME/./}; "$AFND2AFD" "$1" > /dev/null; e=${EPOCHREALTIME/./}; echo $((e - s)) >> "$T/k"
    i=$((i + 1))
  done
  median < "$T/k"
}
"$MAKE_NFA" kth 1 > "$T/kth1.txt"
start=$(run_times "$T/kth1.txt")
echo "k-th symbol from the end, time per listing byte past the start of a run (medians of $RUNS):"
for k in 9 10 11 12 13; do
  "$MAKE_NFA" kth $k > "$T/kth.txt"
  bytes=$("$AFND2AFD" "$T/kth.txt" | wc -c)
  us=$(run_times "$T/kth.txt")
  awk -v k=$k -v us="$us" -v s="$start" -v b="$bytes" \
    'BEGIN { printf "  k = %2d  %9d bytes  %7.2f ms  %6.2f ns/byte\n", k, b, us / 1000, (us - s) * 1000 / b }'
done

#!/usr/bin/env bash
# The drag benchmark's pieces on the real program: the frame counter put
# before it with LD_PRELOAD notes its swaps, and the window tool's paced
# drag keeps its pace and turns the picture.
#   count_frames_test.sh VELMORA XTOOL COUNTER.so
set -euo pipefail
# shellcheck source=../../scripts/lib/all.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/all.sh"
program=$1 xtool=$2 counter=$3
use_test_display
dir=$(mktemp -d)
log=$dir/swaps.log
LD_PRELOAD=$counter VELMORA_SWAP_LOG=$log "$program" &
pid=$!
trap '"$xtool" key Velmora Escape 2> /dev/null || kill "$pid" 2> /dev/null || true; wait "$pid" 2> /dev/null || true; rm -rf "$dir"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
"$xtool" wait Velmora 30 || fail "the program's window never appeared"
# Settled: the first frames drawn, none for half a second.
for _ in $(seq 100); do
    [[ -s "$log" ]] && break
    sleep 0.1
done
[[ -s "$log" ]] || fail "no swap noted at the start in $log"
while :; do
    lines=$(wc -l < "$log")
    sleep 0.5
    (($(wc -l < "$log") == lines)) && break
done
"$xtool" shot Velmora "$dir/before.png"
# 25 moves, one due every 8 ms from the press: the last is due 192 ms after
# the first, which may itself come late on a loaded machine, so no tighter
# than 100 ms (25 moves unpaced take a few ms).
read -r first last < <("$xtool" sweep Velmora shift 240 100 260 100 25 8)
awk -v f="$first" -v l="$last" 'BEGIN { exit !(l - f >= 0.1) }' ||
    fail "the sweep's moves came faster than one every 8 ms: first $first, last $last"
# A swap after the first move, each line a time later than the one before.
for _ in $(seq 100); do
    awk -v f="$first" '$1 >= f { found = 1 } END { exit !found }' "$log" && break
    sleep 0.1
done
awk -v f="$first" '$1 >= f { found = 1 } END { exit !found }' "$log" || fail "no swap noted after the drag's first move"
awk 'NR > 1 && $1 < previous { exit 1 } { previous = $1 }' "$log" || fail "the swaps' times in $log go back"
sleep 1
"$xtool" shot Velmora "$dir/after.png"
cmp -s "$dir/before.png" "$dir/after.png" && fail "the Shift sweep did not turn the picture"
echo "PASS: $(wc -l < "$log") swaps noted, the sweep from $first to $last s"

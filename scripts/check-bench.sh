#!/usr/bin/env bash
# Runs the frame benchmark briefly on $DISPLAY and checks what does not depend
# on the machine's speed: it runs through, a frame at every size holds exactly
# one grid at a time, and no grid memory is held between frames over 10,000
# redraws. Times and ratios are printed but not judged here (see bench.sh).
#   check-bench.sh BENCH_BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bench=${1:?usage: check-bench.sh BENCH_BINARY}
fail() {
    echo "check-bench: $*" >&2
    exit 1
}
use_test_display

output=$("$bench" --benchmark_filter='/rings:18/' --benchmark_min_time=0.01 2>&1) || {
    printf '%s\n' "$output"
    fail "the benchmark failed"
}
printf '%s\n' "$output" | sed -n '/^Summary/,$p'

for size in 18x36 90x180 180x360 500x1000; do
    grep -Eq "^grid memory at $size: peak [0-9]+ bytes \(one grid\), 0 bytes left after the frame$" <<< "$output" ||
        fail "a frame at $size did not hold exactly one grid, or kept grid memory"
done
grep -Eq '^grid memory held between frames: 0 bytes after 10 redraws, 0 after 10,000; peak [0-9]+ bytes, one grid \(met\)$' \
    <<< "$output" || fail "grid memory was held between frames, or more than one grid existed"
echo "check-bench: one grid at a time, none held between frames"

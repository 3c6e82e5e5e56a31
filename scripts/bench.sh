#!/usr/bin/env bash
# Builds and runs the benchmarks in a real GL context: on the current display,
# or in an Xvfb of its own when there is none. Extra arguments go to Google
# Benchmark (for example --benchmark_filter=BM_Frame).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
build_velmora "$velmora_root/build" -DVELMORA_BUILD_BENCH=ON
bench="$velmora_root/build/bench/velmora_bench"

if [[ -z "${DISPLAY:-}" ]]; then
    echo "no display: starting Xvfb for the GL context"
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$displayfile" > /dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2> /dev/null || true; rm -f "$displayfile"' EXIT
    for _ in $(seq 1 100); do
        [[ -s "$displayfile" ]] && break
        sleep 0.1
    done
    [[ -s "$displayfile" ]] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(tr -d '[:space:]' < "$displayfile")"
fi

echo "running the benchmarks (medians of 5 repetitions; a few minutes)"
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_min_time=0.3 "$@"

#!/usr/bin/env bash
# Builds and runs the benchmarks in a real GL context: on the current display,
# or in an Xvfb of its own when there is none. Extra arguments go to Google
# Benchmark (for example --benchmark_filter=BM_Frame).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages
build_velmora "$velmora_root/build" -DVELMORA_BUILD_BENCH=ON
bench="$velmora_root/build/bench/velmora_bench"

start_own_xvfb

echo "running the benchmarks (medians of 5 repetitions; a few minutes)"
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_min_time=0.3 "$@"

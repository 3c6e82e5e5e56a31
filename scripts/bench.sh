#!/usr/bin/env bash
# Builds and runs the benchmarks in a real GL context, on an Xvfb of its own
# (or the display in VELMORA_TEST_DISPLAY), writes Google Benchmark's JSON to
# build/bench/results.json and draws from it, with gnuplot, the time per
# vertex against the vertices per frame: build/bench/per-vertex.png. Then it
# times the page's frame in Chromium, Firefox ESR and WebKitGTK at the same
# sizes (with the GL layer's own time and WebGL's uploads and draws) and
# writes the table into bench/README.md and its plot to
# build/bench/web-frame.png, counts the frames drawn per second during a
# Shift drag, the Linux build's and the page's in each browser, and writes
# that table there too, and runs Lighthouse on
# the page served from 127.0.0.1 (desktop and mobile), whose scores and
# start it writes there too. Extra
# arguments go to Google Benchmark (for example --benchmark_filter=BM_Frame).
set -euo pipefail
# shellcheck source=lib/all.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/all.sh"

# Google Benchmark, and gnuplot and jq for the plot.
install_packages_not_yet_installed libbenchmark-dev gnuplot-nox jq
# The window tool finds MiniBrowser's window for the page's timing.
build_native -DVELMORA_BUILD_BENCH=ON -DVELMORA_BUILD_TOOLS=ON
bench=$velmora_native_build/bench/velmora_bench
results=$velmora_native_build/bench/results.json
plot=${VELMORA_BENCH_PLOT:-$velmora_native_build/bench/per-vertex.png}

start_own_xvfb

echo "running the benchmarks (medians of 5 repetitions; a few minutes)"
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_min_time=0.3 \
    --benchmark_out="$results" --benchmark_out_format=json "$@"

echo "drawing $plot"
bash "$velmora_root/bench/plot.sh" "$results" "$plot"

# The page's frame in Chromium, Firefox and WebKit at the same sizes, beside these.
build_page "$velmora_root/build-web"
install_browsers
echo "timing the page's frame in Chromium, Firefox ESR and WebKitGTK"
web_results=$velmora_native_build/bench/web-frame.json
web_plot=${VELMORA_BENCH_WEB_PLOT:-$velmora_native_build/bench/web-frame.png}
VELMORA_XTOOL="$velmora_native_build/tools/velmora_xtool" \
    node "$velmora_root/bench/web_frame.mjs" "$velmora_page" "$results" "$velmora_root/bench/README.md" "$web_results"
echo "drawing $web_plot"
bash "$velmora_root/bench/web_plot.sh" "$web_results" "$web_plot"

# Frames per second during a Shift drag: the real program with the frame
# counter before it, then the page in each browser.
echo "counting the frames drawn during a Shift drag, the Linux build's and the page's"
VELMORA_XTOOL="$velmora_native_build/tools/velmora_xtool" VELMORA_NATIVE="$velmora_native_build/velmora" \
    VELMORA_COUNT_FRAMES="$velmora_native_build/bench/libvelmora_count_frames.so" \
    node "$velmora_root/bench/drag_fps.mjs" "$velmora_page" "$velmora_root/bench/README.md" "$velmora_native_build/bench"

# Lighthouse, from npm as bench/web/package-lock.json pins it: the
# benchmark's alone, so the tests do not install it.
echo "installing Lighthouse (npm ci in bench/web)"
(cd "$velmora_root/bench/web" && npm ci --no-audit --no-fund --loglevel=error > /dev/null)
echo "running Lighthouse on the page, desktop and mobile"
node "$velmora_root/bench/web/lighthouse.mjs" "$velmora_page" "$velmora_root/bench/README.md"

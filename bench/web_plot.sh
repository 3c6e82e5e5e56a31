#!/usr/bin/env bash
# Draws the page's frame against the Linux build's with gnuplot, from
# bench/web_frame.mjs's JSON: one panel per engine, milliseconds per frame
# against vertices per frame (both axes logarithmic) for the page's frame
# synced (one at a time, up to a pixel read, as the native frame is timed),
# the GL layer's own time in it, the native frame, its CPU time on the
# program's thread and the native program's own work.
#   web_plot.sh WEB-RESULTS.json OUTPUT.png
set -euo pipefail
results=${1:?usage: web_plot.sh WEB-RESULTS.json OUTPUT.png}
output=${2:?usage: web_plot.sh WEB-RESULTS.json OUTPUT.png}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# "vertices native native-cpu own page layer" per size, for ENGINE.
for engine in chromium firefox webkit; do
    jq -r --arg engine "$engine" '.rows[] | [.vertices, .native, .nativeCpu, .nativeOwn, .[$engine].synced, .[$engine].alone] | @tsv' \
        "$results" > "$data/$engine"
done

gnuplot <<GNUPLOT
set terminal pngcairo size 1200,440 font "sans,10"
set output "$output"
set multiplot layout 1,3 title "Velmora: the page's frame against the Linux build's (ms per frame, both axes logarithmic)"
set logscale x
set logscale y
set grid
set xlabel "vertices per frame"
set ylabel "ms per frame"
set key top left
do for [engine in "chromium firefox webkit"] {
    set title engine
    plot "$data/".engine using 1:5 with linespoints title "page frame, synced", \
         "$data/".engine using 1:6 with linespoints title "layer's own time (draws left out)", \
         "$data/".engine using 1:2 with linespoints dashtype 2 title "native frame, synced", \
         "$data/".engine using 1:3 with linespoints dashtype 2 title "native frame's CPU", \
         "$data/".engine using 1:4 with linespoints dashtype 2 title "native own work"
}
unset multiplot
GNUPLOT

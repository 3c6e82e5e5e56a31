#!/usr/bin/env bash
# Draws the benchmark's figures from Google Benchmark's JSON with gnuplot:
# nanoseconds per vertex against vertices per frame, both axes logarithmic,
# for the frame, the vertex-buffer floor, glutSolidSphere, the own work and
# the own work's floor (demanded arithmetic plus the calls alone).
#   plot.sh RESULTS.json OUTPUT.png
set -euo pipefail
results=${1:?usage: plot.sh RESULTS.json OUTPUT.png}
output=${2:?usage: plot.sh RESULTS.json OUTPUT.png}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# One "vertices ns-per-vertex" line per size for benchmark NAME (medians).
series() {
    jq -r --arg name "$1" '.benchmarks[]
        | select(.run_name | startswith($name + "/"))
        | select((.aggregate_name // "median") == "median")
        | [.vertices, (.real_time * 1e6 / .vertices)] | @tsv' "$results" | sort -n
}
for name in BM_Frame BM_VertexBufferFloor BM_GlutSolidSphere BM_OwnWork BM_DemandedArithmetic BM_CallsAlone; do
    series "$name" > "$data/$name"
done
# The floor of the own work: arithmetic and calls, size by size.
paste "$data/BM_DemandedArithmetic" "$data/BM_CallsAlone" | awk '{ print $1, $2 + $4 }' > "$data/floor"

gnuplot <<GNUPLOT
set terminal pngcairo size 900,560 font "sans,11"
set output "$output"
set title "Velmora: time per vertex against vertices per frame (medians)"
set xlabel "vertices per frame"
set ylabel "ns per vertex"
set logscale x
set logscale y
set key outside right
set grid
plot "$data/BM_Frame" using 1:2 with linespoints title "frame (display)", \
     "$data/BM_VertexBufferFloor" using 1:2 with linespoints title "vertex-buffer floor", \
     "$data/BM_GlutSolidSphere" using 1:2 with linespoints title "glutSolidSphere", \
     "$data/BM_OwnWork" using 1:2 with linespoints title "own work", \
     "$data/floor" using 1:2 with linespoints title "own work's floor (rules)"
GNUPLOT

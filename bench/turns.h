// Timing in turns. This machine's speed drifts by a third within one run, so
// two benchmarks timed a minute apart can disagree by more than the margin
// being judged. Here every iteration runs each piece of work once, the order
// turning by one place from one iteration to the next, and a ratio is the
// median of the iterations' own ratios.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <vector>

// Seconds of each piece at each iteration: seconds[piece][iteration]. Each
// piece runs once, untimed, before the first turn.
std::vector<std::vector<double>> timeInTurns(benchmark::State& state, const std::vector<std::function<void()>>& work);

// Median over the iterations of ratio(iteration), the mean of the middle two
// for an even count; NaN with no iteration.
double medianRatio(std::size_t iterations, const std::function<double(std::size_t)>& ratio);

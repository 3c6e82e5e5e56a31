// Timing in turns, with the steady clock.
#include "turns.h"

#include <algorithm>
#include <chrono>
#include <cmath>

std::vector<std::vector<double>> timeInTurns(benchmark::State& state, const std::vector<std::function<void()>>& work)
{
    using Clock = std::chrono::steady_clock;
    std::vector<std::vector<double>> seconds(work.size());
    // The first run of a piece after it was built pays for first touches
    // (pages, caches, the driver's buffers) that no later frame pays; with
    // one or two turns at the largest size it would weigh on the median.
    for (const std::function<void()>& piece : work)
        piece();
    std::size_t turn = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < work.size(); ++k) {
            const std::size_t piece = (turn + k) % work.size();
            const Clock::time_point start = Clock::now();
            work[piece]();
            seconds[piece].push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
        ++turn;
    }
    return seconds;
}

double medianRatio(std::size_t iterations, const std::function<double(std::size_t)>& ratio)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < iterations; ++i)
        ratios.push_back(ratio(i));
    if (ratios.empty())
        return NAN;
    std::sort(ratios.begin(), ratios.end());
    const std::size_t middle = ratios.size() / 2;
    // An even count has two middle ratios; the larger alone would lean high.
    return ratios.size() % 2 == 1 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
}

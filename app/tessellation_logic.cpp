// The tessellation keys' table and its step, on counts handed in.
#include "app/tessellation_logic.h"

namespace {

// A key press is looked up in a fixed table whose row names the count, the change and the limits,
// and the count is rewritten through the caller's reference.
enum class Count { Rings, Segments };

struct TessellationStep {
    unsigned char key;
    Count count;
    int delta;
    int lowest;
    int highest;
};

constexpr TessellationStep tessellationSteps[] = {
    {'a', Count::Rings, +1, minRings, maxRings},
    {'A', Count::Rings, -1, minRings, maxRings},
    {'b', Count::Segments, +1, minSegments, maxSegments},
    {'B', Count::Segments, -1, minSegments, maxSegments},
};

} // namespace

bool tessellationStep(int& rings, int& segments, unsigned char key)
{
    for (const TessellationStep& step : tessellationSteps) {
        if (step.key != key)
            continue;
        int& count = step.count == Count::Rings ? rings : segments;
        int value = count + step.delta;
        // Clamping comes before the store, so the caller never sees a count past a limit: "a" at
        // 1000 rings computes 1001 and stores 1000.
        if (value < step.lowest)
            value = step.lowest;
        if (value > step.highest)
            value = step.highest;
        count = value;
        return true;
    }
    return false;
}

// The tessellation keys' pure step: "a" and "b" add a ring and a point per
// ring, their capitals take one away, within the bounds; no other key counts.
#include "app/tessellation_logic.h"

#include <gtest/gtest.h>

#include <utility>

TEST(TessellationStep, EachKeyAndItsCapitalUndoEachOtherAwayFromTheLimitsAndTheLimitsHold)
{
    const std::pair<unsigned char, unsigned char> pairs[] = {{'a', 'A'}, {'b', 'B'}};
    for (const auto& [more, fewer] : pairs) {
        int rings = 18;
        int segments = 36;
        EXPECT_TRUE(tessellationStep(rings, segments, more));
        EXPECT_EQ(rings + segments, 18 + 36 + 1);
        EXPECT_TRUE(tessellationStep(rings, segments, fewer));
        EXPECT_EQ(rings, 18);
        EXPECT_EQ(segments, 36);
    }
    int rings = minRings;
    int segments = minSegments;
    EXPECT_TRUE(tessellationStep(rings, segments, 'A'));
    EXPECT_TRUE(tessellationStep(rings, segments, 'B'));
    EXPECT_EQ(rings, minRings);
    EXPECT_EQ(segments, minSegments);
    rings = maxRings;
    segments = maxSegments;
    EXPECT_TRUE(tessellationStep(rings, segments, 'a'));
    EXPECT_TRUE(tessellationStep(rings, segments, 'b'));
    EXPECT_EQ(rings, maxRings);
    EXPECT_EQ(segments, maxSegments);
    for (int key = 0; key < 256; ++key) {
        if (key == 'a' || key == 'A' || key == 'b' || key == 'B')
            continue;
        EXPECT_FALSE(tessellationStep(rings, segments, static_cast<unsigned char>(key))) << key;
    }
    EXPECT_EQ(rings, maxRings);
}

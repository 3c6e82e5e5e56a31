// The pure core of the tessellation keys: the step of "a", "A", "b", "B" on
// a pair of counts within their limits. Links nothing.
#pragma once

// Lowest and highest counts the keys reach: at least 3 latitude rings and 2
// points per ring; the upper bounds keep rings x segments and the grid's
// byte size far inside int and size_t, and a frame of both spheres (about
// 16 million vertices at the bounds) drawable in seconds, not minutes, on a
// software renderer, so that the program always stays responsive.
constexpr int minRings = 3;
constexpr int minSegments = 2;
constexpr int maxRings = 1000;
constexpr int maxSegments = 2000;

// Applies a tessellation key to the counts: true for "a", "A", "b", "B"
// (also when a limit leaves the count as it was), false, changing nothing,
// for any other key.
bool tessellationStep(int& rings, int& segments, unsigned char key);

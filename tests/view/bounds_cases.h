// Window shapes and the orthographic bounds that the starting view volume
// gives for each: shared by the pure bounds test and the real-GL reshape test.
#pragma once

#include "app/app.h"
#include "view/view_logic.h"

#include <ostream>

namespace {

// The program's own volume, which the expected bounds below follow from.
constexpr ViewVolume startVolume{viewVolumeLeft, viewVolumeRight, viewVolumeBottom,
                                 viewVolumeTop,  viewVolumeNear,  viewVolumeFar};

struct BoundsCase {
    int width;
    int height;
    OrthoBounds expected;
};

constexpr BoundsCase boundsCases[] = {
    {400, 200, {-3, 3, -1.5, 1.5, -500, 500}},
    {640, 480, {-2, 2, -1.5, 1.5, -500, 500}},
    {200, 400, {-1.5, 1.5, -3, 3, -500, 500}},
    {300, 300, {-1.5, 1.5, -1.5, 1.5, -500, 500}},
    // A zero dimension counts as 1 pixel.
    {0, 0, {-1.5, 1.5, -1.5, 1.5, -500, 500}},
    {0, 100, {-1.5, 1.5, -150, 150, -500, 500}},
    {100, 0, {-150, 150, -1.5, 1.5, -500, 500}},
};

std::ostream& operator<<(std::ostream& out, const BoundsCase& c)
{
    return out << c.width << "x" << c.height;
}

} // namespace

// Where the scene puts the two discs in a window of any size, in pixels from
// the top-left corner, derived from the layout in app/app.h: the shorter side
// spans the view volume, and each sphere sits at its centre's x with its
// radius. Shared by the real-GL unit tests and the window tests.
#pragma once

#include "app/app.h"

#include <algorithm>
#include <cmath>

// Whole pixels whose centres lie inside a disc's bounding square:
// [left, right) x [top, bottom).
struct PixelBox {
    int left;
    int top;
    int right;
    int bottom;
};

struct DiscLayout {
    double facetedX;
    double smoothX;
    double y;
    double radius;

    PixelBox box(double centreX) const
    {
        return PixelBox{static_cast<int>(std::ceil(centreX - radius)), static_cast<int>(std::ceil(y - radius)),
                        static_cast<int>(std::floor(centreX + radius)), static_cast<int>(std::floor(y + radius))};
    }
    PixelBox facetedBox() const { return box(facetedX); }
    PixelBox smoothBox() const { return box(smoothX); }
};

// Pixels per view-volume unit in a window of that size: the shorter side
// spans the volume (at the start size, 200 pixels for 3 units).
inline double pixelsPerUnitAt(int width, int height)
{
    return std::min(width, height) / static_cast<double>(viewVolumeRight - viewVolumeLeft);
}

inline DiscLayout discLayout(int width, int height)
{
    const double pixelsPerUnit = pixelsPerUnitAt(width, height);
    return DiscLayout{width / 2.0 + facetedCentreX * pixelsPerUnit, width / 2.0 + smoothCentreX * pixelsPerUnit,
                      height / 2.0, sphereRadius * pixelsPerUnit};
}

// At the window's start-up size.
inline DiscLayout startDiscLayout()
{
    return discLayout(windowWidth, windowHeight);
}

// Measures of a picture read back from the screen, shared by the real-GL
// unit tests and the window suite.
#pragma once

#include "xsession.h"

#include <vector>

// Distinct grey levels (red, green and blue equal) among the pixels of the
// rectangle [x0, x1) x [y0, y1), window coordinates.
inline int distinctGreys(const xsession::Image& image, int x0, int y0, int x1, int y1)
{
    std::vector<bool> seen(256, false);
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const xsession::Rgb p = image.at(x, y);
            if (p.r == p.g && p.g == p.b && !seen[p.r]) {
                seen[p.r] = true;
                ++count;
            }
        }
    return count;
}

// The real program at start-up, read from the screen: background, where each
// disc lies and how it is shaded. (The window's title, size and place, and
// GLUT's X11 options, are X11's: x11/startup_x11_window_test.cpp.)
#include "window_suite.h"

#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace window_suite;

namespace {

// At 400 x 200 the view spans x -3..3 and y -1.5..1.5: 66.67 pixels a unit.
// The discs where the scene's layout puts them at the start-up size (at
// 400 x 200: radius 80 px, centres at pixels 293.3 and 106.7, row 100). Two
// pixels of tolerance: the outline is a polygon of the tessellation, up to
// half a pixel inside the true circle, and pixel centres decide coverage.
const DiscLayout discs = startDiscLayout();
const double centreY = discs.y;
const double discRadius = discs.radius;
constexpr double tolerance = 2.0;

// Share of neighbouring lit pixels along a row that have exactly the same
// grey: high on flat faces, low on a continuous ramp.
double equalNeighbourShare(const Image& image, int x0, int x1, int y)
{
    int pairs = 0;
    int equal = 0;
    for (int x = x0; x + 1 < x1; ++x) {
        const Rgb a = image.at(x, y);
        const Rgb b = image.at(x + 1, y);
        if (isBackground(a) || isBackground(b) || a.r == 0 || b.r == 0)
            continue;
        ++pairs;
        equal += a.r == b.r;
    }
    return pairs == 0 ? 0.0 : static_cast<double>(equal) / pairs;
}

struct Brightest {
    int x = 0;
    int y = 0;
    int grey = -1;
};

Brightest brightestIn(const Image& image, int x0, int x1)
{
    Brightest best;
    for (int y = 0; y < image.height; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb p = image.at(x, y);
            if (!isBackground(p) && p.r > best.grey)
                best = Brightest{x, y, p.r};
        }
    return best;
}

} // namespace

TEST(Startup, DiscsHaveTheExpectedCentresAndRadiiWithAGapBetween)
{
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    const Image& image = viewer.picture();
    for (double centreX : {discs.facetedX, discs.smoothX}) {
        const Span row = rowSpan(image, static_cast<int>(centreX), static_cast<int>(centreY));
        const Span column = columnSpan(image, static_cast<int>(centreX), static_cast<int>(centreY));
        // Pixel i covers [i, i + 1): a span's centre is 0.5 left of the true one.
        EXPECT_NEAR(row.centre() + 0.5, centreX, tolerance) << viewer.evidence("row_centre");
        EXPECT_NEAR(row.length() / 2.0, discRadius, tolerance) << viewer.evidence("row_radius");
        EXPECT_NEAR(column.centre() + 0.5, centreY, tolerance) << viewer.evidence("column_centre");
        EXPECT_NEAR(column.length() / 2.0, discRadius, tolerance) << viewer.evidence("column_radius");
    }
    // The gap: x from -0.2 to 0.2, about 27 pixels of background.
    for (int x = 190; x <= 210; ++x)
        EXPECT_TRUE(isBackground(image.at(x, 100))) << x << " " << viewer.evidence("gap");
}

TEST(Startup, FacetedDiscShowsFlatPatchesAndTheSmoothOneARamp)
{
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    const Image& image = viewer.picture();
    const PixelBox f = discs.facetedBox();
    const PixelBox s = discs.smoothBox();
    for (int y : {70, 100, 130}) {
        const double faceted = equalNeighbourShare(image, f.left, f.right, y);
        const double smooth = equalNeighbourShare(image, s.left, s.right, y);
        EXPECT_GT(faceted, 0.75) << "row " << y << " " << viewer.evidence("faceted_flat");
        EXPECT_LT(smooth, 0.6) << "row " << y << " " << viewer.evidence("smooth_ramp");
        EXPECT_GT(faceted, smooth + 0.3) << "row " << y;
    }
    EXPECT_GT(distinctGreys(image, s.left, s.top, s.right, s.bottom),
              2 * distinctGreys(image, f.left, f.top, f.right, f.bottom))
        << viewer.evidence("grey_count");
}

TEST(Startup, BrightSideFacesRightAndUpAndTheDarkSideIsPureBlack)
{
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    const Image& image = viewer.picture();
    for (double centreX : {discs.facetedX, discs.smoothX}) {
        const int x0 = static_cast<int>(centreX - discRadius);
        const Brightest best = brightestIn(image, x0, x0 + static_cast<int>(2 * discRadius));
        EXPECT_GT(best.x, centreX + 10) << "brightest at " << best.x << "," << best.y << " "
                                        << viewer.evidence("bright");
        EXPECT_LT(best.y, centreY - 5) << "brightest at " << best.x << "," << best.y << " "
                                       << viewer.evidence("bright");
        EXPECT_GT(best.grey, 200);
        // Left of and below the centre the sphere faces away from the light.
        const Rgb dark = image.at(static_cast<int>(centreX - 55), static_cast<int>(centreY + 30));
        EXPECT_EQ(dark.r, 0) << viewer.evidence("dark");
        EXPECT_EQ(dark.g, 0);
        EXPECT_EQ(dark.b, 0);
    }
}

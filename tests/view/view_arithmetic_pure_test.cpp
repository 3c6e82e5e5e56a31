// View control's pure arithmetic, with no display: the reshape bounds, the
// modifier-mode table, zoom and pan steps.
#include "view/view_logic.h"

#include "bounds_cases.h"
#include "view_cases.h"

#include <gtest/gtest.h>

namespace {

// Passes tables of cases shared through bounds_cases.h and view_cases.h to the view functions and
// compares the results exactly, without a window or any program state. The bounds cases run as a
// parameterized suite, while the modifier and zoom tables are looped over inside single tests.
class Projection : public ::testing::TestWithParam<BoundsCase> {};

} // namespace

TEST_P(Projection, BoundsWidenTheLongerSideOnly)
{
    const BoundsCase c = GetParam();
    const OrthoBounds b = viewOrthoBounds(c.width, c.height, startVolume);
    EXPECT_EQ(b.left, c.expected.left);
    EXPECT_EQ(b.right, c.expected.right);
    EXPECT_EQ(b.bottom, c.expected.bottom);
    EXPECT_EQ(b.top, c.expected.top);
    // The depth planes do not depend on the window's shape.
    EXPECT_EQ(b.zNear, -500);
    EXPECT_EQ(b.zFar, 500);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, Projection, ::testing::ValuesIn(boundsCases));

TEST(ModifierMode, AllEightCombinationsAndOtherBitsIgnored)
{
    for (const ModifierCase& c : modifierCases) {
        EXPECT_EQ(viewModeFromModifiers(c.bits), c.mode) << "bits " << c.bits;
        // 8 and 0x100 lie outside the Shift, Ctrl and Alt bits (1, 2 and 4), so they must not
        // alter the mode.
        EXPECT_EQ(viewModeFromModifiers(c.bits | 8 | 0x100), c.mode) << "bits " << c.bits << " with others";
    }
}

// The reference factors, and nothing for a sideways move.
TEST(ZoomStep, FivePixelsDownOrUpMultiplyOrDivideByOnePointOhTwo)
{
    for (const ZoomCase& c : zoomCases)
        EXPECT_EQ(static_cast<double>(viewZoomStep(1.0f, 100, 100 + c.dy)), c.zoom) << "dy " << c.dy;
    EXPECT_EQ(viewZoomStep(1.0f, 100, 100), 1.0f);
}

TEST(ZoomStep, StaysWithinItsBoundsHoweverLongTheDrag)
{
    // Starting on the bound and dragging further the same way shows that the result is held there.
    EXPECT_EQ(viewZoomStep(viewZoomMax, 0, 1000000), viewZoomMax);
    EXPECT_EQ(viewZoomStep(viewZoomMin, 1000000, 0), viewZoomMin);
    EXPECT_GT(viewZoomStep(1.0f, 0, 2147483647), 0.0f);
}

TEST(PanStep, ZeroWidthOrZeroProjectionScaleLeavesThePanAsItWas)
{
    float panX = 0.25f;
    float panY = -0.5f;
    // Each call makes one argument zero and keeps the rest nonzero, so each of the two cases is
    // met by itself.
    viewPanStep(panX, panY, 40, 40, 0, 1.0f / 3.0f, 1.0f);
    EXPECT_EQ(panX, 0.25f);
    EXPECT_EQ(panY, -0.5f);
    viewPanStep(panX, panY, 40, 40, 400, 0.0f, 1.0f);
    EXPECT_EQ(panX, 0.25f);
    EXPECT_EQ(panY, -0.5f);
}

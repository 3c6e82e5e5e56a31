// View control's pure arithmetic, with no display: the reshape bounds, the
// modifier-mode table, zoom and pan steps.
#include "view/view_state.h"

#include "bounds_cases.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the functions that turn window sizes, modifier bits and pointer moves into bounds, modes,
// zoom and pan, by their results alone. The window shapes come from bounds_cases.h, while the
// modifier and zoom tables are written out in the tests that use them. Comparisons are exact, so
// the expected values have to be rounded just as the code under test rounds them.
class Projection : public ::testing::TestWithParam<BoundsCase> {};

constexpr int shift = glutCodes::activeShift;
constexpr int ctrl = glutCodes::activeCtrl;
constexpr int alt = glutCodes::activeAlt;

} // namespace

TEST_P(Projection, BoundsWidenTheLongerSideOnly)
{
    const BoundsCase c = GetParam();
    const OrthoBounds b = viewOrthoBounds(c.width, c.height, startVolume);
    // The shorter side keeps its extent: at 400 by 200 the program's own volume becomes -3 to 3
    // across and stays -1.5 to 1.5 in height.
    EXPECT_EQ(b.left, c.expected.left);
    EXPECT_EQ(b.right, c.expected.right);
    EXPECT_EQ(b.bottom, c.expected.bottom);
    EXPECT_EQ(b.top, c.expected.top);
    EXPECT_EQ(b.zNear, -500);
    EXPECT_EQ(b.zFar, 500);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, Projection, ::testing::ValuesIn(boundsCases));

TEST(ModifierMode, AllEightCombinationsAndOtherBitsIgnored)
{
    struct Case {
        int bits;
        InteractionMode mode;
    };
    // Two combinations do not get a mode of their own: Shift+Alt counts as Shift, and all three
    // together count as Ctrl+Alt.
    const Case cases[] = {
        {0, MODE_NONE},  {shift, MODE_SHIFT},       {ctrl, MODE_CTRL},           {shift | ctrl, MODE_SHIFT_CTRL},
        {alt, MODE_ALT}, {shift | alt, MODE_SHIFT}, {ctrl | alt, MODE_CTRL_ALT}, {shift | ctrl | alt, MODE_CTRL_ALT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(viewModeFromModifiers(c.bits), c.mode) << "bits " << c.bits;
        EXPECT_EQ(viewModeFromModifiers(c.bits | 8 | 0x100), c.mode) << "bits " << c.bits << " with others";
    }
}

// x1.02 per 5 pixels down, /1.02 per 5 up, the exponent in float and the
// power and product rounded to float; nothing for a sideways move.
TEST(ZoomStep, FivePixelsDownOrUpMultiplyOrDivideByOnePointOhTwo)
{
    struct Case {
        int lastY;
        int y;
        float expected;
    };
    // The exponent is the distance over 5: 5 pixels give 1.02, 10 give about 1.0404, 5 upwards
    // about 0.9804, and a single pixel, with exponent 0.2, about 1.004. Dropping one of the casts
    // could change the last bit and break the exact comparison.
    const Case cases[] = {
        {100, 105, static_cast<float>(1.0 * static_cast<float>(std::pow(static_cast<double>(1.02f), 1.0)))},
        {100, 110, static_cast<float>(1.0 * static_cast<float>(std::pow(static_cast<double>(1.02f), 2.0)))},
        {100, 95, static_cast<float>(1.0 / static_cast<float>(std::pow(static_cast<double>(1.02f), 1.0)))},
        {100, 101,
         static_cast<float>(1.0 * static_cast<float>(std::pow(static_cast<double>(1.02f), static_cast<double>(0.2f))))},
        {100, 100, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(viewZoomStep(1.0f, c.lastY, c.y), c.expected) << c.lastY << " to " << c.y;
}

TEST(ZoomStep, StaysWithinItsBoundsHoweverLongTheDrag)
{
    EXPECT_EQ(viewZoomStep(viewZoomMax, 0, 1000000), viewZoomMax);
    EXPECT_EQ(viewZoomStep(viewZoomMin, 1000000, 0), viewZoomMin);
    // 2147483647 is the largest int, the longest downward drag that starting from 0 allows without
    // overflow; the zoom must still come out positive.
    EXPECT_GT(viewZoomStep(1.0f, 0, 2147483647), 0.0f);
}

TEST(PanStep, ZeroWidthOrZeroProjectionScaleLeavesThePanAsItWas)
{
    float panX = 0.25f;
    float panY = -0.5f;
    viewPanStep(panX, panY, 40, 40, 0, 1.0f / 3.0f, 1.0f);
    EXPECT_EQ(panX, 0.25f);
    EXPECT_EQ(panY, -0.5f);
    // The width is valid here, so the zero projection scale alone has to keep the pan unchanged.
    viewPanStep(panX, panY, 40, 40, 400, 0.0f, 1.0f);
    EXPECT_EQ(panX, 0.25f);
    EXPECT_EQ(panY, -0.5f);
}

// Modifier modes and left-button drags through the real handlers, with the
// real projection and window width of a 400 x 200 window read back from GL
// and GLUT. Only the modifier bits are set by the test.
#include "view/view_state.h"

#include "gl_window.h"
#include "view_cases.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives the view handlers with scripted presses, motions and keys, then checks their return
// values and the shared viewState and dragState. A press records mode, button and position, each
// motion is measured against that record, and a release or a key can change what the rest of the
// drag does. The tests therefore depend on call order, and on testModifiers being set before the
// handler that reads it. Most comparisons are exact, so a change in float rounding fails them too.
constexpr int shift = GLUT_ACTIVE_SHIFT;
constexpr int ctrl = GLUT_ACTIVE_CTRL;
constexpr int alt = GLUT_ACTIVE_ALT;

class Drag : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first because the two calls after it fill in the state and the
        // projection that pan drags need.
        resetProgramState();
        setUpViewControl();
        viewReshape(testWindowWidth, testWindowHeight);
    }

    // Left-button press at (x, y) with the given modifier bits.
    int press(int modifiers, int x = 100, int y = 100)
    {
        // The bits stay set after the press, so a later release sees the same modifiers unless the
        // test changes them.
        testModifiers = modifiers;
        return viewMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    }
};

} // namespace

TEST(ModifierMode, ReadThroughGlutAllEightCombinations)
{
    // The table is checked without a display too (view_arithmetic_pure_test);
    // here the same bits come through glutGetModifiers.
    for (const ModifierCase& c : modifierCases) {
        testModifiers = c.bits;
        EXPECT_EQ(viewModifierMode(), c.mode);
    }
}

TEST_F(Drag, ShiftDragTenRightFiveDownTurnsTenAboutYAndFiveAboutX)
{
    EXPECT_EQ(press(shift), 1);
    EXPECT_EQ(viewMotion(110, 105), 1);
    // One pixel is one degree: 10 pixels right turn about Y, 5 down about X.
    EXPECT_EQ(viewState.dragAngleY, 10.0f);
    EXPECT_EQ(viewState.dragAngleX, 5.0f);
    EXPECT_EQ(viewState.dragAngleZ, 0.0f);
    EXPECT_EQ(dragState.lastX, 110);
    EXPECT_EQ(dragState.lastY, 105);
}

TEST_F(Drag, ShiftCtrlDragTurnsAboutZInsteadOfY)
{
    press(shift | ctrl);
    viewMotion(110, 105);
    EXPECT_EQ(viewState.dragAngleZ, 10.0f);
    EXPECT_EQ(viewState.dragAngleX, 5.0f);
    EXPECT_EQ(viewState.dragAngleY, 0.0f);
}

TEST_F(Drag, ShiftAltDragsLikeShiftAndAllThreeLikeCtrlAlt)
{
    press(shift | alt);
    viewMotion(110, 105);
    EXPECT_EQ(viewState.dragAngleY, 10.0f);
    // Clears the first drag's angles, so the zeros below belong to the second drag alone.
    resetProgramState();
    press(shift | ctrl | alt);
    EXPECT_EQ(viewMotion(130, 90), 1);
    EXPECT_EQ(viewState.dragAngleY, 0.0f);
    EXPECT_EQ(viewState.zoom, 1.0f);
    EXPECT_EQ(viewState.panX, 0.0f);
    // The position is still followed in this mode, although angles, zoom and pan stay put.
    EXPECT_EQ(dragState.lastX, 130);
    EXPECT_EQ(dragState.lastY, 90);
}

TEST_F(Drag, CtrlDragZoomsByTheReferenceFactors)
{
    for (const ZoomCase& c : zoomCases) {
        // Each case starts again from zoom 1, as the factors would otherwise multiply up.
        resetProgramState();
        press(ctrl, 100, 100);
        EXPECT_EQ(viewMotion(100, 100 + c.dy), 1);
        EXPECT_EQ(static_cast<double>(viewState.zoom), c.zoom) << "dy " << c.dy;
    }
}

TEST_F(Drag, FiveOnePixelStepsZoomAsMuchAsOneFivePixelStep)
{
    press(ctrl, 100, 100);
    for (int y = 101; y <= 105; ++y)
        viewMotion(100, y);
    // Five pixels down are one factor of 1.02, and splitting them into single pixels must lose
    // nothing to rounding.
    EXPECT_EQ(viewState.zoom, 1.02f);
}

TEST_F(Drag, SidewaysCtrlDragKeepsZoomAndLastXButReportsAChange)
{
    press(ctrl, 100, 100);
    EXPECT_EQ(viewMotion(150, 100), 1);
    EXPECT_EQ(viewState.zoom, 1.0f);
    EXPECT_EQ(dragState.lastX, 100);
    // The next horizontal step is measured from the press, not from 150.
    EXPECT_EQ(viewMotion(170, 110), 1);
    EXPECT_EQ(dragState.lastX, 100);
    EXPECT_EQ(dragState.lastY, 110);
}

TEST_F(Drag, AltDragOfFortyPixelsPansPointSixOnEachAxis)
{
    // The pan figures below hold only for a window 400 pixels wide, so the test stops here at any
    // other width.
    ASSERT_EQ(glutGet(GLUT_WINDOW_WIDTH), testWindowWidth);
    press(alt, 100, 100);
    // The volume is 6 units wide at this shape, and an orthographic projection scales x by 2 / 6.
    EXPECT_FLOAT_EQ(dragState.projection[0], 1.0f / 3.0f);
    viewMotion(140, 100);
    // 40 of 400 pixels is a tenth of the 6 units, hence 0.6 but for float rounding.
    EXPECT_EQ(viewState.panX, 0.59999996f);
    viewMotion(140, 140);
    // Window y grows downwards and the view's y upwards, so a drag down pans negative.
    EXPECT_EQ(viewState.panY, -0.59999996f);
}

TEST_F(Drag, PanFactorTwoDoublesThePan)
{
    viewSetPanFactor(2.0f);
    press(alt, 100, 100);
    viewMotion(140, 60);
    EXPECT_FLOAT_EQ(viewState.panX, 1.2f);
    EXPECT_FLOAT_EQ(viewState.panY, 1.2f);
}

TEST_F(Drag, PressAndReleaseWithAModifierReportAChangeWithoutChangingTheView)
{
    EXPECT_EQ(press(shift), 1);
    EXPECT_TRUE(dragState.held);
    // The Shift bit from the press is still set, so this counts as a modified release: it ends the
    // drag and stores its position, but the 20 and 30 pixels moved turn nothing.
    EXPECT_EQ(viewMouse(GLUT_LEFT_BUTTON, GLUT_UP, 120, 130), 1);
    EXPECT_FALSE(dragState.held);
    EXPECT_EQ(dragState.lastX, 120);
    EXPECT_EQ(dragState.lastY, 130);
    EXPECT_EQ(viewState.dragAngleX, 0.0f);
    EXPECT_EQ(viewState.dragAngleY, 0.0f);
    EXPECT_EQ(viewMotion(200, 200), 0) << "no drag after the release";
}

TEST_F(Drag, UnmodifiedPressReportsNothingAndLeavesHeldAndPosition)
{
    press(shift, 10, 20);
    // The second press differs from the first in both coordinates, so a stored position would
    // show.
    EXPECT_EQ(press(0, 50, 60), 0);
    EXPECT_EQ(dragState.mode, MODE_NONE);
    EXPECT_TRUE(dragState.held);
    EXPECT_EQ(dragState.lastX, 10);
    EXPECT_EQ(dragState.lastY, 20);
}

TEST_F(Drag, UnmodifiedReleaseLeavesTheDragHeldAndAKeyModeThenTakesOver)
{
    press(shift, 100, 100);
    testModifiers = 0;
    // Without a modifier the release is not taken as the end of the drag, which is why held
    // survives it.
    EXPECT_EQ(viewMouse(GLUT_LEFT_BUTTON, GLUT_UP, 100, 100), 0);
    EXPECT_TRUE(dragState.held);
    // A later drag without modifiers reports changes but changes nothing.
    EXPECT_EQ(viewMotion(120, 110), 1);
    EXPECT_EQ(viewState.dragAngleY, 0.0f);
    // A key with Ctrl turns the rest into a zoom, measured from (100, 100).
    testModifiers = ctrl;
    viewSpecial(GLUT_KEY_HOME, 0, 0);
    viewMotion(120, 110);
    // Ten pixels down are two factors: 1.02 x 1.02 = 1.0404, which float arithmetic puts at
    // 1.0403999.
    EXPECT_EQ(viewState.zoom, 1.0403999f);
}

TEST_F(Drag, MiddleButtonDuringADragStopsItUntilTheNextLeftButtonEvent)
{
    press(shift, 100, 100);
    testModifiers = 0;
    EXPECT_EQ(viewMouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 100, 100), 0);
    EXPECT_EQ(dragState.lastButton, GLUT_MIDDLE_BUTTON);
    // The drag is still held, but motion counts only while the last button is the left one.
    EXPECT_EQ(viewMotion(150, 150), 0);
    EXPECT_EQ(viewState.dragAngleY, 0.0f);
    press(shift, 150, 150);
    EXPECT_EQ(viewMotion(151, 150), 1);
    // One degree, not 51: the 50 pixels moved under the middle button are not made up for.
    EXPECT_EQ(viewState.dragAngleY, 1.0f);
}

TEST_F(Drag, MotionWithoutAPressChangesNothing)
{
    EXPECT_EQ(viewMotion(300, 300), 0);
    EXPECT_EQ(dragState.lastX, 0);
}

TEST_F(Drag, KeyDuringAShiftDragTurnsTheRestIntoAZoom)
{
    press(shift, 100, 100);
    viewMotion(110, 100);
    testModifiers = ctrl;
    // One key call does two things: it applies the preset and, through the Ctrl bit, switches the
    // held drag to zooming.
    EXPECT_EQ(viewSpecial(GLUT_KEY_RIGHT, 0, 0), 1);
    EXPECT_EQ(viewState.keyAngleY, 180.0f);
    EXPECT_EQ(viewState.dragAngleY, 0.0f) << "the preset clears the drag angles";
    viewMotion(110, 105);
    EXPECT_EQ(viewState.zoom, 1.02f);
    EXPECT_EQ(viewState.dragAngleX, 0.0f);
}

TEST_F(Drag, AngleSumsAreNotWrapped)
{
    press(shift, 0, 0);
    // Both angles pass a full turn; wrapping would leave 2 and 0.
    viewMotion(362, 720);
    EXPECT_EQ(viewState.dragAngleY, 362.0f);
    EXPECT_EQ(viewState.dragAngleX, 720.0f);
}

// Mended fault: unbounded zoom underflowed to 0 or overflowed to infinity
// after long drags, and nothing could bring the picture back.
TEST_F(Drag, LongZoomDragsStayFiniteAndPositiveAndCanBeUndone)
{
    press(ctrl, 0, 0);
    // A million pixels up would be 200,000 divisions by 1.02, far below the smallest float, so the
    // lower bound must hold.
    viewMotion(0, -1000000);
    EXPECT_EQ(viewState.zoom, viewZoomMin);
    viewMotion(0, -2000000000);
    EXPECT_EQ(viewState.zoom, viewZoomMin);
    // The two positions lie 4,000,000,000 pixels apart, more than an int can hold.
    viewMotion(0, 2000000000);
    EXPECT_EQ(viewState.zoom, viewZoomMax);
    // Back from the top bound: a drag up shrinks it again by the usual factor.
    resetProgramState();
    viewState.zoom = viewZoomMax;
    press(ctrl, 0, 0);
    viewMotion(0, -5);
    // The division is done in double and rounded to float once, to match the handler's result
    // exactly.
    EXPECT_EQ(viewState.zoom, static_cast<float>(static_cast<double>(viewZoomMax) / 1.02f));
    EXPECT_TRUE(std::isfinite(viewState.zoom));
}

TEST_F(Drag, ExtremePointerJumpsLeaveEveryValueFinite)
{
    // The four sets cover both kinds of turn, zoom and pan. State is not reset between them, so
    // values carry over from one pass to the next.
    for (int modifiers : {shift, shift | ctrl, ctrl, alt}) {
        press(modifiers, 0, 0);
        // The lowest int is written as a subtraction because 2147483648 does not fit an int.
        viewMotion(2147483647, -2147483647 - 1);
        viewMotion(-2147483647 - 1, 2147483647);
        for (float v : {viewState.panX, viewState.panY, viewState.zoom, viewState.dragAngleX, viewState.dragAngleY,
                        viewState.dragAngleZ})
            EXPECT_TRUE(std::isfinite(v)) << "modifiers " << modifiers;
    }
}

TEST_F(Drag, PanAfterAZeroSizeWindowStaysFinite)
{
    press(alt, 0, 0);
    // Overwritten after the press, so that the motion meets a width of 0. It must still report a
    // change, but pan by nothing instead of dividing by zero.
    dragState.windowWidth = 0;
    EXPECT_EQ(viewMotion(40, 40), 1);
    EXPECT_EQ(viewState.panX, 0.0f);
    EXPECT_EQ(viewState.panY, 0.0f);
}

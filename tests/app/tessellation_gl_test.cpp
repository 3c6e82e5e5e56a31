// Tessellation keys and the keyboard callback's hand-over to View control.
#include "app/app.h"

#include "view/view_state.h"

#include "gl_window.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

namespace {

class Tessellation : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    static void press(unsigned char key, int times)
    {
        for (int i = 0; i < times; ++i)
            keyboard(key, 0, 0);
    }
};

} // namespace

TEST_F(Tessellation, FifteenPressesOfCapitalABringRingsToThreeAndASixteenthStaysThere)
{
    press('A', 15);
    EXPECT_EQ(rings, 3);
    EXPECT_EQ(tessellationKey('A'), 1) << "the limit still asks for a redraw";
    EXPECT_EQ(rings, 3);
}

TEST_F(Tessellation, ThirtyFourPressesOfCapitalBBringSegmentsToTwo)
{
    press('B', 34);
    EXPECT_EQ(segments, 2);
    EXPECT_EQ(tessellationKey('B'), 1);
    EXPECT_EQ(segments, 2);
}

TEST_F(Tessellation, LowerCaseRaisesByOneAndCapitalUndoesIt)
{
    press('a', 5);
    press('b', 7);
    EXPECT_EQ(rings, 23);
    EXPECT_EQ(segments, 43);
    press('A', 5);
    press('B', 7);
    EXPECT_EQ(rings, 18);
    EXPECT_EQ(segments, 36);
}

TEST_F(Tessellation, CountsStopAtTheirUpperBounds)
{
    rings = maxRings - 1;
    segments = maxSegments - 1;
    press('a', 3);
    press('b', 3);
    EXPECT_EQ(rings, maxRings);
    EXPECT_EQ(segments, maxSegments);
    EXPECT_EQ(tessellationKey('a'), 1);
    EXPECT_EQ(tessellationKey('b'), 1);
    static_assert(static_cast<long long>(maxRings) * maxSegments * 12 < 2147483647LL,
                  "the grid's byte size fits an int at the bounds");
}

TEST_F(Tessellation, ShiftWithTheAKeyArrivesAsCapitalAAndCoarsens)
{
    testModifiers = GLUT_ACTIVE_SHIFT;
    keyboard('A', 0, 0);
    EXPECT_EQ(rings, 17);
}

TEST_F(Tessellation, NoOtherCharacterChangesTheTessellation)
{
    for (int key = 0; key < 256; ++key) {
        if (key == 27 || key == '#')
            continue; // Esc ends the process; "#" toggles fullscreen
        const int isTessellationKey = key == 'a' || key == 'A' || key == 'b' || key == 'B';
        const int r = rings;
        const int s = segments;
        EXPECT_EQ(tessellationKey(static_cast<unsigned char>(key)), isTessellationKey) << key;
        if (!isTessellationKey) {
            keyboard(static_cast<unsigned char>(key), 0, 0);
            EXPECT_EQ(rings, r) << key;
            EXPECT_EQ(segments, s) << key;
        }
        resetTessellation();
    }
}

TEST_F(Tessellation, ViewKeysStillGoThroughTheKeyboardCallback)
{
    keyboard('x', 0, 0);
    keyboard('z', 0, 0);
    EXPECT_EQ(viewState.keyAngleX, 2.0f);
    EXPECT_EQ(viewState.keyAngleZ, 2.0f);
    EXPECT_EQ(rings, 18);
}

// The page's "Start again": whatever keys and drags did, the tessellation,
// the view and the view volume are back as the program opens them.
TEST_F(Tessellation, StartAgainPutsTheTessellationTheViewAndItsVolumeBack)
{
    setUpViewControl();
    press('a', 4);
    press('B', 6);
    press('x', 3);
    viewState.panX = 2.5f;
    viewState.zoom = 7.0f;
    viewState.dragAngleY = 40.0f;
    dragState.held = true;

    velmoraStartAgain();

    EXPECT_EQ(rings, 18);
    EXPECT_EQ(segments, 36);
    EXPECT_EQ(viewState.panX, 0.0f);
    EXPECT_EQ(viewState.zoom, 1.0f);
    EXPECT_EQ(viewState.dragAngleY, 0.0f);
    EXPECT_EQ(viewState.keyAngleX, 0.0f);
    EXPECT_EQ(viewState.panFactor, 1.0f);
    EXPECT_FALSE(dragState.held);
    EXPECT_DOUBLE_EQ(viewVolume.left, -1.5);
    EXPECT_DOUBLE_EQ(viewVolume.right, 1.5);
    EXPECT_DOUBLE_EQ(viewVolume.bottom, -1.5);
    EXPECT_DOUBLE_EQ(viewVolume.top, 1.5);
    EXPECT_DOUBLE_EQ(viewVolume.zNear, -500.0);
    EXPECT_DOUBLE_EQ(viewVolume.zFar, 500.0);
}

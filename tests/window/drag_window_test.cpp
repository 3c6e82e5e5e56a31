// Left-button drags with modifiers through XTest, judged by where the discs
// end up and by comparing pictures.
#include "window_suite.h"

#include <cmath>

using namespace window_suite;

namespace {

// Where to press and the scene's layout are inputs here, taken from the
// program's own source: the drags start from the window's middle.
const double pixelsPerUnit = pixelsPerUnitAt(windowWidth, windowHeight);
const int middleX = windowWidth / 2;
const int middleY = windowHeight / 2;

class DragWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
        start = viewer.picture();
    }

    // Picture after a drag whose final state is one redraw after the release.
    bool settledAfterDrag() { return viewer.settle(); }

    // Sends "z" then "Z" and waits for the picture to return: proves every
    // event before them has been drawn, and that they changed nothing.
    void expectUnchangedSince(const Image& before, const char* what)
    {
        viewer.key(XK_z);
        ASSERT_TRUE(viewer.waitForChangeFrom(before)) << viewer.evidence("probe");
        viewer.key(XK_Z, {XK_Shift_L});
        EXPECT_TRUE(viewer.waitForSameAs(before)) << what << " changed the picture; " << viewer.evidence("unchanged");
    }

    Viewer viewer;
    Image start;
};

} // namespace

TEST_F(DragWindow, ShiftDragRotatesAndDraggingBackRestores)
{
    viewer.drag(middleX, middleY, middleX + 40, middleY + 20, {XK_Shift_L});
    ASSERT_TRUE(settledAfterDrag());
    EXPECT_FALSE(sameImage(viewer.picture(), start)) << viewer.evidence("rotated");
    viewer.drag(middleX + 40, middleY + 20, middleX, middleY, {XK_Shift_L});
    EXPECT_TRUE(viewer.waitForSameAs(start)) << viewer.evidence("rotated_back");
}

TEST_F(DragWindow, ShiftDragAboutYBringsTheDiscsTogether)
{
    viewer.drag(middleX, middleY, middleX + 60, middleY, {XK_Shift_L}); // 60 degrees about y
    ASSERT_TRUE(settledAfterDrag());
    // Centres at x = +-1.4 cos 60 = +-0.7: the discs overlap into one run.
    const Span both = rowSpan(viewer.picture(), middleX, middleY);
    const double offset = facetedCentreX * std::cos(60 * M_PI / 180) * pixelsPerUnit;
    const double radius = sphereRadius * pixelsPerUnit;
    EXPECT_NEAR(both.first, middleX - offset - radius, 2.0) << viewer.evidence("about_y");
    EXPECT_NEAR(both.last + 1, middleX + offset + radius, 2.0) << viewer.evidence("about_y");
}

TEST_F(DragWindow, ShiftCtrlDragTurnsTheDiscPairAboutTheViewAxis)
{
    viewer.drag(middleX, middleY, middleX + 30, middleY, {XK_Shift_L, XK_Control_L}); // 30 degrees about z
    ASSERT_TRUE(settledAfterDrag());
    // The faceted centre moves from (1.4, 0) to 1.4 (cos 30, sin 30): up on
    // screen, its top cut off by the window; the smooth one down.
    const double cx = middleX + facetedCentreX * std::cos(M_PI / 6) * pixelsPerUnit;
    const double cy = middleY - facetedCentreX * std::sin(M_PI / 6) * pixelsPerUnit;
    const double radius = sphereRadius * pixelsPerUnit;
    const Span row = rowSpan(viewer.picture(), static_cast<int>(cx), static_cast<int>(cy));
    const Span column = columnSpan(viewer.picture(), static_cast<int>(cx), static_cast<int>(cy));
    EXPECT_NEAR(row.centre() + 0.5, cx, 2.0) << viewer.evidence("about_z");
    EXPECT_NEAR(column.last + 1, cy + radius, 2.0) << viewer.evidence("about_z");
    const Span smoothColumn = columnSpan(viewer.picture(), static_cast<int>(windowWidth - cx), static_cast<int>(windowHeight - cy));
    EXPECT_NEAR(smoothColumn.first, windowHeight - cy - radius, 2.0) << viewer.evidence("about_z");
}

TEST_F(DragWindow, CtrlDragZoomsByOnePointZeroTwoPerFivePixels)
{
    viewer.drag(middleX, middleY - 50, middleX, middleY, {XK_Control_L}); // 50 pixels down: 1.02^10
    ASSERT_TRUE(settledAfterDrag());
    const double zoom = std::pow(1.02, 10);
    const double cx = middleX + facetedCentreX * zoom * pixelsPerUnit;
    const Span column = columnSpan(viewer.picture(), static_cast<int>(cx), middleY);
    EXPECT_NEAR(column.length() / 2.0, sphereRadius * zoom * pixelsPerUnit, 2.0) << viewer.evidence("zoomed");
    // Up by the same distance gives the start back.
    viewer.drag(middleX, middleY, middleX, middleY - 50, {XK_Control_L});
    EXPECT_TRUE(viewer.waitForSameAs(start)) << viewer.evidence("unzoomed");
}

TEST_F(DragWindow, AltDragMovesTheDiscsWithThePointerPixelForPixel)
{
    viewer.drag(middleX, middleY, middleX + 15, middleY - 10, {XK_Alt_L});
    ASSERT_TRUE(settledAfterDrag());
    const int x = static_cast<int>(startDiscLayout().facetedX);
    const int y = static_cast<int>(startDiscLayout().y);
    const int cx = x + 15;
    const int cy = y - 10;
    const Span startRow = rowSpan(start, x, y);
    const Span startColumn = columnSpan(start, x, y);
    const Span row = rowSpan(viewer.picture(), cx, cy);
    const Span column = columnSpan(viewer.picture(), cx, cy);
    EXPECT_EQ(row.first, startRow.first + 15) << viewer.evidence("panned");
    EXPECT_EQ(row.last, startRow.last + 15);
    EXPECT_EQ(column.first, startColumn.first - 10);
    EXPECT_EQ(column.last, startColumn.last - 10);
}

TEST_F(DragWindow, CtrlAltDragChangesNothingWithOrWithoutShift)
{
    viewer.drag(middleX, middleY, middleX + 60, middleY + 50, {XK_Control_L, XK_Alt_L});
    viewer.drag(middleX, middleY, middleX - 60, middleY - 50, {XK_Shift_L, XK_Control_L, XK_Alt_L});
    expectUnchangedSince(start, "Ctrl+Alt drag");
}

TEST_F(DragWindow, ShiftAltDragRotatesLikeShift)
{
    viewer.drag(middleX, middleY, middleX + 40, middleY + 20, {XK_Shift_L});
    ASSERT_TRUE(settledAfterDrag());
    const Image shiftDrag = viewer.picture();
    viewer.key(XK_Left, {XK_Control_L});
    ASSERT_TRUE(viewer.waitForSameAs(start)) << viewer.evidence("reset");
    viewer.drag(middleX, middleY, middleX + 40, middleY + 20, {XK_Shift_L, XK_Alt_L});
    EXPECT_TRUE(viewer.waitForSameAs(shiftDrag)) << viewer.evidence("shift_alt");
}

TEST_F(DragWindow, UnmodifiedDragChangesNothing)
{
    viewer.drag(middleX, middleY, middleX + 60, middleY + 50, {});
    expectUnchangedSince(start, "a drag without modifiers");
}

TEST_F(DragWindow, KeyWithCtrlDuringAShiftDragTurnsTheRestIntoAZoom)
{
    viewer.moveTo(middleX, middleY - 50);
    xsession::holdKeys(viewer.display(), {XK_Shift_L}, true);
    viewer.button(1, true);
    xsession::holdKeys(viewer.display(), {XK_Shift_L}, false);
    // Ctrl+Home: not a view key, but it records the Ctrl mode.
    xsession::tapKey(viewer.display(), XK_Home, {XK_Control_L});
    // The zoom grows by a factor per move, rounded to a float each time, so
    // the same distance in other moves may differ in the last bit, and a
    // window system that merges moves (Windows, Wine 10) would merge them
    // differently in the two drags: one move each, of 50 pixels.
    viewer.moveTo(middleX, middleY);
    viewer.button(1, false);
    ASSERT_TRUE(settledAfterDrag());
    const Image zoomed = viewer.picture();
    EXPECT_FALSE(sameImage(zoomed, start)) << viewer.evidence("not_zoomed");
    // The same as a plain Ctrl drag of 50 pixels down.
    viewer.drag(middleX, middleY, middleX, middleY - 50, {XK_Control_L}, 50);
    ASSERT_TRUE(viewer.waitForSameAs(start)) << viewer.evidence("unzoomed");
    viewer.drag(middleX, middleY - 50, middleX, middleY, {XK_Control_L}, 50);
    EXPECT_TRUE(viewer.waitForSameAs(zoomed)) << viewer.evidence("ctrl_zoom");
}

// Left-button drags with modifiers through XTest, judged by where the discs
// end up and by comparing pictures.
#include "window_suite.h"

#include <cmath>

using namespace window_suite;

namespace {

const double pixelsPerUnit = pixelsPerUnitAt(windowWidth, windowHeight);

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
    viewer.drag(200, 100, 240, 120, {XK_Shift_L});
    ASSERT_TRUE(settledAfterDrag());
    EXPECT_FALSE(sameImage(viewer.picture(), start)) << viewer.evidence("rotated");
    viewer.drag(240, 120, 200, 100, {XK_Shift_L});
    EXPECT_TRUE(viewer.waitForSameAs(start)) << viewer.evidence("rotated_back");
}

TEST_F(DragWindow, ShiftDragAboutYBringsTheDiscsTogether)
{
    viewer.drag(200, 100, 260, 100, {XK_Shift_L}); // 60 degrees about y
    ASSERT_TRUE(settledAfterDrag());
    // Centres at x = +-1.4 cos 60 = +-0.7: the discs overlap into one run.
    const Span both = rowSpan(viewer.picture(), 200, 100);
    const double offset = 1.4 * std::cos(60 * M_PI / 180) * pixelsPerUnit;
    const double radius = 1.2 * pixelsPerUnit;
    EXPECT_NEAR(both.first, 200 - offset - radius, 2.0) << viewer.evidence("about_y");
    EXPECT_NEAR(both.last + 1, 200 + offset + radius, 2.0) << viewer.evidence("about_y");
}

TEST_F(DragWindow, ShiftCtrlDragTurnsTheDiscPairAboutTheViewAxis)
{
    viewer.drag(200, 100, 230, 100, {XK_Shift_L, XK_Control_L}); // 30 degrees about z
    ASSERT_TRUE(settledAfterDrag());
    // The faceted centre moves from (1.4, 0) to 1.4 (cos 30, sin 30): up on
    // screen, its top cut off by the window; the smooth one down.
    const double cx = 200 + 1.4 * std::cos(M_PI / 6) * pixelsPerUnit;
    const double cy = 100 - 1.4 * std::sin(M_PI / 6) * pixelsPerUnit;
    const double radius = 1.2 * pixelsPerUnit;
    const Span row = rowSpan(viewer.picture(), static_cast<int>(cx), static_cast<int>(cy));
    const Span column = columnSpan(viewer.picture(), static_cast<int>(cx), static_cast<int>(cy));
    EXPECT_NEAR(row.centre() + 0.5, cx, 2.0) << viewer.evidence("about_z");
    EXPECT_NEAR(column.last + 1, cy + radius, 2.0) << viewer.evidence("about_z");
    const Span smoothColumn = columnSpan(viewer.picture(), static_cast<int>(400 - cx), static_cast<int>(200 - cy));
    EXPECT_NEAR(smoothColumn.first, 200 - cy - radius, 2.0) << viewer.evidence("about_z");
}

TEST_F(DragWindow, CtrlDragZoomsByOnePointZeroTwoPerFivePixels)
{
    viewer.drag(200, 50, 200, 100, {XK_Control_L}); // 50 pixels down: 1.02^10
    ASSERT_TRUE(settledAfterDrag());
    const double zoom = std::pow(1.02, 10);
    const double cx = 200 + 1.4 * zoom * pixelsPerUnit;
    const Span column = columnSpan(viewer.picture(), static_cast<int>(cx), 100);
    EXPECT_NEAR(column.length() / 2.0, 1.2 * zoom * pixelsPerUnit, 2.0) << viewer.evidence("zoomed");
    // Up by the same distance gives the start back.
    viewer.drag(200, 100, 200, 50, {XK_Control_L});
    EXPECT_TRUE(viewer.waitForSameAs(start)) << viewer.evidence("unzoomed");
}

TEST_F(DragWindow, AltDragMovesTheDiscsWithThePointerPixelForPixel)
{
    viewer.drag(200, 100, 215, 90, {XK_Alt_L});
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
    viewer.drag(200, 100, 260, 150, {XK_Control_L, XK_Alt_L});
    viewer.drag(200, 100, 140, 50, {XK_Shift_L, XK_Control_L, XK_Alt_L});
    expectUnchangedSince(start, "Ctrl+Alt drag");
}

TEST_F(DragWindow, ShiftAltDragRotatesLikeShift)
{
    viewer.drag(200, 100, 240, 120, {XK_Shift_L});
    ASSERT_TRUE(settledAfterDrag());
    const Image shiftDrag = viewer.picture();
    viewer.key(XK_Left, {XK_Control_L});
    ASSERT_TRUE(viewer.waitForSameAs(start)) << viewer.evidence("reset");
    viewer.drag(200, 100, 240, 120, {XK_Shift_L, XK_Alt_L});
    EXPECT_TRUE(viewer.waitForSameAs(shiftDrag)) << viewer.evidence("shift_alt");
}

TEST_F(DragWindow, UnmodifiedDragChangesNothing)
{
    viewer.drag(200, 100, 260, 150, {});
    expectUnchangedSince(start, "a drag without modifiers");
}

TEST_F(DragWindow, KeyWithCtrlDuringAShiftDragTurnsTheRestIntoAZoom)
{
    viewer.moveTo(200, 50);
    xsession::holdKeys(viewer.display(), {XK_Shift_L}, true);
    viewer.button(1, true);
    xsession::holdKeys(viewer.display(), {XK_Shift_L}, false);
    // Ctrl+Home: not a view key, but it records the Ctrl mode.
    xsession::tapKey(viewer.display(), XK_Home, {XK_Control_L});
    // The zoom grows by a factor per move, rounded to a float each time, so
    // the same distance in other moves may differ in the last bit, and a
    // window system that merges moves (Windows, Wine 10) would merge them
    // differently in the two drags: one move each, of 50 pixels.
    viewer.moveTo(200, 100);
    viewer.button(1, false);
    ASSERT_TRUE(settledAfterDrag());
    const Image zoomed = viewer.picture();
    EXPECT_FALSE(sameImage(zoomed, start)) << viewer.evidence("not_zoomed");
    // The same as a plain Ctrl drag of 50 pixels down.
    viewer.drag(200, 100, 200, 50, {XK_Control_L}, 50);
    ASSERT_TRUE(viewer.waitForSameAs(start)) << viewer.evidence("unzoomed");
    viewer.drag(200, 50, 200, 100, {XK_Control_L}, 50);
    EXPECT_TRUE(viewer.waitForSameAs(zoomed)) << viewer.evidence("ctrl_zoom");
}

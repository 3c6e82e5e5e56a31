// "#" goes fullscreen and comes back. (Resizes from outside are in
// resize_window_test.cpp.)
#include "window_suite.h"

#include <X11/Xlib.h>

#include <string>

using namespace window_suite;

TEST(Fullscreen, HashFillsTheScreenFromItsCornerAndHashAgainRestoresTheWindowTwiceOver)
{
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    const xsession::Geometry screen = screenGeometry(viewer.display());
    const xsession::Geometry start = viewer.geometry();
    const DiscLayout full = discLayout(screen.width, screen.height);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round trip " + std::to_string(round));
        viewer.key(XK_numbersign, {XK_Shift_L});
        ASSERT_TRUE(viewer.waitForGeometry(screen)) << "not fullscreen: " << describe(viewer.geometry());
        // Drawn at the screen's size: background in all four corners and
        // between the discs, each disc at its place for that size.
        EXPECT_TRUE(viewer.waitForPicture([&](const Image& image) {
            const int w = image.width;
            const int h = image.height;
            return w == screen.width && h == screen.height && isBackground(image.at(0, 0)) &&
                   isBackground(image.at(w - 1, 0)) && isBackground(image.at(0, h - 1)) &&
                   isBackground(image.at(w - 1, h - 1)) && isBackground(image.at(w / 2, h / 2)) &&
                   !isBackground(image.at(static_cast<int>(full.facetedX), static_cast<int>(full.y))) &&
                   !isBackground(image.at(static_cast<int>(full.smoothX), static_cast<int>(full.y)));
        })) << viewer.evidence("fullscreen");

        viewer.key(XK_numbersign, {XK_Shift_L});
        ASSERT_TRUE(viewer.waitForGeometry(start))
            << "not restored to " << describe(start) << ": " << describe(viewer.geometry());
        EXPECT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("restored");
    }
    expectEscEndsWithStatusZero(viewer);
}

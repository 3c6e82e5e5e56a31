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
    // Read once, before the first "#", so that drift in either round shows against the same place
    // and size.
    const xsession::Geometry start = viewer.geometry();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round trip " + std::to_string(round));
        // A fatal failure in a helper returns only from the helper; the wrapper ends the test too.
        ASSERT_NO_FATAL_FAILURE(expectHashIntoFullscreen(viewer, "fullscreen"));
        ASSERT_NO_FATAL_FAILURE(expectHashBackTo(viewer, start));
        // expectHashBackTo leaves the picture to its caller.
        EXPECT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("restored");
    }
    expectEscEndsWithStatusZero(viewer);
}

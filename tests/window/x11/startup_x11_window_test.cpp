// The program's start-up as X11 gives it: the window titled Velmora, 400 x
// 200 at (50, 50) on a bare server, whatever GLUT options of X11's the
// command line holds, and the status when the server refuses indirect
// rendering. X11's own: under Wine, Wine draws the window's frame itself
// (the inside starts lower and to the right), and -direct, -indirect,
// -sync and -gldebug are GLX's.
#include "expected_window.h"
#include "window/window_suite.h"

#include <sys/wait.h>

#include <string>
#include <vector>

using namespace window_suite;

namespace {

// The window as it opens: titled Velmora, 400 x 200 at (50, 50).
void expectStartWindow(Viewer& viewer)
{
    ASSERT_NE(viewer.window(), 0u) << "no window titled Velmora";
    const xsession::Geometry g = viewer.geometry();
    EXPECT_EQ(g.width, expected_window::width);
    EXPECT_EQ(g.height, expected_window::height);
    EXPECT_EQ(g.x, expected_window::x);
    EXPECT_EQ(g.y, expected_window::y);
}

} // namespace

TEST(Startup, WindowIsVelmoraFourHundredByTwoHundredAtFiftyFifty)
{
    Viewer viewer;
    ASSERT_NO_FATAL_FAILURE(expectStartWindow(viewer));
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    const Image& image = viewer.picture();
    for (int x : {0, 399})
        for (int y : {0, 199})
            EXPECT_TRUE(isBackground(image.at(x, y))) << x << "," << y << " " << viewer.evidence("corner");
    expectEscEndsWithStatusZero(viewer);
}

// The GLUT options that the manual page lists, in a real run on the bare
// server: none of them changes the window's size or place (the program's own
// request comes after GLUT has read -geometry), and with no window manager
// -iconic shows the window at once.
class StartupWithGlutOptions : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(StartupWithGlutOptions, WindowIsStillFourHundredByTwoHundredAtFiftyFiftyAndDrawn)
{
    Viewer viewer(GetParam());
    ASSERT_NO_FATAL_FAILURE(expectStartWindow(viewer));
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    expectEscEndsWithStatusZero(viewer);
}

INSTANTIATE_TEST_SUITE_P(ManualPage, StartupWithGlutOptions,
                         ::testing::Values(std::vector<std::string>{"-geometry", "640x480+100+100"},
                                           std::vector<std::string>{"-iconic"}, std::vector<std::string>{"-direct"},
                                           std::vector<std::string>{"-sync"}, std::vector<std::string>{"-gldebug"}));

// Xvfb, like Xorg, refuses indirect rendering unless started with +iglx
// (the suite's is not): GLUT cannot make a context and the program ends
// with status 1, as the manual page says.
TEST(Startup, IndirectRenderingRefusedByTheServerEndsWithStatusOne)
{
    const pid_t pid = xsession::spawn(VELMORA_BINARY, {"-indirect"});
    int status = 0;
    if (!xsession::waitForExit(pid, 10.0, status)) {
        xsession::killAndReap(pid);
        FAIL() << "still running with -indirect";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

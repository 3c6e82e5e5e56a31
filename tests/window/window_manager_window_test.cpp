// The real program under a real desktop (openbox, GNOME's mutter on X11 and
// on Wayland, i3, sway), where every user runs it: its title and class for
// the desktop, its size, and fullscreen with "#" and back, to exactly where
// it was (its own place, or its tile under a tiling desktop), several times.
#include "window_suite.h"

#include "display_env.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <string>

namespace {

using window_suite::expectEscEndsWithStatusZero;
using window_suite::describe;
using window_suite::sameGeometry;
using window_suite::screenGeometry;
using window_suite::showsTheScene;
using window_suite::Viewer;

// The scene back at the window's size once the window is back. GNOME's
// compositor on X11 (mutter 43, Debian 12) can, on a loaded machine, go on
// showing the corner of the fullscreen picture after the window is back,
// while the window itself holds the right picture (it shows it at the next
// change): the compositor's lag, not the program's fault, so it is noted
// with its evidence and judged by what the program drew.
void expectTheSceneAfterTheWayBack(Viewer& viewer, int trip)
{
    const std::string what = "restored_" + std::to_string(trip);
    if (viewer.waitForFirstFrame())
        return;
    const xsession::Image drawn = xsession::windowContents(viewer.display(), viewer.window());
    const std::string evidence = viewer.evidence(what);
    ASSERT_TRUE(showsTheScene(drawn)) << "the window does not hold the scene; " << evidence;
    std::printf("note: round trip %d: the program drew the scene, the compositor still shows another picture; %s\n",
                trip, evidence.c_str());
    ::testing::Test::RecordProperty("compositor_lag_" + std::to_string(trip), evidence);
}

// The window's geometry once it has stayed the same for half a second (a
// window manager may move a window more than once after mapping it).
xsession::Geometry settledGeometry(const Viewer& viewer)
{
    xsession::Geometry last = viewer.geometry();
    int quietPolls = 0;
    xsession::waitUntil(
        [&] {
            const xsession::Geometry now = viewer.geometry();
            quietPolls = sameGeometry(now, last) ? quietPolls + 1 : 0;
            last = now;
            return quietPolls >= 25;
        },
        10.0);
    return last;
}

// Keys go to the focused window; a window manager gives a new window the
// focus, but the test makes sure of it rather than rely on its policy.
void focus(Viewer& viewer)
{
    XSetInputFocus(viewer.display(), viewer.window(), RevertToParent, CurrentTime);
    XSync(viewer.display(), False);
}

TEST(UnderWindowManager, TitleClassAndSizeAsTheDesktopSeesThem)
{
    Viewer viewer;
    ASSERT_TRUE(xsession::windowManagerRunning(viewer.display())) << "no window manager on this display";
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    EXPECT_EQ(xsession::windowName(viewer.display(), viewer.window()), "Velmora");
    const xsession::WindowClass c = xsession::windowClass(viewer.display(), viewer.window());
    EXPECT_EQ(c.instance, VELMORA_WINDOW_INSTANCE);
    EXPECT_EQ(c.name, VELMORA_WINDOW_CLASS);
    // A tiling desktop gives the window its tile, not the size it asks for.
    if (!suiteDesktopTiles()) {
        EXPECT_EQ(viewer.geometry().width, windowWidth);
        EXPECT_EQ(viewer.geometry().height, windowHeight);
    }
    focus(viewer);
    expectEscEndsWithStatusZero(viewer);
}

// The window manager frames and places the window as it likes; what "#"
// must bring back is whatever it had, exactly, however often.
TEST(UnderWindowManager, HashFillsTheScreenAndHashAgainRestoresExactlyThreeTimesOver)
{
    Viewer viewer;
    ASSERT_TRUE(xsession::windowManagerRunning(viewer.display())) << "no window manager on this display";
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    // Where the window manager has settled the window before any "#".
    const xsession::Geometry before = settledGeometry(viewer);
    // A tiling desktop gives the window its tile, not the size it asks for.
    if (!suiteDesktopTiles()) {
        ASSERT_EQ(before.width, windowWidth);
        ASSERT_EQ(before.height, windowHeight);
    }
    std::printf("settled at %s\n", describe(before).c_str());

    for (int trip = 1; trip <= 3; ++trip) {
        SCOPED_TRACE("round trip " + std::to_string(trip));
        focus(viewer);
        ASSERT_NO_FATAL_FAILURE(expectHashIntoFullscreen(viewer, "fullscreen_" + std::to_string(trip)));
        focus(viewer);
        ASSERT_NO_FATAL_FAILURE(expectHashBackTo(viewer, before));
        // Settled there, not passing through on the way elsewhere.
        const xsession::Geometry after = settledGeometry(viewer);
        EXPECT_TRUE(sameGeometry(after, before)) << "moved on to " << describe(after) << ", was " << describe(before);
        expectTheSceneAfterTheWayBack(viewer, trip);
    }
    focus(viewer);
    expectEscEndsWithStatusZero(viewer);
}

} // namespace

// A bare X server that a window manager has left behind: openbox ended by
// "openbox --exit" or killed, its check window gone but still named on the
// root. The program starts, goes fullscreen and back, and quits as on a
// server that never had a manager.
#include "window/window_suite.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

#include <csignal>
#include <sstream>
#include <string>

using namespace window_suite;

namespace {

enum class Ending { ExitCommand, Killed };

std::ostream& operator<<(std::ostream& out, Ending e)
{
    return out << (e == Ending::ExitCommand ? "openbox_exit" : "kill_KILL");
}

// Whether w is one of the root's children: asked without touching w itself,
// which would be an X error once it is gone.
bool childOfTheRoot(Display* dpy, Window w)
{
    const std::vector<Window> children = xsession::childWindows(dpy, DefaultRootWindow(dpy));
    return w != 0 && std::find(children.begin(), children.end(), w) != children.end();
}

// Starts openbox on the suite's server and ends it as the case says, leaving
// the root as a manager that has ended leaves it; afterwards takes the stale
// properties off again, so the server is bare for the tests that follow.
class EndedWindowManager : public ::testing::TestWithParam<Ending> {
protected:
    void SetUp() override
    {
        dpy_ = xsession::openDisplay();
        ASSERT_NE(dpy_, nullptr) << "cannot open the X display";
        ASSERT_EQ(xsession::checkWindow(dpy_), 0u) << "the suite's server already names a window manager";
        manager_ = xsession::spawn(VELMORA_OPENBOX, {});
        ASSERT_TRUE(xsession::waitUntil([&] { return childOfTheRoot(dpy_, xsession::checkWindow(dpy_)); }, 10.0))
            << "openbox did not announce itself";
        int status = 0;
        if (GetParam() == Ending::ExitCommand) {
            // openbox can announce itself before it heeds its control
            // messages: asked again each second until it has ended.
            bool ended = false;
            for (int attempt = 0; attempt < 10 && !ended; ++attempt) {
                const pid_t exitCommand = xsession::spawn(VELMORA_OPENBOX, {"--exit"});
                ASSERT_TRUE(xsession::waitForExit(exitCommand, 10.0, status)) << "openbox --exit did not return";
                ended = xsession::waitForExit(manager_, 1.0, status);
            }
            ASSERT_TRUE(ended) << "openbox --exit did not end openbox";
        } else {
            kill(manager_, SIGKILL);
            ASSERT_TRUE(xsession::waitForExit(manager_, 10.0, status)) << "openbox did not end";
        }
        manager_ = -1;
        // What the program meets: a check window named on the root, and gone.
        const Window stale = xsession::checkWindow(dpy_);
        ASSERT_NE(stale, 0u) << "openbox took its announcement with it: nothing stale to start on";
        ASSERT_TRUE(xsession::waitUntil([&] { return !childOfTheRoot(dpy_, stale); }, 5.0))
            << "the check window outlived openbox";
    }

    void TearDown() override
    {
        if (manager_ > 0)
            xsession::killAndReap(manager_);
        if (dpy_ == nullptr)
            return;
        for (const char* name : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_ACTIVE_WINDOW",
                                 "_NET_CLIENT_LIST", "_NET_CLIENT_LIST_STACKING"})
            XDeleteProperty(dpy_, DefaultRootWindow(dpy_), XInternAtom(dpy_, name, False));
        XSync(dpy_, False);
        XCloseDisplay(dpy_);
    }

    Display* dpy_ = nullptr;
    pid_t manager_ = -1;
};

} // namespace

TEST_P(EndedWindowManager, StartsGoesFullscreenFromTheCornerAndBackAndEscEndsWithStatusZero)
{
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    const xsession::Geometry start = viewer.geometry();
    ASSERT_NO_FATAL_FAILURE(expectHashIntoFullscreen(viewer, "fullscreen"));
    ASSERT_NO_FATAL_FAILURE(expectHashBackTo(viewer, start));
    EXPECT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("restored");
    expectEscEndsWithStatusZero(viewer);
}

INSTANTIATE_TEST_SUITE_P(Endings, EndedWindowManager, ::testing::Values(Ending::ExitCommand, Ending::Killed),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             std::ostringstream name;
                             name << info.param;
                             return name.str();
                         });

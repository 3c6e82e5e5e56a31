// A bare X server that a window manager has left behind: openbox ended by
// "openbox --exit" or killed, its check window gone but still named on the
// root. The program starts, goes fullscreen and back, and quits as on a
// server that never had a manager.
#include "window/window_suite.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

// The window the root names as the window manager's check window; 0 if none.
Window namedCheckWindow(Display* dpy)
{
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        named = *reinterpret_cast<Window*>(data);
    if (data != nullptr)
        XFree(data);
    return named;
}

// Whether w is one of the root's children: asked without touching w itself,
// which would be an X error once it is gone.
bool childOfTheRoot(Display* dpy, Window w)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    bool found = false;
    if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count))
        for (unsigned int i = 0; i < count; ++i)
            found = found || children[i] == w;
    if (children != nullptr)
        XFree(children);
    return found;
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
        ASSERT_EQ(namedCheckWindow(dpy_), 0u) << "the suite's server already names a window manager";
        manager_ = xsession::spawn(VELMORA_OPENBOX, {});
        ASSERT_TRUE(xsession::waitUntil([&] { return childOfTheRoot(dpy_, namedCheckWindow(dpy_)); }, 10.0))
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
        const Window stale = namedCheckWindow(dpy_);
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
    const xsession::Geometry screen = screenGeometry(viewer.display());
    viewer.key(XK_numbersign, {XK_Shift_L});
    ASSERT_TRUE(viewer.waitForGeometry(screen)) << "not fullscreen: " << describe(viewer.geometry());
    EXPECT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("fullscreen");
    viewer.key(XK_numbersign, {XK_Shift_L});
    ASSERT_TRUE(viewer.waitForGeometry(start))
        << "not restored to " << describe(start) << ": " << describe(viewer.geometry());
    EXPECT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("restored");
    expectEscEndsWithStatusZero(viewer);
}

INSTANTIATE_TEST_SUITE_P(Endings, EndedWindowManager, ::testing::Values(Ending::ExitCommand, Ending::Killed),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             std::ostringstream name;
                             name << info.param;
                             return name.str();
                         });

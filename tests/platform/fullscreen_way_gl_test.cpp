// How fullscreen goes: whether a window manager handles it, read from what a
// window manager announces on the real server's root window (the test plays
// the window manager and writes the EWMH properties itself), and else the
// program's own way for the test's window, straight in the root as on any
// bare server.
#include <gtest/gtest.h>

#include "gl_window.h"

#include "platform/platform.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace {

class WindowManagerAnnouncement : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        dpy = testDisplay();
        ASSERT_NE(dpy, nullptr);
        root = DefaultRootWindow(dpy);
        check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
        supported = XInternAtom(dpy, "_NET_SUPPORTED", False);
        fullscreen = XInternAtom(dpy, "_NET_WM_STATE_FULLSCREEN", False);
        state = XInternAtom(dpy, "_NET_WM_STATE", False);
        XSync(dpy, False);
    }

    void TearDown() override
    {
        if (dpy == nullptr)
            return;
        XDeleteProperty(dpy, root, check);
        XDeleteProperty(dpy, root, supported);
        if (checkWindow != 0)
            XDestroyWindow(dpy, checkWindow);
        XSync(dpy, False);
    }

    // A check window as a running window manager keeps it: the root and the
    // window itself both name it.
    Window announce(bool selfReference)
    {
        checkWindow = XCreateSimpleWindow(dpy, root, -1, -1, 1, 1, 0, 0, 0);
        XChangeProperty(dpy, root, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&checkWindow), 1);
        if (selfReference)
            XChangeProperty(dpy, checkWindow, check, XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&checkWindow), 1);
        XSync(dpy, False);
        return checkWindow;
    }

    void support(std::vector<Atom> atoms)
    {
        XChangeProperty(dpy, root, supported, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
        XSync(dpy, False);
    }

    Display* dpy = nullptr;
    Window root = 0;
    Window checkWindow = 0;
    Atom check = 0;
    Atom supported = 0;
    Atom fullscreen = 0;
    Atom state = 0;
};

TEST_F(WindowManagerAnnouncement, NoneOnABareServer)
{
    EXPECT_EQ(fullscreenWay(), FullscreenWay::ByTheProgramInTheRoot);
}

TEST_F(WindowManagerAnnouncement, ARunningManagerThatListsFullscreenHandlesIt)
{
    announce(true);
    support({state, fullscreen});
    EXPECT_EQ(fullscreenWay(), FullscreenWay::ByTheWindowManager);
}

TEST_F(WindowManagerAnnouncement, ARunningManagerWithoutFullscreenLeavesItToTheWindow)
{
    announce(true);
    support({state});
    EXPECT_EQ(fullscreenWay(), FullscreenWay::ByTheProgramInTheRoot);
}

// What an ended window manager leaves behind: the root's properties still
// name a check window that no longer names itself, or no longer exists.
TEST_F(WindowManagerAnnouncement, AnEndedManagerHandlesNothing)
{
    announce(false);
    support({state, fullscreen});
    EXPECT_EQ(fullscreenWay(), FullscreenWay::ByTheProgramInTheRoot);

    XDestroyWindow(dpy, checkWindow);
    checkWindow = 0;
    XSync(dpy, False);
    EXPECT_EQ(fullscreenWay(), FullscreenWay::ByTheProgramInTheRoot);
}

} // namespace

// Ways out: Esc with modifiers, and closing the window, each with the
// process's real exit status. (The menu's "Quitter" is in
// menu_window_test.cpp; Esc with Ctrl+Alt, with or without Shift, which
// Windows takes for AltGr, in x11/escape_x11_window_test.cpp.)
#include "window_suite.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/wait.h>

using namespace window_suite;

namespace {

struct EscCase {
    const char* name;
    std::vector<unsigned long> modifiers;
};

std::ostream& operator<<(std::ostream& out, const EscCase& c)
{
    return out << c.name;
}

class EscQuits : public ::testing::TestWithParam<EscCase> {};

} // namespace

TEST_P(EscQuits, WithStatusZero)
{
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    expectEscEndsWithStatusZero(viewer, GetParam().modifiers);
}

INSTANTIATE_TEST_SUITE_P(Modifiers, EscQuits,
                         ::testing::Values(EscCase{"none", {}}, EscCase{"shift", {XK_Shift_L}},
                                           EscCase{"ctrl", {XK_Control_L}}, EscCase{"alt", {XK_Alt_L}}),
                         [](const ::testing::TestParamInfo<EscCase>& info) { return info.param.name; });

TEST(CloseWindow, EndsTheProcess)
{
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    // What a window manager sends when the user closes the window.
    Display* dpy = viewer.display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = viewer.window();
    event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, viewer.window(), False, NoEventMask, &event);
    XSync(dpy, False);
    int status = -1;
    ASSERT_TRUE(viewer.waitExit(5.0, status)) << "closing the window did not end the program";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

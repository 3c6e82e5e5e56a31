// Esc with Ctrl and Alt held, with or without Shift, ends the program with
// status 0, as Esc does with any modifiers. X11's own: Windows takes
// Ctrl+Alt for AltGr and makes no character of Esc with it.
#include "window/window_suite.h"

#include <X11/keysym.h>

using namespace window_suite;

TEST(EscQuitsWithCtrlAlt, WithStatusZero)
{
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    expectEscEndsWithStatusZero(viewer, {XK_Control_L, XK_Alt_L});
}

TEST(EscQuitsWithCtrlAlt, AndShiftWithStatusZero)
{
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    expectEscEndsWithStatusZero(viewer, {XK_Shift_L, XK_Control_L, XK_Alt_L});
}

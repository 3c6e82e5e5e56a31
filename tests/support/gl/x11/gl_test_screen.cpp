// The real-GL unit tests on X11: the suite's display, an Xlib connection
// that reads the test window back from the screen, and freeglut's modifier
// state stood in for.
// GoogleTest before Xlib (through xsession.h): Xlib's macros break it.
#include <gtest/gtest.h>

#include "xsession.h"

#include "display_env.h"
#include "gl_screen.h"
#include "gl_window.h"

namespace {

Display* screenConnection = nullptr;
Window screenWindow = 0;

} // namespace

// Stands in for freeglut's: outside a real input callback freeglut has no
// modifier state to give. freeglut being a shared library here, the
// program's calls reach this one.
extern "C" int glutGetModifiers(void)
{
    return testModifiers;
}

void prepareTestScreen()
{
    useSuiteDisplay();
}

void openTestScreen()
{
    screenConnection = xsession::openDisplay();
    if (screenConnection != nullptr)
        screenWindow = xsession::waitForWindow(screenConnection, testWindowTitle, 5.0);
}

void closeTestScreen()
{
    if (screenConnection != nullptr)
        XCloseDisplay(screenConnection);
    screenConnection = nullptr;
}

Display* testDisplay()
{
    return screenConnection;
}

Window testWindow()
{
    return screenWindow;
}

// Test main for the real-GL unit tests: opens the window once, then runs
// GoogleTest. Listing tests (CTest discovery) needs no X server.
// GoogleTest before Xlib (through xsession.h): Xlib's macros break it.
#include <gtest/gtest.h>

#include "xsession.h"

#include "gl_window.h"

#include "display_env.h"

#include "app/app.h"
#include "geometry/sphere.h"
#include "platform/platform.h"
#include "view/view_state.h"

#include <GL/freeglut.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>

int testModifiers = 0;

// Stands in for freeglut's: outside a real input callback freeglut has no
// modifier state to give.
extern "C" int glutGetModifiers(void)
{
    return testModifiers;
}

namespace {

int windowId = 0;
bool windowShown = false;
Display* screenConnection = nullptr;
Window screenWindow = 0;

class GlWindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        useSuiteDisplay();
        keepFreedMemoryForTheNextFrame(); // as the program does, since these tests draw frames
        int argc = 1;
        char name[] = "velmora_unit_tests";
        char* argv[] = {name, nullptr};
        windowId = openWindow(&argc, argv, "velmora unit tests");
        // freeglut refuses to run without a display callback.
        glutDisplayFunc([] {});
        glutReshapeFunc([](int, int) {});
        glutWindowStatusFunc([](int state) { windowShown = windowShown || state == GLUT_FULLY_RETAINED; });
        // Pixels of an unmapped window are undefined: wait until it is shown.
        for (int i = 0; i < 500 && !windowShown; ++i) {
            glutMainLoopEvent();
            usleep(10000);
        }
        if (!windowShown)
            std::fprintf(stderr, "the test window was never shown; pixel tests will fail\n");
        screenConnection = xsession::openDisplay();
        if (screenConnection != nullptr)
            screenWindow = xsession::waitForWindow(screenConnection, "velmora unit tests", 5.0);
    }

    void TearDown() override
    {
        if (screenConnection != nullptr)
            XCloseDisplay(screenConnection);
    }
};

} // namespace

Display* testDisplay()
{
    return screenConnection;
}

Window testWindow()
{
    return screenWindow;
}

void resetProgramState()
{
    glutSetWindow(windowId);
    testModifiers = 0;
    viewResetState();
    resetGeometryState();
    resetTessellation();
}

void startProgramScene()
{
    resetProgramState();
    setUpScene();
    viewReshape(testWindowWidth, testWindowHeight);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    if (!listing)
        ::testing::AddGlobalTestEnvironment(new GlWindowEnvironment);
    return RUN_ALL_TESTS();
}

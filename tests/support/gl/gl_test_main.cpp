// Test main for the real-GL unit tests: opens the window once, then runs
// GoogleTest. Listing tests (CTest discovery) needs no display. What the
// platform adds (the suite's display, reading the screen back, the stand-in
// modifiers) is in x11/ or win32/gl_test_screen.cpp.
#include <gtest/gtest.h>

#include "gl_screen.h"
#include "gl_window.h"

#include "app/app.h"
#include "geometry/geometry_state.h"
#include "geometry/sphere.h"
#include "platform/platform.h"
#include "view/view_state.h"

#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

int testModifiers = 0;

namespace {

int windowId = 0;
bool windowShown = false;

class GlWindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        prepareTestScreen();
        keepFreedMemoryForTheNextFrame(); // as the program does, since these tests draw frames
        int argc = 1;
        char name[] = "velmora_unit_tests";
        char* argv[] = {name, nullptr};
        windowId = openWindow(&argc, argv, testWindowTitle);
        // freeglut refuses to run without a display callback.
        glutDisplayFunc([] {});
        glutReshapeFunc([](int, int) {});
        glutWindowStatusFunc([](int state) { windowShown = windowShown || state == GLUT_FULLY_RETAINED; });
        // Pixels of an unmapped window are undefined: wait until it is shown.
        for (int i = 0; i < 500 && !windowShown; ++i) {
            glutMainLoopEvent();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!windowShown)
            std::fprintf(stderr, "the test window was never shown; pixel tests will fail\n");
        openTestScreen();
    }

    void TearDown() override { closeTestScreen(); }
};

} // namespace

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

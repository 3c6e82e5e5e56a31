// View control's calls, recorded: the transforms' exact calls and arguments,
// reshape's order, the fullscreen round trip, the menu, and which callbacks
// ask for a redisplay.
#include "view/view_state.h"

#include "app/app.h"
#include "recording_gl.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<double>;

class ViewCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        setUpViewControl(); // the program's own view volume
    }
};

} // namespace

TEST_F(ViewCalls, DragTransformIsPanThreeRotationsAndZoomWithAnglesUnwrapped)
{
    viewState = ViewState{.panX = 0.25f,
                          .panY = -0.5f,
                          .dragAngleX = 362,
                          .dragAngleY = -720,
                          .dragAngleZ = 45,
                          .zoom = 1.5f,
                          .panFactor = 1,
                          .keyAngleX = 0,
                          .keyAngleY = 0,
                          .keyAngleZ = 0};
    viewApplyDragTransform();
    const auto& c = recording::calls;
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].name, "glTranslatef");
    EXPECT_EQ(c[0].args, (Args{0.25, -0.5, 0}));
    EXPECT_EQ(c[1].args, (Args{362, 1, 0, 0}));
    EXPECT_EQ(c[2].args, (Args{-720, 0, 1, 0}));
    EXPECT_EQ(c[3].args, (Args{45, 0, 0, 1}));
    EXPECT_EQ(c[4].name, "glScalef");
    EXPECT_EQ(c[4].args, (Args{1.5, 1.5, 1.5}));
}

TEST_F(ViewCalls, KeyRotationIsXThenYThenZ)
{
    viewState.keyAngleX = 362;
    viewState.keyAngleY = 2;
    viewState.keyAngleZ = -4;
    viewApplyKeyRotation();
    const auto& c = recording::calls;
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].args, (Args{362, 1, 0, 0}));
    EXPECT_EQ(c[1].args, (Args{2, 0, 1, 0}));
    EXPECT_EQ(c[2].args, (Args{-4, 0, 0, 1}));
}

TEST_F(ViewCalls, ReshapeSetsViewportThenProjectionAndEndsOnAnIdentityModelView)
{
    viewReshape(400, 200);
    EXPECT_EQ(recording::sequence(), (std::vector<std::string>{"glViewport", "glMatrixMode", "glLoadIdentity",
                                                               "glOrtho", "glMatrixMode", "glLoadIdentity"}));
    const auto& c = recording::calls;
    EXPECT_EQ(c[0].args, (Args{0, 0, 400, 200}));
    EXPECT_EQ(c[1].args[0], GL_PROJECTION);
    EXPECT_EQ(c[3].args, (Args{-3, 3, -1.5, 1.5, -500, 500}));
    EXPECT_EQ(c[4].args[0], GL_MODELVIEW);
}

TEST_F(ViewCalls, FullscreenSavesThenRestoresPositionBeforeSize)
{
    recording::windowX = 50;
    recording::windowY = 60;
    EXPECT_EQ(viewKey('#', 0, 0), 0);
    // Position and size, in this order; then fullscreen, and on a bare
    // server the screen's corner, which freeglut's own resize misses there.
    EXPECT_EQ(recording::sequence(), (std::vector<std::string>{"glutGet", "glutGet", "glutGet", "glutGet",
                                                               "glutFullScreen", "glutPositionWindow"}));
    EXPECT_EQ(recording::named("glutPositionWindow")[0].args, (Args{0, 0}));
    const auto queries = recording::named("glutGet");
    EXPECT_EQ(queries[0].args[0], GLUT_WINDOW_X);
    EXPECT_EQ(queries[1].args[0], GLUT_WINDOW_Y);
    EXPECT_EQ(queries[2].args[0], GLUT_WINDOW_WIDTH);
    EXPECT_EQ(queries[3].args[0], GLUT_WINDOW_HEIGHT);
    EXPECT_TRUE(fullscreenState.fullscreen);

    recording::reset();
    recording::windowWidth = 1024; // what the fullscreen window now reports
    EXPECT_EQ(viewKey('#', 0, 0), 0);
    EXPECT_EQ(recording::sequence(), (std::vector<std::string>{"glutPositionWindow", "glutReshapeWindow"}));
    EXPECT_EQ(recording::calls[0].args, (Args{50, 60}));
    EXPECT_EQ(recording::calls[1].args, (Args{windowWidth, windowHeight})) << "the size the window had";
    EXPECT_FALSE(fullscreenState.fullscreen);
    EXPECT_EQ(recording::count("glutPostRedisplay"), 0);
}

// A window in a frame, under a window manager that leaves fullscreen to
// the window: freeglut's own resize allows for the frame, and is left alone.
TEST_F(ViewCalls, FullscreenInAFrameWithoutTheWindowManagersHelpIsFreeglutsAlone)
{
    recording::fullscreenWay = FullscreenWay::ByTheProgramInAFrame;
    EXPECT_EQ(viewKey('#', 0, 0), 0);
    EXPECT_EQ(recording::sequence(),
              (std::vector<std::string>{"glutGet", "glutGet", "glutGet", "glutGet", "glutFullScreen"}));
    recording::reset();
    EXPECT_EQ(viewKey('#', 0, 0), 0);
    EXPECT_EQ(recording::sequence(), (std::vector<std::string>{"glutPositionWindow", "glutReshapeWindow"}));
}

// A window manager that handles fullscreen (openbox, mutter, i3, sway): the
// way back is its own restore, never a move to the saved position, which a
// framing manager takes for the frame's and a tiling one ignores.
TEST_F(ViewCalls, FullscreenUnderAWindowManagerThatHandlesItLeavesThroughGlut)
{
    recording::fullscreenWay = FullscreenWay::ByTheWindowManager;
    EXPECT_EQ(viewKey('#', 0, 0), 0);
    EXPECT_EQ(recording::count("glutFullScreen"), 1);
    recording::reset();
    EXPECT_EQ(viewKey('#', 0, 0), 0);
    EXPECT_EQ(recording::sequence(), (std::vector<std::string>{"glutLeaveFullScreen"}));
    EXPECT_FALSE(fullscreenState.fullscreen);

    // The next round trip asks anew: with the window manager gone, back to
    // the saved position and size.
    EXPECT_EQ(viewKey('#', 0, 0), 0);
    recording::reset();
    EXPECT_EQ(viewKey('#', 0, 0), 0);
    EXPECT_EQ(recording::sequence(), (std::vector<std::string>{"glutPositionWindow", "glutReshapeWindow"}));
}

// A desktop that ends fullscreen by itself (a browser's own Esc): the next
// "#" goes in again, saving the window's place anew, instead of asking for a
// way back from a fullscreen that is no longer there.
TEST_F(ViewCalls, FullscreenEndedByTheDesktopMakesTheNextToggleGoInAgain)
{
    recording::fullscreenWay = FullscreenWay::ByTheWindowManager;
    EXPECT_EQ(viewKey('#', 0, 0), 0);
    recording::reset();
    recording::fullscreenWay = FullscreenWay::ByTheWindowManager;
    recording::fullscreenEndedOutside = true;
    EXPECT_EQ(viewKey('#', 0, 0), 0);
    EXPECT_EQ(recording::sequence(),
              (std::vector<std::string>{"glutGet", "glutGet", "glutGet", "glutGet", "glutFullScreen"}));
    EXPECT_TRUE(fullscreenState.fullscreen);

    // Still in: the way back as before.
    recording::reset();
    recording::fullscreenWay = FullscreenWay::ByTheWindowManager;
    EXPECT_EQ(viewKey('#', 0, 0), 0);
    EXPECT_EQ(recording::sequence(), (std::vector<std::string>{"glutLeaveFullScreen"}));
    EXPECT_FALSE(fullscreenState.fullscreen);
}

TEST_F(ViewCalls, QuitMenuHasTheOneEntryOnTheRightButton)
{
    viewCreateQuitMenu();
    const auto& c = recording::calls;
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].name, "glutCreateMenu");
    EXPECT_EQ(c[0].pointer, reinterpret_cast<const void*>(viewMenuCallback));
    EXPECT_EQ(c[1].text, "Quitter");
    EXPECT_EQ(c[1].args, (Args{0}));
    EXPECT_EQ(c[2].args, (Args{GLUT_RIGHT_BUTTON}));
}

TEST_F(ViewCalls, EveryButtonEventRefreshesProjectionAndWidthFirst)
{
    recording::windowWidth = 640;
    recording::projection[0] = 0.5f;
    viewMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 3, 4);
    EXPECT_EQ(recording::sequence(), (std::vector<std::string>{"glGetFloatv", "glutGet"}));
    EXPECT_EQ(recording::calls[0].args[0], GL_PROJECTION_MATRIX);
    EXPECT_EQ(dragState.windowWidth, 640);
    EXPECT_EQ(dragState.projection[0], 0.5f);
    EXPECT_EQ(dragState.lastButton, GLUT_RIGHT_BUTTON);
}

TEST_F(ViewCalls, CallbacksPostARedisplayExactlyOnAChange)
{
    struct Step {
        const char* what;
        int modifiers;
        void (*event)();
        int redisplays;
    };
    const Step steps[] = {
        {"plain press", 0, [] { viewMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10); }, 0},
        {"motion without drag", 0, [] { viewMotionCallback(20, 20); }, 0},
        {"shift press", GLUT_ACTIVE_SHIFT, [] { viewMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10); }, 1},
        {"drag motion", 0, [] { viewMotionCallback(20, 20); }, 1},
        {"arrow", 0, [] { viewSpecialCallback(GLUT_KEY_LEFT, 0, 0); }, 1},
        {"home", 0, [] { viewSpecialCallback(GLUT_KEY_HOME, 0, 0); }, 0},
        {"right button", 0, [] { viewMouseCallback(GLUT_RIGHT_BUTTON, GLUT_DOWN, 10, 10); }, 0},
    };
    for (const Step& s : steps) {
        recording::calls.clear();
        recording::modifiers = s.modifiers;
        s.event();
        EXPECT_EQ(recording::count("glutPostRedisplay"), s.redisplays) << s.what;
    }
}

// The frames that follow a reshape: one frame more after the first, none
// after the second.
TEST_F(ViewCalls, AfterAReshapeTheFirstFrameAsksForOneFrameMore)
{
    viewReshape(400, 200);
    recording::calls.clear();
    display();
    EXPECT_EQ(recording::count("glutPostRedisplay"), 1) << "one frame more after the first";
    recording::calls.clear();
    display();
    EXPECT_EQ(recording::count("glutPostRedisplay"), 0);
}

// Start-up and frame call order, recorded: the order is the behaviour here
// (the menu needs the window, the reshape callback must come first, pushes
// and pops must balance), and only a recording can show it.
#include "app/app.h"

#include "view/view.h"

#include "expected_window.h"
#include "recording_gl.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

int velmoraMain(int argc, char** argv); // app/main.cpp, renamed for this binary

namespace {

using recording::Call;

const void* fn(const void* p)
{
    return p;
}

// The calls of the guard around glutInit, which have a test of their own.
bool startGuardCall(const Call& call)
{
    return call.name == "XSetErrorHandler" || call.name == "XSync" || call.name == "glutInitErrorFunc";
}

std::vector<Call> callsButTheStartGuard()
{
    std::vector<Call> kept;
    for (const Call& call : recording::calls)
        if (!startGuardCall(call))
            kept.push_back(call);
    return kept;
}

} // namespace

// With a GLX display behind the new window, its class is named right after
// GLUT has created it, before anything is drawn, and flushed to the server.
TEST(Startup, NamesTheWindowsClassRightAfterCreatingIt)
{
    recording::reset();
    int someDisplay = 0;
    recording::glxDisplay = &someDisplay;
    char program[] = "velmora";
    char* argv[] = {program, nullptr};
    EXPECT_EQ(velmoraMain(1, argv), 0);
    const auto names = recording::sequence();
    const auto created = std::find(names.begin(), names.end(), "glutCreateWindow");
    ASSERT_NE(created, names.end());
    ASSERT_GE(names.end() - created, 3);
    EXPECT_EQ(*(created + 1), "XSetClassHint");
    EXPECT_EQ(*(created + 2), "XFlush");
    EXPECT_EQ(recording::named("XSetClassHint")[0].text, VELMORA_WINDOW_INSTANCE "/" VELMORA_WINDOW_CLASS);
    EXPECT_EQ(recording::named("XSetClassHint")[0].args[0], 2) << "on the context's drawable";
    recording::reset();
}

TEST(Startup, RunsTheSequenceInExactOrderAndReturnsZero)
{
    recording::reset();
    char program[] = "velmora";
    char option[] = "-unknown";
    char* argv[] = {program, option, nullptr};
    EXPECT_EQ(velmoraMain(2, argv), 0);

    // clang-format off
    const std::vector<std::string> expected = {
        "glutInit", "glutInitDisplayMode", "glutInitWindowSize", "glutInitWindowPosition", "glutCreateWindow",
        "glClearColor", "glDepthFunc", "glEnable", "glutCreateMenu", "glutAddMenuEntry", "glutAttachMenu",
        "glutReshapeFunc", "glutKeyboardFunc", "glutSpecialFunc", "glutMotionFunc", "glutMouseFunc",
        "glutDisplayFunc", "glutMainLoop",
    };
    // clang-format on
    const std::vector<Call> c = callsButTheStartGuard();
    std::vector<std::string> names;
    for (const Call& call : c)
        names.push_back(call.name);
    EXPECT_EQ(names, expected);
    ASSERT_EQ(c.size(), expected.size());
    EXPECT_EQ(c[0].args[0], 2) << "glutInit gets main's own argc";
    EXPECT_EQ(c[0].text, "velmora");
    EXPECT_EQ(c[1].args[0], GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    EXPECT_EQ(c[2].args, (std::vector<double>{expected_window::width, expected_window::height}));
    EXPECT_EQ(c[3].args, (std::vector<double>{expected_window::x, expected_window::y}));
    EXPECT_EQ(c[4].text, expected_window::title);
    EXPECT_EQ(c[5].args, (std::vector<double>{0.5, 0.5, static_cast<double>(0.8f), 1.0}));
    EXPECT_EQ(c[6].args[0], GL_LESS);
    EXPECT_EQ(c[7].args[0], GL_DEPTH_TEST);
    EXPECT_EQ(c[8].pointer, fn(reinterpret_cast<const void*>(viewMenuCallback)));
    EXPECT_EQ(c[9].text, "Quitter");
    EXPECT_EQ(c[9].args[0], 0);
    EXPECT_EQ(c[10].args[0], GLUT_RIGHT_BUTTON);
    EXPECT_EQ(c[11].pointer, reinterpret_cast<const void*>(viewReshape));
    EXPECT_EQ(c[12].pointer, reinterpret_cast<const void*>(keyboard));
    EXPECT_EQ(c[13].pointer, reinterpret_cast<const void*>(viewSpecialCallback));
    EXPECT_EQ(c[14].pointer, reinterpret_cast<const void*>(viewMotionCallback));
    EXPECT_EQ(c[15].pointer, reinterpret_cast<const void*>(viewMouseCallback));
    EXPECT_EQ(c[16].pointer, reinterpret_cast<const void*>(display));
}

// glutInit runs with the program's X error handler and freeglut error
// function in place, and both are given back right after it, before the
// window is made: a BadWindow later in the run is Xlib's to report. Before
// glutInit there is no display to sync.
TEST(Startup, GlutInitAloneRunsUnderTheStartGuard)
{
    recording::reset();
    char program[] = "velmora";
    char* argv[] = {program, nullptr};
    EXPECT_EQ(velmoraMain(1, argv), 0);
    const std::vector<std::string> start =
        recording::sequence({"XSetErrorHandler", "XSync", "glutInitErrorFunc", "glutInit", "glutInitDisplayMode"});
    const std::vector<std::string> expected = {"XSetErrorHandler",  "glutInitErrorFunc", "glutInit",
                                               "glutInitErrorFunc", "XSetErrorHandler",  "glutInitDisplayMode"};
    EXPECT_EQ(start, expected);
    const std::vector<Call> handlers = recording::named("XSetErrorHandler");
    const std::vector<Call> errorFunctions = recording::named("glutInitErrorFunc");
    ASSERT_EQ(handlers.size(), 2u);
    ASSERT_EQ(errorFunctions.size(), 2u);
    EXPECT_NE(handlers[0].pointer, nullptr);
    EXPECT_EQ(handlers[1].pointer, nullptr) << "the handler in place before (none here) is given back";
    EXPECT_NE(errorFunctions[0].pointer, nullptr);
    EXPECT_EQ(errorFunctions[1].pointer, nullptr) << "freeglut's own error handling is given back";
}

TEST(Display, ComposesTheSceneInOrderWithBalancedPushesAndPops)
{
    recording::reset();
    rings = 3;
    segments = 2;
    display();
    const std::vector<std::string> frame =
        recording::sequence({"glClear", "glPushMatrix", "glPopMatrix", "glTranslatef", "glRotatef", "glScalef",
                             "glBegin", "glFlush", "glutSwapBuffers", "glMatrixMode", "glLoadIdentity"});
    // clang-format off
    const std::vector<std::string> expected = {
        "glClear", "glPushMatrix",
        "glTranslatef", "glRotatef", "glRotatef", "glRotatef", "glScalef", // drag transform
        "glRotatef", "glRotatef", "glRotatef",                              // key rotation
        "glPushMatrix", "glTranslatef", "glRotatef", "glBegin", "glBegin", "glPopMatrix",
        "glPushMatrix", "glTranslatef", "glRotatef", "glBegin", "glBegin", "glPopMatrix",
        "glPopMatrix", "glFlush", "glutSwapBuffers",
    };
    // clang-format on
    EXPECT_EQ(frame, expected);
    EXPECT_EQ(recording::named("glClear")[0].args[0], GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const auto translations = recording::named("glTranslatef");
    ASSERT_EQ(translations.size(), 3u);
    EXPECT_EQ(translations[1].args, (std::vector<double>{1.4f, 0, 0})) << "faceted sphere right";
    EXPECT_EQ(translations[2].args, (std::vector<double>{-1.4f, 0, 0})) << "smooth sphere left";
    const auto rotations = recording::named("glRotatef");
    ASSERT_EQ(rotations.size(), 8u);
    EXPECT_EQ(rotations[6].args, (std::vector<double>{50, 1, 1, 0}));
    EXPECT_EQ(rotations[7].args, (std::vector<double>{50, 1, 1, 0}));
}

TEST(Display, TheFacetedSphereIsDrawnFirstAtRadiusOnePointTwo)
{
    recording::reset();
    rings = 3;
    segments = 2;
    display();
    // Faceted: one colour per face, so the first block starts colour, 3 vertices.
    const auto& c = recording::calls;
    std::size_t firstBegin = 0;
    while (c[firstBegin].name != "glBegin")
        ++firstBegin;
    EXPECT_EQ(c[firstBegin + 1].name, "glColor3f");
    EXPECT_EQ(c[firstBegin + 2].name, "glVertex3f");
    EXPECT_EQ(c[firstBegin + 3].name, "glVertex3f");
    // The south-pole corner of the first cap triangle, scaled by 1.2.
    EXPECT_EQ(c[firstBegin + 4].args, (std::vector<double>{0, 0, -1.2f}));
}

namespace {

struct KeyCase {
    unsigned char key;
    int redisplays;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c)
{
    return out << "key " << static_cast<int>(c.key);
}

class KeyboardRedisplay : public ::testing::TestWithParam<KeyCase> {};

} // namespace

TEST_P(KeyboardRedisplay, RequestsARedrawExactlyWhenSomethingMayHaveChanged)
{
    recording::reset();
    rings = 3; // at the lower limit: "A" still asks for a redraw
    keyboard(GetParam().key, 0, 0);
    EXPECT_EQ(recording::count("glutPostRedisplay"), GetParam().redisplays) << GetParam().key;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardRedisplay,
                         ::testing::Values(KeyCase{'a', 1}, KeyCase{'A', 1}, KeyCase{'b', 1}, KeyCase{'B', 1},
                                           KeyCase{'x', 1}, KeyCase{'Z', 1}, KeyCase{'#', 0}, KeyCase{'1', 0},
                                           KeyCase{13, 0}, KeyCase{' ', 0}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return "code" + std::to_string(static_cast<int>(info.param.key));
                         });

TEST(KeyboardRedisplay, ShiftEnterRedrawsOnce)
{
    recording::reset();
    recording::modifiers = GLUT_ACTIVE_SHIFT;
    keyboard(13, 0, 0);
    EXPECT_EQ(recording::count("glutPostRedisplay"), 1);
}

// velmora.exe under Wine on a desktop scaled to 200 % (LogPixels 192, which
// the fixture sets in a Wine prefix of its own): the window twice its size
// in the screen's pixels, drawn at them as the Linux build draws a window of
// that size, and drags that go as far per pixel of the desktop (two of the
// screen's) as the Linux build's go per pixel.
#include "window/window_suite.h"

#include <X11/Xlib.h>

#include <ostream>
#include <string>
#include <vector>

using namespace window_suite;

namespace {

// The window at 200 %, in the screen's pixels: 400 x 200 of the desktop's.
constexpr int scaledWidth = 800;
constexpr int scaledHeight = 400;

// A left-button drag from the window's middle by dx, dy with the modifiers
// held, in steps of at most step pixels.
struct Drag {
    int dx;
    int dy;
    std::vector<unsigned long> modifiers;
    int step;
};

// One case: the drag given to velmora.exe on the scaled desktop, in the
// screen's pixels, and the one given to the Linux build in a window of the
// same size, which must leave the same picture: half as long, since a
// pixel of the desktop is two of the screen's there. No drag: the start.
struct ScaledCase {
    const char* name;
    std::vector<Drag> scaled;
    std::vector<Drag> linuxBuild;
};

void PrintTo(const ScaledCase& c, std::ostream* out)
{
    *out << c.name;
}

void dragFromTheMiddle(Viewer& viewer, const Drag& d)
{
    viewer.drag(scaledWidth / 2, scaledHeight / 2, scaledWidth / 2 + d.dx, scaledHeight / 2 + d.dy, d.modifiers,
                d.step);
}

// The picture after the drags, once it has settled; empty if none came.
Image pictureAfter(Viewer& viewer, const std::vector<Drag>& drags)
{
    for (const Drag& d : drags)
        dragFromTheMiddle(viewer, d);
    if (!viewer.settle())
        return Image{};
    return viewer.picture();
}

bool drawnAtTheScaledSize(const Image& image)
{
    return image.width == scaledWidth && image.height == scaledHeight && showsTheScene(image);
}

class ScaledDesktop : public ::testing::TestWithParam<ScaledCase> {};

} // namespace

TEST(ScaledDesktopWindow, OpensAt800By400OfTheScreensPixels)
{
    if (!VelmoraProcess::anotherBuildUnderTest())
        GTEST_SKIP() << "the program under test is the Linux build";
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForPicture(drawnAtTheScaledSize, 10.0))
        << describe(viewer.geometry()) << "; " << viewer.evidence("first_frame");
    const xsession::Geometry g = viewer.geometry();
    EXPECT_EQ(g.width, 800);
    EXPECT_EQ(g.height, 400);
    expectEscEndsWithStatusZero(viewer);
}

TEST_P(ScaledDesktop, PictureIsTheLinuxBuildsAtTheSameSize)
{
    if (!VelmoraProcess::anotherBuildUnderTest())
        GTEST_SKIP() << "the program under test is the Linux build";
    Image expected;
    {
        // The Linux build, whose window opens at 400 x 200, resized as a
        // window manager would (the suite's server has none).
        Viewer linuxBuild{VelmoraProcess::LinuxBuild{}};
        ASSERT_TRUE(linuxBuild.waitForFirstFrame()) << linuxBuild.evidence("linux_build_first_frame");
        XResizeWindow(linuxBuild.display(), linuxBuild.window(), scaledWidth, scaledHeight);
        XSync(linuxBuild.display(), False);
        ASSERT_TRUE(linuxBuild.waitForPicture(drawnAtTheScaledSize)) << linuxBuild.evidence("linux_build_resized");
        expected = pictureAfter(linuxBuild, GetParam().linuxBuild);
        ASSERT_GT(expected.width, 0) << linuxBuild.evidence("linux_build");
        expectEscEndsWithStatusZero(linuxBuild);
    }
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForPicture(drawnAtTheScaledSize, 10.0))
        << describe(viewer.geometry()) << "; " << viewer.evidence("first_frame");
    const Image shown = pictureAfter(viewer, GetParam().scaled);
    ASSERT_GT(shown.width, 0) << viewer.evidence("under_test");
    EXPECT_EQ(differingPixels(shown, expected), 0) << viewer.evidence(std::string("differs_") + GetParam().name);
    expectEscEndsWithStatusZero(viewer);
}

// Turns add whole degrees, the same sum in any steps; zoom and pan multiply
// and add fractions, rounded at each move, so those are one move each.
INSTANTIATE_TEST_SUITE_P(
    Drags, ScaledDesktop,
    ::testing::Values(ScaledCase{"start", {}, {}},
                      ScaledCase{"shift_drag",
                                 {Drag{120, 60, {XK_Shift_L}, 5}},
                                 {Drag{60, 30, {XK_Shift_L}, 5}}},
                      ScaledCase{"shift_drag_there_and_back",
                                 {Drag{90, 0, {XK_Shift_L}, 3}, Drag{-40, 0, {XK_Shift_L}, 7}},
                                 {Drag{45, 0, {XK_Shift_L}, 5}, Drag{-20, 0, {XK_Shift_L}, 5}}},
                      ScaledCase{"shift_ctrl_drag",
                                 {Drag{80, 80, {XK_Shift_L, XK_Control_L}, 5}},
                                 {Drag{40, 40, {XK_Shift_L, XK_Control_L}, 5}}},
                      ScaledCase{"ctrl_drag",
                                 {Drag{0, 100, {XK_Control_L}, 100}},
                                 {Drag{0, 50, {XK_Control_L}, 50}}},
                      // A pan follows the pointer over the window's width:
                      // both drags cross the same share of it.
                      ScaledCase{"alt_drag",
                                 {Drag{60, -40, {XK_Alt_L}, 100}},
                                 {Drag{60, -40, {XK_Alt_L}, 100}}}),
    [](const ::testing::TestParamInfo<ScaledCase>& info) { return std::string(info.param.name); });

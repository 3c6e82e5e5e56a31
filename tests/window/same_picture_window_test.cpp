// Another build of the program (velmora.exe under Wine) draws what the Linux
// build draws, to the pixel: at the start, and after a drag in each mode and
// a key turn, where the two spheres' depths decide which one shows. Skipped
// when the program under test is the Linux build itself.
#include "window_suite.h"

#include <functional>
#include <ostream>
#include <string>

using namespace window_suite;

namespace {

struct Steps {
    const char* name;
    std::function<void(Viewer&)> act;
};

void PrintTo(const Steps& steps, std::ostream* out)
{
    *out << steps.name;
}

// The picture after the steps, once it has settled; empty if none came.
Image pictureAfter(Viewer& viewer, const Steps& steps)
{
    if (!viewer.waitForFirstFrame())
        return Image{};
    steps.act(viewer);
    if (!viewer.settle())
        return Image{};
    return viewer.picture();
}

class SamePicture : public ::testing::TestWithParam<Steps> {};

} // namespace

TEST_P(SamePicture, AsTheLinuxBuild)
{
    if (!VelmoraProcess::anotherBuildUnderTest())
        GTEST_SKIP() << "the program under test is the Linux build";
    Image expected;
    {
        Viewer linuxBuild{VelmoraProcess::LinuxBuild{}};
        expected = pictureAfter(linuxBuild, GetParam());
        ASSERT_GT(expected.width, 0) << linuxBuild.evidence("linux_build");
        expectEscEndsWithStatusZero(linuxBuild);
    }
    Viewer viewer;
    const Image shown = pictureAfter(viewer, GetParam());
    ASSERT_GT(shown.width, 0) << viewer.evidence("under_test");
    EXPECT_EQ(differingPixels(shown, expected), 0) << viewer.evidence(std::string("differs_") + GetParam().name);
    expectEscEndsWithStatusZero(viewer);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, SamePicture,
    ::testing::Values(Steps{"start", [](Viewer&) {}},
                      Steps{"shift_drag", [](Viewer& v) { v.drag(200, 100, 260, 130, {XK_Shift_L}); }},
                      Steps{"shift_ctrl_drag",
                            [](Viewer& v) {
                                v.drag(200, 100, 240, 140, {XK_Shift_L, XK_Control_L});
                            }},
                      // The zoom grows by a factor per move, rounded to a float each
                      // time: a window system that merges moves (Windows, Wine 10)
                      // changes the last bit. One move leaves nothing to merge.
                      Steps{"ctrl_drag", [](Viewer& v) { v.drag(200, 100, 200, 150, {XK_Control_L}, 50); }},
                      Steps{"alt_drag", [](Viewer& v) { v.drag(200, 100, 230, 80, {XK_Alt_L}); }},
                      Steps{"keys",
                            [](Viewer& v) {
                                v.key(XK_y);
                                v.key(XK_Right, {XK_Alt_L});
                                v.key(XK_a);
                            }}),
    [](const ::testing::TestParamInfo<Steps>& info) { return std::string(info.param.name); });

// The limits as a user reaches them: hundreds of tessellation presses in a
// row, and command lines that GLUT has no use for.
#include "window_suite.h"

#include <chrono>
#include <random>
#include <string>
#include <vector>

using namespace window_suite;

namespace {

// The picture once every key sent so far has been handled. Near the bound a
// ring more changes no pixel, and a slow machine draws such frames more
// than a quiet second apart, so a quiet picture alone proves nothing: "x"
// then "X" must give it back, which they do only once no earlier key is
// left to change it in between.
bool pictureAfterEveryKey(Viewer& viewer, Image& picture)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (!viewer.settle(1.0, 60.0))
            return false;
        const Image before = viewer.picture();
        viewer.key(XK_x);
        if (!viewer.waitForChangeFrom(before, 30.0))
            return false;
        viewer.key(XK_X, {XK_Shift_L});
        if (viewer.waitForSameAs(before, 30.0)) {
            picture = before;
            return true;
        }
    }
    return false;
}

// Frames at the bounds take seconds to minutes for a program under an
// emulator of another architecture, more on a loaded machine: there the
// bounds are the pure tests' (the tessellation step's, run under the
// emulator too), and Esc's promptness at a fine tessellation is a claim for
// a real machine.
bool framesAtTheBoundsTooSlowHere()
{
    return VelmoraProcess::slowness() > 1.0;
}

} // namespace

TEST(Limits, HundredsOfFinerPressesStillLetEscEndTheProgramWithinSeconds)
{
    if (framesAtTheBoundsTooSlowHere())
        GTEST_SKIP() << "frames at 318 x 336 under emulation";
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    for (int i = 0; i < 300; ++i) {
        viewer.key(XK_a);
        viewer.key(XK_b);
    }
    // 318 rings x 336 segments: the picture is redrawn, then Esc is served.
    // Where such a frame takes longer than a quiet moment (softpipe, or a
    // program under emulation), a quiet picture does not show that every
    // press has been handled; "x" then "X" do.
    Image fine;
    ASSERT_TRUE(pictureAfterEveryKey(viewer, fine)) << viewer.evidence("fine");
    const auto pressed = std::chrono::steady_clock::now();
    expectEscEndsWithStatusZero(viewer);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
    EXPECT_LT(seconds, 3.0);
    RecordProperty("esc_seconds", std::to_string(seconds));
}

TEST(Limits, PressesPastTheUpperBoundsStopThereAndTheProgramGoesOn)
{
    if (framesAtTheBoundsTooSlowHere())
        GTEST_SKIP() << "frames at 1000 rings under emulation";
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    // Far past 1000 rings: the count stops at the bound; each frame at the
    // bound is still drawn in seconds.
    for (int i = 0; i < 1100; ++i)
        viewer.key(XK_a);
    Image atBound;
    ASSERT_TRUE(pictureAfterEveryKey(viewer, atBound)) << viewer.evidence("bound");
    viewer.key(XK_a);
    viewer.key(XK_x);
    ASSERT_TRUE(viewer.waitForChangeFrom(atBound, 30.0)) << viewer.evidence("answers");
    viewer.key(XK_X, {XK_Shift_L});
    EXPECT_TRUE(viewer.waitForSameAs(atBound, 30.0))
        << "\"a\" at the bound changed the picture; " << viewer.evidence("past_bound");
    expectEscEndsWithStatusZero(viewer);
}

TEST(Limits, OddCommandLinesAreHandedToGlutAndChangeNothing)
{
    // clang-format off
    std::vector<std::string> args = {"", "--unknown", "-", "--", "-x", "x", "-glut", "--geometry=1x1",
                                     "\xc3\xa9t\xc3\xa9", "-display-not", " ", "%s%n%s", std::string(5000, 'q')};
    // clang-format on
    std::mt19937 random(7);
    while (args.size() < 400) {
        std::string arg;
        const int length = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < length; ++i)
            arg += static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
        // GLUT's own options take values and may end the program on bad ones.
        if (arg == "-display" || arg == "-geometry" || arg == "-direct" || arg == "-indirect" || arg == "-iconic" ||
            arg == "-gldebug" || arg == "-sync")
            continue;
        args.push_back(arg);
    }
    Viewer viewer(args);
    ASSERT_NE(viewer.window(), 0u);
    const xsession::Geometry g = viewer.geometry();
    EXPECT_EQ(g.width, windowWidth);
    EXPECT_EQ(g.height, windowHeight);
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    expectEscEndsWithStatusZero(viewer);
}

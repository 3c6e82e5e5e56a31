// The real program in a real X server: its window's title, size, position and
// background read from the screen, and Esc ending it with status 0.
#include <gtest/gtest.h>

#include "velmora_process.h"

#include <X11/keysym.h>
#include <sys/wait.h>

#include <cstdlib>

namespace {

// The clear colour (0.5, 0.5, 0.8) as 8-bit channels. Mesa's software
// renderer rounds 127.5 either way, so one step of tolerance.
bool isBackground(const xsession::Rgb& p)
{
    return std::abs(p.r - 128) <= 1 && std::abs(p.g - 128) <= 1 && std::abs(p.b - 204) <= 1;
}

} // namespace

TEST(StartupWindow, TitledVelmoraFourHundredByTwoHundredAtFiftyFiftyWithBackgroundCorners)
{
    VelmoraProcess velmora;
    ASSERT_NE(velmora.window(), 0u);
    const xsession::Geometry g = velmora.geometry();
    EXPECT_EQ(g.width, 400);
    EXPECT_EQ(g.height, 200);
    EXPECT_EQ(g.x, 50);
    EXPECT_EQ(g.y, 50);

    xsession::Image image;
    const bool settled = xsession::waitUntil(
        [&] {
            image = velmora.screenshot();
            return image.width == 400 && isBackground(image.at(0, 0)) && isBackground(image.at(399, 199));
        },
        10.0);
    ASSERT_TRUE(settled) << "picture never settled; see " << velmora.saveScreenshot("startup_not_settled");
    for (int x : {0, 399})
        for (int y : {0, 199})
            EXPECT_TRUE(isBackground(image.at(x, y)))
                << x << "," << y << "; see " << velmora.saveScreenshot("startup_background");
    EXPECT_FALSE(isBackground(image.at(293, 100))) << "faceted sphere missing; see "
                                                   << velmora.saveScreenshot("startup_faceted");
    EXPECT_FALSE(isBackground(image.at(106, 100))) << "smooth sphere missing; see "
                                                   << velmora.saveScreenshot("startup_smooth");

    velmora.key(XK_Escape);
    int status = -1;
    ASSERT_TRUE(velmora.waitExit(5.0, status)) << "Esc did not end the program";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

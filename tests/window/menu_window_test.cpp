// The right button's menu: its one entry "Quitter" ends the program with
// status 0, and a click elsewhere closes it and leaves the program running.
#include "window_suite.h"

#include <sys/wait.h>

using namespace window_suite;

TEST(QuitMenu, RightButtonOpensTheMenuAndQuitterEndsWithStatusZero)
{
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    const Window menu = viewer.openMenu(200, 100);
    ASSERT_NE(menu, 0u) << "no menu appeared; " << viewer.evidence("no_menu");
    const xsession::Geometry m = xsession::windowGeometry(viewer.display(), menu);
    EXPECT_GT(m.width, 20);
    EXPECT_GT(m.height, 5);
    // Its one entry fills it: move onto the middle and click.
    xsession::movePointer(viewer.display(), m.x + m.width / 2, m.y + m.height / 2);
    xsession::pressButton(viewer.display(), 3, true);
    xsession::pressButton(viewer.display(), 3, false);
    int status = -1;
    ASSERT_TRUE(viewer.waitExit(5.0, status)) << "choosing Quitter did not end the program";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(QuitMenu, DismissedMenuLeavesTheProgramRunning)
{
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    ASSERT_NE(viewer.openMenu(200, 100), 0u) << "no menu appeared; " << viewer.evidence("no_menu");
    // A click back in the program's window, away from the menu, closes it.
    viewer.moveTo(20, 180);
    viewer.button(1, true);
    viewer.button(1, false);
    EXPECT_TRUE(xsession::waitUntil([&] { return viewer.menuWindow() == 0; }, 5.0));
    EXPECT_TRUE(viewer.running());
    expectEscEndsWithStatusZero(viewer);
}

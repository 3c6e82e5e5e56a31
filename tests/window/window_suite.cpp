// Picture reading and input helpers of the real-window tests.
#include "window_suite.h"

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace window_suite {

bool sameImage(const Image& a, const Image& b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

int differingPixels(const Image& a, const Image& b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Rgb p = a.at(x, y);
            const Rgb q = b.at(x, y);
            count += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    return count;
}

Span rowSpan(const Image& image, int x, int y)
{
    Span s;
    if (x < 0 || x >= image.width || y < 0 || y >= image.height || isBackground(image.at(x, y)))
        return s;
    s.first = s.last = x;
    while (s.first > 0 && !isBackground(image.at(s.first - 1, y)))
        --s.first;
    while (s.last + 1 < image.width && !isBackground(image.at(s.last + 1, y)))
        ++s.last;
    return s;
}

Span columnSpan(const Image& image, int x, int y)
{
    Span s;
    if (x < 0 || x >= image.width || y < 0 || y >= image.height || isBackground(image.at(x, y)))
        return s;
    s.first = s.last = y;
    while (s.first > 0 && !isBackground(image.at(x, s.first - 1)))
        --s.first;
    while (s.last + 1 < image.height && !isBackground(image.at(x, s.last + 1)))
        ++s.last;
    return s;
}

std::string describe(const xsession::Geometry& g)
{
    return std::to_string(g.width) + "x" + std::to_string(g.height) + " at " + std::to_string(g.x) + "," +
           std::to_string(g.y);
}

bool sameGeometry(const xsession::Geometry& a, const xsession::Geometry& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

xsession::Geometry screenGeometry(Display* dpy)
{
    xsession::Geometry g;
    g.width = DisplayWidth(dpy, DefaultScreen(dpy));
    g.height = DisplayHeight(dpy, DefaultScreen(dpy));
    return g;
}

bool Viewer::waitForPicture(const std::function<bool(const Image&)>& pred, double timeoutSeconds)
{
    return xsession::waitUntil(
        [&] {
            picture_ = screenshot();
            return picture_.width > 0 && pred(picture_);
        },
        timeoutSeconds * slowness());
}

bool showsTheScene(const Image& image)
{
    if (image.width <= 0 || image.height <= 0)
        return false;
    const DiscLayout discs = discLayout(image.width, image.height);
    return isBackground(image.at(0, 0)) && isBackground(image.at(image.width - 1, image.height - 1)) &&
           !isBackground(image.at(static_cast<int>(discs.facetedX), static_cast<int>(discs.y))) &&
           !isBackground(image.at(static_cast<int>(discs.smoothX), static_cast<int>(discs.y)));
}

bool Viewer::waitForFirstFrame()
{
    return waitForPicture(showsTheScene, 10.0);
}

bool Viewer::waitForChangeFrom(const Image& before, double timeoutSeconds)
{
    return waitForPicture([&](const Image& image) { return !sameImage(image, before); }, timeoutSeconds);
}

bool Viewer::waitForSameAs(const Image& expected, double timeoutSeconds)
{
    return waitForPicture([&](const Image& image) { return sameImage(image, expected); }, timeoutSeconds);
}

bool Viewer::waitForGeometry(const xsession::Geometry& wanted, double timeoutSeconds)
{
    return xsession::waitUntil([&] { return sameGeometry(geometry(), wanted); }, timeoutSeconds * slowness());
}

bool Viewer::settle(double quietSeconds, double timeoutSeconds)
{
    quietSeconds *= slowness();
    timeoutSeconds *= slowness();
    Image last = screenshot();
    auto quietSince = std::chrono::steady_clock::now();
    return xsession::waitUntil(
        [&] {
            picture_ = screenshot();
            const auto now = std::chrono::steady_clock::now();
            if (!sameImage(picture_, last)) {
                last = picture_;
                quietSince = now;
                return false;
            }
            return std::chrono::duration<double>(now - quietSince).count() >= quietSeconds;
        },
        timeoutSeconds);
}

void Viewer::moveTo(int x, int y)
{
    const xsession::Geometry g = geometry();
    xsession::movePointer(display(), g.x + x, g.y + y);
}

void Viewer::button(int number, bool down)
{
    xsession::pressButton(display(), number, down);
}

void Viewer::drag(int x0, int y0, int x1, int y1, const std::vector<unsigned long>& modifiers, int stepPixels)
{
    moveTo(x0, y0);
    xsession::holdKeys(display(), modifiers, true);
    button(1, true);
    int x = x0;
    int y = y0;
    while (x != x1 || y != y1) {
        x += std::max(-stepPixels, std::min(stepPixels, x1 - x));
        y += std::max(-stepPixels, std::min(stepPixels, y1 - y));
        moveTo(x, y);
    }
    button(1, false);
    xsession::holdKeys(display(), modifiers, false);
}

Window Viewer::menuWindow()
{
    Window menu = 0;
    for (const Window child : xsession::childWindows(display(), DefaultRootWindow(display()))) {
        XWindowAttributes a;
        // Wine keeps 1x1 override-redirect windows of its own on the screen,
        // and shows freeglut's Windows menu as a window it does not mark
        // override-redirect, under the title freeglut gives its menus.
        if (child != window() && XGetWindowAttributes(display(), child, &a) && a.map_state == IsViewable &&
            a.width > 1 && a.height > 1 &&
            (a.override_redirect || xsession::windowName(display(), child) == "freeglut menu"))
            menu = child;
    }
    // Under a window manager, Wine's menu is a client in a frame of its own.
    if (menu == 0 && anotherBuildUnderTest())
        menu = xsession::findWindow(display(), "freeglut menu");
    return menu;
}

Window Viewer::openMenu(int x, int y)
{
    moveTo(x, y);
    button(3, true);
    button(3, false);
    Window menu = 0;
    xsession::waitUntil([&] { return (menu = menuWindow()) != 0; }, 5.0 * slowness());
    return menu;
}

std::string Viewer::evidence(const std::string& what)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "." + info->name() + "." + what;
    const Image shown = screenshot();
    std::string said = "screenshot: " + saveImage(shown, name);
    // Under a compositor the screen may lag the window: what the program
    // drew tells its fault from the compositor's.
    const Image drawn = xsession::windowContents(display(), window());
    if (drawn.width > 0 && !sameImage(drawn, shown))
        said += "; the window's own content differs from the screen: " + saveImage(drawn, name + ".window");
    return said;
}

void expectEscEndsWithStatusZero(Viewer& viewer, const std::vector<unsigned long>& modifiers)
{
    viewer.key(XK_Escape, modifiers);
    int status = -1;
    ASSERT_TRUE(viewer.waitExit(5.0, status)) << "Esc did not end the program";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

void expectHashIntoFullscreen(Viewer& viewer, const std::string& what)
{
    const xsession::Geometry screen = screenGeometry(viewer.display());
    viewer.key(XK_numbersign, {XK_Shift_L});
    ASSERT_TRUE(viewer.waitForGeometry(screen)) << "not fullscreen: " << describe(viewer.geometry());
    const DiscLayout full = discLayout(screen.width, screen.height);
    EXPECT_TRUE(viewer.waitForPicture([&](const Image& image) {
        const int w = image.width;
        const int h = image.height;
        return w == screen.width && h == screen.height && isBackground(image.at(0, 0)) &&
               isBackground(image.at(w - 1, 0)) && isBackground(image.at(0, h - 1)) &&
               isBackground(image.at(w - 1, h - 1)) && isBackground(image.at(w / 2, h / 2)) &&
               !isBackground(image.at(static_cast<int>(full.facetedX), static_cast<int>(full.y))) &&
               !isBackground(image.at(static_cast<int>(full.smoothX), static_cast<int>(full.y)));
    })) << viewer.evidence(what);
}

void expectHashBackTo(Viewer& viewer, const xsession::Geometry& back)
{
    viewer.key(XK_numbersign, {XK_Shift_L});
    ASSERT_TRUE(viewer.waitForGeometry(back))
        << "not back at " << describe(back) << ": " << describe(viewer.geometry());
}

} // namespace window_suite

// A soak of random user input from a fixed, printed seed: characters 0 to 255
// but Esc, every special key, drags with every modifier set and middle-button
// events, menus opened and dismissed, resizes and fullscreen toggles. The
// program must still answer, end with status 0 on Esc, and keep its memory.
#include "window/window_suite.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

using namespace window_suite;

namespace {

constexpr unsigned long defaultSeed = 20261216;
constexpr int eventCount = 5000;

#ifdef VELMORA_SANITIZER_BUILD
// AddressSanitizer's quarantine (32 MB here) and shadow memory fill up as
// freed grids pass through; leaks are its own report's matter.
constexpr long rssGrowthLimitKb = 96 * 1024;
#else
constexpr long rssGrowthLimitKb = 8 * 1024;
#endif

long residentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The part of the window that is on the screen, in window coordinates.
struct Visible {
    int x0, y0, x1, y1;
};

class Soak {
public:
    Soak(Viewer& viewer, unsigned long seed) : viewer_(viewer), dpy_(viewer.display()), random_(seed)
    {
        int minCode = 0;
        int maxCode = 0;
        XDisplayKeycodes(dpy_, &minCode, &maxCode);
        // A keycode with no symbols, to be mapped to each character in turn.
        for (int code = maxCode; code >= minCode && spareKeycode_ == 0; --code) {
            int perCode = 0;
            KeySym* syms = XGetKeyboardMapping(dpy_, static_cast<KeyCode>(code), 1, &perCode);
            bool empty = true;
            for (int i = 0; i < perCode; ++i)
                empty = empty && syms[i] == NoSymbol;
            XFree(syms);
            if (empty)
                spareKeycode_ = static_cast<KeyCode>(code);
        }
    }

    ~Soak()
    {
        if (spareKeycode_ != 0) {
            KeySym none = NoSymbol;
            XChangeKeyboardMapping(dpy_, spareKeycode_, 1, &none, 1);
            XSync(dpy_, False);
        }
    }

    bool ready() const { return spareKeycode_ != 0; }

    void randomEvent()
    {
        const int kind = pick(0, 99);
        if (kind < 40)
            character();
        else if (kind < 60)
            specialKey();
        else if (kind < 92)
            drag();
        else if (kind < 95)
            menu();
        else if (kind < 98)
            resize();
        else
            toggleFullscreen();
    }

    // Windowed at the window's start size: the same state for every memory reading.
    void canonicalWindow()
    {
        if (fullscreen_)
            toggleFullscreen();
        XResizeWindow(dpy_, viewer_.window(), windowWidth, windowHeight);
        XSync(dpy_, False);
        xsession::waitUntil(
            [&] {
                const xsession::Geometry g = viewer_.geometry();
                return g.width == windowWidth && g.height == windowHeight;
            },
            5.0);
        viewer_.settle(0.3, 20.0);
    }

    // Waits for the window to change: until the program has served "#",
    // the pointer may be aimed at where the window no longer is, and a key
    // sent there (the next "#", say) would be lost.
    void toggleFullscreen()
    {
        pointerIntoWindow();
        const xsession::Geometry before = viewer_.geometry();
        xsession::tapKey(dpy_, XK_numbersign, {XK_Shift_L});
        fullscreen_ = !fullscreen_;
        xsession::waitUntil(
            [&] {
                const xsession::Geometry now = viewer_.geometry();
                return now.width != before.width || now.height != before.height || now.x != before.x;
            },
            5.0);
    }

    int menusDismissed = 0;
    bool menuStuck = false;

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(int percent) { return pick(0, 99) < percent; }

    std::vector<unsigned long> randomModifiers(bool allowCtrl = true)
    {
        std::vector<unsigned long> mods;
        if (chance(35))
            mods.push_back(chance(50) ? XK_Shift_L : XK_Shift_R);
        if (allowCtrl && chance(35))
            mods.push_back(chance(50) ? XK_Control_L : XK_Control_R);
        if (chance(35))
            mods.push_back(XK_Alt_L);
        return mods;
    }

    Visible visible()
    {
        const xsession::Geometry g = viewer_.geometry();
        const int sw = DisplayWidth(dpy_, DefaultScreen(dpy_));
        const int sh = DisplayHeight(dpy_, DefaultScreen(dpy_));
        return Visible{std::max(0, -g.x), std::max(0, -g.y), std::min(g.width, sw - g.x) - 1,
                       std::min(g.height, sh - g.y) - 1};
    }

    void pointerIntoWindow()
    {
        const Visible v = visible();
        viewer_.moveTo(pick(v.x0, v.x1), pick(v.y0, v.y1));
    }

    // Types one character code as a user would: printable ASCII and the
    // control codes (Ctrl with "@" to "_") from the keyboard's own keys, 127
    // from Delete, and 128 to 255 from the spare keycode mapped to that
    // keysym (XLookupString gives a keysym below 256 as that byte). The
    // program may read the spare keycode's mapping late, after the next
    // remap, so Ctrl is never held for it: Ctrl with a stale "[" would be Esc.
    void typeCharacter(int code, std::vector<unsigned long> modifiers)
    {
        pointerIntoWindow();
        if (code >= 128) {
            modifiers.erase(std::remove_if(modifiers.begin(), modifiers.end(),
                                           [](unsigned long k) { return k == XK_Control_L || k == XK_Control_R; }),
                            modifiers.end());
            KeySym syms[1] = {static_cast<KeySym>(code)};
            XChangeKeyboardMapping(dpy_, spareKeycode_, 1, syms, 1);
            XSync(dpy_, False);
            xsession::tapKeycode(dpy_, spareKeycode_, modifiers);
            return;
        }
        KeySym sym = static_cast<KeySym>(code);
        if (code == 127) {
            sym = XK_Delete;
        } else if (code < 32) {
            // Ctrl turns "@" to "_" (and the letters) into 0 to 31.
            sym = static_cast<KeySym>(code == 0 ? '@' : (code <= 26 ? code + 'a' - 1 : code + '@'));
            modifiers = {XK_Control_L};
        }
        if (XKeysymToKeycode(dpy_, sym) != 0)
            xsession::tapKey(dpy_, sym, modifiers); // adds Shift for a shifted symbol
    }

    void character()
    {
        int code = 27;
        while (code == 27 || code == '#')
            code = pick(0, 255);
        // Ctrl turns "3", "[" and "{" into Esc. Shift turns a letter into its
        // capital, and Shift with Ctrl a letter still into its control code.
        const bool ctrlIsSafe = code != '3' && code != '[' && code != '{';
        std::vector<unsigned long> mods = randomModifiers(ctrlIsSafe);
        const bool shifted = std::find(mods.begin(), mods.end(), XK_Shift_L) != mods.end() ||
                             std::find(mods.begin(), mods.end(), XK_Shift_R) != mods.end();
        // Shift on a digit key would type its symbol: "3" would become "#".
        if (shifted && code >= 32 && code < 127 &&
            XKeysymToKeycode(dpy_, static_cast<KeySym>(code)) == XKeysymToKeycode(dpy_, XK_numbersign))
            return;
        typeCharacter(code, mods);
    }

    void specialKey()
    {
        static const unsigned long keys[] = {
            XK_F1,   XK_F2,  XK_F3,     XK_F4,       XK_F5,       XK_F6,     XK_F7,      XK_F8,        XK_F9,
            XK_F10,  XK_F11, XK_F12,    XK_Left,     XK_Up,       XK_Right,  XK_Down,    XK_Page_Up,   XK_Page_Down,
            XK_Home, XK_End, XK_Insert, XK_Num_Lock, XK_KP_Begin, XK_Delete, XK_Shift_L, XK_Control_R, XK_Alt_L,
        };
        pointerIntoWindow();
        const unsigned long key = keys[pick(0, sizeof keys / sizeof keys[0] - 1)];
        xsession::tapKey(dpy_, key, randomModifiers());
    }

    void drag()
    {
        const Visible v = visible();
        int x = pick(v.x0, v.x1);
        int y = pick(v.y0, v.y1);
        const std::vector<unsigned long> mods = randomModifiers();
        viewer_.moveTo(x, y);
        xsession::holdKeys(dpy_, mods, true);
        viewer_.button(1, true);
        const int steps = pick(1, 30);
        bool middleDown = false;
        for (int i = 0; i < steps; ++i) {
            x = std::clamp(x + pick(-40, 40), v.x0, v.x1);
            y = std::clamp(y + pick(-40, 40), v.y0, v.y1);
            viewer_.moveTo(x, y);
            if (chance(5)) {
                middleDown = !middleDown;
                viewer_.button(2, middleDown);
            }
        }
        if (middleDown)
            viewer_.button(2, false);
        // Either order: a release with no modifier held leaves the drag held.
        if (chance(50)) {
            viewer_.button(1, false);
            xsession::holdKeys(dpy_, mods, false);
        } else {
            xsession::holdKeys(dpy_, mods, false);
            viewer_.button(1, false);
        }
    }

    // Opens the menu away from the screen's edges and dismisses it with a
    // click in the program's window, never on the menu.
    void menu()
    {
        const Visible v = visible();
        if (v.x1 - v.x0 < 150 || v.y1 - v.y0 < 80)
            return;
        const bool opened = viewer_.openMenu((v.x0 + v.x1) / 2, (v.y0 + v.y1) / 2) != 0;
        viewer_.moveTo(v.x0 + 3, v.y0 + 3);
        viewer_.button(1, true);
        viewer_.button(1, false);
        if (opened) {
            if (xsession::waitUntil([&] { return viewer_.menuWindow() == 0; }, 5.0))
                ++menusDismissed;
            else
                menuStuck = true;
        }
    }

    void resize()
    {
        XResizeWindow(dpy_, viewer_.window(), static_cast<unsigned>(pick(60, 900)),
                      static_cast<unsigned>(pick(60, 700)));
        XSync(dpy_, False);
    }

    Viewer& viewer_;
    Display* dpy_;
    std::mt19937 random_;
    KeyCode spareKeycode_ = 0;
    bool fullscreen_ = false;
};

} // namespace

TEST(Soak, ThousandsOfRandomEventsLeaveTheProgramAnsweringWithFlatMemory)
{
    unsigned long seed = defaultSeed;
    if (const char* fromEnv = std::getenv("VELMORA_SOAK_SEED"))
        seed = std::strtoul(fromEnv, nullptr, 10);
    std::printf("soak seed: %lu (set VELMORA_SOAK_SEED to repeat another)\n", seed);
    RecordProperty("seed", std::to_string(seed));

    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    Soak soak(viewer, seed);
    ASSERT_TRUE(soak.ready()) << "no spare keycode to type characters with";

    const auto started = std::chrono::steady_clock::now();
    long warmKb = -1;
    for (int i = 0; i < eventCount; ++i) {
        soak.randomEvent();
        if (i == 300) {
            soak.canonicalWindow();
            warmKb = residentKb(viewer.pid());
        }
        if (i % 100 == 0) {
            ASSERT_TRUE(viewer.running()) << "the program ended at event " << i << " of seed " << seed;
        }
    }
    EXPECT_FALSE(soak.menuStuck) << "a dismissed menu stayed open; " << viewer.evidence("menu");
    EXPECT_GT(soak.menusDismissed, 0);
    soak.canonicalWindow();
    const long endKb = residentKb(viewer.pid());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soak: %d events in %.1f s, %d menus dismissed, resident %ld kB after warm-up, %ld kB at the end\n",
                eventCount, seconds, soak.menusDismissed, warmKb, endKb);
    ASSERT_GT(warmKb, 0);
    EXPECT_LE(endKb - warmKb, rssGrowthLimitKb) << "memory grew during the soak";

    // Still answering: "#" changes the window and its picture, "#" again
    // brings back the window's start size.
    const Image before = viewer.picture();
    viewer.key(XK_numbersign, {XK_Shift_L});
    EXPECT_TRUE(xsession::waitUntil([&] { return viewer.geometry().width != windowWidth; }, 10.0))
        << "the program no longer answers; " << viewer.evidence("answers");
    EXPECT_TRUE(viewer.waitForChangeFrom(before, 10.0));
    viewer.key(XK_numbersign, {XK_Shift_L});
    EXPECT_TRUE(xsession::waitUntil([&] { return viewer.geometry().width == windowWidth; }, 10.0));
    expectEscEndsWithStatusZero(viewer);
}

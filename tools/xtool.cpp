// Small command-line front end to xsession for the scripts:
//   velmora_xtool wait NAME SECONDS        wait for a window named NAME
//   velmora_xtool shot NAME FILE.png       save its picture
//   velmora_xtool key NAME KEYSYM [MODS [COUNT]]
//                                          send it a key, with MODS held
//                                          (COUNT times in one go)
//   velmora_xtool resize NAME W H          resize it (no window manager)
//   velmora_xtool drag NAME MODS X0 Y0 X1 Y1 [STEPS]
//                                          left drag in window pixels with
//                                          MODS held, in STEPS moves (20)
//   velmora_xtool sweep NAME MODS X0 Y0 X1 Y1 MOVES MS
//                                          left drag with MODS held, the
//                                          pointer from X0 Y0 to X1 Y1 and back
//                                          again, a pixel a move along the
//                                          longer way, MOVES moves one every
//                                          MS ms; prints the monotonic clock's
//                                          seconds at the first and last move
//   velmora_xtool move NAME X Y            the pointer to window pixel X, Y
//   velmora_xtool button NAME N down|up    button N pressed or released
//   velmora_xtool keydown NAME KEYSYM      a key pressed and held
//   velmora_xtool keyup NAME KEYSYM        and released
// MODS is none or a comma list of shift, ctrl, alt. The last four drive a
// browser's window a step at a time; keys go where the pointer is (a bare X
// server's focus follows it), and they leave it where it is.
#include "xsession.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

int usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s wait NAME SECONDS | shot NAME FILE | key NAME KEYSYM [MODS [COUNT]] | resize NAME W H |\n"
                 "       %s drag NAME MODS X0 Y0 X1 Y1 [STEPS]   (MODS: none or shift,ctrl,alt) |\n"
                 "       %s sweep NAME MODS X0 Y0 X1 Y1 MOVES MS |\n"
                 "       %s move NAME X Y | button NAME N down|up | keydown NAME KEYSYM | keyup NAME KEYSYM\n",
                 program, program, program, program);
    return 2;
}

bool parseModifiers(const std::string& text, std::vector<unsigned long>& keysyms)
{
    if (text == "none")
        return true;
    std::istringstream in(text);
    std::string name;
    while (std::getline(in, name, ',')) {
        if (name == "shift")
            keysyms.push_back(XK_Shift_L);
        else if (name == "ctrl")
            keysyms.push_back(XK_Control_L);
        else if (name == "alt")
            keysyms.push_back(XK_Alt_L);
        else
            return false;
    }
    return true;
}

// The keysym named `name`; NoSymbol, said, for a name X11 does not know.
KeySym parseKeysym(const char* program, const std::string& name)
{
    const KeySym keysym = XStringToKeysym(name.c_str());
    if (keysym == NoSymbol)
        std::fprintf(stderr, "%s: unknown key '%s'\n", program, name.c_str());
    return keysym;
}

double monotonicSeconds(const timespec& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A paced drag: move i at `intervalMs` * i after the press, on the
// monotonic clock (the clock a frame counter's timestamps are read on), so
// that a late move does not push the later ones back. The pointer goes to
// and fro between the ends, a pixel a move along the longer way.
int sweep(Display* dpy, const xsession::Geometry& g, const std::vector<unsigned long>& modifiers,
          std::pair<int, int> from, std::pair<int, int> to, int moves, double intervalMs)
{
    const int dx = to.first - from.first;
    const int dy = to.second - from.second;
    const int span = std::max(1, std::max(std::abs(dx), std::abs(dy)));
    xsession::movePointer(dpy, g.x + from.first, g.y + from.second);
    xsession::holdKeys(dpy, modifiers, true);
    xsession::pressButton(dpy, 1, true);
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const long long startNs = start.tv_sec * 1000000000LL + start.tv_nsec;
    timespec first{};
    timespec last{};
    for (int i = 1; i <= moves; ++i) {
        const long long dueNs = startNs + static_cast<long long>(intervalMs * 1e6 * i);
        const timespec due{static_cast<time_t>(dueNs / 1000000000LL), static_cast<long>(dueNs % 1000000000LL)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
        }
        const int leg = i % (2 * span);
        const int along = leg <= span ? leg : 2 * span - leg;
        xsession::movePointer(dpy, g.x + from.first + dx * along / span, g.y + from.second + dy * along / span);
        clock_gettime(CLOCK_MONOTONIC, i == 1 ? &first : &last);
    }
    if (moves == 1)
        last = first;
    xsession::pressButton(dpy, 1, false);
    xsession::holdKeys(dpy, modifiers, false);
    std::printf("%.6f %.6f\n", monotonicSeconds(first), monotonicSeconds(last));
    return 0;
}

int run(Display* dpy, const char* program, const std::vector<std::string>& args)
{
    const std::string& command = args[0];
    const std::string& name = args[1];
    if (command == "wait") {
        if (args.size() != 3)
            return usage(program);
        if (xsession::waitForWindow(dpy, name, std::atof(args[2].c_str())) != 0)
            return 0;
        std::fprintf(stderr, "%s: no window named '%s' appeared\n", program, name.c_str());
        return 1;
    }
    const Window w = xsession::findWindow(dpy, name);
    if (w == 0) {
        std::fprintf(stderr, "%s: no window named '%s'\n", program, name.c_str());
        return 1;
    }
    const xsession::Geometry g = xsession::windowGeometry(dpy, w);
    if (command == "shot" && args.size() == 3)
        return xsession::savePng(xsession::grabWindow(dpy, w), args[2]) ? 0 : 1;
    if (command == "key" && args.size() >= 3 && args.size() <= 5) {
        const KeySym keysym = parseKeysym(program, args[2]);
        if (keysym == NoSymbol)
            return 2;
        std::vector<unsigned long> modifiers;
        if (args.size() >= 4 && !parseModifiers(args[3], modifiers))
            return usage(program);
        const int count = args.size() == 5 ? std::atoi(args[4].c_str()) : 1;
        if (count < 0)
            return usage(program);
        // Focus follows the pointer on a bare X server.
        xsession::movePointer(dpy, g.x + g.width / 2, g.y + g.height / 2);
        for (int i = 0; i < count; ++i)
            xsession::tapKey(dpy, keysym, modifiers);
        return 0;
    }
    if (command == "move" && args.size() == 4) {
        xsession::movePointer(dpy, g.x + std::atoi(args[2].c_str()), g.y + std::atoi(args[3].c_str()));
        return 0;
    }
    if (command == "button" && args.size() == 4 && (args[3] == "down" || args[3] == "up")) {
        const int button = std::atoi(args[2].c_str());
        if (button < 1 || button > 9)
            return usage(program);
        xsession::pressButton(dpy, button, args[3] == "down");
        return 0;
    }
    if ((command == "keydown" || command == "keyup") && args.size() == 3) {
        const KeySym keysym = parseKeysym(program, args[2]);
        if (keysym == NoSymbol)
            return 2;
        xsession::holdKeys(dpy, {keysym}, command == "keydown");
        return 0;
    }
    if (command == "resize" && args.size() == 4) {
        XResizeWindow(dpy, w, static_cast<unsigned>(std::atoi(args[2].c_str())),
                      static_cast<unsigned>(std::atoi(args[3].c_str())));
        XSync(dpy, False);
        return 0;
    }
    if (command == "drag" && (args.size() == 7 || args.size() == 8)) {
        std::vector<unsigned long> modifiers;
        if (!parseModifiers(args[2], modifiers))
            return usage(program);
        const int x0 = std::atoi(args[3].c_str());
        const int y0 = std::atoi(args[4].c_str());
        const int x1 = std::atoi(args[5].c_str());
        const int y1 = std::atoi(args[6].c_str());
        xsession::movePointer(dpy, g.x + x0, g.y + y0);
        xsession::holdKeys(dpy, modifiers, true);
        xsession::pressButton(dpy, 1, true);
        const int steps = args.size() == 8 ? std::atoi(args[7].c_str()) : 20;
        if (steps < 1)
            return usage(program);
        for (int i = 1; i <= steps; ++i)
            xsession::movePointer(dpy, g.x + x0 + (x1 - x0) * i / steps, g.y + y0 + (y1 - y0) * i / steps);
        xsession::pressButton(dpy, 1, false);
        xsession::holdKeys(dpy, modifiers, false);
        return 0;
    }
    if (command == "sweep" && args.size() == 9) {
        std::vector<unsigned long> modifiers;
        if (!parseModifiers(args[2], modifiers))
            return usage(program);
        const int moves = std::atoi(args[7].c_str());
        const double intervalMs = std::atof(args[8].c_str());
        if (moves < 1 || intervalMs <= 0)
            return usage(program);
        return sweep(dpy, g, modifiers, {std::atoi(args[3].c_str()), std::atoi(args[4].c_str())},
                     {std::atoi(args[5].c_str()), std::atoi(args[6].c_str())}, moves, intervalMs);
    }
    return usage(program);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage(argv[0]);
    Display* dpy = xsession::openDisplay();
    if (dpy == nullptr) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "%s: cannot open display '%s'\n", argv[0], display ? display : "");
        return 1;
    }
    const int rc = run(dpy, argv[0], std::vector<std::string>(argv + 1, argv + argc));
    XCloseDisplay(dpy);
    return rc;
}

// Helpers for driving the real program in a real X server: find its window,
// read its geometry and pixels, send XTest input, save PNG screenshots, and
// start and reap the process. Shared by the window tests and the scripts' tool.
#pragma once

#include "platform/x11/x_window_reading.h"

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace xsession {

struct Rgb {
    int r;
    int g;
    int b;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // row-major, top row first

    Rgb at(int x, int y) const;
};

struct Geometry {
    int x = 0; // root coordinates of the window's inside
    int y = 0;
    int width = 0;
    int height = 0;
};

// Opens $DISPLAY; null when there is none.
Display* openDisplay();

// Polls until pred holds or the timeout (seconds) runs out.
bool waitUntil(const std::function<bool()>& pred, double timeoutSeconds, double pollSeconds = 0.02);

// The deepest viewable window in the tree whose WM_NAME is name (the client
// window, not a frame titled after it); 0 if none.
Window findWindow(Display* dpy, const std::string& name);
Window waitForWindow(Display* dpy, const std::string& name, double timeoutSeconds);

Geometry windowGeometry(Display* dpy, Window w);

// What X11 says of a window (properties, children, names, classes, the
// window manager's check window and whether one runs): the program's own
// reading, shared.
using x11::checkWindow;
using x11::childWindows;
using x11::hasProperty;
using x11::property32;
using x11::windowClass;
using x11::WindowClass;
using x11::windowManagerRunning;
using x11::windowName;

// Pixels of a screen rectangle (root coordinates), clipped to the screen;
// empty where the root cannot be read (a rootless Xwayland).
Image grabScreen(Display* dpy, int x, int y, int width, int height);
// What the screen shows of the window; from the window itself where the
// screen cannot be read.
Image grabWindow(Display* dpy, Window w);
// The window's own pixels: under a compositor, what the program drew into
// it, whether or not the compositor has shown it yet.
Image windowContents(Display* dpy, Window w);

bool savePng(const Image& image, const std::string& path);

// XTest input. Modifier keysyms are held around the key or click; a symbol
// on its key's shifted level gets Shift as well.
void movePointer(Display* dpy, int rootX, int rootY);
void pressButton(Display* dpy, int button, bool down);
void tapKey(Display* dpy, unsigned long keysym, const std::vector<unsigned long>& modifiers = {});
void tapKeycode(Display* dpy, unsigned char keycode, const std::vector<unsigned long>& modifiers = {});
void holdKeys(Display* dpy, const std::vector<unsigned long>& keysyms, bool down);

// Starts program with args (argv[0] is the program); its DISPLAY is ours.
// The program is killed when the process that started it ends.
pid_t spawn(const std::string& program, const std::vector<std::string>& args);

// Waits for the child to end; returns false on time-out. status is the raw
// wait status.
bool waitForExit(pid_t pid, double timeoutSeconds, int& status);

void killAndReap(pid_t pid);

} // namespace xsession

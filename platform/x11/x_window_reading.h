// What X11 says of a window, read in one place for the program (whether a
// window manager handles fullscreen, whether the window has a frame) and for
// the scripts' tools and the tests: properties, the tree, names and classes.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace x11 {

// The 32-bit items of the property called name (at most maxCount): none when
// the window has no such property, or when it is of another type than type
// (any type for AnyPropertyType). A name the server has never interned is a
// property no window has.
std::vector<unsigned long> property32(Display* dpy, Window w, const char* name, Atom type, long maxCount = 1);
bool hasProperty(Display* dpy, Window w, const char* name);

// A window's children, bottom first (none once it is gone), and whether its
// parent is its screen's root: no frame around it (false once it is gone).
std::vector<Window> childWindows(Display* dpy, Window w);
bool parentIsTheRoot(Display* dpy, Window w);

// WM_NAME (empty when none) and WM_CLASS.
std::string windowName(Display* dpy, Window w);
struct WindowClass {
    std::string instance;
    std::string name;
};
WindowClass windowClass(Display* dpy, Window w);

// The window the root names in _NET_SUPPORTING_WM_CHECK, through which a
// window manager announces itself (EWMH); 0 if none. A manager that has
// ended leaves it naming a window that may be gone.
Window checkWindow(Display* dpy);

// Whether a window manager runs: the root's check window exists and names
// itself. Errors from a check window that is gone are let pass.
bool windowManagerRunning(Display* dpy);

} // namespace x11

// Whether a running window manager manages fullscreen itself, read from the
// root window's EWMH properties through the current GLX context's display,
// and whether the window has a frame around it.
#include "platform/platform.h"
#include "platform/x11/x_error_guard.h"

#include <GL/glx.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

namespace {

// The 32-bit values of a property of the given type (at most maxCount); none
// when it is missing or of another type.
std::vector<unsigned long> propertyValues(Display* display, Window w, Atom property, Atom type, long maxCount)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, w, property, 0, maxCount, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        actualType == type && format == 32) {
        const auto* items = reinterpret_cast<unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data != nullptr)
        XFree(data);
    return values;
}

// The one window of a property, or 0 when there is none.
Window windowProperty(Display* display, Window w, Atom property)
{
    const std::vector<unsigned long> values = propertyValues(display, w, property, XA_WINDOW, 1);
    return values.size() == 1 ? values[0] : 0;
}

bool rootSupports(Display* display, Window root, Atom supported, Atom wanted)
{
    const std::vector<unsigned long> atoms = propertyValues(display, root, supported, XA_ATOM, 4096);
    return std::find(atoms.begin(), atoms.end(), wanted) != atoms.end();
}

} // namespace

bool windowManagerHandlesFullscreen()
{
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr)
        return false;
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (check == None || supported == None || fullscreen == None)
        return false;
    // A window manager that has ended leaves its properties on the root; a
    // running one's check window names itself. The check window may be gone,
    // which is an X error here and only means "none".
    bool running = false;
    {
        x11::XErrorGuard guard(display);
        const Window wm = windowProperty(display, root, check);
        running = wm != 0 && windowProperty(display, wm, check) == wm;
    }
    return running && rootSupports(display, root, supported, fullscreen);
}

bool windowInTheRoot()
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0)
        return false;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, drawable, &root, &parent, &children, &count))
        return false;
    if (children != nullptr)
        XFree(children);
    return parent == root;
}

bool fullscreenEndedOutside()
{
    return false;
}

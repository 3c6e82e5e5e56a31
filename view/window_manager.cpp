// Whether a running window manager manages fullscreen itself, read from the
// root window's EWMH properties through the current GLX context's display.
// The only X11-specific code of View control, in a unit of its own.
#include "view/view_state.h"

#include <GL/glx.h>
#include <X11/Xatom.h>

namespace {

// The one window of a property, or 0 when there is none.
Window windowProperty(Display* display, Window w, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window result = 0;
    if (XGetWindowProperty(display, w, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        result = *reinterpret_cast<unsigned long*>(data);
    if (data != nullptr)
        XFree(data);
    return result;
}

bool rootSupports(Display* display, Window root, Atom supported, Atom wanted)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<unsigned long*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == wanted;
    }
    if (data != nullptr)
        XFree(data);
    return found;
}

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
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
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(ignoreErrors);
    const Window wm = windowProperty(display, root, check);
    const bool running = wm != 0 && windowProperty(display, wm, check) == wm;
    XSync(display, False);
    XSetErrorHandler(previous);
    return running && rootSupports(display, root, supported, fullscreen);
}

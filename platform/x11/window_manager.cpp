// Whether a running window manager manages fullscreen itself, read from the
// root window's EWMH properties through the current GLX context's display,
// and whether the window has a frame around it.
#include "platform/platform.h"
#include "platform/x11/x_window_reading.h"

#include <GL/glx.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

bool windowManagerHandlesFullscreen()
{
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr || !x11::windowManagerRunning(display))
        return false;
    // A window manager that has ended leaves its properties on the root; only
    // a running one's list counts.
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (fullscreen == None)
        return false;
    const std::vector<unsigned long> supported =
        x11::property32(display, DefaultRootWindow(display), "_NET_SUPPORTED", XA_ATOM, 4096);
    return std::find(supported.begin(), supported.end(), fullscreen) != supported.end();
}

bool windowInTheRoot()
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0)
        return false;
    return x11::parentIsTheRoot(display, drawable);
}

bool fullscreenEndedOutside()
{
    return false;
}

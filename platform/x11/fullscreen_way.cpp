// How fullscreen goes with X11: whether a running window manager manages it
// itself, read from the root window's EWMH properties through the current
// GLX context's display, and else whether the window has a frame around it.
#include "platform/platform.h"
#include "platform/x11/x_window_reading.h"

#include <GL/glx.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

namespace {

bool windowManagerHandlesFullscreen(Display* display)
{
    if (!x11::windowManagerRunning(display))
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

} // namespace

FullscreenWay fullscreenWay()
{
    // With no window to look at, freeglut's own resize is left alone.
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr)
        return FullscreenWay::ByTheProgramInAFrame;
    if (windowManagerHandlesFullscreen(display))
        return FullscreenWay::ByTheWindowManager;
    const GLXDrawable drawable = glXGetCurrentDrawable();
    return drawable != 0 && x11::parentIsTheRoot(display, drawable) ? FullscreenWay::ByTheProgramInTheRoot
                                                                    : FullscreenWay::ByTheProgramInAFrame;
}

bool fullscreenEndedOutside()
{
    return false;
}

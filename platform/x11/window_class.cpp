// WM_CLASS through Xlib on the drawable of the current GLX context: freeglut
// offers no call for it.
#include "platform/platform.h"

#include <GL/glx.h>
#include <X11/Xutil.h>

namespace {

// Instance and class of the window, as the desktop entry names them.
constexpr const char* windowInstanceName = "velmora";
constexpr const char* windowClassName = "Velmora";

} // namespace

void nameWindowClass()
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0)
        return;
    // XSetClassHint takes non-const strings but only reads them.
    XClassHint hint;
    hint.res_name = const_cast<char*>(windowInstanceName);
    hint.res_class = const_cast<char*>(windowClassName);
    XSetClassHint(display, drawable, &hint);
    XFlush(display);
}

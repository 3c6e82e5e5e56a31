// WM_CLASS through Xlib on the drawable of the current GLX context: freeglut
// offers no call for it.
#include "platform/platform.h"

#include <GL/glx.h>
#include <X11/Xutil.h>

namespace {

// Instance and class of the window, from the top CMakeLists.txt, whose class
// the desktop entry names too.
constexpr const char* windowInstanceName = VELMORA_WINDOW_INSTANCE;
constexpr const char* windowClassName = VELMORA_WINDOW_CLASS;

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

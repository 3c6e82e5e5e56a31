// WM_CLASS through Xlib on the drawable of the current GLX context: freeglut
// offers no call for it, and this is the only X11-specific code of the program.
#include "app/window_class.h"

#include <GL/glx.h>
#include <X11/Xutil.h>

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

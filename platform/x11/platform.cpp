// What X11 and glibc give the program, but for the way fullscreen goes
// (fullscreen_way.cpp, which the call tests stand in for): GLUT's start-up
// past a window manager that has ended, the allocator's policy, and the
// window's class.
#include "platform/platform.h"
#include "platform/x11/x_error_guard.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <malloc.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

// glutInit on X11, past a window manager that has ended. freeglut's start-up
// reads the window that the root's _NET_SUPPORTING_WM_CHECK names; a manager
// that exited or was killed leaves the property naming a window that is
// gone. That read is a BadWindow error, which Xlib's default handler ends
// the process on, and then a failed read, which freeglut reports as an
// internal error and exits on. Both mean no more than "no window manager".
namespace {

bool staleWindowManagerCheck(const XErrorEvent& error)
{
    return error.error_code == BadWindow && error.request_code == X_GetProperty;
}

x11::XErrorGuard* startGuard = nullptr;
int staleReadsExcused = 0;
const char* programName = nullptr;

// freeglut's fatal errors during glutInit: the one that follows each stale
// read is passed over; any other is printed and ends the process, as
// freeglut itself does when no error function is set.
void glutStartError(const char* format, va_list args)
{
    if (startGuard != nullptr && staleReadsExcused < startGuard->errorCount()) {
        ++staleReadsExcused;
        return;
    }
    std::fputs("freeglut ", stderr);
    if (programName != nullptr)
        std::fprintf(stderr, "(%s): ", programName);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    std::exit(1);
}

} // namespace

void startGlut(int* argc, char** argv)
{
    programName = *argc > 0 ? argv[0] : nullptr;
    staleReadsExcused = 0;
    x11::XErrorGuard guard(nullptr, staleWindowManagerCheck);
    startGuard = &guard;
    glutInitErrorFunc(glutStartError);
    glutInit(argc, argv);
    glutInitErrorFunc(nullptr);
    startGuard = nullptr;
}

namespace {

// Instance and class of the window, from the top CMakeLists.txt, whose class
// the desktop entry names too.
constexpr const char* windowInstanceName = VELMORA_WINDOW_INSTANCE;
constexpr const char* windowClassName = VELMORA_WINDOW_CLASS;

} // namespace

// WM_CLASS through Xlib on the drawable of the current GLX context: freeglut
// offers no call for it.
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

// The allocator's policy for the whole process with glibc, set by the entry
// point: a program that takes and gives back the same large blocks every
// frame. Every frame takes and gives back the same grid memory twice. By default
// glibc hands freed memory above 128 kB back to the system at once, so the
// next frame would fault the same pages in again (half of the drawing's own
// time at the finest tessellations). Raising the trim threshold keeps it for
// the next frame; the grid is still released after every drawing. Setting it
// also stops glibc from raising its mmap threshold as it goes, which would
// leave every block of 128 kB or more (Mesa's vertex and bin buffers, once
// per frame) to be mapped and faulted in anew each time, so that threshold is
// raised too. The cost: after a very fine tessellation the process's resident
// size stays at its peak.
void keepFreedMemoryForTheNextFrame()
{
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); // where glibc's own raising stops on 64-bit
}

// The desktop's scale with X11: 1. The program's window, its pointer and its
// start size are all in the X server's pixels, as they always were.
double desktopScale()
{
    return 1.0;
}

// glutInit on X11, past a window manager that has ended. freeglut's start-up
// reads the window that the root's _NET_SUPPORTING_WM_CHECK names; a manager
// that exited or was killed leaves the property naming a window that is
// gone. That read is a BadWindow error, which Xlib's default handler ends
// the process on, and then a failed read, which freeglut reports as an
// internal error and exits on. Both mean no more than "no window manager".
#include "platform/platform.h"
#include "platform/x11/x_error_guard.h"

#include <GL/freeglut.h>
#include <X11/Xproto.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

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

// One guard for X errors that are expected (a window that vanished, a
// window manager's property that outlived it): while it lives, errors of its
// display are recorded and let pass instead of ending the process.
#pragma once

#include <X11/Xlib.h>

namespace x11 {

class XErrorGuard {
public:
    // Which errors are recorded and let pass; every other error goes to the
    // handler that was in place (Xlib's own prints it and ends the process).
    using Excuse = bool (*)(const XErrorEvent& error);
    static bool anyError(const XErrorEvent&) { return true; }

    // Syncs the display, so that errors of earlier requests still reach the
    // handler they were made under, then puts the guard's handler in place.
    // A null display stands for the one that is about to be opened (GLUT's
    // start-up): errors of any display count, and nothing is synced. Guards
    // do not nest: a second one while one lives throws std::logic_error.
    explicit XErrorGuard(Display* display, Excuse excuse = anyError);
    // Syncs again (errors of the guarded requests arrive before it returns)
    // and gives back the previous handler, also when leaving by an exception.
    ~XErrorGuard();

    XErrorGuard(const XErrorGuard&) = delete;
    XErrorGuard& operator=(const XErrorGuard&) = delete;

    // Errors recorded so far.
    int errorCount() const { return errorCount_; }

private:
    static int handle(Display* display, XErrorEvent* error);

    Display* display_;
    Excuse excuse_;
    XErrorHandler previous_ = nullptr;
    int errorCount_ = 0;
};

} // namespace x11

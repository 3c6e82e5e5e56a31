// The guard's handler: Xlib calls one process-wide handler, so the guard in
// force is a process-wide pointer, and guards do not nest.
#include "platform/x11/x_error_guard.h"

#include <stdexcept>

namespace x11 {

namespace {

XErrorGuard* activeGuard = nullptr;

} // namespace

XErrorGuard::XErrorGuard(Display* display, Excuse excuse) : display_(display), excuse_(excuse)
{
    if (activeGuard != nullptr)
        throw std::logic_error("X error guards do not nest");
    if (display_ != nullptr)
        XSync(display_, False);
    previous_ = XSetErrorHandler(handle);
    activeGuard = this;
}

XErrorGuard::~XErrorGuard()
{
    if (display_ != nullptr)
        XSync(display_, False);
    XSetErrorHandler(previous_);
    activeGuard = nullptr;
}

int XErrorGuard::handle(Display* display, XErrorEvent* error)
{
    XErrorGuard* guard = activeGuard;
    const bool ours = guard != nullptr && (guard->display_ == nullptr || guard->display_ == display);
    if (ours && guard->excuse_(*error)) {
        ++guard->errorCount_;
        return 0;
    }
    if (guard != nullptr && guard->previous_ != nullptr)
        return guard->previous_(display, error);
    return 0;
}

} // namespace x11

// A frame counter put before the program with LD_PRELOAD, so that the
// program itself stays as it is: each glXSwapBuffers appends the monotonic
// clock's seconds at the call's start, one line a swap, to the file named by
// VELMORA_SWAP_LOG, then swaps as the GL library would.
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using SwapBuffers = void (*)(Display*, GLXDrawable);

int logFile()
{
    static const int fd = [] {
        const char* path = std::getenv("VELMORA_SWAP_LOG");
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    return fd;
}

} // namespace

extern "C" void glXSwapBuffers(Display* dpy, GLXDrawable drawable)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    static const SwapBuffers next = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    const int fd = logFile();
    if (fd >= 0) {
        char line[32];
        const int n = std::snprintf(line, sizeof line, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
        // One write a line, appended whole: nothing is left in a buffer if
        // the program ends without unwinding. A failed write loses a line.
        [[maybe_unused]] const ssize_t written = write(fd, line, n > 0 ? static_cast<size_t>(n) : 0);
    }
    if (next)
        next(dpy, drawable);
}

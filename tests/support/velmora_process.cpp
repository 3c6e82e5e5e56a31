// Starting, finding and reaping the real program for the window tests.
#include "velmora_process.h"

#include "app/app.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>

// Runs one instance of the program for a test and ends it afterwards. Construction opens the X
// connection, spawns the program and waits for its window, recording a test failure if a step
// fails. The flag reaped_ ties waitExit, running and the destructor together: once the exit status
// has been collected, the process must not be signalled again.
VelmoraProcess::VelmoraProcess(const std::vector<std::string>& args)
{
    dpy_ = xsession::openDisplay();
    if (dpy_ == nullptr) {
        ADD_FAILURE() << "cannot open the X display";
        return;
    }
    pid_ = xsession::spawn(VELMORA_BINARY, args);
    window_ = xsession::waitForWindow(dpy_, windowTitle, 10.0);
    if (window_ == 0)
        ADD_FAILURE() << "no window named " << windowTitle << " appeared within 10 s";
}

VelmoraProcess::~VelmoraProcess()
{
    if (pid_ > 0 && !reaped_)
        xsession::killAndReap(pid_);
    if (dpy_ != nullptr)
        XCloseDisplay(dpy_);
}

std::string VelmoraProcess::saveScreenshot(const std::string& name) const
{
    mkdir(VELMORA_ARTIFACT_DIR, 0755);
    const std::string path = std::string(VELMORA_ARTIFACT_DIR) + "/" + name + ".png";
    xsession::savePng(screenshot(), path);
    return path;
}

void VelmoraProcess::key(unsigned long keysym, const std::vector<unsigned long>& modifiers)
{
    // The pointer goes to the window's centre: (250, 150) for a 400 x 200 window at (50, 50).
    const xsession::Geometry g = geometry();
    xsession::movePointer(dpy_, g.x + g.width / 2, g.y + g.height / 2);
    xsession::tapKey(dpy_, keysym, modifiers);
}

bool VelmoraProcess::waitExit(double seconds, int& status)
{
    if (pid_ <= 0)
        return false;
    reaped_ = xsession::waitForExit(pid_, seconds, status);
    return reaped_;
}

bool VelmoraProcess::running()
{
    int status = 0;
    if (reaped_ || pid_ <= 0)
        return false;
    // WNOHANG gives 0 at once while the program runs. A match also collects the exit status, after
    // which the system may reuse the pid.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        if (WIFSIGNALED(status))
            std::fprintf(stderr, "velmora ended by signal %d\n", WTERMSIG(status));
        else if (WIFEXITED(status))
            std::fprintf(stderr, "velmora ended with status %d\n", WEXITSTATUS(status));
        return false;
    }
    return true;
}

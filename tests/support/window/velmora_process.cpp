// Starting, finding and reaping the real program for the window tests.
#include "velmora_process.h"

#include "app/app.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

VelmoraProcess::VelmoraProcess(const std::vector<std::string>& args)
{
    start(environment("VELMORA_LAUNCHER"), programUnderTest(), args);
}

VelmoraProcess::VelmoraProcess(LinuxBuild)
{
    start("", VELMORA_BINARY, {});
}

void VelmoraProcess::start(const std::string& launcher, const std::string& program,
                           const std::vector<std::string>& args)
{
    dpy_ = xsession::openDisplay();
    if (dpy_ == nullptr) {
        ADD_FAILURE() << "cannot open the X display";
        return;
    }
    if (!launcher.empty()) {
        std::vector<std::string> launched{program};
        launched.insert(launched.end(), args.begin(), args.end());
        pid_ = xsession::spawn(launcher, launched);
    } else {
        pid_ = xsession::spawn(program, args);
    }
    window_ = xsession::waitForWindow(dpy_, windowTitle, 10.0 * slowness());
    if (window_ == 0) {
        ADD_FAILURE() << "no window named " << windowTitle << " appeared within 10 s";
        return;
    }
    // Wine gives a window the keyboard only once it is activated, and with
    // no window manager to activate it, a user clicks into it first: a
    // plain left click, which the program takes for no drag (under
    // qemu-user, the other launcher, it is only that).
    if (!launcher.empty()) {
        const xsession::Geometry g = geometry();
        xsession::movePointer(dpy_, g.x + g.width / 2, g.y + g.height / 2);
        xsession::pressButton(dpy_, 1, true);
        xsession::pressButton(dpy_, 1, false);
    }
}

std::string VelmoraProcess::programUnderTest()
{
    const std::string program = environment("VELMORA_PROGRAM");
    return !program.empty() ? program : VELMORA_BINARY;
}

bool VelmoraProcess::anotherBuildUnderTest()
{
    return programUnderTest() != VELMORA_BINARY;
}

double VelmoraProcess::slowness()
{
    const double factor = std::atof(environment("VELMORA_PROGRAM_SLOWNESS").c_str());
    return factor > 1.0 ? factor : 1.0;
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
    return saveImage(screenshot(), name);
}

std::string VelmoraProcess::saveImage(const xsession::Image& image, const std::string& name) const
{
    mkdir(VELMORA_ARTIFACT_DIR, 0755);
    // A parameterised test's name holds slashes ("Shapes/Resize.../640x480"):
    // one file in the folder all the same.
    std::string file = name;
    std::replace(file.begin(), file.end(), '/', '_');
    const std::string path = std::string(VELMORA_ARTIFACT_DIR) + "/" + file + ".png";
    if (!xsession::savePng(image, path))
        return path + " (could not be saved)";
    return path;
}

void VelmoraProcess::key(unsigned long keysym, const std::vector<unsigned long>& modifiers)
{
    const xsession::Geometry g = geometry();
    xsession::movePointer(dpy_, g.x + g.width / 2, g.y + g.height / 2);
    xsession::tapKey(dpy_, keysym, modifiers);
}

bool VelmoraProcess::waitExit(double seconds, int& status)
{
    if (pid_ <= 0)
        return false;
    reaped_ = xsession::waitForExit(pid_, seconds * slowness(), status);
    return reaped_;
}

bool VelmoraProcess::running()
{
    int status = 0;
    if (reaped_ || pid_ <= 0)
        return false;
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

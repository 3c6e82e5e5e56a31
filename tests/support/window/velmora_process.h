// One running velmora under test: started on the suite's display, its window
// found by name, screenshots saved on failure, and always reaped.
#pragma once

// GoogleTest before Xlib: Xlib's None and Bool macros break its headers.
#include <gtest/gtest.h>

#include "xsession.h"

#include <string>
#include <vector>

class VelmoraProcess {
public:
    // Starts the program; fails the test if no window appears within 10 s.
    // The program is the Linux build's, or the one named in VELMORA_PROGRAM
    // (velmora.exe), started through VELMORA_LAUNCHER (wine) when that is set.
    explicit VelmoraProcess(const std::vector<std::string>& args = {});
    // The Linux build itself, whatever program is under test: the picture
    // that another build's must match.
    struct LinuxBuild {};
    explicit VelmoraProcess(LinuxBuild);
    ~VelmoraProcess();

    Display* display() const { return dpy_; }
    Window window() const { return window_; }
    xsession::Geometry geometry() const { return xsession::windowGeometry(dpy_, window_); }
    xsession::Image screenshot() const { return xsession::grabWindow(dpy_, window_); }

    // Saves the screenshot under the build folder's screenshots/ and returns
    // the path, for a failure message.
    std::string saveScreenshot(const std::string& name) const;
    std::string saveImage(const xsession::Image& image, const std::string& name) const;

    // Moves the pointer into the window (focus follows the pointer) and taps.
    void key(unsigned long keysym, const std::vector<unsigned long>& modifiers = {});

    // Waits for the process to end; true with its wait status on time.
    bool waitExit(double seconds, int& status);

    bool running();
    pid_t pid() const { return pid_; }

    static std::string programUnderTest();
    // Whether the program under test is another build than the Linux one.
    static bool anotherBuildUnderTest();
    // How many times longer than the Linux build the program under test may
    // take to answer and draw (VELMORA_PROGRAM_SLOWNESS; 1 but for a
    // program under an emulator of another architecture): every wait for
    // the program, and every quiet moment that is taken for "done", is
    // that many times longer.
    static double slowness();

private:
    void start(const std::string& launcher, const std::string& program, const std::vector<std::string>& args);

    Display* dpy_ = nullptr;
    Window window_ = 0;
    pid_t pid_ = -1;
    bool reaped_ = false;
};

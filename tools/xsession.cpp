// X11, XTest and libpng behind the helpers of xsession.h. All input goes
// through XTest so that freeglut sees real modifier state, as from a user.
#include "xsession.h"

#include "platform/x11/x_error_guard.h"
#include "platform/x11/x_window_reading.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <png.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace xsession {

Rgb Image::at(int x, int y) const
{
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
}

Display* openDisplay()
{
    return XOpenDisplay(nullptr);
}

bool waitUntil(const std::function<bool()>& pred, double timeoutSeconds, double pollSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        if (pred())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::duration<double>(pollSeconds));
    }
}

namespace {

// mutter's frames client marks each frame window with the window it frames.
bool frameOfAnotherWindow(Display* dpy, Window w)
{
    return hasProperty(dpy, w, "_MUTTER_FRAME_FOR");
}

bool viewableWithName(Display* dpy, Window w, const std::string& name)
{
    if (frameOfAnotherWindow(dpy, w) || windowName(dpy, w) != name)
        return false;
    XWindowAttributes attributes;
    return XGetWindowAttributes(dpy, w, &attributes) && attributes.map_state == IsViewable;
}

// The deepest match: a window manager's frame may carry its client's name
// (mutter 44 and later draw X11 frames through a client of their own, whose
// frame windows are titled like the window they hold), and the client
// window is the one inside. mutter's frames are passed over even when they
// are the only match: while the client inside is not yet viewable, the
// frame would be taken for it.
Window searchTree(Display* dpy, Window w, const std::string& name)
{
    Window result = 0;
    for (const Window child : childWindows(dpy, w)) {
        result = searchTree(dpy, child, name);
        if (result != 0)
            break;
    }
    if (result == 0 && viewableWithName(dpy, w, name))
        result = w;
    return result;
}

} // namespace

Window findWindow(Display* dpy, const std::string& name)
{
    // Windows may vanish while the tree is walked.
    x11::XErrorGuard guard(dpy);
    return searchTree(dpy, DefaultRootWindow(dpy), name);
}

Window waitForWindow(Display* dpy, const std::string& name, double timeoutSeconds)
{
    Window w = 0;
    waitUntil([&] { return (w = findWindow(dpy, name)) != 0; }, timeoutSeconds);
    return w;
}

Geometry windowGeometry(Display* dpy, Window w)
{
    Geometry g;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, w, &attributes))
        return g;
    Window child = 0;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &g.x, &g.y, &child);
    g.width = attributes.width;
    g.height = attributes.height;
    return g;
}

namespace {

// XGetImage with X errors let pass: a rootless Xwayland answers BadMatch for
// the root window, which has no picture of its own there.
Image getImage(Display* dpy, Drawable drawable, int x, int y, int width, int height)
{
    Image image;
    XImage* ximage = nullptr;
    {
        x11::XErrorGuard guard(dpy);
        ximage = XGetImage(dpy, drawable, x, y, width, height, AllPlanes, ZPixmap);
    }
    if (ximage == nullptr)
        return image;
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const unsigned long pixel = XGetPixel(ximage, col, row);
            const std::size_t i = (static_cast<std::size_t>(row) * width + col) * 3;
            image.rgb[i] = static_cast<std::uint8_t>((pixel & ximage->red_mask) >> 16);
            image.rgb[i + 1] = static_cast<std::uint8_t>((pixel & ximage->green_mask) >> 8);
            image.rgb[i + 2] = static_cast<std::uint8_t>(pixel & ximage->blue_mask);
        }
    }
    XDestroyImage(ximage);
    return image;
}

} // namespace

Image grabScreen(Display* dpy, int x, int y, int width, int height)
{
    const int screenWidth = DisplayWidth(dpy, DefaultScreen(dpy));
    const int screenHeight = DisplayHeight(dpy, DefaultScreen(dpy));
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    if (x + width > screenWidth)
        width = screenWidth - x;
    if (y + height > screenHeight)
        height = screenHeight - y;
    if (width <= 0 || height <= 0)
        return Image{};
    return getImage(dpy, DefaultRootWindow(dpy), x, y, width, height);
}

Image grabWindow(Display* dpy, Window w)
{
    const Geometry g = windowGeometry(dpy, w);
    Image image = grabScreen(dpy, g.x, g.y, g.width, g.height);
    if (image.width == 0 && g.width > 0 && g.height > 0)
        image = getImage(dpy, w, 0, 0, g.width, g.height);
    return image;
}

Image windowContents(Display* dpy, Window w)
{
    const Geometry g = windowGeometry(dpy, w);
    if (g.width <= 0 || g.height <= 0)
        return Image{};
    return getImage(dpy, w, 0, 0, g.width, g.height);
}

bool savePng(const Image& image, const std::string& path)
{
    if (image.width <= 0 || image.height <= 0)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < image.height; ++row)
        png_write_row(png, image.rgb.data() + static_cast<std::size_t>(row) * image.width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

void movePointer(Display* dpy, int rootX, int rootY)
{
    XTestFakeMotionEvent(dpy, -1, rootX, rootY, CurrentTime);
    XSync(dpy, False);
}

void pressButton(Display* dpy, int button, bool down)
{
    XTestFakeButtonEvent(dpy, button, down ? True : False, CurrentTime);
    XSync(dpy, False);
}

void holdKeys(Display* dpy, const std::vector<unsigned long>& keysyms, bool down)
{
    for (unsigned long keysym : keysyms)
        XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, keysym), down ? True : False, CurrentTime);
    XSync(dpy, False);
}

void tapKeycode(Display* dpy, unsigned char keycode, const std::vector<unsigned long>& modifiers)
{
    holdKeys(dpy, modifiers, true);
    XTestFakeKeyEvent(dpy, keycode, True, CurrentTime);
    XTestFakeKeyEvent(dpy, keycode, False, CurrentTime);
    XSync(dpy, False);
    holdKeys(dpy, modifiers, false);
}

void tapKey(Display* dpy, unsigned long keysym, const std::vector<unsigned long>& modifiers)
{
    const KeyCode code = XKeysymToKeycode(dpy, keysym);
    // A symbol on the shifted level ("A", "#") needs Shift, as for a user.
    std::vector<unsigned long> held = modifiers;
    const bool shiftHeld = std::find(held.begin(), held.end(), XK_Shift_L) != held.end() ||
                           std::find(held.begin(), held.end(), XK_Shift_R) != held.end();
    if (code != 0 && !shiftHeld && XkbKeycodeToKeysym(dpy, code, 0, 0) != keysym)
        held.push_back(XK_Shift_L);
    tapKeycode(dpy, code, held);
}

pid_t spawn(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program ends with whoever started it: a test program that is
        // killed (a test's time-out) leaves no window behind for the next
        // test to take for its own. The signal stays across exec, through a
        // launcher that execs the program (qemu-user's).
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

bool waitForExit(pid_t pid, double timeoutSeconds, int& status)
{
    return waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, timeoutSeconds);
}

void killAndReap(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

} // namespace xsession

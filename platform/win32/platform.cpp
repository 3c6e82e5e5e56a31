// What Windows gives the program, in one unit: GLUT's start-up without the
// X11 display that DISPLAY names, the desktop's scale from the monitor's
// DPI, the runtime's heap as it is, the window named by its executable, and
// fullscreen by freeglut's own way back.
#include "platform/platform.h"

#include <GL/freeglut.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>

// glutInit on Windows. freeglut's start-up there asks nothing of a window
// manager, but it takes DISPLAY from the environment for the name of a
// Windows display device, where it names an X server to the programs of an
// X server on Windows (or of Wine), and warns at every start that it cannot
// open that device. The program's own environment drops it first; GLUT's
// -display option still names a device.
void startGlut(int* argc, char** argv)
{
    _putenv("DISPLAY=");
    glutInit(argc, argv);
}

// The desktop's scale on Windows: the DPI over 96, Windows' 100 %. The
// manifest in the program's resources (platform/win32/velmora.manifest)
// declares it aware of each monitor's DPI, so Windows no longer stretches
// its window as a picture, and freeglut's sizes and pointer positions are
// the screen's own pixels. The window's DPI is its monitor's (user32's
// GetDpiForWindow, Windows 10 1607 and later, looked up at run time so that
// the program still starts where it is missing); before the window, or
// without that call, the desktop's DPI as the screen's device context gives
// it, the main monitor's.
namespace {

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);

UINT windowDpi()
{
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowCall>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const HDC context = wglGetCurrentDC();
    const HWND window = context != nullptr ? WindowFromDC(context) : nullptr;
    if (window != nullptr && getDpiForWindow != nullptr)
        return getDpiForWindow(window);
    const HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 0;
}

} // namespace

double desktopScale()
{
    constexpr double hundredPercentDpi = 96.0;
    return std::max(1.0, windowDpi() / hundredPercentDpi);
}

// The window's name for the desktop on Windows: the taskbar groups and
// labels windows by their executable, whose icon and version information
// the resource file gives, so there is nothing to set at run time.
void nameWindowClass() {}

// The allocator's policy on Windows: left as the C runtime's heap has it. The
// runtime's malloc takes blocks from the process heap, which keeps small
// freed blocks for reuse, but takes blocks of about half a megabyte and more
// from the system each time and gives them back at once, and offers no knob
// like glibc's trim threshold. The grids of fine tessellations are such
// blocks; the picture is the same, a frame only faults their pages in anew.
void keepFreedMemoryForTheNextFrame() {}

// Fullscreen's way back on Windows: freeglut's glutFullScreen saves the
// window's rectangle and style, and glutLeaveFullScreen gives them back.
FullscreenWay fullscreenWay()
{
    return FullscreenWay::ByTheWindowManager;
}

bool fullscreenEndedOutside()
{
    return false;
}

// What Windows gives the program, in one unit: GLUT's start-up without the
// X11 display that DISPLAY names, the runtime's heap as it is, the window
// named by its executable, and fullscreen by freeglut's own way back.
#include "platform/platform.h"

#include <GL/freeglut.h>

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

// Fullscreen's way back on Windows: freeglut's glutFullScreen saves the
// window's rectangle and style, and glutLeaveFullScreen gives them back.
#include "platform/platform.h"

bool windowManagerHandlesFullscreen()
{
    return true;
}

bool windowInTheRoot()
{
    return false;
}

bool fullscreenEndedOutside()
{
    return false;
}

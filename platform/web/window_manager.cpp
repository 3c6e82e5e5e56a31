// Fullscreen's way in and back in the browser: the browser's own fullscreen
// of the canvas, which the browser also undoes (glut_mends.js), and which
// its own Esc can end without the page seeing that key.
#include "platform/platform.h"

// From glut_mends.js.
extern "C" int velmoraFullscreenEndedOutside();

bool windowManagerHandlesFullscreen()
{
    return true;
}

bool fullscreenEndedOutside()
{
    return velmoraFullscreenEndedOutside() != 0;
}

bool windowInTheRoot()
{
    return false;
}

// What the browser gives the program, in one unit over the glut_*.js mends: a
// runtime that outlives main, Emscripten's malloc as it is, the page's own
// title, and the browser's fullscreen, which its own Esc can end.
#include "platform/platform.h"

#include <GL/freeglut.h>

// glutInit in the browser: Emscripten's GLUT with the mends of
// glut_*.js. There is no window manager to guard against; what the page
// needs is a runtime that outlives main, since glutMainLoop returns the page
// to the browser at once, and that ends, with the status, at the program's
// exit (glut_calls.js lets it go there).
extern "C" void velmoraHoldRuntime();

void startGlut(int* argc, char** argv)
{
    glutInit(argc, argv);
    velmoraHoldRuntime();
}

// The window's name for the desktop in the browser: the page's own title and
// icon name it, so there is nothing to set at run time.
void nameWindowClass() {}

// The allocator's policy in the browser: left as Emscripten's has it.
// Emscripten's malloc keeps what is freed inside the WebAssembly memory,
// which only ever grows, so the next frame's grids reuse this frame's pages
// already; there is nothing to tune.
void keepFreedMemoryForTheNextFrame() {}

// Fullscreen's way in and back in the browser: the browser's own fullscreen
// of the canvas, which the browser also undoes (glut_fullscreen.js), and which
// its own Esc can end without the page seeing that key (glut_fullscreen.js
// watches for that).
extern "C" int velmoraFullscreenEndedOutside();

FullscreenWay fullscreenWay()
{
    return FullscreenWay::ByTheWindowManager;
}

bool fullscreenEndedOutside()
{
    return velmoraFullscreenEndedOutside() != 0;
}

// The desktop's scale in the browser: 1. The page itself sizes the canvas's
// drawing buffer by the screen's density (glut_window.js) and hands the
// program the pointer in the buffer's pixels.
double desktopScale()
{
    return 1.0;
}

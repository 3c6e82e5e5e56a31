// glutInit in the browser: Emscripten's GLUT with the mends of
// glut_mends.js. There is no window manager to guard against; what the page
// needs is a runtime that outlives main, since glutMainLoop returns the page
// to the browser at once, and that ends, with the status, at the program's exit.
#include "platform/platform.h"

#include <GL/freeglut.h>

// From glut_mends.js, which also lets the runtime go at the program's exit.
extern "C" void velmoraHoldRuntime();

void startGlut(int* argc, char** argv)
{
    glutInit(argc, argv);
    velmoraHoldRuntime();
}

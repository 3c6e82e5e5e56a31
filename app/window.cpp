// GLUT's start-up and the program's one window, as main, the benchmark and
// the real-GL tests all open it.
#include "app/app.h"

#include "platform/platform.h"

#include <GL/glut.h>

int openWindow(int* argc, char** argv, const char* title)
{
    startGlut(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(windowWidth, windowHeight);
    glutInitWindowPosition(windowX, windowY);
    const int window = glutCreateWindow(title);
    // freeglut has mapped the window by now; this is as early as it allows.
    nameWindowClass();
    return window;
}

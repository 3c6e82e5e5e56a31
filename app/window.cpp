// GLUT's start-up and the program's one window, as main, the benchmark and
// the real-GL tests all open it.
#include "app/app.h"

#include "platform/platform.h"

#include <GL/glut.h>

#include <cmath>

namespace {

// A length in the desktop's pixels as the screen's pixels that GLUT takes.
int screenPixels(int desktopPixels, double scale)
{
    return static_cast<int>(std::lround(desktopPixels * scale));
}

} // namespace

int openWindow(int* argc, char** argv, const char* title)
{
    startGlut(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    // The start size and place are the desktop's pixels: on a scaled
    // display the window covers as much of it as on any other.
    const double scale = desktopScale();
    glutInitWindowSize(screenPixels(windowWidth, scale), screenPixels(windowHeight, scale));
    glutInitWindowPosition(screenPixels(windowX, scale), screenPixels(windowY, scale));
    const int window = glutCreateWindow(title);
    // freeglut has mapped the window by now; this is as early as it allows.
    nameWindowClass();
    return window;
}

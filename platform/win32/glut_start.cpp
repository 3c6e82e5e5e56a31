// glutInit on Windows. freeglut's start-up there asks nothing of a window
// manager, but it takes DISPLAY from the environment for the name of a
// Windows display device, where it names an X server to the programs of an
// X server on Windows (or of Wine), and warns at every start that it cannot
// open that device. The program's own environment drops it first; GLUT's
// -display option still names a device.
#include "platform/platform.h"

#include <GL/freeglut.h>

#include <cstdlib>

void startGlut(int* argc, char** argv)
{
    _putenv("DISPLAY=");
    glutInit(argc, argv);
}

// glutInit on Windows: freeglut's start-up there asks nothing of a window
// manager, so nothing needs guarding.
#include "platform/platform.h"

#include <GL/freeglut.h>

void startGlut(int* argc, char** argv)
{
    glutInit(argc, argv);
}

// Tessellation settings and the keyboard callback. View control sees every
// key first; only keys it leaves alone reach the tessellation step.
// The keyboard's way into the program is the app's on purpose, though most
// keys are the view's: GLUT gives a window one keyboard callback, and View
// control knows nothing of the app's settings, so the app, which owns both,
// is the one that can hand each key to the view and then to its own step.
#include "app/app.h"
#include "app/tessellation_logic.h"

#include "view/view.h"

#include <GL/glut.h>

int rings = startRings;
int segments = startSegments;

void resetTessellation()
{
    rings = startRings;
    segments = startSegments;
}

int tessellationKey(unsigned char key)
{
    return tessellationStep(rings, segments, key) ? 1 : 0;
}

void keyboard(unsigned char key, int x, int y)
{
    if (viewKey(key, x, y) || tessellationKey(key))
        glutPostRedisplay();
}

// Tessellation settings and the keyboard callback. View control sees every
// key first; only keys it leaves alone reach the tessellation step.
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

// Tessellation settings and the keyboard callback. View control sees every
// key first; only keys it leaves alone reach the tessellation table.
#include "app/app.h"

#include "view/view.h"

#include <GL/glut.h>

int rings = startRings;
int segments = startSegments;

namespace {

struct TessellationStep {
    unsigned char key;
    int* count;
    int delta;
    int lowest;
    int highest;
};

const TessellationStep tessellationSteps[] = {
    {'a', &rings, +1, 3, maxRings},
    {'A', &rings, -1, 3, maxRings},
    {'b', &segments, +1, 2, maxSegments},
    {'B', &segments, -1, 2, maxSegments},
};

} // namespace

int tessellationKey(unsigned char key)
{
    for (const TessellationStep& step : tessellationSteps) {
        if (step.key != key)
            continue;
        int value = *step.count + step.delta;
        if (value < step.lowest)
            value = step.lowest;
        if (value > step.highest)
            value = step.highest;
        *step.count = value;
        return 1;
    }
    return 0;
}

void keyboard(unsigned char key, int x, int y)
{
    if (viewKey(key, x, y) || tessellationKey(key))
        glutPostRedisplay();
}

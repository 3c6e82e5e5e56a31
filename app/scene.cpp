// The scene: start-up graphics state and the display callback. The faceted
// sphere sits right of the origin, the smooth one left; each is tilted 50
// degrees about (1, 1, 0) so that a pole faces the viewer.
#include "app/app.h"
#include "app/scene_frame.h"

#include "geometry/geometry_state.h"
#include "geometry/sphere.h"
#include "view/view.h"

#include <GL/gl.h>
#include <GL/glut.h>

void setUpViewControl()
{
    viewSetVolume(viewVolumeLeft, viewVolumeRight, viewVolumeBottom, viewVolumeTop, viewVolumeNear, viewVolumeFar);
    viewSetPanFactor(panFactor);
}

void velmoraStartAgain()
{
    viewStartAgain();
    resetTessellation();
    setUpViewControl();
}

void initGraphics()
{
    glClearColor(clearRed, clearGreen, clearBlue, 1.0f);
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    vecNormalize(lightDir);
}

void setUpScene()
{
    initGraphics();
    setUpViewControl();
}

// Pushes and pops balance, so every frame starts from the same matrix.
void display()
{
    composeFrame([](int sphere) {
        if (sphere == 0)
            drawFacetedSphere(sphereRadius, rings, segments);
        else
            drawSmoothSphere(sphereRadius, rings, segments);
    });
    if (viewResizeRedrawDue())
        glutPostRedisplay();
}

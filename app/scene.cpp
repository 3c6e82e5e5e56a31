// The scene: start-up graphics state and the display callback. The faceted
// sphere sits right of the origin, the smooth one left; each is tilted 50
// degrees about (1, 1, 0) so that a pole faces the viewer.
#include "app/app.h"

#include "geometry/sphere.h"
#include "view/view.h"

#include <GL/gl.h>
#include <GL/glut.h>

void setUpViewControl()
{
    viewSetVolume(viewVolumeLeft, viewVolumeRight, viewVolumeBottom, viewVolumeTop, viewVolumeNear, viewVolumeFar);
    viewSetPanFactor(panFactor);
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

// Works on the model-view matrix that viewReshape leaves current; pushes and
// pops balance, so every frame starts from the same matrix.
void display()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    viewApplyDragTransform();
    viewApplyKeyRotation();

    glPushMatrix();
    glTranslatef(facetedCentreX, 0.0f, 0.0f);
    glRotatef(tiltDegrees, tiltAxisX, tiltAxisY, tiltAxisZ);
    drawFacetedSphere(sphereRadius, rings, segments);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(smoothCentreX, 0.0f, 0.0f);
    glRotatef(tiltDegrees, tiltAxisX, tiltAxisY, tiltAxisZ);
    drawSmoothSphere(sphereRadius, rings, segments);
    glPopMatrix();

    glPopMatrix();
    glFlush();
    glutSwapBuffers();
    if (viewResizeRedrawDue())
        glutPostRedisplay();
}

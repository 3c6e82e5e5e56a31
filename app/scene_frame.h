// How a frame of the scene is composed: View control's transforms, then each
// sphere at its place and tilt. display draws the program's spheres through
// it, and the benchmark its comparison spheres, so both place them alike.
#pragma once

#include "app/app.h"
#include "view/view.h"

#include <GL/gl.h>
#include <GL/glut.h>

// Applies the drag transform and the key rotation, and calls drawSphere(0)
// for the faceted sphere on the right, then drawSphere(1) for the smooth one
// on the left, each under its own translation and tilt on the current
// model-view matrix; pushes and pops balance.
template <typename DrawSphere>
void composeScene(DrawSphere drawSphere)
{
    glPushMatrix();
    viewApplyDragTransform();
    viewApplyKeyRotation();
    const float centreX[] = {facetedCentreX, smoothCentreX};
    for (int sphere = 0; sphere < 2; ++sphere) {
        glPushMatrix();
        glTranslatef(centreX[sphere], 0.0f, 0.0f);
        glRotatef(tiltDegrees, tiltAxisX, tiltAxisY, tiltAxisZ);
        drawSphere(sphere);
        glPopMatrix();
    }
    glPopMatrix();
}

// A whole frame on the model-view matrix that viewReshape leaves current:
// clears, composes the scene, then flushes and swaps the buffers.
template <typename DrawSphere>
void composeFrame(DrawSphere drawSphere)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    composeScene(drawSphere);
    glFlush();
    glutSwapBuffers();
}

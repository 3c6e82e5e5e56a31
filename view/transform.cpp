// The view's two transforms, the reshape callback and the redraw it leaves
// due. viewReshape is the only code that sets the viewport and the
// projection.
#include "view/view_state.h"

#include <GL/gl.h>

void viewSetVolume(float left, float right, float bottom, float top, float zNear, float zFar)
{
    viewVolume = ViewVolume{left, right, bottom, top, zNear, zFar};
}

void viewSetPanFactor(float factor)
{
    viewState.panFactor = factor;
}

void viewApplyDragTransform()
{
    // OpenGL applies the last call to a vertex first: zoom, then the turns about z, y and x, then
    // the pan. The pan is thus neither scaled nor turned: with no rotation, zoom 2 and panX 0.5, x
    // = 1 lands at 2.5.
    glTranslatef(viewState.panX, viewState.panY, 0.0f);
    glRotatef(viewState.dragAngleX, 1.0f, 0.0f, 0.0f);
    glRotatef(viewState.dragAngleY, 0.0f, 1.0f, 0.0f);
    glRotatef(viewState.dragAngleZ, 0.0f, 0.0f, 1.0f);
    glScalef(viewState.zoom, viewState.zoom, viewState.zoom);
}

void viewApplyKeyRotation()
{
    glRotatef(viewState.keyAngleX, 1.0f, 0.0f, 0.0f);
    glRotatef(viewState.keyAngleY, 0.0f, 1.0f, 0.0f);
    glRotatef(viewState.keyAngleZ, 0.0f, 0.0f, 1.0f);
}

void viewReshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies onto the current matrix, so without this reset each reshape would
    // compound the last projection.
    glLoadIdentity();
    const OrthoBounds b = viewOrthoBounds(width, height, viewVolume);
    glOrtho(b.left, b.right, b.bottom, b.top, b.zNear, b.zFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    resizeRedrawDue = true;
}

bool viewResizeRedrawDue()
{
    // Reading clears the flag, so several reshapes before one call yield a single true.
    const bool due = resizeRedrawDue;
    resizeRedrawDue = false;
    return due;
}

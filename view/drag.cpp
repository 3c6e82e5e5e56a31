// Modifier classification and left-button drags on GLUT's side: each handler
// reads what GLUT and GL report with the event and hands it to its decision
// in the pure core (view/view_logic.cpp).
#include "view/view_state.h"

#include <GL/gl.h>
#include <GL/glut.h>

static_assert(glutCodes::leftButton == GLUT_LEFT_BUTTON && glutCodes::buttonDown == GLUT_DOWN &&
                  glutCodes::buttonUp == GLUT_UP,
              "the pure core's button numbers are GLUT's");
static_assert(glutCodes::activeShift == GLUT_ACTIVE_SHIFT && glutCodes::activeCtrl == GLUT_ACTIVE_CTRL &&
                  glutCodes::activeAlt == GLUT_ACTIVE_ALT,
              "the pure core's modifier bits are GLUT's");

InteractionMode viewModifierMode()
{
    return viewModeFromModifiers(glutGetModifiers());
}

int viewMouse(int button, int state, int x, int y)
{
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const int windowWidth = glutGet(GLUT_WINDOW_WIDTH);
    const InteractionMode mode = button == GLUT_LEFT_BUTTON ? viewModifierMode() : MODE_NONE;
    return dragOnButton(dragState, ButtonEvent{button, state, x, y, mode, windowWidth, projection}) ? 1 : 0;
}

int viewMotion(int x, int y)
{
    return dragOnMotion(viewState, dragState, x, y) ? 1 : 0;
}

void viewMouseCallback(int button, int state, int x, int y)
{
    if (viewMouse(button, state, x, y))
        glutPostRedisplay();
}

void viewMotionCallback(int x, int y)
{
    if (viewMotion(x, y))
        glutPostRedisplay();
}

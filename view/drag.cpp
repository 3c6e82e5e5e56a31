// Modifier classification and left-button drags on GLUT's side: each handler
// reads what GLUT and GL report with the event and hands it to its decision
// in the pure core (view/view_logic.cpp).
#include "view/view_state.h"

#include "platform/platform.h"

#include <GL/gl.h>
#include <GL/glut.h>

#include <cmath>

static_assert(glutCodes::leftButton == GLUT_LEFT_BUTTON && glutCodes::buttonDown == GLUT_DOWN &&
                  glutCodes::buttonUp == GLUT_UP,
              "the pure core's button numbers are GLUT's");
static_assert(glutCodes::activeShift == GLUT_ACTIVE_SHIFT && glutCodes::activeCtrl == GLUT_ACTIVE_CTRL &&
                  glutCodes::activeAlt == GLUT_ACTIVE_ALT,
              "the pure core's modifier bits are GLUT's");

namespace {

// A position or length that GLUT gives in the screen's pixels, in the
// desktop's, which the pure core's drags count: a drag turns a degree per
// pixel of the desktop whatever the display's scale, and pans by the
// window's width in the same pixels. The same number where the scale is 1;
// never larger, as the scale is never below 1.
int desktopPixels(int screenPixels, double scale)
{
    return static_cast<int>(std::lround(screenPixels / scale));
}

} // namespace

InteractionMode viewModifierMode()
{
    return viewModeFromModifiers(glutGetModifiers());
}

int viewMouse(int button, int state, int x, int y)
{
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const double scale = desktopScale();
    const int windowWidth = desktopPixels(glutGet(GLUT_WINDOW_WIDTH), scale);
    const InteractionMode mode = button == GLUT_LEFT_BUTTON ? viewModifierMode() : MODE_NONE;
    const ButtonEvent event{button, state, desktopPixels(x, scale), desktopPixels(y, scale), mode, windowWidth,
                            projection};
    return dragOnButton(dragState, event) ? 1 : 0;
}

int viewMotion(int x, int y)
{
    const double scale = desktopScale();
    return dragOnMotion(viewState, dragState, desktopPixels(x, scale), desktopPixels(y, scale)) ? 1 : 0;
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

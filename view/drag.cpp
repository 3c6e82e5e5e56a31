// Modifier classification and left-button drags: a press records mode,
// pointer, projection and window width; each motion turns the movement since
// the last recorded position into rotation, zoom or pan.
#include "view/view_state.h"

#include <GL/gl.h>
#include <GL/glut.h>

#include <cmath>

DragState dragState;

namespace {

constexpr int glutLeftButton = GLUT_LEFT_BUTTON;

// Indexed by the bits shift | ctrl << 1 | alt << 2.
constexpr InteractionMode modeByModifierBits[8] = {
    MODE_NONE,       // none
    MODE_SHIFT,      // shift
    MODE_CTRL,       // ctrl
    MODE_SHIFT_CTRL, // shift + ctrl
    MODE_ALT,        // alt
    MODE_SHIFT,      // shift + alt
    MODE_CTRL_ALT,   // ctrl + alt
    MODE_CTRL_ALT,   // shift + ctrl + alt
};

// 1.02 in single precision, widened.
constexpr double zoomBase = static_cast<double>(1.02f);
constexpr double zoomPixelsPerStep = 5.0;

float addDegrees(float angle, double pixels)
{
    return static_cast<float>(static_cast<double>(angle) + pixels);
}

float clampZoom(float zoom)
{
    if (!(zoom >= viewZoomMin))
        return viewZoomMin;
    if (zoom > viewZoomMax)
        return viewZoomMax;
    return zoom;
}

} // namespace

InteractionMode viewModeFromModifiers(int modifiers)
{
    const int bits = modifiers & (GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT);
    return modeByModifierBits[bits];
}

InteractionMode viewModifierMode()
{
    return viewModeFromModifiers(glutGetModifiers());
}

float viewZoomStep(float zoom, int lastY, int y)
{
    // Differences in double: a drag across the whole int range cannot overflow.
    const double dy = static_cast<double>(y) - lastY;
    if (dy > 0) {
        const float e = static_cast<float>(dy / zoomPixelsPerStep);
        const float p = static_cast<float>(std::pow(zoomBase, static_cast<double>(e)));
        return clampZoom(static_cast<float>(static_cast<double>(zoom) * p));
    }
    if (dy < 0) {
        const float e = static_cast<float>((static_cast<double>(lastY) - y) / zoomPixelsPerStep);
        const float p = static_cast<float>(std::pow(zoomBase, static_cast<double>(e)));
        return clampZoom(static_cast<float>(static_cast<double>(zoom) / p));
    }
    return zoom;
}

void viewPanStep(float& panX, float& panY, double dx, double dy, int windowWidth, float projectionScale,
                 float panFactor)
{
    if (windowWidth == 0 || projectionScale == 0.0f)
        return;
    const double w = windowWidth;
    const double p = projectionScale;
    const double k = panFactor;
    const float newX = static_cast<float>(((dx * 2.0 / w) / p) * k + panX);
    const float newY = static_cast<float>(panY - k * ((dy * 2.0 / w) / p));
    if (std::isfinite(newX))
        panX = newX;
    if (std::isfinite(newY))
        panY = newY;
}

int viewMouse(int button, int state, int x, int y)
{
    glGetFloatv(GL_PROJECTION_MATRIX, dragState.projection);
    dragState.windowWidth = glutGet(GLUT_WINDOW_WIDTH);
    dragState.lastButton = button;
    if (button != glutLeftButton)
        return 0;
    dragState.mode = viewModifierMode();
    if (dragState.mode == MODE_NONE)
        return 0;
    dragState.lastX = x;
    dragState.lastY = y;
    if (state == GLUT_DOWN)
        dragState.held = true;
    else if (state == GLUT_UP)
        dragState.held = false;
    return 1;
}

int viewMotion(int x, int y)
{
    if (dragState.lastButton != glutLeftButton || !dragState.held)
        return 0;
    // Pixels, formed in double: a synthetic event far outside the window must
    // not overflow the int difference.
    const double dx = static_cast<double>(x) - dragState.lastX;
    const double dy = static_cast<double>(y) - dragState.lastY;
    switch (dragState.mode) {
    case MODE_SHIFT:
        viewState.dragAngleY = addDegrees(viewState.dragAngleY, dx);
        viewState.dragAngleX = addDegrees(viewState.dragAngleX, dy);
        dragState.lastX = x;
        dragState.lastY = y;
        break;
    case MODE_SHIFT_CTRL:
        viewState.dragAngleZ = addDegrees(viewState.dragAngleZ, dx);
        viewState.dragAngleX = addDegrees(viewState.dragAngleX, dy);
        dragState.lastX = x;
        dragState.lastY = y;
        break;
    case MODE_CTRL:
        viewState.zoom = viewZoomStep(viewState.zoom, dragState.lastY, y);
        dragState.lastY = y;
        break;
    case MODE_ALT:
        viewPanStep(viewState.panX, viewState.panY, dx, dy, dragState.windowWidth, dragState.projection[0],
                    viewState.panFactor);
        dragState.lastX = x;
        dragState.lastY = y;
        break;
    case MODE_CTRL_ALT:
        dragState.lastX = x;
        dragState.lastY = y;
        break;
    case MODE_NONE:
        break;
    }
    return 1;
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

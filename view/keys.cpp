// View keys, special keys, the fullscreen toggle and the quit menu on GLUT's
// side: the handlers read the modifier mode (and, for the toggle, the
// window's placement and the window manager) and carry out what the pure
// core decides. Every key event first records its modifier mode in the drag
// state, so a key pressed during a drag changes what the rest of that drag does.
#include "view/view_state.h"

#include "platform/platform.h"

#include <GL/freeglut.h>

#include <cstdlib>

static_assert(glutCodes::keyLeft == GLUT_KEY_LEFT && glutCodes::keyUp == GLUT_KEY_UP &&
                  glutCodes::keyRight == GLUT_KEY_RIGHT && glutCodes::keyDown == GLUT_KEY_DOWN &&
                  glutCodes::keyPageUp == GLUT_KEY_PAGE_UP && glutCodes::keyPageDown == GLUT_KEY_PAGE_DOWN,
              "the pure core's special-key numbers are GLUT's");

namespace {

// The way back follows from who made the window fullscreen. With no window
// manager, or one that leaves fullscreen to the client, the saved position
// and size are asked for again. A window manager that handles fullscreen
// itself (glutFullScreen then asks it through EWMH) also undoes it: its own
// restore, through glutLeaveFullScreen, brings back exactly what it had,
// the frame's place (mutter takes a move for the frame's corner, not the
// inside's) or the tile of a tiling manager (i3, sway), which ignores a
// tiled window's own moves and resizes. Who handles it is read on the way in.
// Where the desktop has ended fullscreen itself (a browser's own Esc), this
// toggle goes in again.
void toggleFullscreen()
{
    if (fullscreenState.fullscreen && fullscreenEndedOutside())
        fullscreenState.fullscreen = false;
    WindowPlacement current;
    FullscreenWay way = FullscreenWay::ByTheWindowManager;
    if (!fullscreenState.fullscreen) {
        current.x = glutGet(GLUT_WINDOW_X);
        current.y = glutGet(GLUT_WINDOW_Y);
        current.width = glutGet(GLUT_WINDOW_WIDTH);
        current.height = glutGet(GLUT_WINDOW_HEIGHT);
        way = fullscreenWay();
    }
    switch (fullscreenToggle(fullscreenState, current, way)) {
    case FullscreenRequest::Enter:
        glutFullScreen();
        break;
    case FullscreenRequest::EnterAtTheCorner:
        // freeglut carries out both at its next turn, in this order.
        glutFullScreen();
        glutPositionWindow(0, 0);
        break;
    case FullscreenRequest::LeaveThroughWindowManager:
        glutLeaveFullScreen();
        break;
    case FullscreenRequest::Restore:
        glutPositionWindow(fullscreenState.savedX, fullscreenState.savedY);
        glutReshapeWindow(fullscreenState.savedWidth, fullscreenState.savedHeight);
        break;
    }
}

} // namespace

int viewKey(unsigned char key, int /*x*/, int /*y*/)
{
    switch (viewKeyAction(viewState, dragState, key, viewModifierMode())) {
    case KeyAction::Quit:
        std::exit(0);
    case KeyAction::ToggleFullscreen:
        toggleFullscreen();
        return 0;
    case KeyAction::Redraw:
        return 1;
    case KeyAction::NotAViewKey:
        break;
    }
    return 0;
}

int viewSpecial(int key, int /*x*/, int /*y*/)
{
    return viewSpecialStep(viewState, dragState, key, viewModifierMode()) ? 1 : 0;
}

void viewSpecialCallback(int key, int x, int y)
{
    if (viewSpecial(key, x, y))
        glutPostRedisplay();
}

void viewCreateQuitMenu()
{
    glutCreateMenu(viewMenuCallback);
    glutAddMenuEntry("Quitter", 0);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void viewMenuCallback(int /*value*/)
{
    std::exit(0);
}

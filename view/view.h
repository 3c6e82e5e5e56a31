// View control: the view state (pan, rotations, zoom), its transforms, the
// aspect-correct orthographic projection, modifier-key drags, view keys,
// fullscreen and the quit menu. The one header the rest of the program uses.
#pragma once

// Classification of the modifier keys held during an input event. Ctrl with
// Alt wins over Shift; Shift with Alt counts as Shift.
enum InteractionMode {
    MODE_NONE = 0,
    MODE_SHIFT = 1,
    MODE_SHIFT_CTRL = 2,
    MODE_CTRL = 3,
    MODE_ALT = 4,
    MODE_CTRL_ALT = 5,
};

// Start-up settings; the projection changes only at the next reshape.
void viewSetVolume(float left, float right, float bottom, float top, float zNear, float zFar);
void viewSetPanFactor(float factor);

// Multiply onto the current matrix, neither pushing nor popping: pan, drag
// rotations about x, y, z and zoom; then key rotations about x, y, z.
void viewApplyDragTransform();
void viewApplyKeyRotation();

// GLUT reshape callback: viewport, projection, and leaves the model-view
// matrix current and set to the identity.
void viewReshape(int width, int height);

// True for the first frame after each reshape, and false again until the
// next one. Mesa's software renderers get no word from the X server when a
// window is resized: they size their buffers from the window as they last
// read it, which they read again only after a buffer swap. The first frame
// after a resize can so be drawn at the old size (a tiling window manager's
// first resize, or the way back from fullscreen, then leaves a corner of a
// stale picture on the screen), and display asks for one frame more, which
// is drawn at the size the window has.
bool viewResizeRedrawDue();

// Reads glutGetModifiers; valid only inside an input callback.
InteractionMode viewModifierMode();

// The handlers, in three layers: the decisions and their arithmetic are the
// pure core's (view/view_logic.cpp, declared in view/view_logic.h), with no GL, GLUT
// or X11; these four read what GLUT and GL report with the event (the
// modifiers, the window's width, the projection), hand it to the core and
// carry out what it decides (fullscreen, the end of the process). Each
// returns the changed flag: 1 when the caller is to request a redisplay.
// viewKey does not return for Esc: it ends the process.
int viewMouse(int button, int state, int x, int y);
int viewMotion(int x, int y);
int viewKey(unsigned char key, int x, int y);
int viewSpecial(int key, int x, int y);

// The GLUT callbacks, the outer layer: each calls its handler and posts a
// redisplay on a 1.
void viewMouseCallback(int button, int state, int x, int y);
void viewMotionCallback(int x, int y);
void viewSpecialCallback(int key, int x, int y);

// Every state of View control back as the program starts it (the view,
// any drag, fullscreen's record), the view volume and pan factor unset until
// viewSetVolume and viewSetPanFactor are called again: the page's "Start
// again". Its next reshape sets the projection.
void viewStartAgain();

// Right-button menu of the current window with its one entry, "Quitter".
void viewCreateQuitMenu();
// Never returns: ends the process with status 0.
void viewMenuCallback(int value);

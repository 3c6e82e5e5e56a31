// The pure core of View control (view/view_logic.cpp): its state records,
// what each handler decides, and the arithmetic, shared by the module's own
// units and its tests; the rest of the program goes through view/view.h
// only. It links neither GL, GLUT nor X11; the records' one instance each is
// in view/view_state.h.
#pragma once

#include "platform/platform.h"
#include "view/view.h"

// GLUT's numbers for what the pure core reads from an event (the units that
// include GLUT's header check them against it).
namespace glutCodes {
constexpr int leftButton = 0;
constexpr int buttonDown = 0;
constexpr int buttonUp = 1;
constexpr int activeShift = 1;
constexpr int activeCtrl = 2;
constexpr int activeAlt = 4;
constexpr int keyLeft = 100;
constexpr int keyUp = 101;
constexpr int keyRight = 102;
constexpr int keyDown = 103;
constexpr int keyPageUp = 104;
constexpr int keyPageDown = 105;
} // namespace glutCodes

// Angles in degrees, never wrapped; pan in view-volume units. A
// default-made record holds the start values.
struct ViewState {
    float panX = 0.0f;
    float panY = 0.0f;
    float dragAngleX = 0.0f;
    float dragAngleY = 0.0f;
    float dragAngleZ = 0.0f;
    float zoom = 1.0f;
    float panFactor = 1.0f;
    float keyAngleX = 0.0f;
    float keyAngleY = 0.0f;
    float keyAngleZ = 0.0f;
};

// Orthographic bounds that a square window shows; all 0 until start-up
// hands View control its volume.
struct ViewVolume {
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
    double zNear = 0.0;
    double zFar = 0.0;
};

// A default-made record holds the start values: no drag active, since the
// left button (GLUT's 0) is not held.
struct DragState {
    InteractionMode mode = MODE_NONE; // last left-button, key or special-key event
    bool held = false;                // between a modified left press and a modified release
    int lastButton = 0;               // GLUT button of the last button event of any button
    int lastX = 0;                    // pixels, window coordinates
    int lastY = 0;                    // pixels, window y grows downwards
    int windowWidth = 0;              // pixels, at the last button event
    float projection[16] = {};        // column-major, at the last button event
};

// Position and size in pixels, read just before fullscreen was asked for;
// a default-made record is the windowed start.
struct FullscreenState {
    bool fullscreen = false;
    int savedX = 0;
    int savedY = 0;
    int savedWidth = 0;
    int savedHeight = 0;
    bool windowManaged = false; // a window manager handled fullscreen at that moment
};

// zoom stays within these bounds so that every zoom can be undone by a drag
// the other way; inside them the arithmetic is untouched.
constexpr float viewZoomMin = 1.0e-4f;
constexpr float viewZoomMax = 1.0e4f;

// The six values handed to glOrtho, in the same order as a view volume's.
using OrthoBounds = ViewVolume;

// glutGetModifiers bits (shift 1, ctrl 2, alt 4) to a mode; other bits ignored.
InteractionMode viewModeFromModifiers(int modifiers);

// Bounds for a width x height window: the shorter side spans the volume,
// the longer is widened. A dimension below 1 counts as 1, so no bound is
// ever infinite or undefined.
OrthoBounds viewOrthoBounds(int width, int height, const ViewVolume& volume);

// Zoom after a vertical movement from lastY to y (pixels, down positive):
// x1.02 per 5 pixels down, /1.02 per 5 up, clamped to the zoom bounds.
float viewZoomStep(float zoom, int lastY, int y);

// Pan after a movement of dx, dy pixels. A zero width or projection scale,
// or a non-finite result, leaves the pan where it was.
void viewPanStep(float& panX, float& panY, double dx, double dy, int windowWidth, float projectionScale,
                 float panFactor);

// A mouse-button event with what GL and GLUT reported alongside it: the
// modifier mode (read for the left button only), the window width and the
// projection matrix (16 floats, column-major).
struct ButtonEvent {
    int button;
    int state;
    int x;
    int y;
    InteractionMode mode;
    int windowWidth;
    const float* projection;
};

// viewMouse's decision: records the projection, width and button; a left
// button with a modifier starts or ends a drag and returns true.
bool dragOnButton(DragState& drag, const ButtonEvent& event);

// viewMotion's decision: while a drag is held, turns the movement since the
// last position into rotation, zoom or pan by the drag's mode; true then.
bool dragOnMotion(ViewState& view, DragState& drag, int x, int y);

// What viewKey is to do after its decision.
enum class KeyAction {
    NotAViewKey,      // changed flag 0
    Redraw,           // changed flag 1
    Quit,             // end the process with status 0
    ToggleFullscreen, // the fullscreen toggle; changed flag 0
};

// viewKey's decision for a character key in a modifier mode; records the mode.
KeyAction viewKeyAction(ViewState& view, DragState& drag, unsigned char key, InteractionMode mode);

// viewSpecial's decision for a special key (GLUT's key number) in a modifier
// mode; records the mode and returns the changed flag.
bool viewSpecialStep(ViewState& view, DragState& drag, int key, InteractionMode mode);

// The window's position and size in pixels, as GLUT reports them.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What the fullscreen toggle asks of GLUT.
enum class FullscreenRequest {
    Enter,                     // glutFullScreen
    EnterAtTheCorner,          // glutFullScreen, then the position 0, 0
    LeaveThroughWindowManager, // glutLeaveFullScreen: the window manager restores
    Restore,                   // the saved position, then the saved size
};

// The toggle's decision. On the way in it saves current and the way
// fullscreen goes (both read only then: platform/platform.h says each way);
// on the way out that way gives the request.
FullscreenRequest fullscreenToggle(FullscreenState& state, const WindowPlacement& current, FullscreenWay way);

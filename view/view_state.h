// State records of View control and the pure arithmetic of its handlers,
// shared by the module's own units and its tests; the rest of the program
// goes through view/view.h only.
#pragma once

#include "view/view.h"

// Angles in degrees, never wrapped; pan in view-volume units.
struct ViewState {
    float panX;
    float panY;
    float dragAngleX;
    float dragAngleY;
    float dragAngleZ;
    float zoom;
    float panFactor;
    float keyAngleX;
    float keyAngleY;
    float keyAngleZ;
};

// Orthographic bounds that a square window shows.
struct ViewVolume {
    double left;
    double right;
    double bottom;
    double top;
    double zNear;
    double zFar;
};

struct DragState {
    InteractionMode mode; // last left-button, key or special-key event
    int held;             // 1 between a modified left press and a modified release
    int lastButton;       // GLUT button of the last button event of any button
    int lastX;            // pixels, window coordinates
    int lastY;            // pixels, window y grows downwards
    int windowWidth;      // pixels, at the last button event
    float projection[16]; // column-major, at the last button event
};

// Position and size in pixels, read just before fullscreen was asked for.
struct FullscreenState {
    int fullscreen;
    int savedX;
    int savedY;
    int savedWidth;
    int savedHeight;
    bool windowManaged; // a window manager handled fullscreen at that moment
};

extern ViewState viewState;
extern ViewVolume viewVolume;
extern DragState dragState;
extern FullscreenState fullscreenState;

// True while a running window manager announces that it handles fullscreen
// (EWMH: _NET_WM_STATE_FULLSCREEN in the root's _NET_SUPPORTED); false with
// none, or with no X11 display behind the current context.
bool windowManagerHandlesFullscreen();

constexpr ViewState viewStartState{0, 0, 0, 0, 0, 1.0f, 1.0f, 0, 0, 0};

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

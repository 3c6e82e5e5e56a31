// Application: the tessellation settings, the start-up graphics state, the
// display callback that composes the scene and the keyboard callback.
#pragma once

#include "app/tessellation_logic.h"

// The window as it opens: size and position in the desktop's pixels
// (screen coordinates; platform/platform.h's desktopScale says how many of
// the screen's own pixels each is) and title. The size and the title are
// the project's, named in the top CMakeLists.txt.
constexpr int windowWidth = VELMORA_WINDOW_WIDTH;
constexpr int windowHeight = VELMORA_WINDOW_HEIGHT;
constexpr int windowX = 50;
constexpr int windowY = 50;
constexpr const char* windowTitle = VELMORA_WINDOW_TITLE;

// The view volume that View control is given, in view-volume units: the
// span a square window shows (left, right, bottom, top, near, far), and the
// factor of pan drags.
constexpr float viewVolumeLeft = -1.5f;
constexpr float viewVolumeRight = 1.5f;
constexpr float viewVolumeBottom = -1.5f;
constexpr float viewVolumeTop = 1.5f;
constexpr float viewVolumeNear = -500.0f;
constexpr float viewVolumeFar = 500.0f;
constexpr float panFactor = 1.0f;

// Background, as the clear colour's red, green and blue.
constexpr float clearRed = 0.5f;
constexpr float clearGreen = 0.5f;
constexpr float clearBlue = 0.8f;

// Scene placement, model units: the faceted sphere right of the origin, the
// smooth one left, each tilted 50 degrees about (1, 1, 0) so that a pole
// faces the viewer.
constexpr float facetedCentreX = 1.4f;
constexpr float smoothCentreX = -1.4f;
constexpr float tiltDegrees = 50.0f;
constexpr float tiltAxisX = 1.0f;
constexpr float tiltAxisY = 1.0f;
constexpr float tiltAxisZ = 0.0f;
constexpr float sphereRadius = 1.2f;

// GLUT's start-up (guarded where the platform needs it, and reading GLUT's
// own options from argc and argv), then the window: double-buffered RGB with
// a depth buffer, the start size and place above, the title given; its
// class named for the desktop. The one start-up of GLUT for main, the
// benchmark and the real-GL tests. Returns GLUT's number of the window.
int openWindow(int* argc, char** argv, const char* title);

// Hands View control the view volume and the pan factor above.
void setUpViewControl();

// Latitude rings between the poles (3 or more) and points per ring (2 or
// more); read by display, changed only by the tessellation keys. They start
// at startRings and startSegments.
constexpr int startRings = 18;
constexpr int startSegments = 36;
extern int rings;
extern int segments;
// Both back at their start values: the application's only mutable state.
// For tests, and the page's "Start again" (velmoraStartAgain).
void resetTessellation();

// The tessellation keys' bounds (minRings, maxRings, minSegments,
// maxSegments) are in app/tessellation_logic.h.

// Clear colour, depth test and the light direction; once, after the window.
void initGraphics();

// What the program sets up before its first frame, once the window is made:
// initGraphics, then setUpViewControl. The one start-up of the scene for
// main, the benchmark and the real-GL tests; main adds the menu and the
// input callbacks, which only the program takes.
void setUpScene();

// The page's "Start again", called from its script: the view and the
// tessellation back as the program opens them (the graphics state and the
// light never change). The page reshapes and draws next. No other platform
// calls it.
extern "C" void velmoraStartAgain();

// GLUT display callback: both spheres under the view transforms, then swap.
void display();

// GLUT keyboard callback: view keys first, then the tessellation keys.
void keyboard(unsigned char key, int x, int y);

// The tessellation-key table alone: returns 1 for "a", "A", "b", "B" (also
// when a limit leaves the count as it was), 0 for any other key.
int tessellationKey(unsigned char key);

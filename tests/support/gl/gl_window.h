// Real GL for the unit tests: one freeglut window of the program's start-up
// size on the suite's X server, and the modifier bits that the input
// handlers will see (the one GLUT function the tests stand in for, since only
// a real key press could set it otherwise).
#pragma once

#include "app/app.h"

// As Xlib declares them; Xlib itself is kept out of the test files, whose
// GoogleTest headers its macros would break.
typedef struct _XDisplay Display;
typedef unsigned long Window;

// Bits that glutGetModifiers reports to the handlers under test.
extern int testModifiers;

// Makes the window's context current and puts every subsystem back at its
// start values through its own reset (View control, the geometry, the
// tessellation), and the stand-in modifiers at none.
void resetProgramState();

// resetProgramState, then what the program's start-up sets before its first
// frame: the graphics state, View control's volume and pan factor, and a
// reshape to the test window's size.
void startProgramScene();

// The X connection and window of the test window, for reading the screen
// (X11 only).
Display* testDisplay();
Window testWindow();

// Window width and height the unit tests run in (the program's start-up size).
constexpr int testWindowWidth = windowWidth;
constexpr int testWindowHeight = windowHeight;

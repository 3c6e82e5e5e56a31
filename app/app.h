// Application: the tessellation settings, the start-up graphics state, the
// display callback that composes the scene and the keyboard callback.
#pragma once

// Latitude rings between the poles (3 or more) and points per ring (2 or
// more); read by display, changed only by the tessellation keys.
extern int rings;
extern int segments;

// Upper bounds of the tessellation keys. They keep rings x segments and the
// grid's byte size far inside int and size_t, and a frame of both spheres
// (about 16 million vertices at the bounds) drawable in seconds, not minutes,
// on a software renderer, so that the program always stays responsive.
constexpr int maxRings = 1000;
constexpr int maxSegments = 2000;

// Clear colour, depth test and the light direction; once, after the window.
void initGraphics();

// GLUT display callback: both spheres under the view transforms, then swap.
void display();

// GLUT keyboard callback: view keys first, then the tessellation keys.
void keyboard(unsigned char key, int x, int y);

// The tessellation-key table alone: returns 1 for "a", "A", "b", "B" (also
// when a limit leaves the count as it was), 0 for any other key.
int tessellationKey(unsigned char key);

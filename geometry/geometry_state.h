// The geometry's process-wide state, in its pure core: the light direction
// that both drawings shade with, and the one reset of everything mutable
// that the geometry owns (the light and the grid's allocator).
#pragma once

#include "geometry/vec3.h"

// Direction towards the light in each sphere's own coordinates. Starts as
// lightDirStart; normalised once at start-up, constant afterwards.
constexpr Vec3 lightDirStart{1.0f, 1.0f, 1.0f};
extern Vec3 lightDir;

// Every mutable global of the geometry back at its start value: the light
// direction (not yet normalised) and the grid's allocator (malloc and free).
// For tests, which change them; the program never goes back.
void resetGeometryState();

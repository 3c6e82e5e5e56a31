// The two sphere drawings, faceted and smooth, and the light direction that
// both shade with. Grey levels are computed here from the unit mesh; the
// graphics library's own lighting stays off and no normals are sent.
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

// Each draws the latitude-longitude sphere of the given ring and segment
// counts, scaled by radius (model units) and centred at the origin of the
// current model-view matrix. Call outside glBegin/glEnd with a context
// current; only the current colour is changed. Counts below 1 draw nothing.
// When the grid's memory cannot be had the sphere is left out of this frame.
void drawFacetedSphere(float radius, int rings, int segments);
void drawSmoothSphere(float radius, int rings, int segments);

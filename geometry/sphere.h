// The two sphere drawings, faceted and smooth, shaded with the light of
// geometry_state.h. Grey levels are computed here from the unit mesh; the
// graphics library's own lighting stays off and no normals are sent.
#pragma once

// Each draws the latitude-longitude sphere of the given ring and segment
// counts, scaled by radius (model units) and centred at the origin of the
// current model-view matrix. Call outside glBegin/glEnd with a context
// current; only the current colour is changed. Counts below 1 draw nothing.
// When the grid's memory cannot be had the sphere is left out of this frame.
void drawFacetedSphere(float radius, int rings, int segments);
void drawSmoothSphere(float radius, int rings, int segments);

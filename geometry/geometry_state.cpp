// The geometry's process-wide state, in its pure core: the light direction
// that both drawings shade with (the shading arithmetic and its tests read
// it), and the one reset of everything mutable the geometry owns.
#include "geometry/geometry_state.h"
#include "geometry/sphere_grid.h"

Vec3 lightDir = lightDirStart;

void resetGeometryState()
{
    lightDir = lightDirStart;
    sphereGridAllocator = standardSphereGridAllocator;
}

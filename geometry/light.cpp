// The light direction that both drawings shade with, in the pure core of the
// geometry: the shading arithmetic reads it, and so do its tests.
#include "geometry/sphere.h"

Vec3 lightDir = lightDirStart;

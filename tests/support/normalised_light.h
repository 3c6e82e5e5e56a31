// The light direction at start, normalised: (1, 1, 1) over its length, each
// component 1/sqrt(3) rounded to float. The tests' one copy of the value that
// they hold the program's normalising to and shade their fixtures with.
#pragma once

#include "geometry/vec3.h"

namespace {

constexpr float normalisedLightComponent = 0.57735026f;
constexpr Vec3 normalisedLight{normalisedLightComponent, normalisedLightComponent, normalisedLightComponent};

} // namespace

// Pure mesh arithmetic behind the sphere drawings: the grid of ring points,
// face normals and grey levels. Nothing here touches the graphics library, so
// every value can be checked to the float.
#pragma once

#include "geometry/vec3.h"

#include <cstddef>
#include <cstdlib>

// Points of one tessellation of the unit sphere, poles excluded. Row r is
// latitude ring r + 1 counted from the south; point j of a row has longitude
// index j, point 0 on the +x half of y = 0, running counter-clockwise seen
// from +z. Rows is null when the memory could not be had.
struct SphereGrid {
    int rings;
    int segments;
    Vec3** rows;
};

// The grid's angles, in radians. They mix double and single precision on
// purpose: the latitude span is a double, the quarter turn and the
// longitude span are floats, widened. Ring i of rings lies at latitude
// i * latitudeSpan / (rings + 1) - quarterTurn; point j of segments at
// longitude j * longitudeSpan * 2 / segments.
namespace sphereAngles {
constexpr double latitudeSpan = 3.14159;
constexpr double quarterTurn = static_cast<double>(1.570795f);
constexpr double longitudeSpan = static_cast<double>(3.14159f);
} // namespace sphereAngles

constexpr Vec3 southPole{0.0f, 0.0f, -1.0f};
constexpr Vec3 northPole{0.0f, 0.0f, 1.0f};

// Where the grid's table and rows come from: malloc and free, unless a test
// puts in an allocator that fails on purpose. allocate returns null on failure.
struct SphereGridAllocator {
    void* (*allocate)(std::size_t bytes);
    void (*release)(void* block);
};
constexpr SphereGridAllocator standardSphereGridAllocator{std::malloc, std::free};
extern SphereGridAllocator sphereGridAllocator;

// Allocates the table and each row separately, then a longitude table of
// segments entries, which it gives back once the rows are filled. On any
// failed allocation, or counts below 1, everything taken so far is given
// back and the grid comes back with null rows. The caller releases it.
SphereGrid buildSphereGrid(int rings, int segments);

// Gives back every row, then the table; safe on a grid with null rows.
void releaseSphereGrid(SphereGrid& grid);

// Grey level of a unit vector under the light: the dot product, or 0 when it
// is negative. No ambient term and no upper limit.
float greyLevel(const Vec3& n, const Vec3& light);

// Normalised sum of the corners, summed per component in corner order. A sum
// of zero length stays (0, 0, 0).
Vec3 faceNormal(const Vec3& a, const Vec3& b, const Vec3& c);
Vec3 faceNormal(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);

// Corner scaled by the drawing radius, each product rounded to float.
Vec3 scaledCorner(const Vec3& p, float radius);

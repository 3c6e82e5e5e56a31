// Builds the latitude-longitude grid and computes the per-face and per-vertex
// shading values.
#include "geometry/sphere_grid.h"

#include <cmath>
#include <cstdlib>

namespace {

using sphereAngles::latitudeSpan;
using sphereAngles::longitudeSpan;
using sphereAngles::quarterTurn;

// The longitude angle of index j, computed afresh from j: summing steps would
// drift. Its cosine and sine, rounded to float, are the same for every ring.
Vec3 longitudeDirection(int j, int segments)
{
    const double theta = static_cast<float>(j * longitudeSpan * 2 / segments);
    return Vec3{static_cast<float>(std::cos(theta)), static_cast<float>(std::sin(theta)), 0.0f};
}

// Ring of latitude index i from the longitude table: x and y of each entry
// hold the rounded cosine and sine of its angle.
void fillRing(Vec3* row, const Vec3* longitudes, int latitudeIndex, int rings, int segments)
{
    const float phi = static_cast<float>(latitudeIndex * latitudeSpan / (rings + 1) - quarterTurn);
    const float ringRadius = static_cast<float>(std::cos(static_cast<double>(phi)));
    const float z = static_cast<float>(std::sin(static_cast<double>(phi)));
    for (int j = 0; j < segments; ++j) {
        const float cosTheta = longitudes[j].x;
        const float sinTheta = longitudes[j].y;
        row[j].x = static_cast<float>(static_cast<double>(cosTheta) * ringRadius);
        row[j].y = static_cast<float>(static_cast<double>(sinTheta) * ringRadius);
        row[j].z = z;
    }
}

} // namespace

SphereGridAllocator sphereGridAllocator = standardSphereGridAllocator;

SphereGrid buildSphereGrid(int rings, int segments)
{
    SphereGrid grid{rings, segments, nullptr};
    if (rings < 1 || segments < 1)
        return grid;
    // rings * segments stays far inside int and size_t at the key limits;
    // the sizes are still formed in size_t so no product can wrap.
    grid.rows = static_cast<Vec3**>(sphereGridAllocator.allocate(sizeof(Vec3*) * static_cast<std::size_t>(rings)));
    if (grid.rows == nullptr)
        return grid;
    for (int r = 0; r < rings; ++r)
        grid.rows[r] = nullptr;
    for (int r = 0; r < rings; ++r) {
        grid.rows[r] =
            static_cast<Vec3*>(sphereGridAllocator.allocate(sizeof(Vec3) * static_cast<std::size_t>(segments)));
        if (grid.rows[r] == nullptr) {
            releaseSphereGrid(grid);
            return grid;
        }
    }
    // The longitude table: each angle's cosine and sine once per grid, one
    // entry per point of a ring (the drawing closes each ring through point
    // 0 itself). Given back as soon as the rings are filled.
    Vec3* const longitudes =
        static_cast<Vec3*>(sphereGridAllocator.allocate(sizeof(Vec3) * static_cast<std::size_t>(segments)));
    if (longitudes == nullptr) {
        releaseSphereGrid(grid);
        return grid;
    }
    for (int j = 0; j < segments; ++j)
        longitudes[j] = longitudeDirection(j, segments);
    for (int r = 0; r < rings; ++r)
        fillRing(grid.rows[r], longitudes, r + 1, rings, segments);
    sphereGridAllocator.release(longitudes);
    return grid;
}

void releaseSphereGrid(SphereGrid& grid)
{
    if (grid.rows == nullptr)
        return;
    // After a failed allocation the rows from there on are still null.
    for (int r = 0; r < grid.rings && grid.rows[r] != nullptr; ++r)
        sphereGridAllocator.release(grid.rows[r]);
    sphereGridAllocator.release(grid.rows);
    grid.rows = nullptr;
}

float greyLevel(const Vec3& n, const Vec3& light)
{
    const float d = vecDot(n, light);
    return d >= 0.0f ? d : 0.0f;
}

Vec3 faceNormal(const Vec3& a, const Vec3& b, const Vec3& c)
{
    Vec3 n{static_cast<float>(static_cast<double>(a.x) + b.x + c.x),
           static_cast<float>(static_cast<double>(a.y) + b.y + c.y),
           static_cast<float>(static_cast<double>(a.z) + b.z + c.z)};
    vecNormalize(n);
    return n;
}

Vec3 faceNormal(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d)
{
    Vec3 n{static_cast<float>(static_cast<double>(a.x) + b.x + c.x + d.x),
           static_cast<float>(static_cast<double>(a.y) + b.y + c.y + d.y),
           static_cast<float>(static_cast<double>(a.z) + b.z + c.z + d.z)};
    vecNormalize(n);
    return n;
}

Vec3 scaledCorner(const Vec3& p, float radius)
{
    return Vec3{static_cast<float>(static_cast<double>(radius) * p.x),
                static_cast<float>(static_cast<double>(radius) * p.y),
                static_cast<float>(static_cast<double>(radius) * p.z)};
}

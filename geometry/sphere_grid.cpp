// Builds the latitude-longitude grid and computes the per-face and per-vertex
// shading values. The constants mix double and single precision on purpose:
// the latitude span is a double, the quarter turn and longitude span floats.
#include "geometry/sphere_grid.h"

#include <cmath>
#include <cstdlib>
#include <malloc.h>

namespace {

constexpr double latitudeSpan = 3.14159;
constexpr double quarterTurn = static_cast<double>(1.570795f);
constexpr double longitudeSpan = static_cast<double>(3.14159f);

void fillRing(Vec3* row, int latitudeIndex, int rings, int segments)
{
    const float phi = static_cast<float>(latitudeIndex * latitudeSpan / (rings + 1) - quarterTurn);
    const float ringRadius = static_cast<float>(std::cos(static_cast<double>(phi)));
    const float z = static_cast<float>(std::sin(static_cast<double>(phi)));
    for (int j = 0; j < segments; ++j) {
        // Computed afresh from j: summing steps would drift.
        const double theta = static_cast<float>(j * longitudeSpan * 2 / segments);
        const float cosTheta = static_cast<float>(std::cos(theta));
        const float sinTheta = static_cast<float>(std::sin(theta));
        row[j].x = static_cast<float>(static_cast<double>(cosTheta) * ringRadius);
        row[j].y = static_cast<float>(static_cast<double>(sinTheta) * ringRadius);
        row[j].z = z;
    }
}

// Every frame takes and gives back the same grid memory twice. By default
// glibc hands freed memory above 128 kB back to the system at once, so the
// next frame would fault the same pages in again (half the drawing's own time
// at 500 x 1000). Raising the trim threshold keeps it for the next frame; the
// grid is still released after every drawing. Setting it also stops glibc
// from raising its mmap threshold as it goes, which would leave every block
// of 128 kB or more (Mesa's vertex and bin buffers, once per frame) to be
// mapped and faulted in anew each time, so that threshold is raised too.
void keepFreedMemoryForTheNextFrame()
{
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); // where glibc's own raising stops on 64-bit
}

void* allocateGridBlock(std::size_t bytes)
{
    static const bool once = (keepFreedMemoryForTheNextFrame(), true);
    (void)once;
    return std::malloc(bytes);
}

} // namespace

SphereGridAllocator sphereGridAllocator{allocateGridBlock, std::free};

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
        grid.rows[r] = static_cast<Vec3*>(sphereGridAllocator.allocate(sizeof(Vec3) * static_cast<std::size_t>(segments)));
        if (grid.rows[r] == nullptr) {
            releaseSphereGrid(grid);
            return grid;
        }
    }
    for (int r = 0; r < rings; ++r)
        fillRing(grid.rows[r], r + 1, rings, segments);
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

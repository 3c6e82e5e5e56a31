// Sends the sphere mesh to the graphics library in immediate mode: caps as
// one GL_TRIANGLES block (south cap first), bands as one GL_QUADS block from
// the south upwards. Faceted and smooth drawings differ only in the emitters.
#include "geometry/sphere.h"

#include "geometry/sphere_grid.h"

#include <GL/gl.h>

Vec3 lightDir{1.0f, 1.0f, 1.0f};

namespace {

void shadeGrey(const Vec3& n, const Vec3& light)
{
    const float g = greyLevel(n, light);
    glColor3f(g, g, g);
}

void emitVertex(const Vec3& p, float radius)
{
    const Vec3 v = scaledCorner(p, radius);
    glVertex3f(v.x, v.y, v.z);
}

void facetedTriangle(const Vec3& a, const Vec3& b, const Vec3& c, float radius)
{
    shadeGrey(faceNormal(a, b, c), lightDir);
    emitVertex(a, radius);
    emitVertex(b, radius);
    emitVertex(c, radius);
}

void facetedQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float radius)
{
    shadeGrey(faceNormal(a, b, c, d), lightDir);
    emitVertex(a, radius);
    emitVertex(b, radius);
    emitVertex(c, radius);
    emitVertex(d, radius);
}

// On the unit sphere a point is its own normal.
void smoothCorner(const Vec3& p, float radius)
{
    shadeGrey(p, lightDir);
    emitVertex(p, radius);
}

void smoothTriangle(const Vec3& a, const Vec3& b, const Vec3& c, float radius)
{
    smoothCorner(a, radius);
    smoothCorner(b, radius);
    smoothCorner(c, radius);
}

void smoothQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float radius)
{
    smoothCorner(a, radius);
    smoothCorner(b, radius);
    smoothCorner(c, radius);
    smoothCorner(d, radius);
}

// The emitters are template arguments rather than pointers so that they are
// inlined into the loops: a frame makes millions of these calls.
template <void (*triangle)(const Vec3&, const Vec3&, const Vec3&, float),
          void (*quad)(const Vec3&, const Vec3&, const Vec3&, const Vec3&, float)>
void drawSphere(float radius, int rings, int segments)
{
    const Vec3 south = southPole;
    const Vec3 north = northPole;
    SphereGrid grid = buildSphereGrid(rings, segments);
    if (grid.rows == nullptr)
        return;

    // The point after j on a ring, wrapping to 0: (j + 1) mod segments
    // without a division per face.
    const auto after = [segments](int j) { return j + 1 == segments ? 0 : j + 1; };

    glBegin(GL_TRIANGLES);
    const Vec3* first = grid.rows[0];
    for (int j = 0; j < segments; ++j)
        triangle(first[j], first[after(j)], south, radius);
    const Vec3* last = grid.rows[rings - 1];
    for (int j = 0; j < segments; ++j)
        triangle(last[j], last[after(j)], north, radius);
    glEnd();

    glBegin(GL_QUADS);
    for (int r = 0; r + 1 < rings; ++r) {
        const Vec3* lower = grid.rows[r];
        const Vec3* upper = grid.rows[r + 1];
        for (int j = 0; j < segments; ++j) {
            const int next = after(j);
            quad(lower[j], lower[next], upper[next], upper[j], radius);
        }
    }
    glEnd();

    releaseSphereGrid(grid);
}

} // namespace

void drawFacetedSphere(float radius, int rings, int segments)
{
    drawSphere<facetedTriangle, facetedQuad>(radius, rings, segments);
}

void drawSmoothSphere(float radius, int rings, int segments)
{
    drawSphere<smoothTriangle, smoothQuad>(radius, rings, segments);
}

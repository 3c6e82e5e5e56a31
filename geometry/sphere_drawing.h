// The sphere drawing written against a sink: the same traversal and the same
// emitters serve the program (a sink that calls GL, in sphere.cpp) and the
// benchmarks and tests (sinks that count, capture or discard). This header
// includes no GL header, so a GL call written here without the sink fails
// to compile wherever it is used.
//
// A sink is a type with four static functions, the immediate-mode calls the
// drawing makes: begin(SinkPrimitive), end(), colour(r, g, b), vertex(x, y, z).
#pragma once

#include "geometry/geometry_state.h"
#include "geometry/sphere_grid.h"

enum class SinkPrimitive { triangles, quads };

namespace sphere_drawing {

template <typename Sink>
void shadeGrey(const Vec3& n, const Vec3& light)
{
    const float g = greyLevel(n, light);
    Sink::colour(g, g, g);
}

template <typename Sink>
void emitVertex(const Vec3& p, float radius)
{
    const Vec3 v = scaledCorner(p, radius);
    Sink::vertex(v.x, v.y, v.z);
}

template <typename Sink>
struct Faceted {
    static void triangle(const Vec3& a, const Vec3& b, const Vec3& c, float radius)
    {
        shadeGrey<Sink>(faceNormal(a, b, c), lightDir);
        emitVertex<Sink>(a, radius);
        emitVertex<Sink>(b, radius);
        emitVertex<Sink>(c, radius);
    }
    static void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float radius)
    {
        shadeGrey<Sink>(faceNormal(a, b, c, d), lightDir);
        emitVertex<Sink>(a, radius);
        emitVertex<Sink>(b, radius);
        emitVertex<Sink>(c, radius);
        emitVertex<Sink>(d, radius);
    }
};

template <typename Sink>
struct Smooth {
    // On the unit sphere a point is its own normal.
    static void corner(const Vec3& p, float radius)
    {
        shadeGrey<Sink>(p, lightDir);
        emitVertex<Sink>(p, radius);
    }
    static void triangle(const Vec3& a, const Vec3& b, const Vec3& c, float radius)
    {
        corner(a, radius);
        corner(b, radius);
        corner(c, radius);
    }
    static void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float radius)
    {
        corner(a, radius);
        corner(b, radius);
        corner(c, radius);
        corner(d, radius);
    }
};

// Caps as one triangle block (south cap first), bands as one quad block from
// the south upwards; the emitters are template arguments so that they inline
// into the loops, where a frame makes millions of these calls.
template <typename Sink, typename Emitters>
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

    Sink::begin(SinkPrimitive::triangles);
    const Vec3* first = grid.rows[0];
    for (int j = 0; j < segments; ++j)
        Emitters::triangle(first[j], first[after(j)], south, radius);
    const Vec3* last = grid.rows[rings - 1];
    for (int j = 0; j < segments; ++j)
        Emitters::triangle(last[j], last[after(j)], north, radius);
    Sink::end();

    Sink::begin(SinkPrimitive::quads);
    for (int r = 0; r + 1 < rings; ++r) {
        const Vec3* lower = grid.rows[r];
        const Vec3* upper = grid.rows[r + 1];
        for (int j = 0; j < segments; ++j) {
            const int next = after(j);
            Emitters::quad(lower[j], lower[next], upper[next], upper[j], radius);
        }
    }
    Sink::end();

    releaseSphereGrid(grid);
}

} // namespace sphere_drawing

// drawFacetedSphere and drawSmoothSphere, sent to Sink.
template <typename Sink>
void drawFacetedSphereTo(float radius, int rings, int segments)
{
    sphere_drawing::drawSphere<Sink, sphere_drawing::Faceted<Sink>>(radius, rings, segments);
}

template <typename Sink>
void drawSmoothSphereTo(float radius, int rings, int segments)
{
    sphere_drawing::drawSphere<Sink, sphere_drawing::Smooth<Sink>>(radius, rings, segments);
}

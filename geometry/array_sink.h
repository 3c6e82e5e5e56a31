// A drawing sink that hands the sphere drawing to GL as vertex arrays, a
// block of triangles at a time, for a GL with no fast immediate mode
// (WebGL, where Emscripten emulates each glVertex3f as a call into
// JavaScript and GL_QUADS with 16-bit indices that run out past about
// 90 x 180). The same floats reach GL, vertex for vertex and grey level for
// grey level, as from the immediate-mode sink; the grey levels stay floats
// until the rasteriser rounds them, as Mesa does.
#pragma once

#include "geometry/sphere_drawing.h"

#include <GL/gl.h>

namespace array_sink {

// Position, then colour: one interleaved array, which Emscripten's emulation
// hands to WebGL without copying it into another layout.
struct Vertex {
    float x, y, z;
    float r, g, b;
};

// Vertices per block: whole triangles, and whole split quads, below 2 MiB,
// the largest buffer that Emscripten's emulation draws client arrays from.
constexpr int blockVertices = 6 * 14336;
static_assert(blockVertices * sizeof(Vertex) <= 2 * 1024 * 1024, "a block fits Emscripten's largest temporary buffer");

// The one block, in static storage: nothing is allocated per frame but the grid.
inline Vertex block[blockVertices];
inline int blockCount = 0;
inline SinkPrimitive primitive = SinkPrimitive::triangles;
inline Vertex quad[4];
inline int quadCorners = 0;
inline float red = 0.0f;
inline float green = 0.0f;
inline float blue = 0.0f;

inline void drawBlock()
{
    if (blockCount > 0)
        glDrawArrays(GL_TRIANGLES, 0, blockCount);
    blockCount = 0;
}

inline void put(const Vertex& v)
{
    block[blockCount++] = v;
}

struct ArraySink {
    static void begin(SinkPrimitive p)
    {
        primitive = p;
        quadCorners = 0;
        blockCount = 0;
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &block[0].x);
        glColorPointer(3, GL_FLOAT, sizeof(Vertex), &block[0].r);
    }
    static void end()
    {
        drawBlock();
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    static void colour(float r, float g, float b)
    {
        red = r;
        green = g;
        blue = b;
    }
    // A quad a, b, c, d becomes the triangles a, b, c and a, c, d, the
    // split Mesa makes of GL_QUADS drawn inside the window, so that the
    // smooth sphere's greys blend across the same diagonal.
    static void vertex(float x, float y, float z)
    {
        const Vertex v{x, y, z, red, green, blue};
        if (primitive == SinkPrimitive::triangles) {
            put(v);
            if (blockCount == blockVertices)
                drawBlock();
            return;
        }
        quad[quadCorners++] = v;
        if (quadCorners < 4)
            return;
        quadCorners = 0;
        put(quad[0]);
        put(quad[1]);
        put(quad[2]);
        put(quad[0]);
        put(quad[2]);
        put(quad[3]);
        if (blockCount == blockVertices)
            drawBlock();
    }
};

} // namespace array_sink

// The program's sphere drawings: the drawing of sphere_drawing.h sent to GL
// in immediate mode. The sink below is the only place where the drawing's
// calls reach the graphics library.
#include "geometry/sphere.h"

#include "geometry/sphere_drawing.h"

#include <GL/gl.h>

namespace {

struct GlSink {
    static void begin(SinkPrimitive primitive)
    {
        glBegin(primitive == SinkPrimitive::triangles ? GL_TRIANGLES : GL_QUADS);
    }
    static void end() { glEnd(); }
    static void colour(float r, float g, float b) { glColor3f(r, g, b); }
    static void vertex(float x, float y, float z) { glVertex3f(x, y, z); }
};

} // namespace

void drawFacetedSphere(float radius, int rings, int segments)
{
    drawFacetedSphereTo<GlSink>(radius, rings, segments);
}

void drawSmoothSphere(float radius, int rings, int segments)
{
    drawSmoothSphereTo<GlSink>(radius, rings, segments);
}

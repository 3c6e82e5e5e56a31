// The program's sphere drawings where GL is drawn from vertex arrays (the
// browser's WebGL): the drawing of sphere_drawing.h through the array sink.
// In place of sphere.cpp, picked by the platform; the rest is the same.
#include "geometry/sphere.h"

#include "geometry/array_sink.h"

void drawFacetedSphere(float radius, int rings, int segments)
{
    drawFacetedSphereTo<array_sink::ArraySink>(radius, rings, segments);
}

void drawSmoothSphere(float radius, int rings, int segments)
{
    drawSmoothSphereTo<array_sink::ArraySink>(radius, rings, segments);
}

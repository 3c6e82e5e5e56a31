// Sinks for the sphere drawing (geometry/sphere_drawing.h) in the benchmarks:
// one that discards every call out of line, so that the program's own work
// is timed on the very same drawing code without the driver, and one that
// captures the vertices and colours, for the vertex buffers of the floor.
#pragma once

#include "geometry/sphere_drawing.h"

#include <vector>

// Out of line, so that the compiler must compute every argument the drawing
// passes, as it must for a real driver.
struct NullSink {
    static void begin(SinkPrimitive primitive);
    static void end();
    static void colour(float r, float g, float b);
    static void vertex(float x, float y, float z);
};

// Vertices with the colour current at each, per primitive kind, in order.
struct MeshCapture {
    std::vector<float> trianglePositions; // x, y, z per vertex
    std::vector<float> triangleColours;   // r, g, b per vertex
    std::vector<float> quadPositions;
    std::vector<float> quadColours;
};

// Appends what the drawing sends to capturing (which must be set).
struct CaptureSink {
    static MeshCapture* capturing;
    static void begin(SinkPrimitive primitive);
    static void end();
    static void colour(float r, float g, float b);
    static void vertex(float x, float y, float z);
};

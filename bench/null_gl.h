// A null sink for the four immediate-mode calls that the sphere drawing makes.
// bench/CMakeLists.txt compiles geometry/sphere.cpp a second time with those
// calls renamed to these, so that the program's own work per frame can be
// timed on the very same source without the driver. The sink can also keep
// what it receives, to build the vertex buffers of the floor benchmark.
#pragma once

#include <vector>

extern "C" {
void nullglBegin(unsigned int mode);
void nullglEnd();
void nullglColor3f(float r, float g, float b);
void nullglVertex3f(float x, float y, float z);
}

// The sphere drawing compiled against the sink (see bench/CMakeLists.txt),
// with a light direction of its own, normalised like the program's.
struct Vec3;
extern Vec3 nullSinkLightDir;
void nullSinkDrawFacetedSphere(float radius, int rings, int segments);
void nullSinkDrawSmoothSphere(float radius, int rings, int segments);

namespace null_gl {

// Vertices with the colour current at each, per primitive kind, in order.
struct Capture {
    std::vector<float> trianglePositions; // x, y, z per vertex
    std::vector<float> triangleColours;   // r, g, b per vertex
    std::vector<float> quadPositions;
    std::vector<float> quadColours;
};

// While a capture is set, the sink appends to it; otherwise it only keeps
// the last values, so that nothing the drawing computes can be skipped.
void startCapture(Capture* capture);
void stopCapture();

} // namespace null_gl

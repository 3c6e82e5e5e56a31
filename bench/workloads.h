// The pieces of work that the benchmarks time, at the current rings and
// segments: the program's frame, the driver's floor for the same geometry,
// freeglut's sphere, the program's own work, the arithmetic the drawing
// rules demand, and the frame's calls alone.
#pragma once

#include "geometry/sphere_grid.h"

#include <GL/gl.h>

#include <vector>

struct Size {
    int rings;
    int segments;
};

// The sizes measured, rings x segments: the start, two finer ones and one
// near the keys' bounds.
constexpr Size benchSizes[] = {{18, 36}, {90, 180}, {180, 360}, {500, 1000}};

// Vertices of one frame: two spheres of 2 * segments triangles and
// (rings - 1) * segments quads each.
long long frameVertices(int rings, int segments);

// One whole frame of the program: display, then glFinish.
void programFrame();
// Ten of those frames and then one glFinish, which lets the driver overlap
// them as the page's ten display callbacks and one read do: the time of ten.
constexpr int framesBeforeFinish = 10;
void programFramesThenFinish();

// freeglut's solid sphere with the same counts (rings + 1 stacks, segments
// slices) and GL lighting, placed like the program's: what a user might pick
// instead. Lighting is switched on for the object's life.
class GlutSphereFrame {
public:
    GlutSphereFrame();
    ~GlutSphereFrame();
    GlutSphereFrame(const GlutSphereFrame&) = delete;
    GlutSphereFrame& operator=(const GlutSphereFrame&) = delete;
    void operator()() const;
};

// The driver's floor: the program's two meshes, positions and colours, from
// vertex buffers uploaded once, at construction, drawn with glDrawArrays.
class FloorFrame {
public:
    FloorFrame();
    ~FloorFrame();
    FloorFrame(const FloorFrame&) = delete;
    FloorFrame& operator=(const FloorFrame&) = delete;
    void operator()() const;

    struct Mesh {
        GLuint buffers[4] = {0, 0, 0, 0}; // triangle positions, colours, quad positions, colours
        GLsizei triangleVertices = 0;
        GLsizei quadVertices = 0;
    };

private:
    Mesh faceted_;
    Mesh smooth_;
};

// The program's own CPU work of a frame: both drawings, every grid, normal,
// grey level and scaled vertex, the very same drawing code sent to the null
// sink instead of GL.
void ownWork();

// The arithmetic the drawing rules demand, alone: per sphere one cosine and
// one sine per ring and per longitude index, and one pow per face of the
// faceted sphere.
class DemandedArithmetic {
public:
    DemandedArithmetic();
    void operator()() const;

private:
    std::vector<double> phis_;
    std::vector<double> thetas_;
    long long facetedFaces_;
};

// The calls of a frame in the same order and number, sent to the same null
// sink with the grid's own points as their arguments (a point's z for a
// colour) and no arithmetic. Immediate mode's call count is part of the own
// work that no arithmetic removes: the floor of the own work is the demanded
// arithmetic and these calls together. The arguments come from one grid, as
// the drawing's do, so that memory traffic is no larger than the drawing's.
class CallsOfAFrame {
public:
    CallsOfAFrame();
    ~CallsOfAFrame();
    CallsOfAFrame(const CallsOfAFrame&) = delete;
    CallsOfAFrame& operator=(const CallsOfAFrame&) = delete;
    void operator()() const;

private:
    template <bool faceted>
    void sphere() const;
    SphereGrid grid_;
};

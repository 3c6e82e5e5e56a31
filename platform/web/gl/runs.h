// The page's GL layer's record of what the program draws: each glBegin ...
// glEnd is a run of vertices (position and colour) in the module's own
// memory, kept from frame to frame with what of it WebGL's buffer already
// holds, so that a run whose bytes did not change is not sent again. The
// quads' split into triangles is here too. Pure: no GL calls, tested
// natively.
#pragma once

#include <cstdint>
#include <vector>

struct RunVertex {
    float x, y, z;
    float r, g, b;
};

enum class RunPrimitive { triangles, quads };

// One run's record. `vertices` holds the bytes of the last upload for
// indices below `bufferVertices` (the size of WebGL's buffer for this run)
// but where `changedFirst` .. `changedEnd` say otherwise.
struct RecordedRun {
    std::vector<RunVertex> vertices;
    RunPrimitive primitive;
    int count;          // vertices recorded since this run's glBegin
    int bufferVertices; // vertices in WebGL's buffer for this run
    int changedFirst;   // vertices [changedFirst, changedEnd) differ from the buffer
    int changedEnd;
};

// What the end of a run asks of WebGL: a buffer of `count` vertices (the
// whole run, the buffer's old size too small), or the vertices
// [first, first + count) into the buffer as it is, or nothing at all.
struct RunUpload {
    enum Kind { none, wholeBuffer, part } kind;
    int first;
    int count;
};

// Starts the run again for this frame, with its primitive.
void runBegin(RecordedRun& run, RunPrimitive primitive);
// Records one vertex, comparing it with the one in its place.
void runVertex(RecordedRun& run, const RunVertex& vertex);
// Ends the run: the vertices of an unfinished last primitive left out, as
// GL leaves them, and the upload that brings WebGL's buffer up to the run;
// the record then counts that upload as done. `run.count` is what to draw.
RunUpload runEnd(RecordedRun& run);

// GL_QUADS as triangles: quad a, b, c, d as a, b, c and a, c, d, the split
// Mesa makes of a quad, so that colours blend across the same diagonal.
// The indices of quads [firstQuad, firstQuad + quads), six a quad,
// appended to `indices`.
void appendQuadTriangles(std::vector<std::uint32_t>& indices, int firstQuad, int quads);

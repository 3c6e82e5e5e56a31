// The page's GL layer's record of what the program draws: each glBegin ...
// glEnd is a run of vertices (position and colour) in the module's own
// memory, kept from frame to frame with what of it WebGL's buffer already
// holds, so that a run whose bytes did not change is not sent again. The
// quads' split into triangles is here too. Pure: no GL calls, tested
// natively.
#pragma once

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

struct RunVertex {
    float x, y, z;
    float r, g, b;
};

enum class RunPrimitive { triangles, quads };

// A run's record is kept in blocks of 65,536 vertices (1.5 MB), so that it
// grows without being copied and holds no more than a block beyond what
// was drawn: the record of the finest tessellation is some 190 MB a sphere.
constexpr int runBlockShift = 16;
constexpr int runBlockVertices = 1 << runBlockShift;

// One run's record. Its first `recorded` vertices are the bytes of the last
// upload for indices below `bufferVertices` (the size of WebGL's buffer for
// this run) but where `changedFirst` .. `changedEnd` say otherwise.
//
// Where WebGL refuses a buffer, or the module's memory a block, the run is
// held: its buffer keeps the last run it could hold, which is drawn in its
// place, and a run as long as the refused one is held from then on without
// asking again (until a shorter one gives memory back).
struct RecordedRun {
    std::vector<std::unique_ptr<RunVertex[]>> blocks;
    int recorded = 0;       // vertices the blocks hold
    RunPrimitive primitive = RunPrimitive::triangles;
    int count = 0;          // vertices recorded since this run's glBegin
    int bufferVertices = 0; // vertices in WebGL's buffer for this run
    int bufferDrawn = 0;    // of them, those a draw takes: the run's, or the held run's
    int changedFirst = 0;   // vertices [changedFirst, changedEnd) differ from the buffer
    int changedEnd = 0;
    int refusedVertices = INT_MAX; // the shortest run refused
    bool recordFull = false;       // a vertex of this run found no block
};

inline RunVertex& runVertexAt(const RecordedRun& run, int i)
{
    return run.blocks[i >> runBlockShift][i & (runBlockVertices - 1)];
}

// What the end of a run asks of WebGL: a buffer of `count` vertices (the
// whole run, the buffer's old size too small), or the vertices
// [first, first + count) into the buffer as it is, or nothing at all.
// `held`: nothing, the buffer's last run drawn in this one's place.
struct RunUpload {
    enum Kind { none, wholeBuffer, part, held } kind;
    int first;
    int count;
};

// Starts the run again for this frame, with its primitive.
void runBegin(RecordedRun& run, RunPrimitive primitive);

// Whether two vertices are the same bytes, written here to inline into
// glVertex3f (a call of memcmp compares byte by byte in WebAssembly).
inline bool sameBytes(const RunVertex& a, const RunVertex& b)
{
    std::uint64_t x[3];
    std::uint64_t y[3];
    static_assert(sizeof x == sizeof(RunVertex), "a vertex is three 64-bit words");
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2])) == 0;
}

// The record's slow way, out of line: a vertex unlike the one in its place,
// or past the record's end. Its six floats come as values, not as a
// reference to the vertex, so that the comparison inlined into the
// program's loops keeps them in registers (a reference would make each
// call site write the vertex to the module's stack first); out of line, so
// that the inlined part stays a comparison (Binaryen inlines a function
// with one caller whatever its size).
void runVertexChanged(RecordedRun& run, int i, float x, float y, float z, float r, float g, float b);

// Records one vertex, comparing it with the one in its place: a frame like
// the last costs a comparison of its bytes.
inline void runVertex(RecordedRun& run, const RunVertex& vertex)
{
    const int i = run.count++;
    if (i < run.recorded && sameBytes(runVertexAt(run, i), vertex))
        return;
    runVertexChanged(run, i, vertex.x, vertex.y, vertex.z, vertex.r, vertex.g, vertex.b);
}

// Ends the run: the vertices of an unfinished last primitive left out, as
// GL leaves them, and the upload that brings WebGL's buffer up to the run;
// the record then counts that upload as done. `run.count` is what to draw.
// A run that needs less than half of a buffer larger than a block gives
// the buffer back for one of its own size, and the record's blocks past
// it back to the module's allocator (for the next run or tessellation that
// grows): a fine tessellation's memory does not stay with a coarse one.
RunUpload runEnd(RecordedRun& run);

// The run held after all (its new buffer refused, or another run of the
// frame held): the buffer as it was before this run's end, `bufferVertices`
// of which `bufferDrawn` are drawn; the record kept as far as it is still
// that buffer's bytes.
void runHeldBack(RecordedRun& run, int bufferVertices, int bufferDrawn);

// The vertices [first, first + count) of the record, as the pieces of
// contiguous memory that hold them: piece(vertices, firstOfThem, howMany).
template <typename Piece>
void forEachRunPiece(const RecordedRun& run, int first, int count, Piece piece)
{
    while (count > 0) {
        const int offset = first & (runBlockVertices - 1);
        const int these = count < runBlockVertices - offset ? count : runBlockVertices - offset;
        piece(&runVertexAt(run, first), first, these);
        first += these;
        count -= these;
    }
}

// GL_QUADS as triangles: quad a, b, c, d as a, b, c and a, c, d, the split
// Mesa makes of a quad, so that colours blend across the same diagonal.
// The indices of quads [firstQuad, firstQuad + quads), six a quad,
// appended to `indices`; 16-bit, so for quads below quadsPerPattern.
void appendQuadTriangles(std::vector<std::uint16_t>& indices, int firstQuad, int quads);

// The quads that 16-bit indices reach (65,536 corners): WebGL draws a run's
// quads in parts of this many from one pattern of indices, each part's
// vertices from its own offset in the run's buffer, so that the indices are
// the same few hundred kilobytes at every tessellation.
constexpr int quadsPerPattern = 16384;

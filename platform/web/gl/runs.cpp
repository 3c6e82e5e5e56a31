// The record of the runs: a vertex is written and marked changed only where
// it differs from what is in its place, so that a frame like the last one
// costs a comparison per vertex and no upload.
#include "platform/web/gl/runs.h"

#include <climits>
#include <new>

void runBegin(RecordedRun& run, RunPrimitive primitive)
{
    run.primitive = primitive;
    run.count = 0;
    run.changedFirst = INT_MAX;
    run.changedEnd = 0;
    run.recordFull = false;
}

namespace {

// Makes vertex i, the record's next, part of the record: a block more where
// it starts one, unless the module's memory refuses it (or the run is past
// a refused length, where it is held whatever it holds).
bool recordGrows(RecordedRun& run, int i)
{
    if (run.recordFull || i != run.recorded)
        return false;
    if ((i >> runBlockShift) == static_cast<int>(run.blocks.size())) {
        RunVertex* block = i < run.refusedVertices ? new (std::nothrow) RunVertex[runBlockVertices] : nullptr;
        if (block == nullptr)
            return false;
        run.blocks.emplace_back(block);
    }
    ++run.recorded;
    return true;
}

} // namespace

// A vertex unlike the one in its place, or the record's next one (a frame
// counts its vertices from 0, so a new one is always at the record's end).
[[gnu::noinline]] void runVertexChanged(RecordedRun& run, int i, float x, float y, float z, float r, float g, float b)
{
    const RunVertex vertex{x, y, z, r, g, b};
    if (i >= run.recorded && !recordGrows(run, i)) {
        run.recordFull = true;
        return;
    }
    runVertexAt(run, i) = vertex;
    if (i < run.changedFirst)
        run.changedFirst = i;
    run.changedEnd = i + 1;
}

RunUpload runEnd(RecordedRun& run)
{
    const int corners = run.primitive == RunPrimitive::quads ? 4 : 3;
    run.count -= run.count % corners;
    RunUpload upload{RunUpload::none, 0, 0};
    if (run.recordFull || run.count >= run.refusedVertices) {
        runHeldBack(run, run.bufferVertices, run.bufferDrawn);
        upload.kind = RunUpload::held;
        return upload;
    }
    run.bufferDrawn = run.count;
    if (run.bufferVertices > runBlockVertices && run.count < run.bufferVertices / 2) {
        const std::size_t blocksNeeded = (static_cast<std::size_t>(run.count) + runBlockVertices - 1) >> runBlockShift;
        run.blocks.resize(blocksNeeded);
        if (run.recorded > run.count)
            run.recorded = run.count;
        run.bufferVertices = run.count;
        // Memory given back: a refused length may fit now.
        run.refusedVertices = INT_MAX;
        upload = {RunUpload::wholeBuffer, 0, run.count};
    } else if (run.count > run.bufferVertices) {
        run.bufferVertices = run.count;
        upload = {RunUpload::wholeBuffer, 0, run.count};
    } else if (run.changedFirst < run.changedEnd && run.changedFirst < run.bufferVertices) {
        // Vertices of the record past the buffer's end (a left-out corner)
        // are not the buffer's: a larger run later sends them whole.
        const int end = run.changedEnd < run.bufferVertices ? run.changedEnd : run.bufferVertices;
        upload = {RunUpload::part, run.changedFirst, end - run.changedFirst};
    }
    return upload;
}

void runHeldBack(RecordedRun& run, int bufferVertices, int bufferDrawn)
{
    if (run.count < run.refusedVertices)
        run.refusedVertices = run.count;
    run.bufferVertices = bufferVertices;
    run.bufferDrawn = bufferDrawn;
    // What this run wrote is not in the buffer: from there on the record is
    // new to it, and sent once a run fits again.
    if (run.recorded > run.changedFirst)
        run.recorded = run.changedFirst;
}

void appendQuadTriangles(std::vector<std::uint16_t>& indices, int firstQuad, int quads)
{
    static constexpr int corners[6] = {0, 1, 2, 0, 2, 3};
    indices.reserve(indices.size() + 6 * static_cast<std::size_t>(quads));
    for (int q = firstQuad; q < firstQuad + quads; ++q)
        for (int corner : corners)
            indices.push_back(static_cast<std::uint16_t>(4 * q + corner));
}

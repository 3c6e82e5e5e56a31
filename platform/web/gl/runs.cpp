// The record of the runs: a vertex is written and marked changed only where
// it differs from what is in its place, so that a frame like the last one
// costs a comparison per vertex and no upload.
#include "platform/web/gl/runs.h"

#include <climits>

void runBegin(RecordedRun& run, RunPrimitive primitive)
{
    run.primitive = primitive;
    run.count = 0;
    run.changedFirst = INT_MAX;
    run.changedEnd = 0;
}

// A vertex unlike the one in its place, or the record's next one (a frame
// counts its vertices from 0, so a new one is always at the record's end).
void runVertexChanged(RecordedRun& run, int i, const RunVertex& vertex)
{
    if (i == run.recorded) {
        if ((i >> runBlockShift) == static_cast<int>(run.blocks.size()))
            run.blocks.push_back(std::make_unique<RunVertex[]>(runBlockVertices));
        ++run.recorded;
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
    if (run.count > run.bufferVertices) {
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

void appendQuadTriangles(std::vector<std::uint32_t>& indices, int firstQuad, int quads)
{
    static constexpr std::uint32_t corners[6] = {0, 1, 2, 0, 2, 3};
    indices.reserve(indices.size() + 6 * static_cast<std::size_t>(quads));
    for (int q = firstQuad; q < firstQuad + quads; ++q)
        for (std::uint32_t corner : corners)
            indices.push_back(4 * static_cast<std::uint32_t>(q) + corner);
}

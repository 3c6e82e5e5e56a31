// The page's GL layer's record of the runs: what each frame sends to WebGL
// (the whole run, the changed vertices, or nothing), and the quads' split.
#include "platform/web/gl/runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

RunVertex corner(int i, float grey = 0.5f)
{
    return RunVertex{static_cast<float>(i), 0.25f * static_cast<float>(i), -1.0f, grey, grey, grey};
}

// One frame's run of `count` vertices (corner(i) but where `grey` says),
// returning what its end asks to send.
RunUpload frame(RecordedRun& run, RunPrimitive primitive, int count, int changedAt = -1, float grey = 0.9f)
{
    runBegin(run, primitive);
    for (int i = 0; i < count; ++i)
        runVertex(run, i == changedAt ? corner(i, grey) : corner(i));
    return runEnd(run);
}

void expectUpload(const RunUpload& upload, RunUpload::Kind kind, int first, int count)
{
    EXPECT_EQ(upload.kind, kind);
    if (kind != RunUpload::none) {
        EXPECT_EQ(upload.first, first);
        EXPECT_EQ(upload.count, count);
    }
}

TEST(Runs, TheFirstFrameSendsTheWholeRunAndTheSameFrameAgainSendsNothing)
{
    RecordedRun run{};
    expectUpload(frame(run, RunPrimitive::quads, 400), RunUpload::wholeBuffer, 0, 400);
    for (int again = 0; again < 3; ++again) {
        expectUpload(frame(run, RunPrimitive::quads, 400), RunUpload::none, 0, 0);
        EXPECT_EQ(run.count, 400);
    }
}

TEST(Runs, OneChangedColourSendsThatVertexAlone)
{
    RecordedRun run{};
    frame(run, RunPrimitive::triangles, 300);
    expectUpload(frame(run, RunPrimitive::triangles, 300, 123), RunUpload::part, 123, 1);
    // Back as it was: that vertex again, and nothing the frame after.
    expectUpload(frame(run, RunPrimitive::triangles, 300), RunUpload::part, 123, 1);
    expectUpload(frame(run, RunPrimitive::triangles, 300), RunUpload::none, 0, 0);
}

TEST(Runs, AShorterRunDrawsLessAndSendsNothingALongerOneSendsItsWholeBuffer)
{
    RecordedRun run{};
    frame(run, RunPrimitive::triangles, 300);
    expectUpload(frame(run, RunPrimitive::triangles, 150), RunUpload::none, 0, 0);
    EXPECT_EQ(run.count, 150);
    // Its first 300 vertices are the buffer's still.
    expectUpload(frame(run, RunPrimitive::triangles, 300), RunUpload::none, 0, 0);
    expectUpload(frame(run, RunPrimitive::triangles, 303), RunUpload::wholeBuffer, 0, 303);
}

TEST(Runs, AnUnfinishedLastPrimitiveIsLeftOut)
{
    struct Case {
        RunPrimitive primitive;
        int recorded;
        int drawn;
    };
    const Case cases[] = {
        {RunPrimitive::triangles, 7, 6}, {RunPrimitive::triangles, 2, 0}, {RunPrimitive::quads, 11, 8},
        {RunPrimitive::quads, 3, 0},     {RunPrimitive::quads, 12, 12},
    };
    for (const Case& c : cases) {
        RecordedRun run{};
        frame(run, c.primitive, c.recorded);
        EXPECT_EQ(run.count, c.drawn) << c.recorded << " vertices recorded";
    }
}

// A left-out corner still overwrites its place in the record; where that
// place is inside WebGL's buffer, it is sent, so that the record and the
// buffer stay the same bytes and a later frame that draws it is right.
TEST(Runs, ALeftOutCornerInsideTheBufferIsSentSoThatTheRecordStaysTheBuffers)
{
    RecordedRun run{};
    frame(run, RunPrimitive::triangles, 9);
    expectUpload(frame(run, RunPrimitive::triangles, 7, 6), RunUpload::part, 6, 1);
    EXPECT_EQ(run.count, 6);
    expectUpload(frame(run, RunPrimitive::triangles, 9, 6), RunUpload::none, 0, 0);
    expectUpload(frame(run, RunPrimitive::triangles, 9), RunUpload::part, 6, 1);
}

TEST(Runs, ALeftOutCornerPastTheBufferIsSentWithTheNextLargerRun)
{
    RecordedRun run{};
    frame(run, RunPrimitive::triangles, 6);
    expectUpload(frame(run, RunPrimitive::triangles, 7, 6), RunUpload::none, 0, 0);
    expectUpload(frame(run, RunPrimitive::triangles, 9), RunUpload::wholeBuffer, 0, 9);
}

// Changes far apart are sent as the one span that holds them.
TEST(Runs, ChangesAtBothEndsSendTheSpanBetween)
{
    RecordedRun run{};
    frame(run, RunPrimitive::quads, 40);
    runBegin(run, RunPrimitive::quads);
    for (int i = 0; i < 40; ++i)
        runVertex(run, i == 2 || i == 37 ? corner(i, 0.1f) : corner(i));
    expectUpload(runEnd(run), RunUpload::part, 2, 36);
}

// The record's blocks: a span across the end of one block is two pieces.
TEST(Runs, ASpanAcrossABlocksEndIsTwoPiecesOfContiguousMemory)
{
    RecordedRun run{};
    frame(run, RunPrimitive::triangles, 3 * 43691); // 131,073: past two blocks
    struct Piece {
        int first;
        int count;
    };
    std::vector<Piece> pieces;
    forEachRunPiece(run, 65530, 20, [&](const RunVertex* vertices, int first, int count) {
        EXPECT_EQ(vertices, &runVertexAt(run, first));
        EXPECT_EQ(vertices->x, static_cast<float>(first));
        pieces.push_back({first, count});
    });
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].first, 65530);
    EXPECT_EQ(pieces[0].count, 6);
    EXPECT_EQ(pieces[1].first, 65536);
    EXPECT_EQ(pieces[1].count, 14);
}

// Each of a vertex's six floats, changed alone and in its bytes alone (0
// and -0, two NaNs, the next float up), is sent, and the record holds the
// new bytes in that float's place: the comparison is of bytes, not values,
// and the slow way takes the floats in their order.
TEST(Runs, AChangeOfAnyFloatsBytesIsSentAndRecordedInItsPlace)
{
    const std::uint32_t quietNaN = 0x7fc00000u;
    const std::uint32_t otherNaN = 0x7fc00001u;
    struct Case {
        std::uint32_t before;
        std::uint32_t after;
    };
    const Case cases[] = {{0x00000000u, 0x80000000u}, {quietNaN, otherNaN}, {0x3f000000u, 0x3f000001u}};
    const auto asFloat = [](std::uint32_t bits) {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    };
    for (int component = 0; component < 6; ++component)
        for (const Case& c : cases) {
            SCOPED_TRACE(component);
            const auto vertex = [&](int i, std::uint32_t bits) {
                RunVertex v = corner(i);
                float* floats = &v.x;
                if (i == 70000)
                    floats[component] = asFloat(bits);
                return v;
            };
            RecordedRun run{};
            const auto frameWith = [&](std::uint32_t bits) {
                runBegin(run, RunPrimitive::quads);
                for (int i = 0; i < 70004; ++i)
                    runVertex(run, vertex(i, bits));
                return runEnd(run);
            };
            frameWith(c.before);
            expectUpload(frameWith(c.before), RunUpload::none, 0, 0);
            expectUpload(frameWith(c.after), RunUpload::part, 70000, 1);
            const RunVertex expected = vertex(70000, c.after);
            EXPECT_EQ(std::memcmp(&runVertexAt(run, 70000), &expected, sizeof expected), 0);
            const RunVertex neighbour = corner(69999);
            EXPECT_EQ(std::memcmp(&runVertexAt(run, 69999), &neighbour, sizeof neighbour), 0);
        }
}

// Mesa's split: a, b, c and a, c, d.
TEST(QuadTriangles, EachQuadIsItsFirstThreeCornersThenTheFirstTheThirdAndTheFourth)
{
    std::vector<std::uint16_t> indices;
    appendQuadTriangles(indices, 0, 3);
    const std::vector<std::uint16_t> expected = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};
    EXPECT_EQ(indices, expected);
    appendQuadTriangles(indices, 3, 1);
    ASSERT_EQ(indices.size(), 24u);
    EXPECT_EQ(std::vector<std::uint16_t>(indices.begin() + 18, indices.end()),
              (std::vector<std::uint16_t>{12, 13, 14, 12, 14, 15}));
}

// A frame is compared in order with the record, block after block: a
// change on either side of a block's edge, or at the record's last vertex,
// is found and sent as the span between the first and the last change.
TEST(Runs, ChangesAtTheBlocksEdgesAreFoundWhereverTheyFall)
{
    struct Case {
        std::vector<int> changed;
        int first;
        int count;
    };
    const Case cases[] = {
        {{65535}, 65535, 1},       {{65536}, 65536, 1},     {{65535, 65536}, 65535, 2},
        {{0, 131071}, 0, 131072}, {{139999}, 0, 0},        {{131072, 139997}, 131072, 139997 - 131072 + 1},
    };
    for (const Case& c : cases) {
        RecordedRun run{};
        frame(run, RunPrimitive::triangles, 140000); // 140,000 recorded, 139,998 drawn
        runBegin(run, RunPrimitive::triangles);
        for (int i = 0; i < 140000; ++i) {
            const bool changed = std::find(c.changed.begin(), c.changed.end(), i) != c.changed.end();
            runVertex(run, changed ? corner(i, 0.1f) : corner(i));
        }
        // A change to the left-out last corner alone is past WebGL's buffer.
        expectUpload(runEnd(run), c.count == 0 ? RunUpload::none : RunUpload::part, c.first, c.count);
        for (int i : c.changed)
            EXPECT_EQ(runVertexAt(run, i).r, 0.1f) << i;
        EXPECT_EQ(runVertexAt(run, 65534).r, 0.5f);
    }
    // A shorter frame, then the longer one again: its tail is the record's still.
    RecordedRun run{};
    frame(run, RunPrimitive::triangles, 140001);
    expectUpload(frame(run, RunPrimitive::triangles, 70002), RunUpload::none, 0, 0);
    expectUpload(frame(run, RunPrimitive::triangles, 140001), RunUpload::none, 0, 0);
    expectUpload(frame(run, RunPrimitive::triangles, 140001, 131072), RunUpload::part, 131072, 1);
    expectUpload(frame(run, RunPrimitive::triangles, 140001, 140000), RunUpload::part, 131072, 140001 - 131072);
}

// The pattern's last quad, the 16,384th, ends at the last 16-bit index.
TEST(QuadTriangles, ThePatternReachesTheLastSixteenBitIndex)
{
    std::vector<std::uint16_t> indices;
    appendQuadTriangles(indices, 0, 16384);
    ASSERT_EQ(indices.size(), 98304u);
    EXPECT_EQ(indices[6 * 16383 + 5], 65535u);
    EXPECT_EQ(indices[6 * 16383 + 2], 65534u);
    EXPECT_EQ(indices[6 * 16383], 65532u);
}

// A run well below its buffer gives it back for one of its own size, and
// its record's blocks past it; a run a little shorter, or a small one,
// keeps what it has. 200,000 vertices hold four blocks.
TEST(Runs, ARunWellBelowItsBufferGivesBufferAndBlocksBack)
{
    struct Case {
        int before;
        int after;
        RunUpload::Kind kind;
        std::size_t blocks;
    };
    const Case cases[] = {
        {200000, 99996, RunUpload::wholeBuffer, 2},
        {200000, 400, RunUpload::wholeBuffer, 1},
        {200000, 0, RunUpload::wholeBuffer, 0},
        {200000, 100000, RunUpload::none, 4},
        {200000, 150000, RunUpload::none, 4},
        {65536, 400, RunUpload::none, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        RecordedRun run{};
        frame(run, RunPrimitive::quads, c.before);
        ASSERT_EQ(run.blocks.size(), (static_cast<std::size_t>(c.before) + 65535) / 65536);
        expectUpload(frame(run, RunPrimitive::quads, c.after), c.kind, 0, c.after);
        EXPECT_EQ(run.blocks.size(), c.blocks);
        EXPECT_EQ(run.count, c.after);
        // The frame after sends nothing; back up to the larger run, the
        // buffer given back is made again, one kept sends the changed span.
        expectUpload(frame(run, RunPrimitive::quads, c.after), RunUpload::none, 0, 0);
        const RunUpload up = frame(run, RunPrimitive::quads, c.before);
        if (c.kind == RunUpload::wholeBuffer)
            expectUpload(up, RunUpload::wholeBuffer, 0, c.before);
        else
            expectUpload(up, RunUpload::none, 0, 0);
        EXPECT_EQ(run.blocks.size(), (static_cast<std::size_t>(c.before) + 65535) / 65536);
        for (int i : {0, c.after, c.before - 1})
            EXPECT_EQ(runVertexAt(run, i).x, static_cast<float>(i));
    }
}

} // namespace

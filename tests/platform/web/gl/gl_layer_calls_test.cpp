// The page's GL layer's calls, natively, against a stand-in for webgl.js
// that keeps WebGL's buffers as the uploads leave them: GL 1.1's errors,
// and for each frame what is sent and drawn, checked against the vertices
// the program made (the spheres' own drawing among them).
#include "geometry/sphere.h"
#include "platform/web/gl/runs.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <map>
#include <vector>

namespace {

struct Draw {
    int run;
    bool quads;
    int uploads; // pieces of vertices sent for this run since its last draw
    std::vector<RunVertex> drawn; // what WebGL's buffer held for the draw
    float matrix[16];
};

struct FakeWebgl {
    std::map<int, std::vector<RunVertex>> buffers;
    std::map<int, std::vector<RunVertex>> previous; // until the frame's next clear
    int refuseBuffersPast = INT_MAX; // vertices: WebGL's OUT_OF_MEMORY
    int bufferAsks = 0;
    int restores = 0;
    int held = 0;
    std::map<int, int> uploadsSinceDraw;
    std::vector<Draw> draws;
    int quadIndexUploads = 0;
    int quadIndicesHeld = 0;
    int clears = 0;
    int uploads = 0;
};

FakeWebgl webgl;

// The module's memory refusing the record's blocks (1.5 MB each) while set.
bool refuseBlocks = false;

} // namespace

// The record asks for its blocks with new (std::nothrow), as WebAssembly's
// memory that cannot grow answers null: here a test can make it so.
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept
{
    if (refuseBlocks && bytes >= 65536 * sizeof(RunVertex))
        return nullptr;
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

extern "C" {
void velmoraWebglClear(GLbitfield mask, float, float, float, float)
{
    ++webgl.clears;
    // A frame's draws are those since its last clear.
    if ((mask & GL_COLOR_BUFFER_BIT) != 0) {
        webgl.draws.clear();
        webgl.previous.clear();
    }
}
void velmoraWebglViewport(GLint, GLint, GLsizei, GLsizei) {}
void velmoraWebglDepthTest(int, GLenum) {}
void velmoraWebglQuadPattern(const std::uint16_t* indices, int quads)
{
    ++webgl.quadIndexUploads;
    // The split itself is runs_pure_test's; here, that the pattern is whole,
    // its last quad's last corner where it belongs, within 16 bits.
    EXPECT_LE(quads, 16384);
    EXPECT_EQ(indices[6 * quads - 1], static_cast<std::uint16_t>(4 * quads - 1));
    webgl.quadIndicesHeld = quads;
}
int velmoraWebglRunBuffer(int run, int vertices)
{
    ++webgl.bufferAsks;
    if (vertices > webgl.refuseBuffersPast)
        return 0;
    if (webgl.previous.count(run) == 0)
        webgl.previous[run] = webgl.buffers[run];
    // A new buffer's bytes are WebGL's zeros until they are sent.
    webgl.buffers[run].assign(vertices, RunVertex{});
    return 1;
}
void velmoraWebglRunRestore(int run)
{
    ++webgl.restores;
    ASSERT_EQ(webgl.previous.count(run), 1u) << "only a buffer made anew this frame goes back";
    webgl.buffers[run] = webgl.previous[run];
    webgl.previous.erase(run);
}
void velmoraWebglHeld()
{
    ++webgl.held;
}
void velmoraWebglRunVertices(int run, const RunVertex* vertices, int first, int count)
{
    std::vector<RunVertex>& buffer = webgl.buffers[run];
    ASSERT_LE(first + count, static_cast<int>(buffer.size()));
    std::memcpy(&buffer[first], vertices, count * sizeof(RunVertex));
    ++webgl.uploads;
    ++webgl.uploadsSinceDraw[run];
}
void velmoraWebglDrawRun(int run, int quads, int drawn, const float* matrix)
{
    const std::vector<RunVertex>& buffer = webgl.buffers[run];
    ASSERT_LE(drawn, static_cast<int>(buffer.size()));
    if (quads) {
        // Drawn in parts of what the pattern holds: all the run's quads, or
        // as many as 16 bits index.
        EXPECT_LE(std::min(drawn / 4, 16384), webgl.quadIndicesHeld) << "the index pattern reaches a part's quads";
    }
    Draw d{run, quads != 0, webgl.uploadsSinceDraw[run], std::vector<RunVertex>(buffer.begin(), buffer.begin() + drawn), {}};
    webgl.uploadsSinceDraw[run] = 0;
    std::memcpy(d.matrix, matrix, sizeof d.matrix);
    webgl.draws.push_back(d);
}
}

namespace {

// The layer's state lasts the process: each test starts with no error
// kept, identity matrices and a frame begun.
class GlLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        while (glGetError() != GL_NO_ERROR) {
        }
        for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW}) {
            glMatrixMode(mode);
            glLoadIdentity();
        }
        startFrame();
    }
    void startFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        webgl.draws.clear();
        webgl.uploads = 0;
    }
};

bool sameVertex(const RunVertex& a, const RunVertex& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A run of `count` vertices of `mode`, each a colour then a vertex, the
// k-th of them made by `vertexAt(k)`; returns them.
template <typename VertexAt>
std::vector<RunVertex> drawRun(GLenum mode, int count, VertexAt vertexAt)
{
    std::vector<RunVertex> sent;
    glBegin(mode);
    for (int k = 0; k < count; ++k) {
        const RunVertex v = vertexAt(k);
        glColor3f(v.r, v.g, v.b);
        glVertex3f(v.x, v.y, v.z);
        sent.push_back(v);
    }
    glEnd();
    return sent;
}

RunVertex plain(int k)
{
    return RunVertex{0.01f * k, -0.02f * k, 0.5f, 0.25f, 0.5f, 0.75f};
}

struct ErrorCase {
    const char* what;
    void (*calls)();
    GLenum error;
};

const ErrorCase errorCases[] = {
    {"glEnd without glBegin", [] { glEnd(); }, GL_INVALID_OPERATION},
    {"glBegin inside glBegin",
     [] {
         glBegin(GL_TRIANGLES);
         glBegin(GL_QUADS);
         glEnd();
     },
     GL_INVALID_OPERATION},
    {"a primitive the layer does not draw", [] { glBegin(GL_LINES); }, GL_INVALID_ENUM},
    {"a matrix call between glBegin and glEnd",
     [] {
         glBegin(GL_TRIANGLES);
         glPushMatrix();
         glEnd();
     },
     GL_INVALID_OPERATION},
    {"33 matrices on the model-view stack",
     [] {
         for (int i = 0; i < 32; ++i)
             glPushMatrix();
     },
     GL_STACK_OVERFLOW},
    {"a pop of the last matrix", [] { glPopMatrix(); }, GL_STACK_UNDERFLOW},
    {"an unknown matrix mode", [] { glMatrixMode(GL_COLOR); }, GL_INVALID_ENUM},
    {"a volume with no width", [] { glOrtho(1, 1, -1, 1, -1, 1); }, GL_INVALID_VALUE},
    {"a viewport of negative width", [] { glViewport(0, 0, -1, 10); }, GL_INVALID_VALUE},
    {"a capability the layer does not have", [] { glEnable(GL_LIGHTING); }, GL_INVALID_ENUM},
    {"a clear of no buffer GL has", [] { glClear(0x8000); }, GL_INVALID_VALUE},
    {"an unknown query",
     [] {
         float values[16];
         glGetFloatv(GL_LINE_WIDTH_RANGE, values);
     },
     GL_INVALID_ENUM},
    {"glGetError between glBegin and glEnd, which answers no error",
     [] {
         glBegin(GL_TRIANGLES);
         EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
         glEnd();
     },
     GL_INVALID_OPERATION},
    {"the first of two errors is kept",
     [] {
         glEnd();
         glMatrixMode(GL_COLOR);
     },
     GL_INVALID_OPERATION},
};

TEST_F(GlLayer, MisuseIsAnsweredWithGlsErrorCodeOnceAndDrawsNothing)
{
    for (const ErrorCase& c : errorCases) {
        SCOPED_TRACE(c.what);
        webgl.draws.clear();
        c.calls();
        EXPECT_EQ(glGetError(), c.error);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "glGetError clears the error";
        // Whatever the case left open is closed, and its stack put back.
        glEnd();
        while (glGetError() != GL_NO_ERROR) {
        }
        glMatrixMode(GL_MODELVIEW);
        for (int i = 0; i < 40; ++i)
            glPopMatrix();
        glGetError();
        EXPECT_TRUE(webgl.draws.size() <= 1u);
    }
}

TEST_F(GlLayer, AMatrixCallInsideARunChangesNoMatrix)
{
    glTranslatef(1.0f, 2.0f, 3.0f);
    glBegin(GL_TRIANGLES);
    glTranslatef(5.0f, 0.0f, 0.0f);
    glLoadIdentity();
    glEnd();
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_OPERATION));
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m[13], 2.0f);
}

TEST_F(GlLayer, ARunIsDrawnUnderProjectionTimesModelView)
{
    glMatrixMode(GL_PROJECTION);
    glOrtho(-2, 2, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1.0f, 0.0f, 0.0f);
    drawRun(GL_TRIANGLES, 3, plain);
    ASSERT_EQ(webgl.draws.size(), 1u);
    const float expected[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0.5f, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(webgl.draws[0].matrix[i], expected[i]) << "element " << i;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GlLayer, ARunDrawsWhatTheProgramSentLessAnUnfinishedPrimitive)
{
    const auto triangles = drawRun(GL_TRIANGLES, 8, plain);
    const auto quads = drawRun(GL_QUADS, 10, [](int k) { return RunVertex{1.0f * k, 2.0f, 3.0f, 0.1f * k, 0, 1}; });
    ASSERT_EQ(webgl.draws.size(), 2u);
    ASSERT_EQ(webgl.draws[0].drawn.size(), 6u);
    ASSERT_EQ(webgl.draws[1].drawn.size(), 8u);
    EXPECT_TRUE(webgl.draws[1].quads);
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(sameVertex(webgl.draws[0].drawn[k], triangles[k])) << "triangle corner " << k;
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(sameVertex(webgl.draws[1].drawn[k], quads[k])) << "quad corner " << k;
}

// The program's frame, as display makes it: both spheres under their own
// matrices, caps then bands.
void drawSpheres(float turn, int rings, int segments)
{
    glPushMatrix();
    glRotatef(turn, 0.0f, 1.0f, 0.0f);
    for (int sphere = 0; sphere < 2; ++sphere) {
        glPushMatrix();
        glTranslatef(sphere == 0 ? 1.4f : -1.4f, 0.0f, 0.0f);
        glRotatef(50.0f, 1.0f, 1.0f, 0.0f);
        if (sphere == 0)
            drawFacetedSphere(1.2f, rings, segments);
        else
            drawSmoothSphere(1.2f, rings, segments);
        glPopMatrix();
    }
    glPopMatrix();
}

TEST_F(GlLayer, AFrameWhoseVerticesDidNotChangeSendsNothingAndDrawsTwiceASphere)
{
    drawSpheres(0.0f, 30, 60);
    const std::vector<Draw> first = webgl.draws;
    ASSERT_EQ(first.size(), 4u);
    for (float turn : {15.0f, 30.0f, 45.0f}) {
        SCOPED_TRACE(turn);
        startFrame();
        drawSpheres(turn, 30, 60);
        ASSERT_EQ(webgl.draws.size(), 4u);
        EXPECT_EQ(webgl.uploads, 0);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(webgl.draws[i].uploads, 0);
            EXPECT_EQ(webgl.draws[i].drawn.size(), first[i].drawn.size());
            EXPECT_NE(std::memcmp(webgl.draws[i].matrix, first[i].matrix, sizeof first[i].matrix), 0)
                << "draw " << i << " is under the turned matrix";
        }
    }
    // Caps (two of 60 triangles) then bands (29 of 60 quads), per sphere.
    EXPECT_EQ(first[0].drawn.size(), 2u * 60 * 3);
    EXPECT_EQ(first[1].drawn.size(), 29u * 60 * 4);
    EXPECT_TRUE(first[1].quads && first[3].quads && !first[0].quads && !first[2].quads);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GlLayer, ANewTessellationIsSentAndDrawnWholeUpAndDown)
{
    for (int rings : {31, 12, 30}) {
        SCOPED_TRACE(rings);
        startFrame();
        drawSpheres(10.0f, rings, 2 * rings);
        ASSERT_EQ(webgl.draws.size(), 4u);
        EXPECT_EQ(webgl.draws[1].drawn.size(), 4u * (rings - 1) * 2 * rings);
        EXPECT_EQ(webgl.draws[3].drawn.size(), 4u * (rings - 1) * 2 * rings);
        EXPECT_GT(webgl.uploads, 0);
    }
    // The same frame once more: the buffers hold it.
    startFrame();
    drawSpheres(10.0f, 30, 60);
    EXPECT_EQ(webgl.uploads, 0);
}

// The buffers WebGL holds for the bands follow the tessellation down as
// well as up: a fine one's memory does not stay with the start's.
TEST_F(GlLayer, TheBuffersOfAFineTessellationAreGivenBackForACoarseOne)
{
    struct Step {
        int rings;
        std::size_t bandVertices; // WebGL's buffer for each sphere's bands
    };
    const Step steps[] = {{200, 4u * 199 * 400}, {18, 4u * 17 * 36},   {90, 4u * 89 * 180},
                          {180, 4u * 179 * 360}, {150, 4u * 179 * 360}, {90, 4u * 89 * 180},
                          {90, 4u * 89 * 180}};
    std::vector<std::vector<Draw>> frames;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.rings);
        startFrame();
        drawSpheres(5.0f, step.rings, 2 * step.rings);
        ASSERT_EQ(webgl.draws.size(), 4u);
        EXPECT_EQ(webgl.buffers[1].size(), step.bandVertices);
        EXPECT_EQ(webgl.buffers[3].size(), step.bandVertices);
        EXPECT_EQ(webgl.draws[3].drawn.size(), 4u * (step.rings - 1) * 2 * step.rings);
        frames.push_back(webgl.draws);
    }
    // The last frame sent nothing; what the frames at 90 rings drew is the
    // same bytes, whatever the buffers were before.
    EXPECT_EQ(webgl.uploads, 0);
    for (std::size_t f : {5u, 6u})
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(frames[f][i].drawn.size(), frames[2][i].drawn.size());
            EXPECT_EQ(std::memcmp(frames[f][i].drawn.data(), frames[2][i].drawn.data(),
                                  frames[2][i].drawn.size() * sizeof(RunVertex)),
                      0)
                << "frame " << f << " draw " << i;
        }
}

// Frames of the same runs in a new colour: every draw holds exactly the
// colours sent, though only the changed bytes went; and a run longer than
// a block of the record, sent in pieces, arrives whole.
TEST_F(GlLayer, WhatIsDrawnIsWhatWasSentWhateverWasLeftOut)
{
    for (int frame = 0; frame < 6; ++frame) {
        startFrame();
        const float grey = frame % 3 == 0 ? 0.5f : 0.25f * (frame % 3);
        std::vector<std::vector<RunVertex>> sent;
        // More runs than the layer keeps apart: the later ones share a record.
        for (int run = 0; run < 20; ++run)
            sent.push_back(drawRun(run % 2 ? GL_QUADS : GL_TRIANGLES, 12 + run % 5, [&](int k) {
                return RunVertex{0.1f * k, 0.2f * run, 0.0f, k == frame ? grey : 0.5f, 0.5f, 0.5f};
            }));
        ASSERT_EQ(webgl.draws.size(), 20u);
        for (int run = 0; run < 20; ++run) {
            const std::vector<RunVertex>& drawn = webgl.draws[run].drawn;
            ASSERT_EQ(drawn.size(), sent[run].size() - sent[run].size() % (run % 2 ? 4 : 3));
            for (std::size_t k = 0; k < drawn.size(); ++k)
                EXPECT_TRUE(sameVertex(drawn[k], sent[run][k])) << "frame " << frame << " run " << run << " vertex " << k;
        }
    }
}

TEST_F(GlLayer, ARunPastABlockOfTheRecordIsSentInPiecesAndDrawnWhole)
{
    // 200,001 vertices: three blocks of 65,536 and a part of a fourth.
    const auto vertexAt = [](int k) { return RunVertex{0.5f * k, 1.0f, -1.0f, 0.25f, 0.5f, 0.75f}; };
    const auto sent = drawRun(GL_TRIANGLES, 200001, vertexAt);
    ASSERT_EQ(webgl.draws.size(), 1u);
    EXPECT_EQ(webgl.draws[0].uploads, 4);
    ASSERT_EQ(webgl.draws[0].drawn.size(), sent.size());
    for (std::size_t k = 0; k < sent.size(); ++k)
        ASSERT_TRUE(sameVertex(webgl.draws[0].drawn[k], sent[k])) << "vertex " << k;

    startFrame();
    const auto changed = drawRun(GL_TRIANGLES, 200001, [&](int k) {
        RunVertex v = vertexAt(k);
        if (k == 70000)
            v.g = 0.0f;
        return v;
    });
    ASSERT_EQ(webgl.draws.size(), 1u);
    EXPECT_EQ(webgl.draws[0].uploads, 1);
    EXPECT_TRUE(sameVertex(webgl.draws[0].drawn[70000], changed[70000]));
    EXPECT_TRUE(sameVertex(webgl.draws[0].drawn[69999], sent[69999]));
}

bool sameDrawing(const std::vector<Draw>& a, const std::vector<Draw>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].drawn.size() != b[i].drawn.size() ||
            std::memcmp(a[i].drawn.data(), b[i].drawn.data(), a[i].drawn.size() * sizeof(RunVertex)) != 0)
            return false;
    return true;
}

// WebGL refusing the buffers of a fine tessellation (as a small device's
// does): the frame is drawn whole from the last tessellation it could hold
// (the first sphere's caps, already sent anew, put back), and said; the
// frames after it do not ask again; a tessellation that fits is drawn as
// it should be and no longer said.
TEST_F(GlLayer, ATessellationWebglRefusesIsDrawnAsTheLastOneItCouldHold)
{
    drawSpheres(5.0f, 100, 200);
    const std::vector<Draw> fits = webgl.draws;
    startFrame();
    drawSpheres(5.0f, 30, 60);
    const std::vector<Draw> coarse = webgl.draws;
    ASSERT_EQ(coarse.size(), 4u);
    ASSERT_EQ(coarse[1].drawn.size(), 4u * 29 * 60);

    const std::vector<RunVertex> caps = webgl.buffers[0];
    webgl.refuseBuffersPast = 100000; // 100 x 200's bands fit, 200 x 400's do not
    webgl.held = webgl.restores = webgl.bufferAsks = 0;
    startFrame();
    drawSpheres(5.0f, 200, 400);
    EXPECT_TRUE(sameDrawing(webgl.draws, coarse)) << "the frame drawn again from its clear as 30 x 60";
    EXPECT_EQ(webgl.bufferAsks, 2) << "the first sphere's caps and bands";
    EXPECT_EQ(webgl.restores, 1);
    EXPECT_EQ(webgl.held, 1);
    EXPECT_TRUE(webgl.buffers[0].size() == caps.size() &&
                std::memcmp(webgl.buffers[0].data(), caps.data(), caps.size() * sizeof(RunVertex)) == 0)
        << "the caps' buffer is the one before the frame";

    webgl.held = webgl.restores = webgl.bufferAsks = 0;
    startFrame();
    drawSpheres(20.0f, 200, 400);
    EXPECT_TRUE(sameDrawing(webgl.draws, coarse));
    EXPECT_EQ(webgl.bufferAsks + webgl.uploads + webgl.restores, 0);
    EXPECT_EQ(webgl.held, 1);

    webgl.held = 0;
    startFrame();
    drawSpheres(5.0f, 100, 200);
    EXPECT_TRUE(sameDrawing(webgl.draws, fits)) << "100 x 200 drawn as when it first fitted";
    EXPECT_EQ(webgl.held, 0);
    webgl.refuseBuffersPast = INT_MAX;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The module's memory refusing the record a block (its growth failing): the
// same, where the program would have been aborted.
TEST_F(GlLayer, ATessellationTheRecordCannotHoldIsDrawnAsTheLastOneItCould)
{
    drawSpheres(5.0f, 40, 80);
    const std::vector<Draw> last = webgl.draws;
    webgl.held = 0;
    refuseBlocks = true;
    startFrame();
    drawSpheres(5.0f, 250, 500); // 498,000 vertices of bands a sphere: 8 blocks
    refuseBlocks = false;
    EXPECT_TRUE(sameDrawing(webgl.draws, last));
    EXPECT_EQ(webgl.held, 1);
    startFrame();
    drawSpheres(5.0f, 40, 80);
    EXPECT_TRUE(sameDrawing(webgl.draws, last));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GlLayer, GetFloatvAnswersBothMatricesAndTheCurrentColour)
{
    glMatrixMode(GL_PROJECTION);
    glOrtho(-2, 2, -1, 1, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glScalef(2.0f, 3.0f, 4.0f);
    glColor3f(0.25f, 0.5f, 0.75f);
    float projection[16];
    float modelview[16];
    float colour[4];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(projection[0], 0.5f);
    EXPECT_EQ(projection[10], -0.1f);
    EXPECT_EQ(modelview[5], 3.0f);
    EXPECT_EQ(modelview[10], 4.0f);
    EXPECT_EQ(colour[2], 0.75f);
    EXPECT_EQ(colour[3], 1.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace

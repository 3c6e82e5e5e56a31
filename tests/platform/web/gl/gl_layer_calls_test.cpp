// The page's GL layer's calls, natively, against a stand-in for webgl.js
// that keeps WebGL's buffers as the uploads leave them: GL 1.1's errors,
// and for each frame what is sent and drawn, checked against the vertices
// the program made (the spheres' own drawing among them).
#include "geometry/sphere.h"
#include "platform/web/gl/runs.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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
    std::map<int, int> uploadsSinceDraw;
    std::vector<Draw> draws;
    int quadIndexUploads = 0;
    int quadIndicesHeld = 0;
    int clears = 0;
    int uploads = 0;
};

FakeWebgl webgl;

} // namespace

extern "C" {
void velmoraWebglClear(GLbitfield, float, float, float, float)
{
    ++webgl.clears;
}
void velmoraWebglViewport(GLint, GLint, GLsizei, GLsizei) {}
void velmoraWebglDepthTest(int, GLenum) {}
void velmoraWebglQuadIndices(const std::uint32_t* indices, int firstQuad, int quads, int allQuads)
{
    ++webgl.quadIndexUploads;
    // The split itself is runs_pure_test's; here, that the pieces come in
    // order and whole, each quad's last corner where it belongs.
    EXPECT_EQ(firstQuad, firstQuad == 0 ? 0 : webgl.quadIndicesHeld);
    EXPECT_EQ(indices[6 * quads - 1], static_cast<std::uint32_t>(4 * (firstQuad + quads) - 1));
    EXPECT_LE(firstQuad + quads, allQuads);
    webgl.quadIndicesHeld = firstQuad + quads;
}
void velmoraWebglRunBuffer(int run, int vertices)
{
    // A new buffer's bytes are WebGL's zeros until they are sent.
    webgl.buffers[run].assign(vertices, RunVertex{});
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
        EXPECT_LE(drawn / 4, webgl.quadIndicesHeld) << "the quads' indices reach every quad drawn";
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

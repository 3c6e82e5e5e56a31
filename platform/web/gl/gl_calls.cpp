// The page's OpenGL 1.1: the calls the program makes, with GL 1.1's meaning,
// over WebGL. Matrices, colours and vertices stay in the module's memory;
// webgl.js is called at the end of each run (its upload where its bytes
// changed, in pieces of the record, then its draw under the run's matrix)
// and for each change of WebGL's state.
#include "platform/web/gl/matrix.h"
#include "platform/web/gl/runs.h"

#include <GL/gl.h>

#include <cstdint>
#include <vector>

// webgl.js. A run's vertices are RunVertex's 24 bytes each; `matrix` is the
// 16 floats of projection x model-view. velmoraWebglRunBuffer answers 0
// where WebGL refused the buffer (the run's old one then stays), else 1:
// the old one is kept until the frame is over, for velmoraWebglRunRestore
// to put back. velmoraWebglHeld: this frame draws an older tessellation.
extern "C" {
void velmoraWebglClear(GLbitfield mask, float red, float green, float blue, float alpha);
void velmoraWebglViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void velmoraWebglDepthTest(int enabled, GLenum function);
void velmoraWebglQuadPattern(const std::uint16_t* indices, int quads);
int velmoraWebglRunBuffer(int run, int vertices);
void velmoraWebglRunRestore(int run);
void velmoraWebglHeld();
void velmoraWebglRunVertices(int run, const RunVertex* vertices, int first, int count);
void velmoraWebglDrawRun(int run, int quads, int drawn, const float* matrix);
}

namespace {

// Runs are told apart by their place in the frame, counted from the frame's
// clear; past the last of these, runs share the last record (and are sent
// each time, as nothing then stays the same).
constexpr int runsKept = 16;

// What the frame did with a run's place: its draw's matrix, and whether its
// buffer was made anew this frame (from one of bufferVertices, bufferDrawn).
struct FrameRun {
    bool replaced = false;
    int bufferVertices = 0;
    int bufferDrawn = 0;
    bool quads = false;
    Matrix4 matrix{};
};

struct GlState {
    GLenum error = GL_NO_ERROR;
    GLenum matrixMode = GL_MODELVIEW;
    MatrixStack modelview;
    MatrixStack projection;
    MatrixStack texture;
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float clearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    GLint viewport[4] = {0, 0, 0, 0};
    bool depthTest = false;
    GLenum depthFunction = GL_LESS;
    RecordedRun* run = nullptr; // between glBegin and glEnd
    int runsThisFrame = 0;
    int patternQuads = 0; // quads whose triangles WebGL's index pattern holds
    std::vector<RecordedRun> runs = std::vector<RecordedRun>(runsKept);
    FrameRun frameRuns[runsKept];
    bool holding = false; // this frame draws an older tessellation
    GLbitfield frameClear = 0;
    float frameClearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

GlState& state()
{
    static GlState s = [] {
        GlState fresh;
        matrixStackReset(fresh.modelview);
        matrixStackReset(fresh.projection);
        matrixStackReset(fresh.texture);
        return fresh;
    }();
    return s;
}

// GL keeps the first error until glGetError reads it; GL_NO_ERROR, a call
// that went well, keeps nothing.
void fail(GLenum error)
{
    if (state().error == GL_NO_ERROR)
        state().error = error;
}

// Between glBegin and glEnd only vertices and colours are GL's to take:
// any other call records GL_INVALID_OPERATION there and does nothing.
bool failsInsideBeginEnd()
{
    if (state().run == nullptr)
        return false;
    fail(GL_INVALID_OPERATION);
    return true;
}

MatrixStack& currentStack()
{
    GlState& s = state();
    if (s.matrixMode == GL_PROJECTION)
        return s.projection;
    if (s.matrixMode == GL_TEXTURE)
        return s.texture;
    return s.modelview;
}

Matrix4& currentMatrix()
{
    return matrixStackTop(currentStack());
}

// The index pattern long enough for a run of `quads` (or for a part, in a
// run of more): a quarter more, so that a tessellation that grows a step at
// a time does not send it at every step.
void sendQuadPatternFor(int quads)
{
    GlState& s = state();
    const int needed = quads < quadsPerPattern ? quads : quadsPerPattern;
    if (needed <= s.patternQuads)
        return;
    const int wanted = needed + needed / 4 < quadsPerPattern ? needed + needed / 4 : quadsPerPattern;
    std::vector<std::uint16_t> indices;
    appendQuadTriangles(indices, 0, wanted);
    velmoraWebglQuadPattern(indices.data(), wanted);
    s.patternQuads = wanted;
}

// The one capability the layer has: the depth test.
void setCapability(GLenum capability, bool on)
{
    if (failsInsideBeginEnd())
        return;
    if (capability != GL_DEPTH_TEST) {
        fail(GL_INVALID_ENUM);
        return;
    }
    GlState& s = state();
    s.depthTest = on;
    velmoraWebglDepthTest(on ? 1 : 0, s.depthFunction);
}

// One run's draw, of what its buffer holds to draw.
void drawRun(int place)
{
    GlState& s = state();
    const FrameRun& f = s.frameRuns[place];
    const int drawn = s.runs[place].bufferDrawn;
    if (f.quads)
        sendQuadPatternFor(drawn / 4);
    velmoraWebglDrawRun(place, f.quads ? 1 : 0, drawn, f.matrix.m);
}

// A run of the frame is held: so are the others, that the picture be one
// tessellation. Those drawn before it with buffers made anew this frame
// get their old buffers back and the frame is drawn again from its clear.
// (A run sent in part, into its old buffer, cannot go back: a frame sends
// parts only when a tessellation is coarser, which needs no new memory.)
void holdTheFrame(int place)
{
    GlState& s = state();
    if (s.holding)
        return;
    s.holding = true;
    velmoraWebglHeld();
    bool restored = false;
    for (int q = 0; q < place; ++q) {
        FrameRun& f = s.frameRuns[q];
        if (!f.replaced)
            continue;
        velmoraWebglRunRestore(q);
        runHeldBack(s.runs[q], f.bufferVertices, f.bufferDrawn);
        f.replaced = false;
        restored = true;
    }
    if (!restored)
        return;
    const float* c = s.frameClearColour;
    velmoraWebglClear(s.frameClear, c[0], c[1], c[2], c[3]);
    for (int q = 0; q < place; ++q)
        drawRun(q);
}

} // namespace

extern "C" {

// Between glBegin and glEnd the question itself is an error: it answers
// GL_NO_ERROR and keeps GL_INVALID_OPERATION for after glEnd, as Mesa does.
GLenum glGetError()
{
    if (state().run != nullptr) {
        fail(GL_INVALID_OPERATION);
        return GL_NO_ERROR;
    }
    const GLenum error = state().error;
    state().error = GL_NO_ERROR;
    return error;
}

void glBegin(GLenum mode)
{
    GlState& s = state();
    if (s.run != nullptr) {
        fail(GL_INVALID_OPERATION);
        return;
    }
    if (mode != GL_TRIANGLES && mode != GL_QUADS) {
        fail(GL_INVALID_ENUM);
        return;
    }
    const int place = s.runsThisFrame < runsKept ? s.runsThisFrame++ : runsKept - 1;
    s.run = &s.runs[place];
    runBegin(*s.run, mode == GL_QUADS ? RunPrimitive::quads : RunPrimitive::triangles);
}

void glEnd()
{
    GlState& s = state();
    if (s.run == nullptr) {
        fail(GL_INVALID_OPERATION);
        return;
    }
    RecordedRun& run = *s.run;
    s.run = nullptr;
    const int place = static_cast<int>(&run - s.runs.data());
    const int bufferBefore = run.bufferVertices;
    const int drawnBefore = run.bufferDrawn;
    RunUpload upload = runEnd(run);
    // Once the frame holds an older tessellation, no run sends a newer one.
    if (s.holding && upload.kind != RunUpload::none && upload.kind != RunUpload::held) {
        runHeldBack(run, bufferBefore, drawnBefore);
        upload.kind = RunUpload::held;
    }
    FrameRun& f = s.frameRuns[place];
    if (upload.kind == RunUpload::wholeBuffer) {
        if (!velmoraWebglRunBuffer(place, upload.count)) {
            runHeldBack(run, bufferBefore, drawnBefore);
            upload.kind = RunUpload::held;
        } else if (!f.replaced) {
            f.replaced = true;
            f.bufferVertices = bufferBefore;
            f.bufferDrawn = drawnBefore;
        }
    }
    if (upload.kind == RunUpload::held)
        holdTheFrame(place);
    else if (upload.kind != RunUpload::none)
        forEachRunPiece(run, upload.first, upload.count, [place](const RunVertex* vertices, int first, int count) {
            velmoraWebglRunVertices(place, vertices, first, count);
        });
    f.quads = run.primitive == RunPrimitive::quads;
    f.matrix = matrixProduct(matrixStackTop(s.projection), matrixStackTop(s.modelview));
    drawRun(place);
}

// Inlined into the program's drawing loops by the page's link-time
// optimisation, which would not do it by itself: there a vertex like the
// last frame's costs the comparison alone, its colour and the run kept in
// registers, no call (measured: the layer's own time at 500 x 1000 a third
// less in all three engines). The call site pays some 100 bytes of
// WebAssembly for it, 14 of them in the program.
[[gnu::always_inline]] void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    GlState& s = state();
    // Outside glBegin and glEnd a vertex draws nothing.
    if (s.run != nullptr)
        runVertex(*s.run, RunVertex{x, y, z, s.colour[0], s.colour[1], s.colour[2]});
}

void glColor3f(GLfloat red, GLfloat green, GLfloat blue)
{
    float* colour = state().colour;
    colour[0] = red;
    colour[1] = green;
    colour[2] = blue;
    colour[3] = 1.0f;
}

void glMatrixMode(GLenum mode)
{
    if (failsInsideBeginEnd())
        return;
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION && mode != GL_TEXTURE) {
        fail(GL_INVALID_ENUM);
        return;
    }
    state().matrixMode = mode;
}

void glLoadIdentity()
{
    if (!failsInsideBeginEnd())
        currentMatrix() = matrixIdentity();
}

void glPushMatrix()
{
    if (!failsInsideBeginEnd())
        fail(matrixStackPush(currentStack()));
}

void glPopMatrix()
{
    if (!failsInsideBeginEnd())
        fail(matrixStackPop(currentStack()));
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    if (!failsInsideBeginEnd())
        matrixTranslate(currentMatrix(), x, y, z);
}

void glRotatef(GLfloat degrees, GLfloat x, GLfloat y, GLfloat z)
{
    if (!failsInsideBeginEnd())
        matrixRotate(currentMatrix(), degrees, x, y, z);
}

void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    if (!failsInsideBeginEnd())
        matrixScale(currentMatrix(), x, y, z);
}

// The volume in single precision, as Mesa keeps it.
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar)
{
    if (failsInsideBeginEnd())
        return;
    if (left == right || bottom == top || zNear == zFar) {
        fail(GL_INVALID_VALUE);
        return;
    }
    matrixOrtho(currentMatrix(), static_cast<float>(left), static_cast<float>(right), static_cast<float>(bottom),
                static_cast<float>(top), static_cast<float>(zNear), static_cast<float>(zFar));
}

void glGetFloatv(GLenum name, GLfloat* values)
{
    if (failsInsideBeginEnd())
        return;
    GlState& s = state();
    const float* from = nullptr;
    int count = 16;
    switch (name) {
    case GL_MODELVIEW_MATRIX:
        from = matrixStackTop(s.modelview).m;
        break;
    case GL_PROJECTION_MATRIX:
        from = matrixStackTop(s.projection).m;
        break;
    case GL_TEXTURE_MATRIX:
        from = matrixStackTop(s.texture).m;
        break;
    case GL_CURRENT_COLOR:
        from = s.colour;
        count = 4;
        break;
    case GL_COLOR_CLEAR_VALUE:
        from = s.clearColour;
        count = 4;
        break;
    case GL_VIEWPORT:
        for (int i = 0; i < 4; ++i)
            values[i] = static_cast<float>(s.viewport[i]);
        return;
    default:
        fail(GL_INVALID_ENUM);
        return;
    }
    for (int i = 0; i < count; ++i)
        values[i] = from[i];
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (failsInsideBeginEnd())
        return;
    if (width < 0 || height < 0) {
        fail(GL_INVALID_VALUE);
        return;
    }
    GLint* viewport = state().viewport;
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = width;
    viewport[3] = height;
    velmoraWebglViewport(x, y, width, height);
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    if (failsInsideBeginEnd())
        return;
    const auto clamp = [](float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); };
    float* colour = state().clearColour;
    colour[0] = clamp(red);
    colour[1] = clamp(green);
    colour[2] = clamp(blue);
    colour[3] = clamp(alpha);
}

// A clear of the colour buffer starts a frame: the runs after it are
// matched, place by place, with the last frame's.
void glClear(GLbitfield mask)
{
    if (failsInsideBeginEnd())
        return;
    constexpr GLbitfield buffers = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT;
    if ((mask & ~buffers) != 0) {
        fail(GL_INVALID_VALUE);
        return;
    }
    GlState& s = state();
    // A WebGL canvas has no accumulation buffer to clear.
    const float* c = s.clearColour;
    if ((mask & GL_COLOR_BUFFER_BIT) != 0) {
        s.runsThisFrame = 0;
        s.holding = false;
        for (FrameRun& f : s.frameRuns)
            f.replaced = false;
        s.frameClear = mask & ~GL_ACCUM_BUFFER_BIT;
        for (int i = 0; i < 4; ++i)
            s.frameClearColour[i] = c[i];
    }
    velmoraWebglClear(mask & ~GL_ACCUM_BUFFER_BIT, c[0], c[1], c[2], c[3]);
}

void glDepthFunc(GLenum function)
{
    if (failsInsideBeginEnd())
        return;
    if (function < GL_NEVER || function > GL_ALWAYS) {
        fail(GL_INVALID_ENUM);
        return;
    }
    GlState& s = state();
    s.depthFunction = function;
    velmoraWebglDepthTest(s.depthTest ? 1 : 0, function);
}

void glEnable(GLenum capability)
{
    setCapability(capability, true);
}

void glDisable(GLenum capability)
{
    setCapability(capability, false);
}

// The browser shows the frame when the display callback returns; nothing
// waits on an earlier flush.
void glFlush()
{
    failsInsideBeginEnd();
}

} // extern "C"

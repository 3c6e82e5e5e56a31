// The array sink against immediate mode on real GL: both spheres drawn each
// way into the back buffer of the test window give the same pixels, to the
// bit, at several tessellations. The array sink is what the browser draws
// with; here Mesa draws both, so that any difference is the sink's (a vertex,
// a grey level, a quad split along its other diagonal), not a rasteriser's.
// Mesa splits a quad a, b, c, d into a, b, c and a, c, d while a drawing
// lies inside the window, as the sink always does; where a sphere reaches
// past the window's edge, Mesa clips that drawing and splits its quads along
// the other diagonal, which changes the smooth sphere's greys in the dark
// band along its terminator: there the bound is some grey levels on a few
// per cent of the pixels. That is llvmpipe's way, Mesa's renderer of a
// machine without a GPU; softpipe (the arm64 build's under emulation) splits
// every quad along the other diagonal, so there the comparison says nothing
// of the sink and is skipped.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/scene_frame.h"
#include "geometry/array_sink.h"
#include "geometry/sphere.h"
#include "view/view_state.h"

#include "gl_window.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct SinkCase {
    const char* name;
    int rings;
    int segments;
    float keyAngleX; // degrees, a turn that brings other faces to the front
    float keyAngleY;
    float panY;      // view-volume units
    int levels;      // the largest difference allowed, in grey levels
    int pixels;      // and on at most this many pixels
};

const SinkCase sinkCases[] = {
    {"start", startRings, startSegments, 0.0f, 0.0f, 0.0f, 0, 0},
    {"coarsest", 3, 2, 0.0f, 0.0f, 0.0f, 0, 0},
    {"fine", 120, 240, 10.0f, 20.0f, 0.0f, 0, 0},
    {"past_one_block", 300, 600, 0.0f, 0.0f, 0.0f, 0, 0},
    {"turned_inside", startRings, startSegments, 30.0f, 20.0f, 0.0f, 0, 0},
    {"past_the_top", startRings, startSegments, 0.0f, 0.0f, 0.6f, 16, 2500},
    {"turned_past_the_edge", startRings, startSegments, 40.0f, 55.0f, 0.0f, 16, 2500},
};

class ArraySink : public ::testing::TestWithParam<SinkCase> {
protected:
    void SetUp() override { startProgramScene(); }
    void TearDown() override { resetProgramState(); }
};

// Both spheres as display places them, each drawing sent by drawSphere,
// read back from the back buffer before any swap.
template <typename DrawSphere>
std::vector<std::uint8_t> drawnPixels(DrawSphere drawSphere)
{
    glDrawBuffer(GL_BACK);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    composeScene(drawSphere);
    glFinish();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(testWindowWidth) * testWindowHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, testWindowWidth, testWindowHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

TEST_P(ArraySink, DrawsTheSamePixelsAsImmediateMode)
{
    const SinkCase& c = GetParam();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer == nullptr || std::string(renderer).find("llvmpipe") == std::string::npos)
        GTEST_SKIP() << "the renderer is " << (renderer != nullptr ? renderer : "unknown")
                     << ", whose quads are split as llvmpipe's are not";
    viewState.keyAngleX = c.keyAngleX;
    viewState.keyAngleY = c.keyAngleY;
    viewState.panY = c.panY;
    const auto immediate = drawnPixels([&](int sphere) {
        if (sphere == 0)
            drawFacetedSphere(sphereRadius, c.rings, c.segments);
        else
            drawSmoothSphere(sphereRadius, c.rings, c.segments);
    });
    const auto arrays = drawnPixels([&](int sphere) {
        if (sphere == 0)
            drawFacetedSphereTo<array_sink::ArraySink>(sphereRadius, c.rings, c.segments);
        else
            drawSmoothSphereTo<array_sink::ArraySink>(sphereRadius, c.rings, c.segments);
    });
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    int differing = 0; // pixels beyond the allowed levels
    int largest = 0;
    int firstX = -1;
    int firstY = -1;
    for (std::size_t i = 0; i < immediate.size(); i += 3) {
        int here = 0;
        for (int k = 0; k < 3; ++k)
            here = std::max(here, std::abs(immediate[i + k] - arrays[i + k]));
        largest = std::max(largest, here);
        if (here > 0) {
            if (differing++ == 0) {
                firstX = static_cast<int>(i / 3) % testWindowWidth;
                firstY = testWindowHeight - 1 - static_cast<int>(i / 3) / testWindowWidth;
            }
        }
    }
    EXPECT_LE(differing, c.pixels) << "first at (" << firstX << ", " << firstY << "), window y down";
    EXPECT_LE(largest, c.levels) << "grey levels at most";
    // Not an empty picture: the spheres cover a good part of it (the corner is background).
    int covered = 0;
    for (std::size_t i = 0; i < arrays.size(); i += 3)
        covered += arrays[i] != arrays[0] || arrays[i + 1] != arrays[1] || arrays[i + 2] != arrays[2];
    EXPECT_GT(covered, testWindowWidth * testWindowHeight / 8);
}

// More than one block of vertices per drawing, and a block that ends on a
// triangle cap's last vertex, are covered by the finer cases.
static_assert(300 * 600 * 6 > array_sink::blockVertices, "past_one_block needs more than one block");

INSTANTIATE_TEST_SUITE_P(Tessellations, ArraySink, ::testing::ValuesIn(sinkCases),
                         [](const ::testing::TestParamInfo<SinkCase>& info) { return std::string(info.param.name); });

} // namespace

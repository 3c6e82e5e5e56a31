// Grid memory of real frames, counted through the grid's allocator seam: one
// grid and its longitude table per drawing (the two spheres' one after the
// other), all given back, and nothing held between frames over thousands of
// redraws.
#include <gtest/gtest.h>

#include "app/app.h"

#include "geometry/sphere_grid.h"
#include "view/view_state.h"

#include "emulation.h"
#include "gl_window.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace {

long long liveBytes = 0;
long long peakBytes = 0;

// Each block carries its size in front, in a header that keeps malloc's alignment.
constexpr std::size_t countHeader = alignof(std::max_align_t);

void* countingAllocate(std::size_t bytes)
{
    auto* block = static_cast<unsigned char*>(std::malloc(bytes + countHeader));
    if (block == nullptr)
        return nullptr;
    *reinterpret_cast<std::size_t*>(block) = bytes;
    liveBytes += static_cast<long long>(bytes);
    peakBytes = std::max(peakBytes, liveBytes);
    return block + countHeader;
}

void countingRelease(void* p)
{
    if (p == nullptr)
        return;
    auto* block = static_cast<unsigned char*>(p) - countHeader;
    liveBytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

// One grid is its table of row pointers and its rows of points; while its
// rows are filled, its longitude table of one entry per point is held too.
long long oneGridBytes(int gridRings, int gridSegments)
{
    return static_cast<long long>(sizeof(Vec3*)) * gridRings +
           static_cast<long long>(sizeof(Vec3)) * gridRings * gridSegments +
           static_cast<long long>(sizeof(Vec3)) * gridSegments;
}

class GridMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        startProgramScene();
        sphereGridAllocator = SphereGridAllocator{countingAllocate, countingRelease};
        liveBytes = 0;
        peakBytes = 0;
    }
    void TearDown() override
    {
        resetProgramState();
    }
    static void frame()
    {
        display();
        glFinish();
    }

private:
};

struct GridSize {
    int rings;
    int segments;
};

TEST_F(GridMemory, EachDrawingHoldsOneGridAndItsLongitudeTableAndGivesThemAllBack)
{
    for (const GridSize s : {GridSize{18, 36}, GridSize{90, 180}, GridSize{180, 360}, GridSize{500, 1000}}) {
        rings = s.rings;
        segments = s.segments;
        peakBytes = 0;
        frame();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(peakBytes, oneGridBytes(s.rings, s.segments)) << s.rings << "x" << s.segments;
        EXPECT_EQ(liveBytes, 0) << "grid bytes left after a frame at " << s.rings << "x" << s.segments;
    }
}

// 10,000 frames drawn by softpipe under qemu-user take far longer than a
// test may; under emulation the frames of the test above hold the grid's
// memory, from the same code.
TEST_F(GridMemory, NothingIsHeldBetweenFramesOverTenThousandRedraws)
{
    if (underEmulation())
        GTEST_SKIP() << "10,000 frames under emulation";
    for (int done = 1; done <= 10000; ++done) {
        frame();
        if (done == 10 || done == 10000) {
            ASSERT_EQ(liveBytes, 0) << "grid bytes held after " << done << " redraws";
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(peakBytes, oneGridBytes(18, 36));
}

} // namespace

// The drawing's seam: sphere_drawing.h is included here before anything
// else and with no GL header at all, so a GL call written into the drawing
// without its sink fails to build this test; and a counting sink sees every
// call of a drawing, in blocks, without a display.
#include "geometry/sphere_drawing.h"

#if defined(__gl_h_) || defined(GL_VERSION_1_1)
#error "the sphere drawing must reach the graphics library only through its sink"
#endif

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CountingSink {
    static std::vector<SinkPrimitive> blocks;
    static int open;
    static int colours;
    static int vertices;
    static void begin(SinkPrimitive primitive)
    {
        EXPECT_EQ(open, 0) << "a block begun inside another";
        ++open;
        blocks.push_back(primitive);
    }
    static void end()
    {
        EXPECT_EQ(open, 1) << "a block ended that was not begun";
        --open;
    }
    static void colour(float, float, float)
    {
        EXPECT_EQ(open, 1) << "a colour outside a block";
        ++colours;
    }
    static void vertex(float, float, float)
    {
        EXPECT_EQ(open, 1) << "a vertex outside a block";
        ++vertices;
    }
    static void reset()
    {
        blocks.clear();
        open = colours = vertices = 0;
    }
};
std::vector<SinkPrimitive> CountingSink::blocks;
int CountingSink::open = 0;
int CountingSink::colours = 0;
int CountingSink::vertices = 0;

} // namespace

// 2 x segments triangles and (rings - 1) x segments quads; a faceted face
// has one colour, a smooth corner one each.
TEST(DrawingSeam, EveryCallOfBothDrawingsGoesThroughTheSinkInTwoBlocks)
{
    struct Case {
        bool faceted;
        int rings;
        int segments;
    };
    for (const Case c : {Case{true, 18, 36}, Case{false, 18, 36}, Case{true, 3, 2}, Case{false, 7, 5}}) {
        CountingSink::reset();
        if (c.faceted)
            drawFacetedSphereTo<CountingSink>(1.2f, c.rings, c.segments);
        else
            drawSmoothSphereTo<CountingSink>(1.2f, c.rings, c.segments);
        const int triangles = 2 * c.segments;
        const int quads = (c.rings - 1) * c.segments;
        EXPECT_EQ(CountingSink::blocks, (std::vector<SinkPrimitive>{SinkPrimitive::triangles, SinkPrimitive::quads}));
        EXPECT_EQ(CountingSink::open, 0);
        EXPECT_EQ(CountingSink::vertices, 3 * triangles + 4 * quads);
        EXPECT_EQ(CountingSink::colours, c.faceted ? triangles + quads : 3 * triangles + 4 * quads);
    }
}

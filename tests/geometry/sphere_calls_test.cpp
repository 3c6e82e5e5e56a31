// What one sphere drawing sends: primitive blocks, vertex and colour counts,
// corner order, and colours that do not depend on the radius.
#include "geometry/sphere.h"

#include "geometry/sphere_grid.h"

#include "recording_gl.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <vector>

namespace {

using DrawFn = void (*)(float, int, int);

struct CountCase {
    const char* name;
    DrawFn draw;
    int rings;
    int segments;
    int colours;
};

std::ostream& operator<<(std::ostream& out, const CountCase& c)
{
    return out << c.name;
}

class SphereCounts : public ::testing::TestWithParam<CountCase> {
protected:
    void SetUp() override
    {
        recording::reset();
        lightDir = Vec3{0.57735026f, 0.57735026f, 0.57735026f};
    }
};

// Primitives per glBegin block: vertices between glBegin and glEnd.
struct Block {
    double mode;
    int vertices;
    int colours;
};

std::vector<Block> blocks()
{
    std::vector<Block> out;
    for (const recording::Call& c : recording::calls) {
        if (c.name == "glBegin")
            out.push_back(Block{c.args[0], 0, 0});
        else if (c.name == "glVertex3f" && !out.empty())
            ++out.back().vertices;
        else if (c.name == "glColor3f" && !out.empty())
            ++out.back().colours;
    }
    return out;
}

} // namespace

TEST_P(SphereCounts, OneTriangleBlockThenOneQuadBlock)
{
    const CountCase c = GetParam();
    c.draw(1.2f, c.rings, c.segments);
    const auto b = blocks();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].mode, GL_TRIANGLES);
    EXPECT_EQ(b[0].vertices, 3 * 2 * c.segments);
    EXPECT_EQ(b[1].mode, GL_QUADS);
    EXPECT_EQ(b[1].vertices, 4 * (c.rings - 1) * c.segments);
    EXPECT_EQ(recording::count("glEnd"), 2);
    EXPECT_EQ(recording::count("glColor3f"), c.colours);
    // Nothing else: no matrix, no state, no normals.
    EXPECT_EQ(recording::sequence({"glBegin", "glEnd", "glVertex3f", "glColor3f"}).size(), recording::calls.size());
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, SphereCounts,
    ::testing::Values(CountCase{"faceted_18x36", drawFacetedSphere, 18, 36, 684},
                      CountCase{"smooth_18x36", drawSmoothSphere, 18, 36, 2664},
                      CountCase{"faceted_3x2", drawFacetedSphere, 3, 2, 8},
                      CountCase{"smooth_3x2", drawSmoothSphere, 3, 2, 28}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST(SphereCalls, EighteenByThirtySixSendsTwoThousandSixHundredSixtyFourVertices)
{
    recording::reset();
    drawSmoothSphere(1.2f, 18, 36);
    EXPECT_EQ(recording::count("glVertex3f"), 2664);
}

TEST(SphereCalls, LastQuadOfABandClosesTheRingThroughPointZero)
{
    recording::reset();
    const int rings = 4;
    const int segments = 5;
    drawFacetedSphere(1.0f, rings, segments);
    SphereGrid grid = buildSphereGrid(rings, segments);
    const auto vertices = recording::named("glVertex3f");
    // Caps take 2 * segments * 3 vertices; band 0's last quad is quad segments - 1.
    const std::size_t first = 2 * segments * 3 + (segments - 1) * 4;
    const Vec3 expected[] = {grid.rows[0][segments - 1], grid.rows[0][0], grid.rows[1][0], grid.rows[1][segments - 1]};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(vertices[first + k].args[0], expected[k].x) << k;
        EXPECT_EQ(vertices[first + k].args[1], expected[k].y) << k;
        EXPECT_EQ(vertices[first + k].args[2], expected[k].z) << k;
    }
    // South cap first: its triangle j = 0 is P(0,0), P(0,1), south pole.
    EXPECT_EQ(vertices[0].args[0], grid.rows[0][0].x);
    EXPECT_EQ(vertices[1].args[0], grid.rows[0][1].x);
    EXPECT_EQ(vertices[2].args[2], -1.0);
    // North cap next, closing on the north pole.
    EXPECT_EQ(vertices[3 * segments].args[2], grid.rows[rings - 1][0].z);
    EXPECT_EQ(vertices[3 * segments + 2].args[2], 1.0);
    releaseSphereGrid(grid);
}

TEST(SphereCalls, SmoothPoleCornersAreShadedWithThePolesThemselves)
{
    recording::reset();
    lightDir = Vec3{0.57735026f, 0.57735026f, 0.57735026f};
    const int segments = 6;
    drawSmoothSphere(1.2f, 5, segments);
    const auto colours = recording::named("glColor3f");
    for (int j = 0; j < segments; ++j) {
        EXPECT_EQ(colours[3 * j + 2].args[0], 0.0) << "south pole corner";
        EXPECT_EQ(colours[3 * (segments + j) + 2].args[0], static_cast<double>(0.57735026f)) << "north pole corner";
    }
}

TEST(SphereCalls, ColoursDependNeitherOnTheRadiusNorAreEverNegative)
{
    lightDir = Vec3{0.57735026f, 0.57735026f, 0.57735026f};
    for (DrawFn draw : {drawFacetedSphere, drawSmoothSphere}) {
        recording::reset();
        draw(1.2f, 9, 14);
        const auto small = recording::named("glColor3f");
        recording::reset();
        draw(50.0f, 9, 14);
        const auto large = recording::named("glColor3f");
        ASSERT_EQ(small.size(), large.size());
        bool sawBlack = false;
        for (std::size_t i = 0; i < small.size(); ++i) {
            EXPECT_EQ(small[i].args, large[i].args) << i;
            for (double v : small[i].args)
                EXPECT_GE(v, 0.0);
            sawBlack = sawBlack || small[i].args[0] == 0.0;
        }
        EXPECT_TRUE(sawBlack) << "the side away from the light is pure black";
    }
}

TEST(SphereCalls, WhenTheGridCannotBeHadTheSphereIsLeftOut)
{
    const SphereGridAllocator saved = sphereGridAllocator;
    static int live = 0;
    static int calls = 0;
    sphereGridAllocator = SphereGridAllocator{
        [](std::size_t bytes) -> void* {
            if (++calls == 3)
                return nullptr; // the second row
            ++live;
            return std::malloc(bytes);
        },
        [](void* p) {
            --live;
            std::free(p);
        }};
    recording::reset();
    drawFacetedSphere(1.2f, 18, 36);
    drawSmoothSphere(1.2f, 18, 36); // allocation works again: drawn in full
    sphereGridAllocator = saved;
    EXPECT_EQ(live, 0);
    EXPECT_EQ(recording::count("glBegin"), 2) << "only the second sphere was drawn";
    EXPECT_EQ(recording::count("glVertex3f"), 2664);
}

TEST(SphereCalls, CountsBelowOneDrawNothing)
{
    recording::reset();
    drawFacetedSphere(1.2f, 0, 36);
    drawSmoothSphere(1.2f, 18, 0);
    EXPECT_TRUE(recording::calls.empty());
}

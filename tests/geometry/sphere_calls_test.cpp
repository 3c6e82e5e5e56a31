// What one sphere drawing sends: primitive blocks, vertex and colour counts,
// corner order, colours that do not depend on the radius, and every colour
// and vertex to the bit against the drawing rules written out in the test.
#include "geometry/geometry_state.h"
#include "geometry/sphere.h"

#include "geometry/sphere_grid.h"

#include "normalised_light.h"
#include "recording_gl.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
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
        lightDir = normalisedLight;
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

INSTANTIATE_TEST_SUITE_P(Drawings, SphereCounts,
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
    lightDir = normalisedLight;
    const int segments = 6;
    drawSmoothSphere(1.2f, 5, segments);
    const auto colours = recording::named("glColor3f");
    for (int j = 0; j < segments; ++j) {
        EXPECT_EQ(colours[3 * j + 2].args[0], 0.0) << "south pole corner";
        EXPECT_EQ(colours[3 * (segments + j) + 2].args[0], static_cast<double>(normalisedLightComponent)) << "north pole corner";
    }
}

TEST(SphereCalls, ColoursDependNeitherOnTheRadiusNorAreEverNegative)
{
    lightDir = normalisedLight;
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
    static int live = 0;
    static int calls = 0;
    live = 0; // again for each run of the test (--gtest_repeat)
    calls = 0;
    // clang-format off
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
    // clang-format on
    recording::reset();
    drawFacetedSphere(1.2f, 18, 36);
    drawSmoothSphere(1.2f, 18, 36); // allocation works again: drawn in full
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

namespace {

// The drawing rules written out step by step, slowly and on their own, so
// that no speed-up of the drawing can change a single bit unnoticed: every
// colour and vertex the drawing must send, in order, as (name, r g b / x y z).
struct ExpectedCall {
    bool colour;
    float a, b, c;
};

struct ReferencePoint {
    float x, y, z;
};

float referenceDot(const ReferencePoint& n, const ReferencePoint& l)
{
    double sum = static_cast<double>(n.x) * static_cast<double>(l.x);
    sum = sum + static_cast<double>(n.y) * static_cast<double>(l.y);
    sum = sum + static_cast<double>(n.z) * static_cast<double>(l.z);
    return static_cast<float>(sum);
}

float referenceGrey(const ReferencePoint& n, const ReferencePoint& light)
{
    const float d = referenceDot(n, light);
    return d >= 0 ? d : 0.0f;
}

ReferencePoint referenceFaceNormal(const std::vector<ReferencePoint>& corners)
{
    // Corner after corner from the first one itself (not from 0 + it, which
    // would turn a -0 into +0).
    double x = corners[0].x, y = corners[0].y, z = corners[0].z;
    for (std::size_t k = 1; k < corners.size(); ++k) {
        x = x + static_cast<double>(corners[k].x);
        y = y + static_cast<double>(corners[k].y);
        z = z + static_cast<double>(corners[k].z);
    }
    ReferencePoint n{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    const double squares =
        static_cast<double>(n.x) * n.x + static_cast<double>(n.y) * n.y + static_cast<double>(n.z) * n.z;
    const float length = static_cast<float>(std::pow(squares, 0.5));
    if (length != 0.0f)
        n = ReferencePoint{static_cast<float>(static_cast<double>(n.x) / static_cast<double>(length)),
                           static_cast<float>(static_cast<double>(n.y) / static_cast<double>(length)),
                           static_cast<float>(static_cast<double>(n.z) / static_cast<double>(length))};
    return n;
}

std::vector<ExpectedCall> referenceDrawing(bool faceted, float radius, int rings, int segments)
{
    const ReferencePoint light{normalisedLight.x, normalisedLight.y, normalisedLight.z};
    std::vector<std::vector<ReferencePoint>> grid(rings, std::vector<ReferencePoint>(segments));
    for (int i = 1; i <= rings; ++i) {
        const float phi = static_cast<float>(i * 3.14159 / (rings + 1) - static_cast<double>(1.570795f));
        const float k = static_cast<float>(std::cos(static_cast<double>(phi)));
        const float z = static_cast<float>(std::sin(static_cast<double>(phi)));
        for (int j = 0; j < segments; ++j) {
            const float theta = static_cast<float>(j * static_cast<double>(3.14159f) * 2 / segments);
            const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
            const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
            grid[i - 1][j] = ReferencePoint{static_cast<float>(static_cast<double>(c) * static_cast<double>(k)),
                                            static_cast<float>(static_cast<double>(s) * static_cast<double>(k)), z};
        }
    }
    std::vector<ExpectedCall> out;
    const auto vertex = [&](const ReferencePoint& p) {
        out.push_back(ExpectedCall{false, static_cast<float>(static_cast<double>(radius) * p.x),
                                   static_cast<float>(static_cast<double>(radius) * p.y),
                                   static_cast<float>(static_cast<double>(radius) * p.z)});
    };
    const auto face = [&](const std::vector<ReferencePoint>& corners) {
        if (faceted) {
            const float g = referenceGrey(referenceFaceNormal(corners), light);
            out.push_back(ExpectedCall{true, g, g, g});
        }
        for (const ReferencePoint& p : corners) {
            if (!faceted) {
                const float g = referenceGrey(p, light);
                out.push_back(ExpectedCall{true, g, g, g});
            }
            vertex(p);
        }
    };
    const ReferencePoint south{0, 0, -1};
    const ReferencePoint north{0, 0, 1};
    for (int j = 0; j < segments; ++j)
        face({grid[0][j], grid[0][(j + 1) % segments], south});
    for (int j = 0; j < segments; ++j)
        face({grid[rings - 1][j], grid[rings - 1][(j + 1) % segments], north});
    for (int r = 0; r + 1 < rings; ++r)
        for (int j = 0; j < segments; ++j)
            face({grid[r][j], grid[r][(j + 1) % segments], grid[r + 1][(j + 1) % segments], grid[r + 1][j]});
    return out;
}

struct ExactCase {
    const char* name;
    bool faceted;
    float radius;
    int rings;
    int segments;
};

std::ostream& operator<<(std::ostream& out, const ExactCase& c)
{
    return out << c.name;
}

class SphereExact : public ::testing::TestWithParam<ExactCase> {};

} // namespace

TEST_P(SphereExact, EveryColourAndVertexIsTheRulesToTheBit)
{
    const ExactCase& c = GetParam();
    recording::reset();
    lightDir = normalisedLight;
    (c.faceted ? drawFacetedSphere : drawSmoothSphere)(c.radius, c.rings, c.segments);
    const std::vector<ExpectedCall> expected = referenceDrawing(c.faceted, c.radius, c.rings, c.segments);
    std::vector<const recording::Call*> sent;
    for (const recording::Call& call : recording::calls)
        if (call.name == "glColor3f" || call.name == "glVertex3f")
            sent.push_back(&call);
    ASSERT_EQ(sent.size(), expected.size());
    int mismatches = 0;
    for (std::size_t i = 0; i < sent.size() && mismatches < 5; ++i) {
        const ExpectedCall& e = expected[i];
        const std::vector<double> want{e.a, e.b, e.c};
        const bool same = sent[i]->name == (e.colour ? "glColor3f" : "glVertex3f") && sent[i]->args == want;
        if (!same) {
            ++mismatches;
            ADD_FAILURE() << "call " << i << ": " << sent[i]->name << " (" << sent[i]->args[0] << ", "
                          << sent[i]->args[1] << ", " << sent[i]->args[2] << "), expected "
                          << (e.colour ? "glColor3f" : "glVertex3f") << " (" << e.a << ", " << e.b << ", " << e.c
                          << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothDrawers, SphereExact,
                         ::testing::Values(ExactCase{"faceted_3x2", true, 1.2f, 3, 2},
                                           ExactCase{"smooth_3x2", false, 1.2f, 3, 2},
                                           ExactCase{"faceted_18x36", true, 1.2f, 18, 36},
                                           ExactCase{"smooth_18x36", false, 1.2f, 18, 36},
                                           ExactCase{"faceted_unit_radius_7x5", true, 1.0f, 7, 5},
                                           ExactCase{"smooth_unit_radius_7x5", false, 1.0f, 7, 5},
                                           ExactCase{"faceted_61x127", true, 1.2f, 61, 127},
                                           ExactCase{"smooth_61x127", false, 1.2f, 61, 127}),
                         [](const ::testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.name); });

// Grid points, face normals and grey levels to the float, and the grid's
// behaviour when its memory cannot be had.
#include "geometry/geometry_state.h"
#include "geometry/sphere.h"
#include "geometry/sphere_grid.h"

#include "normalised_light.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

namespace {

// Checks the sphere grid and its shading helpers, mostly by exact float equality, so a change in
// the order of rounding shows up as a failure. Grid tests build through a holder that releases the
// grid at scope end. The allocation tests instead swap the global allocator for one that counts
// requests and can refuse a chosen one. They must set the failing index before building, because
// the fixture clears only the counter and the set of live blocks.
struct GridHolder {
    SphereGrid grid;
    GridHolder(int rings, int segments) : grid(buildSphereGrid(rings, segments)) {}
    ~GridHolder() { releaseSphereGrid(grid); }
    const Vec3& at(int r, int j) const { return grid.rows[r][j]; }
};

} // namespace

TEST(SphereGrid, EighteenRingsSouthernmostPointMatchesReference)
{
    GridHolder g(18, 36);
    // Stops the test here if the build failed, since at() would index through null rows.
    ASSERT_NE(g.grid.rows, nullptr);
    EXPECT_EQ(g.at(0, 0).x, 0.16459572f);
    EXPECT_EQ(g.at(0, 0).y, 0.0f);
    EXPECT_EQ(g.at(0, 0).z, -0.98636109f);
    for (int j = 0; j < 36; ++j) {
        EXPECT_EQ(g.at(0, j).z, -0.98636109f) << "j=" << j;
        EXPECT_EQ(g.at(17, j).z, 0.98636109f) << "j=" << j;
    }
}

TEST(SphereGrid, ThirtySixSegmentsPointOneSitsJustUnderTenDegrees)
{
    GridHolder g(18, 36);
    // Theta is 2 * 3.14159 / 36 as a float; the shortened pi is what puts it below a true ten
    // degrees.
    const float theta = 0.17453279f;
    // 18 rings split pole to pole into 19 steps, and the poles are not rows, so row r has latitude
    // index r + 1. Here 5 * 3.14159 / 19 - 1.570795 is about -0.744, whose cosine is about 0.736.
    const float ringRadius = static_cast<float>(
        std::cos(static_cast<double>(static_cast<float>(5 * 3.14159 / 19 - static_cast<double>(1.570795f)))));
    // Row 4 (latitude index 5): x and y are the float cos and sin of theta times k.
    EXPECT_EQ(g.at(4, 1).x, static_cast<float>(static_cast<double>(static_cast<float>(std::cos(theta))) * ringRadius));
    EXPECT_EQ(g.at(4, 1).y, static_cast<float>(static_cast<double>(static_cast<float>(std::sin(theta))) * ringRadius));
    EXPECT_LT(theta, 10.0 * 3.14159265358979 / 180.0);
}

TEST(SphereGrid, OddRingCountLeavesTheMiddleRingJustOffTheEquator)
{
    // The middle of three rings has latitude index 2 of 4: 2 * 3.14159 / 4 is 1.570795 in double,
    // and subtracting the same number rounded to float leaves about -5.9e-8 rather than zero.
    GridHolder g(3, 2);
    for (int j = 0; j < 2; ++j)
        EXPECT_EQ(g.at(1, j).z, -5.9204101e-8f);
}

TEST(SphereGrid, PointsRunCounterClockwiseFromPlusXAndAllLieOnTheUnitSphere)
{
    GridHolder g(7, 8);
    for (int r = 0; r < 7; ++r) {
        EXPECT_GT(g.at(r, 0).x, 0.0f);
        EXPECT_EQ(g.at(r, 0).y, 0.0f);
        EXPECT_GT(g.at(r, 2).y, 0.0f) << "quarter turn counter-clockwise";
        // Not exactly zero: with pi cut to 3.14159, the quarter turn falls about 1.3e-6 radians
        // short.
        EXPECT_LT(std::fabs(g.at(r, 2).x), 1e-5f);
        if (r > 0) {
            EXPECT_GT(g.at(r, 0).z, g.at(r - 1, 0).z) << "rows run south to north";
        }
        for (int j = 0; j < 8; ++j) {
            const Vec3& p = g.at(r, j);
            EXPECT_NEAR(p.x * p.x + p.y * p.y + p.z * p.z, 1.0, 1e-6);
        }
    }
}

TEST(GreyLevel, PolesAndFacesAwayFromTheLight)
{
    const Vec3 light = normalisedLight;
    EXPECT_EQ(greyLevel(northPole, light), normalisedLightComponent);
    const float south = greyLevel(southPole, light);
    EXPECT_EQ(south, 0.0f);
    // EXPECT_EQ treats -0 and +0 as equal, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(south)) << "black is +0, never a negative component";
    // The dot product is about -1.4 * 0.577 = -0.81, which is clamped to zero.
    EXPECT_EQ(greyLevel(Vec3{-0.6f, -0.8f, 0}, light), 0.0f);
    // No upper limit: a longer vector is brighter than 1.
    EXPECT_GT(greyLevel(Vec3{2, 2, 2}, light), 1.0f);
}

TEST(FaceNormal, SumsCornersInOrderThenNormalises)
{
    // The corners sum to (3, 4, 0), whose length is 5.
    const Vec3 n = faceNormal(Vec3{3, 0, 0}, Vec3{0, 4, 0}, Vec3{0, 0, 0});
    EXPECT_EQ(n.x, 0.6f);
    EXPECT_EQ(n.y, 0.8f);
    EXPECT_EQ(n.z, 0.0f);
    const Vec3 q = faceNormal(Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}, Vec3{0, 0, 0});
    EXPECT_EQ(q.x, normalisedLightComponent);
}

TEST(FaceNormal, ZeroSumStaysZeroAndShadesBlack)
{
    // Opposite corners cancel, so the length is zero; dividing by it would give NaN, which the
    // comparisons below would reject.
    const Vec3 n = faceNormal(Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, -1, 0});
    EXPECT_EQ(n.x, 0.0f);
    EXPECT_EQ(n.y, 0.0f);
    EXPECT_EQ(n.z, 0.0f);
    EXPECT_EQ(greyLevel(n, normalisedLight), 0.0f);
}

TEST(ScaledCorner, EachComponentIsTheFloatProduct)
{
    const Vec3 v = scaledCorner(Vec3{0.16459572f, 0.0f, -0.98636109f}, 1.2f);
    EXPECT_EQ(v.x, static_cast<float>(static_cast<double>(1.2f) * 0.16459572f));
    EXPECT_EQ(v.z, static_cast<float>(static_cast<double>(1.2f) * -0.98636109f));
}

namespace {

// Fails the allocation numbered failAt (0-based) and tracks what is live.
struct FailingAllocator {
    static int calls;
    static int failAt;
    static std::set<void*> live;
    static void* allocate(std::size_t bytes)
    {
        // The counter advances on refused requests too, and only one request is refused, so later
        // ones would succeed. With failAt at -1 nothing matches, as counting starts at 0.
        if (calls++ == failAt)
            return nullptr;
        void* p = std::malloc(bytes);
        live.insert(p);
        return p;
    }
    static void release(void* p)
    {
        // erase returns 0 for a foreign block, a second release or a null that was never handed
        // out, so grid code must skip rows it did not get.
        EXPECT_EQ(live.erase(p), 1u) << "released a block it did not hand out";
        std::free(p);
    }
};
int FailingAllocator::calls = 0;
int FailingAllocator::failAt = -1;
std::set<void*> FailingAllocator::live;

class GridAllocationFailure : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        sphereGridAllocator = SphereGridAllocator{FailingAllocator::allocate, FailingAllocator::release};
        FailingAllocator::calls = 0;
        FailingAllocator::live.clear();
    }
    void TearDown() override { resetGeometryState(); }
};

} // namespace

TEST_P(GridAllocationFailure, AnyFailedAllocationGivesNullRowsAndLeaksNothing)
{
    FailingAllocator::failAt = GetParam();
    SphereGrid grid = buildSphereGrid(5, 4);
    EXPECT_EQ(grid.rows, nullptr);
    // With failAt 5, for example, the table and four rows already exist and must all be given
    // back.
    EXPECT_TRUE(FailingAllocator::live.empty()) << FailingAllocator::live.size() << " blocks leaked";
    releaseSphereGrid(grid); // harmless on a failed grid
}

// 0 is the table, 1 the first row, 5 the last of the five rows, 6 the
// longitude table.
INSTANTIATE_TEST_SUITE_P(TableAndEachRow, GridAllocationFailure, ::testing::Values(0, 1, 3, 5, 6));

// Uses the fixture without a parameter, so GetParam() must not be called here.
TEST_F(GridAllocationFailure, SuccessfulGridIsReleasedWhole)
{
    FailingAllocator::failAt = -1;
    SphereGrid grid = buildSphereGrid(5, 4);
    ASSERT_NE(grid.rows, nullptr);
    EXPECT_EQ(FailingAllocator::calls, 7); // the table, five rows, the longitudes
    EXPECT_EQ(FailingAllocator::live.size(), 6u) << "the longitude table outlived the grid's filling";
    releaseSphereGrid(grid);
    EXPECT_TRUE(FailingAllocator::live.empty());
}

TEST(SphereGrid, CountsBelowOneGiveAnEmptyGrid)
{
    // No rings, no segments and a negative ring count each have to be turned down.
    for (const auto& counts : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-3, 4}}) {
        SphereGrid grid = buildSphereGrid(counts.first, counts.second);
        EXPECT_EQ(grid.rows, nullptr);
    }
}

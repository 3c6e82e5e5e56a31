// Vector helpers: results to the float, including the zero vector.
#include "geometry/vec3.h"

#include <gtest/gtest.h>

TEST(VecNormalize, ThreeFourZeroBecomesPointSixPointEight)
{
    Vec3 v{3.0f, 4.0f, 0.0f};
    EXPECT_EQ(vecNormalize(v), 1);
    EXPECT_EQ(v.x, 0.6f);
    EXPECT_EQ(v.y, 0.8f);
    EXPECT_EQ(v.z, 0.0f);
}

TEST(VecNormalize, ZeroVectorIsLeftAsItWasAndReportsZero)
{
    Vec3 v{0.0f, 0.0f, 0.0f};
    EXPECT_EQ(vecNormalize(v), 0);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
}

TEST(VecNormalize, OneOneOneGivesTheLightDirectionComponents)
{
    Vec3 v{1.0f, 1.0f, 1.0f};
    EXPECT_EQ(vecNormalize(v), 1);
    EXPECT_EQ(v.x, 0.57735026f);
    EXPECT_EQ(v.y, 0.57735026f);
    EXPECT_EQ(v.z, 0.57735026f);
}

TEST(VecNormalize, TinyVectorsStillNormaliseSinceSquaresAreDoubles)
{
    Vec3 v{1e-30f, 0.0f, 0.0f};
    // 1e-60 is still a double, so the length is not zero and v scales up.
    EXPECT_EQ(vecNormalize(v), 1);
    EXPECT_FLOAT_EQ(v.x, 1.0f);
}

TEST(VecDot, SumsInDoubleAndRoundsOnce)
{
    const Vec3 a{1.0f, 1e-8f, -1.0f};
    const Vec3 b{1.0f, 1.0f, 1.0f};
    // In float arithmetic 1 + 1e-8 - 1 would be 0.
    EXPECT_EQ(vecDot(a, b), 1e-8f);
    EXPECT_EQ(vecDot(Vec3{1, 2, 3}, Vec3{4, 5, 6}), 32.0f);
}

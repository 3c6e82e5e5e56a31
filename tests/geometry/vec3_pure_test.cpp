// Vector helpers: results to the float, including the zero vector, and the
// square root that stands in for pow, bit for bit.
#include "geometry/vec3.h"

#include "normalised_light.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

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
    EXPECT_EQ(v.x, normalisedLightComponent);
    EXPECT_EQ(v.y, normalisedLightComponent);
    EXPECT_EQ(v.z, normalisedLightComponent);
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

// roundedSquareRoot must give, bit for bit, the float that pow(sum, 0.5)
// rounds to. The two can only part where the root lies next to a point
// halfway between two floats, so that is where most of the cases are.
namespace {

std::uint32_t floatBits(float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float fromBits(std::uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Compares bits, so that a zero's sign counts; NaN only needs to stay NaN.
::testing::AssertionResult sameAsPow(double sum)
{
    const float expected = static_cast<float>(std::pow(sum, 0.5));
    const float actual = roundedSquareRoot(sum);
    if (std::isnan(expected) ? std::isnan(actual) : floatBits(expected) == floatBits(actual))
        return ::testing::AssertionSuccess();
    char text[128];
    std::snprintf(text, sizeof text, "sum %a: pow gives %a, roundedSquareRoot %a", sum, expected, actual);
    return ::testing::AssertionFailure() << text;
}

// For the loops over many sums: a failure is reported and counted, and the
// loops stop after the tenth.
constexpr int enoughFailures = 10;

void expectSameAsPow(double sum, int& failures)
{
    const ::testing::AssertionResult same = sameAsPow(sum);
    if (!same) {
        ADD_FAILURE() << same.message();
        ++failures;
    }
}

// Sums whose roots lie around the point halfway between float f and the next
// float up, from about 2,000 units of the root's last place below it to as
// many above: the square of that point, stepped a unit of the sum at a time.
void expectSameAsPowAroundHalfway(float f, int& failures)
{
    const double halfway = (static_cast<double>(f) + std::nextafter(f, INFINITY)) / 2;
    const double centre = halfway * halfway;
    double below = centre;
    double above = centre;
    for (int k = 0; k < 2048 && failures < enoughFailures; ++k) {
        expectSameAsPow(below, failures);
        expectSameAsPow(above, failures);
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, INFINITY);
    }
}

} // namespace

TEST(RoundedSquareRoot, MatchesPowNextToPointsHalfwayBetweenFloats)
{
    std::mt19937 random(20261216);
    int failures = 0;
    // Floats with random mantissas over the exponents that face normals and
    // the light reach (roots from 1/64 to 64), then over the whole normal range.
    for (int n = 0; n < 150; ++n) {
        const std::uint32_t exponent = 127 - 6 + random() % 13;
        expectSameAsPowAroundHalfway(fromBits(exponent << 23 | (random() & 0x7fffff)), failures);
    }
    for (int n = 0; n < 30; ++n) {
        const std::uint32_t exponent = 1 + random() % 254;
        expectSameAsPowAroundHalfway(fromBits(exponent << 23 | (random() & 0x7fffff)), failures);
    }
    // Last mantissas of a binade, whose halfway point is next to the power of two above.
    for (const float f : {0x1.fffffep-1f, 0x1.fffffep+1f, 0x1.fffffep+126f})
        expectSameAsPowAroundHalfway(f, failures);
}

TEST(RoundedSquareRoot, MatchesPowOnFaceNormalSums)
{
    std::mt19937 random(1996);
    std::uniform_real_distribution<float> component(-4.0f, 4.0f);
    int failures = 0;
    for (int n = 0; n < 1000000 && failures < enoughFailures; ++n) {
        const float x = component(random);
        const float y = component(random);
        const float z = component(random);
        expectSameAsPow(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z, failures);
    }
}

TEST(RoundedSquareRoot, MatchesPowAtTheEdgesOfTheFloats)
{
    const double smallestNormalFloat = 0x1p-126;
    const double largestFloat = FLT_MAX;
    const double overflowPoint = largestFloat + 0x1p103; // halfway from FLT_MAX to 2^128
    const double edges[] = {
        0.0, -0.0, 0x1p-1074, 0x1p-1022, 0x1p-298, 0x1p-252,
        // Roots at and next to the smallest normal float and the subnormals below it.
        smallestNormalFloat * smallestNormalFloat, std::nextafter(smallestNormalFloat * smallestNormalFloat, 0.0),
        0x1.8p-149 * 0x1.8p-149, 0x1.4p-140 * 0x1.4p-140, std::nextafter(0x1.8p-149 * 0x1.8p-149, 0.0),
        std::nextafter(0x1.8p-149 * 0x1.8p-149, 1.0), (0x1p-126 - 0x1p-150) * (0x1p-126 - 0x1p-150),
        // Roots at the largest float, at the point where rounding overflows, and past it.
        largestFloat * largestFloat, overflowPoint * overflowPoint, std::nextafter(overflowPoint * overflowPoint, 0.0),
        std::nextafter(overflowPoint * overflowPoint, INFINITY), 0x1p256, 3 * largestFloat * largestFloat, DBL_MAX,
        INFINITY, NAN, -1.0, 1.0, 4.0, 16.0};
    for (const double sum : edges)
        EXPECT_TRUE(sameAsPow(sum));
    // Around halfway points between subnormal floats, where a float keeps
    // fewer bits than the pattern that the fast path looks for.
    int failures = 0;
    for (const float f : {0x1p-149f, 0x1.8p-140f, 0x1.234p-130f, 0x1.fffffcp-127f})
        expectSameAsPowAroundHalfway(f, failures);
}

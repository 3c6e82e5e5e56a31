// Vector helpers. A length is the float that pow(sum, 0.5) rounds to; it is
// reached through sqrt, which is several times cheaper and, away from the
// points where rounding to float changes its mind, gives the same float.
#include "geometry/vec3.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#ifdef __FAST_MATH__
#error "-ffast-math breaks the lengths' promise (see roundedSquareRoot in vec3.h) and every colour to the bit"
#endif
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559,
              "the lengths' arithmetic assumes IEEE 754 doubles and floats");

float vecDot(const Vec3& a, const Vec3& b)
{
    return static_cast<float>(static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
                              static_cast<double>(a.z) * b.z);
}

// sqrt is correctly rounded and glibc's pow errs by under 0.52 of a unit in
// the last place, so the two doubles lie within a unit or two of each other.
// They can round to different floats only if a point halfway between two
// floats lies between them. A double's 29 low mantissa bits are what a float
// drops, and a halfway point has them at 1 followed by 28 zeros; a root
// further than 1,024 units from that pattern rounds as pow's would. The
// window is wide on purpose: the tests pass with 2 units (pow and sqrt were
// never seen more than one apart), and 1,024 costs only a pow in about four
// sums in a million, so it stays right even for a pow a few hundred units
// worse than glibc's. The window test is one unsigned comparison: the low
// bits minus the window's lower edge wrap round to a huge number below the
// edge, so only values inside [halfway - 1024, halfway + 1024) are below
// 2 x 1024. Zero, subnormal floats, overflow to infinity and NaN take pow
// itself, as do roots near a halfway point.
float roundedSquareRoot(double sumOfSquares)
{
    const double root = std::sqrt(sumOfSquares);
    std::uint64_t bits;
    std::memcpy(&bits, &root, sizeof bits);
    constexpr std::uint64_t droppedMask = (std::uint64_t{1} << 29) - 1;
    constexpr std::uint64_t halfway = std::uint64_t{1} << 28;
    constexpr std::uint64_t window = 1024;
    const bool nearHalfway = (bits & droppedMask) - (halfway - window) < 2 * window;
    // The sign and the biased exponent together: a non-negative root of a
    // normal float's size, 2^-126 up to just under 2^128.
    const std::uint64_t signAndExponent = bits >> 52;
    const bool normalFloat = signAndExponent >= 1023 - 126 && signAndExponent <= 1023 + 127;
    if (nearHalfway || !normalFloat)
        return static_cast<float>(std::pow(sumOfSquares, 0.5));
    return static_cast<float>(root);
}

int vecNormalize(Vec3& v)
{
    const double sumOfSquares =
        static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y + static_cast<double>(v.z) * v.z;
    const float length = roundedSquareRoot(sumOfSquares);
    if (length == 0.0f)
        return 0;
    v.x = static_cast<float>(v.x / static_cast<double>(length));
    v.y = static_cast<float>(v.y / static_cast<double>(length));
    v.z = static_cast<float>(v.z / static_cast<double>(length));
    return 1;
}

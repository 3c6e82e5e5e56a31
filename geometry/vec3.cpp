// Vector helpers. The length goes through pow(sum, 0.5) rather than sqrt so
// that every rounding step matches the reference arithmetic bit for bit.
#include "geometry/vec3.h"

#include <cmath>

float vecDot(const Vec3& a, const Vec3& b)
{
    return static_cast<float>(static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
                              static_cast<double>(a.z) * b.z);
}

int vecNormalize(Vec3& v)
{
    const double sumOfSquares =
        static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y + static_cast<double>(v.z) * v.z;
    const float length = static_cast<float>(std::pow(sumOfSquares, 0.5));
    if (length == 0.0f)
        return 0;
    v.x = static_cast<float>(v.x / static_cast<double>(length));
    v.y = static_cast<float>(v.y / static_cast<double>(length));
    v.z = static_cast<float>(v.z / static_cast<double>(length));
    return 1;
}

// Three-component single-precision vectors: sphere points, pole vectors,
// face normals and the light direction. Arithmetic runs in double precision
// and is rounded to float wherever a value is stored.
#pragma once

struct Vec3 {
    float x;
    float y;
    float z;
};

// Dot product, summed left to right in double and rounded to float.
float vecDot(const Vec3& a, const Vec3& b);

// The length of a vector from its sum of squares: exactly the float that
// pow(sumOfSquares, 0.5) rounds to, for every double. The promise rests on
// three conditions: IEEE 754 doubles and floats rounded to nearest (the
// default mode, never changed by the program); glibc's pow, whose error is
// under 0.52 of a unit in the last place, beside sqrt, which is correctly
// rounded; and no fast-math, which would let the compiler replace pow or
// sqrt by approximations and reorder the arithmetic. The build stops under
// fast-math (vec3.cpp); RoundedSquareRoot.* checks the promise.
float roundedSquareRoot(double sumOfSquares);

// Scales v in place to unit length. Returns 1 when it did, 0 when v has zero
// length, in which case v is left as it was.
int vecNormalize(Vec3& v);

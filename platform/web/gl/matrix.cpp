// GL 1.1's matrix arithmetic as Mesa does it in single precision, operation
// for operation: the rotation's angle in radians rounded to a float before
// its sine and cosine, the axis-aligned rotations written out, the products
// summed from the left. The page's matrices are the Linux build's to the bit
// only where the C libraries' sinf and cosf agree: WebAssembly's are musl's,
// a unit in the last place from glibc's for 192 of the 7,201 whole degrees
// from -3600 to 3600 (94 sines, 98 cosines). A sine in double precision
// rounded to a float is the same in both libraries but as far from glibc's
// sinf (94 sines, 100 cosines of those angles), so the layer keeps sinf and
// cosf, Mesa's own calls: a rotation a unit in the last place of its sine
// or cosine apart, far below a pixel.
#include "platform/web/gl/matrix.h"

#include <cmath>

namespace {

// Mesa's M_PI, which strict ISO C++ headers need not have.
constexpr double pi = 3.14159265358979323846;

float& at(Matrix4& matrix, int row, int column)
{
    return matrix.m[column * 4 + row];
}

float at(const Matrix4& matrix, int row, int column)
{
    return matrix.m[column * 4 + row];
}

} // namespace

Matrix4 matrixIdentity()
{
    Matrix4 identity{};
    for (int i = 0; i < 4; ++i)
        at(identity, i, i) = 1.0f;
    return identity;
}

Matrix4 matrixProduct(const Matrix4& a, const Matrix4& b)
{
    Matrix4 product;
    for (int row = 0; row < 4; ++row) {
        const float a0 = at(a, row, 0), a1 = at(a, row, 1), a2 = at(a, row, 2), a3 = at(a, row, 3);
        for (int column = 0; column < 4; ++column)
            at(product, row, column) =
                a0 * at(b, 0, column) + a1 * at(b, 1, column) + a2 * at(b, 2, column) + a3 * at(b, 3, column);
    }
    return product;
}

void matrixTranslate(Matrix4& matrix, float x, float y, float z)
{
    float* m = matrix.m;
    for (int row = 0; row < 4; ++row)
        m[12 + row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
}

void matrixScale(Matrix4& matrix, float x, float y, float z)
{
    float* m = matrix.m;
    for (int row = 0; row < 4; ++row) {
        m[row] *= x;
        m[4 + row] *= y;
        m[8 + row] *= z;
    }
}

void matrixRotate(Matrix4& matrix, float degrees, float x, float y, float z)
{
    // GL leaves the matrix alone for no angle, and for an axis too short to
    // have a direction.
    if (degrees == 0.0f)
        return;
    const float radians = static_cast<float>(degrees * pi / 180.0);
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    Matrix4 rotation = matrixIdentity();
    if (x == 0.0f && y == 0.0f && z != 0.0f) {
        at(rotation, 0, 0) = c;
        at(rotation, 1, 1) = c;
        at(rotation, 0, 1) = z < 0.0f ? s : -s;
        at(rotation, 1, 0) = z < 0.0f ? -s : s;
    } else if (x == 0.0f && z == 0.0f && y != 0.0f) {
        at(rotation, 0, 0) = c;
        at(rotation, 2, 2) = c;
        at(rotation, 0, 2) = y < 0.0f ? -s : s;
        at(rotation, 2, 0) = y < 0.0f ? s : -s;
    } else if (y == 0.0f && z == 0.0f && x != 0.0f) {
        at(rotation, 1, 1) = c;
        at(rotation, 2, 2) = c;
        at(rotation, 1, 2) = x < 0.0f ? s : -s;
        at(rotation, 2, 1) = x < 0.0f ? -s : s;
    } else {
        const float length = std::sqrt(x * x + y * y + z * z);
        if (length <= 1.0e-4f)
            return;
        x /= length;
        y /= length;
        z /= length;
        const float oneLessC = 1.0f - c;
        at(rotation, 0, 0) = oneLessC * (x * x) + c;
        at(rotation, 0, 1) = oneLessC * (x * y) - z * s;
        at(rotation, 0, 2) = oneLessC * (z * x) + y * s;
        at(rotation, 1, 0) = oneLessC * (x * y) + z * s;
        at(rotation, 1, 1) = oneLessC * (y * y) + c;
        at(rotation, 1, 2) = oneLessC * (y * z) - x * s;
        at(rotation, 2, 0) = oneLessC * (z * x) - y * s;
        at(rotation, 2, 1) = oneLessC * (y * z) + x * s;
        at(rotation, 2, 2) = oneLessC * (z * z) + c;
    }
    matrix = matrixProduct(matrix, rotation);
}

void matrixOrtho(Matrix4& matrix, float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4 ortho{};
    at(ortho, 0, 0) = 2.0f / (right - left);
    at(ortho, 0, 3) = -(right + left) / (right - left);
    at(ortho, 1, 1) = 2.0f / (top - bottom);
    at(ortho, 1, 3) = -(top + bottom) / (top - bottom);
    at(ortho, 2, 2) = -2.0f / (zFar - zNear);
    at(ortho, 2, 3) = -(zFar + zNear) / (zFar - zNear);
    at(ortho, 3, 3) = 1.0f;
    matrix = matrixProduct(matrix, ortho);
}

void matrixStackReset(MatrixStack& stack)
{
    stack.entries[0] = matrixIdentity();
    stack.depth = 1;
}

Matrix4& matrixStackTop(MatrixStack& stack)
{
    return stack.entries[stack.depth - 1];
}

GLenum matrixStackPush(MatrixStack& stack)
{
    if (stack.depth == matrixStackDepth)
        return GL_STACK_OVERFLOW;
    stack.entries[stack.depth] = stack.entries[stack.depth - 1];
    ++stack.depth;
    return GL_NO_ERROR;
}

GLenum matrixStackPop(MatrixStack& stack)
{
    if (stack.depth == 1)
        return GL_STACK_UNDERFLOW;
    --stack.depth;
    return GL_NO_ERROR;
}

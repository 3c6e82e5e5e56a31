// The page's GL layer's matrices: column-major 4 x 4 matrices in single
// precision with GL 1.1's products (the transform's matrix on the right),
// and the matrix stacks with their depths. Pure arithmetic, tested natively
// against Mesa's own matrices.
#pragma once

#include <GL/gl.h>

// m[column * 4 + row], as glGetFloatv hands a matrix back.
struct Matrix4 {
    float m[16];
};

Matrix4 matrixIdentity();
// a * b: b applies to a vertex first.
Matrix4 matrixProduct(const Matrix4& a, const Matrix4& b);

// Each multiplies `matrix` on the right by the transform, as glTranslatef,
// glRotatef (degrees about the axis x, y, z), glScalef and glOrtho do.
void matrixTranslate(Matrix4& matrix, float x, float y, float z);
void matrixRotate(Matrix4& matrix, float degrees, float x, float y, float z);
void matrixScale(Matrix4& matrix, float x, float y, float z);
void matrixOrtho(Matrix4& matrix, float left, float right, float bottom, float top, float zNear, float zFar);

// A stack of matrices whose top is the current one; it always holds at
// least one. The depths are Mesa's: 32 for the model-view and projection
// stacks (GL 1.1 asks at least 32 and 2).
constexpr int matrixStackDepth = 32;

struct MatrixStack {
    Matrix4 entries[matrixStackDepth];
    int depth;
};

// A stack holding the identity alone.
void matrixStackReset(MatrixStack& stack);
Matrix4& matrixStackTop(MatrixStack& stack);
// GL_NO_ERROR, or GL_STACK_OVERFLOW (push on a full stack) or
// GL_STACK_UNDERFLOW (pop of the last matrix), leaving the stack as it was.
GLenum matrixStackPush(MatrixStack& stack);
GLenum matrixStackPop(MatrixStack& stack);

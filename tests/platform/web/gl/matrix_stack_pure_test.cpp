// The page's GL layer's matrix stacks: GL 1.1's depths and errors, and a
// pop that gives back the matrix from before the push.
#include "platform/web/gl/matrix.h"

#include <gtest/gtest.h>

namespace {

// The x shift lands in element 12 (column 3, row 0), so a test can tell one matrix from another by
// reading that single float.
Matrix4 translation(float x)
{
    Matrix4 m = matrixIdentity();
    matrixTranslate(m, x, 0.0f, 0.0f);
    return m;
}

TEST(MatrixStack, StartsWithTheIdentityAlone)
{
    MatrixStack stack;
    matrixStackReset(stack);
    EXPECT_EQ(stack.depth, 1);
    const Matrix4& top = matrixStackTop(stack);
    // The diagonal of a 4x4 matrix sits at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(top.m[i], i % 5 == 0 ? 1.0f : 0.0f) << "element " << i;
    EXPECT_EQ(matrixStackPop(stack), GLenum(GL_STACK_UNDERFLOW));
    EXPECT_EQ(stack.depth, 1);
}

TEST(MatrixStack, APushCopiesTheTopAndThePopGivesTheOldTopBack)
{
    MatrixStack stack;
    matrixStackReset(stack);
    // The top is a reference into the stack, so assigning to it replaces the current matrix in
    // place.
    matrixStackTop(stack) = translation(2.0f);
    ASSERT_EQ(matrixStackPush(stack), GLenum(GL_NO_ERROR));
    EXPECT_EQ(matrixStackTop(stack).m[12], 2.0f);
    // Moves the pushed copy alone, 2 + 3 = 5; were the level below shared, the pop would show 5
    // instead of 2.
    matrixTranslate(matrixStackTop(stack), 3.0f, 0.0f, 0.0f);
    EXPECT_EQ(matrixStackTop(stack).m[12], 5.0f);
    ASSERT_EQ(matrixStackPop(stack), GLenum(GL_NO_ERROR));
    EXPECT_EQ(matrixStackTop(stack).m[12], 2.0f);
}

TEST(MatrixStack, ThirtyTwoMatricesFitAndTheNextPushOverflowsLeavingTheStackAsItWas)
{
    MatrixStack stack;
    matrixStackReset(stack);
    // The reset stack already holds one matrix, so 31 pushes fill it; each new level is marked
    // with its own depth.
    for (int depth = 2; depth <= 32; ++depth) {
        ASSERT_EQ(matrixStackPush(stack), GLenum(GL_NO_ERROR)) << "push to depth " << depth;
        matrixStackTop(stack) = translation(static_cast<float>(depth));
    }
    EXPECT_EQ(matrixStackPush(stack), GLenum(GL_STACK_OVERFLOW));
    EXPECT_EQ(stack.depth, 32);
    EXPECT_EQ(matrixStackTop(stack).m[12], 32.0f);
    for (int depth = 31; depth >= 1; --depth) {
        ASSERT_EQ(matrixStackPop(stack), GLenum(GL_NO_ERROR));
        // Level 1 was never marked and is still the identity, hence 0.
        EXPECT_EQ(matrixStackTop(stack).m[12], depth == 1 ? 0.0f : static_cast<float>(depth));
    }
    EXPECT_EQ(matrixStackPop(stack), GLenum(GL_STACK_UNDERFLOW));
}

// The product's order: b applies first, so a translation after a scale is
// not scaled.
TEST(MatrixProduct, TheRightHandMatrixAppliesToAVertexFirst)
{
    Matrix4 scale = matrixIdentity();
    matrixScale(scale, 2.0f, 2.0f, 2.0f);
    // A vertex at x = 1 goes to (1 + 3) * 2 = 8, which is 2 * 1 + 6.
    const Matrix4 moveThenScale = matrixProduct(scale, translation(3.0f));
    // Here x = 1 goes to 1 * 2 + 3 = 5, so the shift stays 3.
    const Matrix4 scaleThenMove = matrixProduct(translation(3.0f), scale);
    EXPECT_EQ(moveThenScale.m[12], 6.0f);
    EXPECT_EQ(scaleThenMove.m[12], 3.0f);
    EXPECT_EQ(scaleThenMove.m[0], 2.0f);
}

} // namespace

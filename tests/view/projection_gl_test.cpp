// Reshape bounds and the real projection and model-view matrices that
// viewReshape and the two transforms leave in the graphics library.
#include "view/view_state.h"

#include "bounds_cases.h"
#include "gl_window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>

namespace {

// Reads matrices back from a live OpenGL context and compares them with values worked out here.
// Reshape is checked element by element against the orthographic formula, the two transforms by
// following one point through the model-view matrix. The library's matrices outlive a test just as
// viewState and viewVolume do, so a test sets up what it depends on before it calls the view code.
std::array<double, 16> matrix(GLenum which)
{
    std::array<double, 16> m{};
    glGetDoublev(which, m.data());
    return m;
}

// Column-major orthographic matrix as glOrtho defines it.
std::array<double, 16> orthoMatrix(const OrthoBounds& b)
{
    std::array<double, 16> m{};
    // For bounds of -3 to 3, -1.5 to 1.5 and -500 to 500 the diagonal is 2/6, 2/3 and -2/1000, and
    // the three translation terms are zero because the volume is symmetric.
    m[0] = 2 / (b.right - b.left);
    m[5] = 2 / (b.top - b.bottom);
    m[10] = -2 / (b.zFar - b.zNear);
    m[12] = -(b.right + b.left) / (b.right - b.left);
    m[13] = -(b.top + b.bottom) / (b.top - b.bottom);
    m[14] = -(b.zFar + b.zNear) / (b.zFar - b.zNear);
    m[15] = 1;
    return m;
}

class Projection : public ::testing::TestWithParam<BoundsCase> {
protected:
    void SetUp() override { resetProgramState(); }
};

} // namespace

TEST_P(Projection, ReshapeLoadsThatOrthoAndAnIdentityModelView)
{
    const BoundsCase c = GetParam();
    // viewReshape takes its bounds from this global, so it has to be set before the call.
    viewVolume = startVolume;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(5, 6, 7); // reshape must reset this
    // Leaves the projection matrix current, so the GL_MODELVIEW found below can only come from
    // viewReshape.
    glMatrixMode(GL_PROJECTION);
    viewReshape(c.width, c.height);

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    const auto projection = matrix(GL_PROJECTION_MATRIX);
    const auto expected = orthoMatrix(c.expected);
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(std::isfinite(projection[i])) << i;
        // The tolerance is absolute for elements up to 1 and relative above that, since the
        // library may keep its matrices in single precision.
        EXPECT_NEAR(projection[i], expected[i], 1e-7 * std::max(1.0, std::fabs(expected[i]))) << i;
    }
    const auto modelView = matrix(GL_MODELVIEW_MATRIX);
    // Indices 0, 5, 10 and 15 are the diagonal of a 4 by 4 matrix.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(modelView[i], i % 5 == 0 ? 1.0 : 0.0) << i;

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], c.width);
    EXPECT_EQ(viewport[3], c.height);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, Projection, ::testing::ValuesIn(boundsCases),
                         [](const ::testing::TestParamInfo<BoundsCase>& info) {
                             // Names such as "400x200" must be unique within the suite, so two
                             // cases may not share both width and height.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(ViewSetVolume, ChangesNothingUntilTheNextReshape)
{
    resetProgramState();
    viewSetVolume(-1.5f, 1.5f, -1.5f, 1.5f, -500.0f, 500.0f);
    viewReshape(400, 200);
    const auto before = matrix(GL_PROJECTION_MATRIX);
    viewSetVolume(-10.0f, 10.0f, -10.0f, 10.0f, -1.0f, 1.0f);
    // The new volume is only stored at this point; the same 400 by 200 reshape below is what
    // brings it into the projection, so the difference there comes from the volume and not the
    // window.
    EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), before);
    viewReshape(400, 200);
    EXPECT_NE(matrix(GL_PROJECTION_MATRIX), before);
    EXPECT_EQ(viewVolume.left, -10.0);
}

namespace {

// Where the current model-view matrix takes a point.
std::array<double, 3> transformed(double x, double y, double z)
{
    // Elements 12 to 14 hold the translation. The bottom row is left out because moves, turns and
    // scalings keep it at 0, 0, 0, 1.
    const auto m = matrix(GL_MODELVIEW_MATRIX);
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14]};
}

// The tolerance absorbs rounding: the sine and cosine of 90 degrees do not come out exact in
// floating point.
void expectPoint(const std::array<double, 3>& p, double x, double y, double z)
{
    EXPECT_NEAR(p[0], x, 1e-5);
    EXPECT_NEAR(p[1], y, 1e-5);
    EXPECT_NEAR(p[2], z, 1e-5);
}

class Transforms : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        glMatrixMode(GL_MODELVIEW);
        // The transforms multiply onto the current matrix, so a leftover from an earlier test
        // would shift the results.
        glLoadIdentity();
    }
};

} // namespace

TEST_F(Transforms, AtStartBothAmountToTheIdentity)
{
    viewApplyDragTransform();
    viewApplyKeyRotation();
    const auto m = matrix(GL_MODELVIEW_MATRIX);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0) << i;
}

TEST_F(Transforms, ZoomScalesBeforeTheDragRotationAndPanShiftsLast)
{
    // The values tell the orders apart: with the pan applied before the turn the point would end
    // at (0,2,-3), and with the zoom applied last at (2,4,-2).
    viewState.zoom = 2.0f;
    viewState.dragAngleY = 90.0f;
    viewState.panX = 1.0f;
    viewState.panY = 2.0f;
    viewApplyDragTransform();
    // (1,0,0) scaled to (2,0,0), turned about y to (0,0,-2), shifted by the pan.
    expectPoint(transformed(1, 0, 0), 1, 2, -2);
}

TEST_F(Transforms, DragRotationsApplyZThenYThenXToTheVertex)
{
    // In the opposite order the turn about x would leave (1,0,0) alone and the turn about z would
    // end at (0,1,0).
    viewState.dragAngleX = 90.0f;
    viewState.dragAngleZ = 90.0f;
    viewApplyDragTransform();
    // About z: (1,0,0) -> (0,1,0); then about x: (0,1,0) -> (0,0,1).
    expectPoint(transformed(1, 0, 0), 0, 0, 1);
}

TEST_F(Transforms, KeyRotationsTurnTheSceneAboutZThenYThenX)
{
    // In the opposite order the turn about x would take (0,0,1) to (0,-1,0), and the turn about y
    // would leave it there.
    viewState.keyAngleX = 90.0f;
    viewState.keyAngleY = 90.0f;
    viewApplyKeyRotation();
    // About y: (0,0,1) -> (1,0,0); about x leaves it.
    expectPoint(transformed(0, 0, 1), 1, 0, 0);
}

// The page's GL layer's matrices against Mesa's own: the same transforms
// in the same order, on the layer and on the real GL of the test window,
// give the same floats (zero's sign aside), as the page's pictures need to
// be the Linux build's.
#include "platform/web/gl/matrix.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Transform {
    enum Kind { translate, rotate, scale, ortho } kind;
    float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

struct MatrixCase {
    std::string name;
    std::vector<Transform> transforms;
};

std::ostream& operator<<(std::ostream& out, const MatrixCase& c)
{
    return out << c.name;
}

void applyToMesa(const Transform& t)
{
    switch (t.kind) {
    case Transform::translate:
        glTranslatef(t.a, t.b, t.c);
        break;
    case Transform::rotate:
        glRotatef(t.a, t.b, t.c, t.d);
        break;
    case Transform::scale:
        glScalef(t.a, t.b, t.c);
        break;
    case Transform::ortho:
        glOrtho(t.a, t.b, t.c, t.d, t.e, t.f);
        break;
    }
}

void applyToLayer(Matrix4& m, const Transform& t)
{
    switch (t.kind) {
    case Transform::translate:
        matrixTranslate(m, t.a, t.b, t.c);
        break;
    case Transform::rotate:
        matrixRotate(m, t.a, t.b, t.c, t.d);
        break;
    case Transform::scale:
        matrixScale(m, t.a, t.b, t.c);
        break;
    case Transform::ortho:
        matrixOrtho(m, t.a, t.b, t.c, t.d, t.e, t.f);
        break;
    }
}

constexpr Transform::Kind T = Transform::translate;
constexpr Transform::Kind R = Transform::rotate;
constexpr Transform::Kind S = Transform::scale;
constexpr Transform::Kind O = Transform::ortho;

const MatrixCase matrixCases[] = {
    // The program's frame: the pan, the drag's three turns and zoom, the
    // keys' turns, then the smooth sphere's place and tilt.
    {"program_frame",
     {{T, 0.37f, -0.21f, 0},
      {R, 33.5f, 1, 0, 0},
      {R, -71.25f, 0, 1, 0},
      {R, 12.0f, 0, 0, 1},
      {S, 1.0404f, 1.0404f, 1.0404f},
      {R, 15.0f, 1, 0, 0},
      {R, 345.0f, 0, 1, 0},
      {R, 90.0f, 0, 0, 1},
      {T, -1.4f, 0, 0},
      {R, 50.0f, 1, 1, 0}}},
    {"projection", {{O, -2.25f, 2.25f, -1.5f, 1.5f, -500.0f, 500.0f}}},
    {"tall_projection_after_identity", {{O, -1.5f, 1.5f, -2.8125f, 2.8125f, -500.0f, 500.0f}}},
    {"negative_axes", {{R, 40.0f, -1, 0, 0}, {R, 40.0f, 0, -1, 0}, {R, 40.0f, 0, 0, -1}}},
    {"long_unnormalised_axis", {{R, 123.456f, 3, -2, 7}, {T, 1, 2, 3}}},
    {"short_axis_turns_nothing", {{T, 1, 0, 0}, {R, 80.0f, 0.00001f, 0.00001f, 0}}},
    {"many_turns", {{R, 1000.5f, 0, 1, 0}, {R, -7200.25f, 1, 0, 0}, {R, 0.001f, 0, 0, 1}}},
    {"scale_then_move", {{S, 0.5f, 2.0f, -3.0f}, {T, 0.1f, 0.2f, 0.3f}, {R, 50.0f, 1, 1, 0}}},
};

class LayerMatrix : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(LayerMatrix, IsMesasMatrixFloatForFloat)
{
    const MatrixCase& c = GetParam();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Matrix4 layer = matrixIdentity();
    for (const Transform& t : c.transforms) {
        applyToMesa(t);
        applyToLayer(layer, t);
    }
    float mesa[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mesa);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(layer.m[i], mesa[i]) << "element " << i << " (column " << i / 4 << ", row " << i % 4 << ")";
}

INSTANTIATE_TEST_SUITE_P(Transforms, LayerMatrix, ::testing::ValuesIn(matrixCases),
                         [](const ::testing::TestParamInfo<MatrixCase>& info) { return info.param.name; });

} // namespace

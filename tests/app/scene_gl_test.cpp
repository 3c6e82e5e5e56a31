// The display callback on real GL: background, where each sphere lands, its
// shading, and that a frame leaves the model-view matrix as it found it.
// GoogleTest before Xlib (through xsession.h): Xlib's macros break it.
#include <gtest/gtest.h>

#include "clear_colour.h"
#include "image_measures.h"
#include "normalised_light.h"
#include "scene_layout.h"
#include "xsession.h"

#include "app/app.h"

#include "geometry/geometry_state.h"
#include "geometry/sphere.h"
#include "geometry/sphere_grid.h"
#include "view/view_state.h"

#include "gl_window.h"

#include <GL/glut.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Draws frames through the program's own display callback in a real window and checks them by
// pixels read back from the screen and by GL state. The fixture starts the scene before a test and
// resets the program's state after it. drawFrame blackens the window, calls display and polls
// until the corner shows the clear colour; that last grab stays in image, where the tests sample
// it. The matrix test calls display directly, since it reads no pixels, and the start-up test
// draws nothing.
class Scene : public ::testing::Test {
protected:
    void SetUp() override { startProgramScene(); }
    // A test's own light or allocator never outlives it.
    void TearDown() override { resetProgramState(); }

    // Draws one frame and reads what reached the screen. The swap reaches
    // the X server asynchronously, so poll until the corner shows the clear
    // colour of this frame (each frame here starts from a black screen).
    void drawFrame()
    {
        clearScreenToBlack();
        display();
        glFinish();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the frame left a GL error";
        // The predicate grabs anew at each poll, so the grab that ends the wait is the very
        // picture the test goes on to read.
        const bool shown = xsession::waitUntil(
            [&] {
                grab();
                return isBackground(0, 0);
            },
            5.0);
        EXPECT_TRUE(shown) << "the frame never reached the screen";
    }

    // Puts black on the screen so that an earlier frame's background cannot end drawFrame's wait
    // too soon. The clear colour is GL state that persists, so it is set back to the program's
    // before display runs.
    void clearScreenToBlack()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glutSwapBuffers();
        glFinish();
        xsession::waitUntil(
            [&] {
                grab();
                return at(0, 0).r == 0 && at(0, 0).b == 0;
            },
            5.0);
        glClearColor(clearRed, clearGreen, clearBlue, 1.0f);
    }

    void grab()
    {
        image = xsession::grabWindow(testDisplay(), testWindow());
        // Padding with zeros keeps the direct indexing into rgb within bounds when a grab comes
        // back short; missing pixels read as black.
        image.rgb.resize(testWindowWidth * testWindowHeight * 3, 0);
        image.width = testWindowWidth;
        image.height = testWindowHeight;
    }

    // Window coordinates, y down, as on the screen.
    xsession::Rgb at(int x, int y) const { return image.at(x, y); }
    // The leading :: picks the free function; without it the name would resolve to this member.
    bool isBackground(int x, int y) const { return ::isBackground(at(x, y)); }

    xsession::Image image;
};

} // namespace

TEST_F(Scene, InitGraphicsSetsClearColourDepthTestAndUnitLight)
{
    std::array<float, 4> clear{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.data());
    EXPECT_EQ(clear[0], clearRed);
    EXPECT_EQ(clear[1], clearGreen);
    EXPECT_EQ(clear[2], clearBlue);
    EXPECT_EQ(clear[3], 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(lightDir.x, normalisedLightComponent);
    EXPECT_EQ(lightDir.y, normalisedLightComponent);
    EXPECT_EQ(lightDir.z, normalisedLightComponent);
}

TEST_F(Scene, SpheresSitRightAndLeftWithAGapAndBackgroundAround)
{
    drawFrame();
    // The column of x in view-volume units, 0 in the middle of the window.
    const auto column = [](double x) {
        return static_cast<int>(testWindowWidth / 2.0 + x * pixelsPerUnitAt(testWindowWidth, testWindowHeight));
    };
    for (int x : {0, 399})
        for (int y : {0, 199})
            EXPECT_TRUE(isBackground(x, y))
                << x << "," << y << " is " << at(x, y).r << " " << at(x, y).g << " " << at(x, y).b;
    EXPECT_TRUE(isBackground(column(0.0), 100)) << "gap between the spheres";
    EXPECT_FALSE(isBackground(column(1.4), 100)) << "faceted centre";
    EXPECT_FALSE(isBackground(column(-1.4), 100)) << "smooth centre";
    // 2.55 and 2.65 bracket the outer edge at 2.6, so a sphere slightly too small or too large
    // fails one of the two checks.
    EXPECT_FALSE(isBackground(column(2.55), 100));
    EXPECT_TRUE(isBackground(column(2.65), 100)) << "faceted sphere ends at 2.6";
    EXPECT_FALSE(isBackground(column(-2.55), 100));
    EXPECT_TRUE(isBackground(column(-2.65), 100));
    EXPECT_TRUE(isBackground(column(1.4), 2)) << "above the top at y 1.2";
}

TEST_F(Scene, BrightSideFacesRightAndUpAndTheDarkSideIsBlack)
{
    drawFrame();
    const DiscLayout discs = startDiscLayout();
    const int middle = static_cast<int>(discs.y);
    for (int centre : {static_cast<int>(discs.smoothX), static_cast<int>(discs.facetedX)}) {
        // y grows downwards, so middle - 25 is above the centre: the bright sample is up and
        // right, the dark one down and left.
        const xsession::Rgb bright = at(centre + 40, middle - 25);
        const xsession::Rgb dark = at(centre - 60, middle + 30);
        EXPECT_GT(bright.r, 150) << centre;
        EXPECT_EQ(dark.r, 0) << centre;
        EXPECT_EQ(dark.g, 0);
        EXPECT_EQ(dark.b, 0);
        // Grey everywhere: the three channels agree.
        EXPECT_EQ(bright.r, bright.g);
        EXPECT_EQ(bright.g, bright.b);
    }
}

TEST_F(Scene, FacetedSphereShowsFewerDistinctGreysThanTheSmoothOne)
{
    drawFrame();
    // Both boxes span the same rows and 80 columns (146 - 66 = 333 - 253), so the two counts come
    // from equal areas.
    const int smooth = distinctGreys(image, 66, 40, 146, 160);
    const int faceted = distinctGreys(image, 253, 40, 333, 160);
    EXPECT_GT(smooth, faceted) << "smooth " << smooth << ", faceted " << faceted;
}

TEST_F(Scene, AFrameLeavesTheModelViewMatrixAsItFoundIt)
{
    // A view away from its defaults gives the frame real transforms to undo; a leaked identity
    // would go unnoticed.
    viewState.zoom = 1.3f;
    viewState.dragAngleX = 33.0f;
    viewState.keyAngleY = 12.0f;
    std::array<double, 16> before{};
    std::array<double, 16> after{};
    glGetDoublev(GL_MODELVIEW_MATRIX, before.data());
    // Repeating the frame lets a leak add up: one unmatched push per frame would leave the stack
    // at depth 4 instead of 1.
    for (int i = 0; i < 3; ++i)
        display();
    glGetDoublev(GL_MODELVIEW_MATRIX, after.data());
    EXPECT_EQ(before, after);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Scene, TessellationChangeShowsOnBothSpheresAtTheNextFrame)
{
    drawFrame();
    // A copy, because the next drawFrame overwrites image.
    const std::vector<std::uint8_t> fine = image.rgb;
    for (int i = 0; i < 15; ++i)
        keyboard('A', 0, 0);
    for (int i = 0; i < 34; ++i)
        keyboard('B', 0, 0);
    drawFrame();
    int changedLeft = 0;
    int changedRight = 0;
    for (int y = 0; y < testWindowHeight; ++y)
        for (int x = 0; x < testWindowWidth; ++x) {
            // Three bytes per pixel, row by row: in a window 400 wide, pixel (1, 1) starts at (400
            // + 1) * 3 = 1203. Only the red byte is compared, so a changed pixel counts once.
            const std::size_t i = (static_cast<std::size_t>(y) * testWindowWidth + x) * 3;
            if (fine[i] != image.rgb[i])
                ++(x < testWindowWidth / 2 ? changedLeft : changedRight);
        }
    EXPECT_GT(changedLeft, 500);
    EXPECT_GT(changedRight, 500);
}

TEST_F(Scene, WhenTheFacetedGridCannotBeHadOnlyTheSmoothSphereIsDrawn)
{
    // Static, so that the lambdas below can use the counters without capturing them; set to zero
    // again because statics keep their values if the test is repeated in one process.
    static int allocations = 0;
    static int live = 0;
    allocations = 0;
    live = 0;
    // The faceted sphere is drawn first: fail its table, the first allocation.
    // clang-format off
    sphereGridAllocator = SphereGridAllocator{
        [](std::size_t bytes) -> void* {
            // Only the call that finds the counter at 0 is refused, so later frames get their
            // memory. The refusal is not counted in live: releasing that null would leave live at
            // -1 and fail the check below.
            if (allocations++ == 0)
                return nullptr;
            ++live;
            return std::malloc(bytes);
        },
        [](void* block) {
            --live;
            std::free(block);
        }};
    // clang-format on
    drawFrame();
    EXPECT_EQ(live, 0) << "grid memory left behind";
    const DiscLayout discs = startDiscLayout();
    const int facetedX = static_cast<int>(discs.facetedX);
    const int smoothX = static_cast<int>(discs.smoothX);
    const int middle = static_cast<int>(discs.y);
    EXPECT_TRUE(isBackground(facetedX, middle)) << "the faceted sphere should be left out";
    EXPECT_FALSE(isBackground(smoothX, middle)) << "the smooth sphere is still drawn";
    // The next frame has its memory again and draws both.
    drawFrame();
    EXPECT_FALSE(isBackground(facetedX, middle));
}

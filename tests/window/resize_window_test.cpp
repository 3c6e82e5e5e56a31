// The window resized from outside, as a user does: the discs stay round and
// centred as the projection rule says.
#include "window_suite.h"

#include <X11/Xlib.h>

#include <string>

using namespace window_suite;

namespace {

struct ResizeCase {
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const ResizeCase& c)
{
    return out << c.width << "x" << c.height;
}

class Resize : public ::testing::TestWithParam<ResizeCase> {};

} // namespace

TEST_P(Resize, DiscsStayRoundAndWhereTheProjectionPutsThem)
{
    const ResizeCase c = GetParam();
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    // No window manager: the test resizes the window as one would.
    XResizeWindow(viewer.display(), viewer.window(), c.width, c.height);
    XSync(viewer.display(), False);
    ASSERT_TRUE(xsession::waitUntil(
        [&] {
            const xsession::Geometry g = viewer.geometry();
            return g.width == c.width && g.height == c.height;
        },
        5.0));
    // The shorter side spans 3 units.
    const double pixelsPerUnit = std::min(c.width, c.height) / 3.0;
    const double midX = c.width / 2.0;
    const double midY = c.height / 2.0;
    const double radius = 1.2 * pixelsPerUnit;
    ASSERT_TRUE(viewer.waitForPicture([&](const Image& image) {
        return image.width == c.width && image.height == c.height && isBackground(image.at(0, 0)) &&
               !isBackground(image.at(static_cast<int>(midX + 1.4 * pixelsPerUnit), static_cast<int>(midY)));
    })) << viewer.evidence("resized");
    ASSERT_TRUE(viewer.settle());
    const Image& image = viewer.picture();
    for (double sign : {+1.0, -1.0}) {
        const int cx = static_cast<int>(midX + sign * 1.4 * pixelsPerUnit);
        const Span column = columnSpan(image, cx, static_cast<int>(midY));
        EXPECT_NEAR(column.centre() + 0.5, midY, 2.0) << viewer.evidence("column");
        EXPECT_NEAR(column.length() / 2.0, radius, 2.0) << viewer.evidence("column");
        // Round: as wide as high, where the window shows the whole row.
        const Span row = rowSpan(image, cx, static_cast<int>(midY));
        if (row.first > 0 && row.last < c.width - 1) {
            EXPECT_NEAR(row.length(), column.length(), 2.0) << viewer.evidence("round");
            EXPECT_NEAR(row.centre() + 0.5, midX + sign * 1.4 * pixelsPerUnit, 2.0) << viewer.evidence("row");
        }
    }
    expectEscEndsWithStatusZero(viewer);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Resize, ::testing::Values(ResizeCase{640, 480}, ResizeCase{200, 400}),
                         [](const ::testing::TestParamInfo<ResizeCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// With no window manager, "#" fills the screen exactly, from its corner
// (freeglut alone would leave the window at minus its position), and "#"
// again brings back the place and size the window had; twice over, since
// freeglut must know the window is back for the second time to work.

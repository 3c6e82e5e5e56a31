// Keys pressed in the real window through XTest: tessellation, rotation steps
// and presets, judged by comparing pictures.
#include "window_suite.h"

using namespace window_suite;

namespace {

// The faceted disc's box at start-up.
int facetedGreys(const Image& image)
{
    // Each flat patch has a single grey, so the number of greys follows the number of patches that
    // can be told apart. The box is that of the start view, so the count means something only
    // while the view is unrotated.
    const PixelBox f = startDiscLayout().facetedBox();
    return distinctGreys(image, f.left, f.top, f.right, f.bottom);
}

// Waits for nothing between presses, so intermediate pictures may or may not be seen. Callers wait
// for the picture that the whole run must end with.
void pressTimes(Viewer& viewer, unsigned long keysym, int times, const std::vector<unsigned long>& modifiers = {})
{
    for (int i = 0; i < times; ++i)
        viewer.key(keysym, modifiers);
}

// GoogleTest builds a new fixture for each test, so each has its own viewer in the start view. A
// failed assertion in SetUp keeps the test body from running.
class KeysWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame"); }
    Viewer viewer;
};

} // namespace

TEST_F(KeysWindow, CoarsestTessellationShowsFewerFlatPatchesAndFinerComesBack)
{
    const Image start = viewer.picture();
    const int startGreys = facetedGreys(start);
    pressTimes(viewer, XK_A, 15, {XK_Shift_L}); // "A": rings 18 -> 3
    pressTimes(viewer, XK_B, 34, {XK_Shift_L}); // "B": segments 36 -> 2
    ASSERT_TRUE(viewer.settle()) << viewer.evidence("coarsest");
    const Image coarsest = viewer.picture();
    EXPECT_LE(facetedGreys(coarsest), 8) << "3 rings x 2 segments has 8 faces; " << viewer.evidence("coarsest");
    // The limit of 8 alone would also pass if the start picture had few greys already; this shows
    // that the keys really reduced them.
    EXPECT_LT(facetedGreys(coarsest), startGreys);

    // One more "A" at the limit redraws the same picture.
    viewer.key(XK_A, {XK_Shift_L});
    // The extra "A" should change nothing, which leaves nothing to wait for. Turning by x gives a
    // visible change, and X takes it back; since keys are handled in order, the "A" has been dealt
    // with by then.
    viewer.key(XK_x);
    ASSERT_TRUE(viewer.waitForChangeFrom(coarsest)) << viewer.evidence("probe");
    viewer.key(XK_X, {XK_Shift_L});
    EXPECT_TRUE(viewer.waitForSameAs(coarsest)) << "\"A\" at 3 rings changed the picture; " << viewer.evidence("limit");

    // Exactly the presses that led down: 3 + 15 = 18 rings and 2 + 34 = 36 segments. The extra "A"
    // at the limit must not have been counted, or the rings would stop at 17.
    pressTimes(viewer, XK_a, 15);
    pressTimes(viewer, XK_b, 34);
    EXPECT_TRUE(viewer.waitForSameAs(start)) << "\"a\" and \"b\" did not refine back; " << viewer.evidence("refined");
}

TEST_F(KeysWindow, EachLetterPairTurnsAndTurnsBack)
{
    const Image start = viewer.picture();
    const std::pair<unsigned long, unsigned long> pairs[] = {{XK_x, XK_X}, {XK_y, XK_Y}, {XK_z, XK_Z}};
    for (const auto& [plus, minus] : pairs) {
        viewer.key(plus);
        // The turned picture must be seen before the capital is sent; otherwise the wait for the
        // start picture could succeed before either key was drawn.
        ASSERT_TRUE(viewer.waitForChangeFrom(start)) << "key " << plus << " did not turn; " << viewer.evidence("turn");
        viewer.key(minus, {XK_Shift_L});
        ASSERT_TRUE(viewer.waitForSameAs(start))
            << "key " << minus << " did not turn back; " << viewer.evidence("back");
    }
}

// A single key event makes a single redraw, so its first changed picture is
// final; a run of keys is judged by waiting for the picture it must match.
TEST_F(KeysWindow, ArrowAndPageKeysTurnAndAltTurnsTenTimesAsFar)
{
    const Image start = viewer.picture();
    const unsigned long keys[] = {XK_Left, XK_Right, XK_Up, XK_Down, XK_Page_Up, XK_Page_Down};
    for (unsigned long key : keys) {
        viewer.key(key, {XK_Alt_L});
        ASSERT_TRUE(viewer.waitForChangeFrom(start)) << "key " << key << " " << viewer.evidence("alt_step");
        const Image altStep = viewer.picture();
        // Ctrl+Left clears the rotation, so the single steps are counted from the same view as the
        // Alt step.
        viewer.key(XK_Left, {XK_Control_L});
        ASSERT_TRUE(viewer.waitForSameAs(start)) << viewer.evidence("reset");
        viewer.key(key);
        ASSERT_TRUE(viewer.waitForChangeFrom(start)) << "key " << key << " " << viewer.evidence("one_step");
        EXPECT_FALSE(sameImage(viewer.picture(), altStep)) << "one step turned as far as an Alt step";
        // Nine more after the single press make ten steps of 1 degree, the same angle as one Alt
        // step.
        pressTimes(viewer, key, 9);
        EXPECT_TRUE(viewer.waitForSameAs(altStep)) << "key " << key << " " << viewer.evidence("ten_steps");
        viewer.key(XK_Left, {XK_Control_L});
        ASSERT_TRUE(viewer.waitForSameAs(start)) << viewer.evidence("reset");
    }
}

TEST_F(KeysWindow, CtrlPresetsMatchHalfTurnsAndCtrlLeftGivesTheStartBack)
{
    const Image start = viewer.picture();
    struct Preset {
        unsigned long key;
        unsigned long stepKey; // the plain key that turns the same way
    };
    // Page Up's preset is +180 about z, and Page Down is the +10 step.
    const Preset presets[] = {{XK_Right, XK_Right}, {XK_Down, XK_Down}, {XK_Page_Up, XK_Page_Down}};
    for (const Preset& p : presets) {
        viewer.key(p.key, {XK_Control_L});
        ASSERT_TRUE(viewer.waitForChangeFrom(start)) << "preset of key " << p.key << " " << viewer.evidence("preset");
        const Image preset = viewer.picture();
        viewer.key(p.key, {XK_Control_L});
        viewer.key(XK_x);
        viewer.key(XK_X, {XK_Shift_L});
        EXPECT_TRUE(viewer.waitForSameAs(preset)) << "a second press changed the preset " << viewer.evidence("twice");
        // Back to the start view first: the 18 steps add to the current angle, and on top of the
        // preset they would come to a full turn.
        viewer.key(XK_Left, {XK_Control_L});
        ASSERT_TRUE(viewer.waitForSameAs(start)) << viewer.evidence("reset");
        pressTimes(viewer, p.stepKey, 18, {XK_Alt_L}); // 18 x 10 degrees
        EXPECT_TRUE(viewer.waitForSameAs(preset))
            << "half turn of key " << p.stepKey << " " << viewer.evidence("half_turn");
        viewer.key(XK_Left, {XK_Control_L});
        ASSERT_TRUE(viewer.waitForSameAs(start)) << viewer.evidence("reset");
    }
}

TEST_F(KeysWindow, CtrlLeftUndoesKeyAndDragRotations)
{
    const Image start = viewer.picture();
    // Fills both kinds of angle. The keys leave x at 7 x 2 - 3 x 10 = -16 degrees; the drags add
    // 20 - 10 = 10 about x, 30 about y and -20 about z. Ctrl+Left has to clear all of it.
    pressTimes(viewer, XK_x, 7);
    pressTimes(viewer, XK_Up, 3, {XK_Alt_L});
    viewer.drag(200, 100, 230, 120, {XK_Shift_L});
    viewer.drag(200, 100, 180, 90, {XK_Shift_L, XK_Control_L});
    // The first change is enough here, even if later events are still to be drawn: Ctrl+Left is
    // sent after them and so is handled last.
    ASSERT_TRUE(viewer.waitForChangeFrom(start)) << viewer.evidence("turned");
    viewer.key(XK_Left, {XK_Control_L});
    EXPECT_TRUE(viewer.waitForSameAs(start)) << viewer.evidence("ctrl_left");
}

TEST_F(KeysWindow, ShiftWithArrowKeysChangesNothing)
{
    const Image start = viewer.picture();
    for (unsigned long key : {XK_Left, XK_Right, XK_Up, XK_Down, XK_Page_Up, XK_Page_Down})
        viewer.key(key, {XK_Shift_L});
    // The Shift presses should leave no trace to wait for, so z makes a change that can be seen
    // and Z takes it back.
    viewer.key(XK_z);
    ASSERT_TRUE(viewer.waitForChangeFrom(start)) << viewer.evidence("probe");
    viewer.key(XK_Z, {XK_Shift_L});
    EXPECT_TRUE(viewer.waitForSameAs(start)) << viewer.evidence("shift_arrows");
}

// View keys and special keys through the real handlers: steps, presets,
// modes, the return values that decide redisplays, and Esc.
#include "view/view_state.h"

#include "emulation.h"
#include "gl_window.h"
#include "view_cases.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

namespace {

// The tests call viewKey and viewSpecial directly, with no event loop: a test puts the held
// modifiers in testModifiers, calls the handler, then checks its return value (1 asks for a
// redisplay, 0 does not) and what it left in the globals viewState and dragState. Those globals
// outlive a test, so the fixture resets them first, and loops that expect absolute angles reset
// them again on each pass. The calls that end the process run in a child, so the parent can go on.
constexpr int shift = GLUT_ACTIVE_SHIFT;
constexpr int ctrl = GLUT_ACTIVE_CTRL;
constexpr int alt = GLUT_ACTIVE_ALT;
// The eight subsets of the three modifier bits, so a loop over them meets each combination once.
constexpr int allModifierSets[] = {0, shift, ctrl, shift | ctrl, alt, shift | alt, ctrl | alt, shift | ctrl | alt};

class Keys : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        // The child re-runs this binary with its own X connection rather than
        // sharing ours through fork, whose exit handlers might talk to X.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

} // namespace

TEST_F(Keys, LetterKeysStepTwoDegreesInEveryModifierMode)
{
    struct Case {
        unsigned char key;
        float ViewState::*angle;
        float degrees;
    };
    const Case cases[] = {
        {'x', &ViewState::keyAngleX, 2},  {'X', &ViewState::keyAngleX, -2}, {'y', &ViewState::keyAngleY, 2},
        {'Y', &ViewState::keyAngleY, -2}, {'z', &ViewState::keyAngleZ, 2},  {'Z', &ViewState::keyAngleZ, -2},
    };
    for (const Case& c : cases) {
        for (int modifiers : allModifierSets) {
            // The expected angle is absolute, so each pass has to start from zero: without this
            // reset the second pass for 'x' would read 4, not 2.
            resetProgramState();
            testModifiers = modifiers;
            EXPECT_EQ(viewKey(c.key, 0, 0), 1) << c.key;
            EXPECT_EQ(viewState.*c.angle, c.degrees) << c.key << " modifiers " << modifiers;
            EXPECT_EQ(dragState.mode, viewModeFromModifiers(modifiers));
        }
    }
}

TEST_F(Keys, OneHundredEightyPressesOfXLeaveThreeHundredSixtyNotZero)
{
    // 180 presses of 2 degrees make 360. Whole numbers this small are exact in float, so the sum
    // can be compared with ==, and a handler that wrapped the angle at a full turn would leave 0
    // and fail.
    for (int i = 0; i < 180; ++i)
        viewKey('x', 0, 0);
    EXPECT_EQ(viewState.keyAngleX, 360.0f);
}

TEST_F(Keys, LowerThenUpperCaseGivesTheSameAngleBack)
{
    viewKey('y', 0, 0);
    viewKey('Y', 0, 0);
    EXPECT_EQ(viewState.keyAngleY, 0.0f);
}

TEST_F(Keys, EnterReportsAChangeOnlyInShiftMode)
{
    for (int modifiers : allModifierSets) {
        testModifiers = modifiers;
        // Shift+Alt counts as shift mode too, so two of the eight sets expect 1: Shift alone and
        // Shift+Alt.
        const int expected = viewModeFromModifiers(modifiers) == MODE_SHIFT ? 1 : 0;
        EXPECT_EQ(viewKey(13, 0, 0), expected) << "modifiers " << modifiers;
    }
    EXPECT_EQ(viewState.keyAngleX, 0.0f);
}

TEST_F(Keys, OtherKeysReportNothingButStillRecordTheMode)
{
    // Held as int so that a failure prints the code as a number, and so that 200 and 255 keep
    // their value until the cast to unsigned char.
    const int keys[] = {'a', 'A', 'b', 'B', '1', ' ', '\t', 0, 200, 255};
    for (int key : keys) {
        testModifiers = ctrl | alt;
        EXPECT_EQ(viewKey(static_cast<unsigned char>(key), 0, 0), 0) << key;
        EXPECT_EQ(dragState.mode, MODE_CTRL_ALT);
    }
}

// A death test's child is this program run anew (the threadsafe style
// above), which under qemu-user, with no kernel hook for another
// architecture's programs, cannot start: there the window suite's quit
// tests hold the real program's exit instead.
TEST_F(Keys, EscEndsTheProcessWithStatusZeroWhateverModifiersAreHeld)
{
    if (underEmulation())
        GTEST_SKIP() << "a death test under emulation";
    // The child runs the test body again from its start up to the EXPECT_EXIT it was made for, so
    // it passes through the same assignments to testModifiers as the parent.
    for (int modifiers : allModifierSets) {
        testModifiers = modifiers;
        EXPECT_EXIT(viewKey(27, 0, 0), ::testing::ExitedWithCode(0), "") << "modifiers " << modifiers;
    }
}

TEST_F(Keys, QuitterEndsTheProcessWithStatusZero)
{
    if (underEmulation())
        GTEST_SKIP() << "a death test under emulation";
    // 0 is the value that the menu's "Quitter" entry carries.
    EXPECT_EXIT(viewMenuCallback(0), ::testing::ExitedWithCode(0), "");
}

// Shift and Shift+Alt are absent from the table because they move no angle; the next test covers
// them.
TEST_F(Keys, SpecialKeysStepByModeTable)
{
    struct Case {
        int modifiers;
        float step;
    };
    // Shift+Ctrl steps like no modifier, Ctrl+Alt (with or without Shift) like Alt.
    const Case modes[] = {{0, 1}, {alt, 10}, {shift | ctrl, 1}, {ctrl | alt, 10}, {shift | ctrl | alt, 10}};
    struct KeyCase {
        int key;
        float ViewState::*angle;
        float sign;
    };
    const KeyCase keys[] = {
        {GLUT_KEY_LEFT, &ViewState::keyAngleY, -1},    {GLUT_KEY_RIGHT, &ViewState::keyAngleY, 1},
        {GLUT_KEY_UP, &ViewState::keyAngleX, -1},      {GLUT_KEY_DOWN, &ViewState::keyAngleX, 1},
        {GLUT_KEY_PAGE_UP, &ViewState::keyAngleZ, -1}, {GLUT_KEY_PAGE_DOWN, &ViewState::keyAngleZ, 1},
    };
    for (const Case& m : modes) {
        for (const KeyCase& k : keys) {
            resetProgramState();
            testModifiers = m.modifiers;
            EXPECT_EQ(viewSpecial(k.key, 0, 0), 1);
            EXPECT_EQ(viewState.*k.angle, k.sign * m.step) << "key " << k.key << " modifiers " << m.modifiers;
            // The other two angles start at zero, so the sum equals the step only if nothing else
            // moved, short of two stray changes cancelling out. Alt with Left gives -1 * 10 = -10
            // both in keyAngleY and in the total.
            const float total = viewState.keyAngleX + viewState.keyAngleY + viewState.keyAngleZ;
            EXPECT_EQ(total, k.sign * m.step) << "only one angle moves";
        }
    }
}

TEST_F(Keys, ShiftWithSpecialKeysRedrawsTheSamePicture)
{
    // A start other than zero shows up a handler that clears the angle as well as one that steps
    // it.
    viewState.keyAngleX = 7.0f;
    for (int modifiers : {shift, shift | alt}) {
        testModifiers = modifiers;
        // Relies on GLUT numbering the four arrows, Page Up and Page Down without a gap, from 100
        // (Left) to 105 (Page Down).
        for (int key = GLUT_KEY_LEFT; key <= GLUT_KEY_PAGE_DOWN; ++key)
            EXPECT_EQ(viewSpecial(key, 0, 0), 1);
    }
    EXPECT_EQ(viewState.keyAngleX, 7.0f);
    EXPECT_EQ(viewState.keyAngleY, 0.0f);
    EXPECT_EQ(viewState.keyAngleZ, 0.0f);
}

TEST_F(Keys, CtrlPresetsSetAllSixAnglesAndKeepZoomAndPan)
{
    for (const PresetCase& p : presetCases) {
        resetProgramState();
        // All six angles start nonzero and different, so one that the preset fails to set is
        // likely to show. Zoom and pan get values of their own to prove they are kept.
        viewState = ViewState{.panX = 0.5f,
                              .panY = -0.25f,
                              .dragAngleX = 11,
                              .dragAngleY = 12,
                              .dragAngleZ = 13,
                              .zoom = 1.5f,
                              .panFactor = 1.0f,
                              .keyAngleX = 21,
                              .keyAngleY = 22,
                              .keyAngleZ = 23};
        testModifiers = ctrl;
        // The second press starts from the preset's own angles, so a handler that added to them
        // instead of assigning would fail here.
        for (int press = 0; press < 2; ++press) { // twice is the same as once
            EXPECT_EQ(viewSpecial(p.key, 0, 0), 1);
            EXPECT_EQ(viewState.keyAngleX, p.keyAngleX) << p.key;
            EXPECT_EQ(viewState.keyAngleY, p.keyAngleY) << p.key;
            EXPECT_EQ(viewState.keyAngleZ, p.keyAngleZ) << p.key;
            EXPECT_EQ(viewState.dragAngleX, 0.0f);
            EXPECT_EQ(viewState.dragAngleY, 0.0f);
            EXPECT_EQ(viewState.dragAngleZ, 0.0f);
            EXPECT_EQ(viewState.zoom, 1.5f);
            EXPECT_EQ(viewState.panX, 0.5f);
            EXPECT_EQ(viewState.panY, -0.25f);
        }
    }
}

TEST_F(Keys, OtherSpecialKeysReportNothingInEveryModeButRecordIt)
{
    viewState.keyAngleY = 3.0f;
    // 99 lies just below GLUT_KEY_LEFT and 106 just above GLUT_KEY_PAGE_DOWN, the two ends of the
    // handled range.
    for (int key : {GLUT_KEY_HOME, GLUT_KEY_END, GLUT_KEY_INSERT, GLUT_KEY_F1, GLUT_KEY_F12, 0, 99, 106}) {
        for (int modifiers : allModifierSets) {
            testModifiers = modifiers;
            EXPECT_EQ(viewSpecial(key, 0, 0), 0) << "key " << key << " modifiers " << modifiers;
            EXPECT_EQ(dragState.mode, viewModeFromModifiers(modifiers));
        }
    }
    EXPECT_EQ(viewState.keyAngleY, 3.0f);
}

TEST_F(Keys, AltStepsTenTimesAsFarAsNoModifier)
{
    testModifiers = alt;
    viewSpecial(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(viewState.keyAngleY, -10.0f);
    // No reset between the presses: the plain step adds to the Alt step, -10 - 1 = -11.
    testModifiers = 0;
    viewSpecial(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(viewState.keyAngleY, -11.0f);
}

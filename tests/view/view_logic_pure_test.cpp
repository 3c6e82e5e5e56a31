// The handlers' decisions as plain functions, with no display and no GLUT:
// tables of events against the states they leave, and the relations between
// keys that any right table keeps (a step and its opposite, a preset and its
// steps, each modifier set and its mode's step).
#include "view/view_logic.h"

#include "view_cases.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Entries 0 and 5, the x and y scales of a projection matrix, differ and are exact in binary, so
// the copy checks below can use equality and would notice the two being exchanged. The array has
// static storage, so the pointer handed out through data() stays valid for the whole run.
const std::array<float, 16> projection{0.25f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, -0.002f, 0, 0, 0, 0, 1};

// Builds a press or release with a fixed window width of 640 and the shared projection. The
// default position (10, 20) differs from the -1 that the first test puts in the drag beforehand,
// so a position that was taken can be told from one that was not.
ButtonEvent button(int number, int state, InteractionMode mode, int x = 10, int y = 20)
{
    return ButtonEvent{number, state, x, y, mode, 640, projection.data()};
}

// Compares with plain float equality, without a tolerance. That holds because the tests use start
// values and key steps which float represents exactly, such as 7 + 2 - 2. Angles are not reduced
// modulo 360 either: +180 and -180 count as different views.
bool sameView(const ViewState& a, const ViewState& b)
{
    return a.panX == b.panX && a.panY == b.panY && a.dragAngleX == b.dragAngleX && a.dragAngleY == b.dragAngleY &&
           a.dragAngleZ == b.dragAngleZ && a.zoom == b.zoom && a.panFactor == b.panFactor &&
           a.keyAngleX == b.keyAngleX && a.keyAngleY == b.keyAngleY && a.keyAngleZ == b.keyAngleZ;
}

// A view with every field away from its start, so that a step shows.
ViewState turnedView()
{
    ViewState v;
    // Small whole numbers and binary fractions, so adding and removing steps of 1, 2 or 10 degrees
    // loses no bits. The three angles in each group differ in size, so a step applied to the wrong
    // axis cannot produce the expected values by accident.
    v.panX = 0.125f;
    v.panY = -0.25f;
    v.dragAngleX = 3;
    v.dragAngleY = -4;
    v.dragAngleZ = 5;
    v.zoom = 1.5f;
    v.keyAngleX = 7;
    v.keyAngleY = -8;
    v.keyAngleZ = 9;
    return v;
}

} // namespace

// One button event against the result of dragOnButton: changed is its return value, true when the
// event started or ended a drag.
struct ButtonCase {
    int number;
    int state;
    InteractionMode mode;
    bool changed;
    bool heldAfter; // starting from not held
};

TEST(DragOnButton, OnlyAModifiedLeftButtonStartsOrEndsADragButEveryButtonIsRecorded)
{
    // Ctrl+Alt starts a drag like any other modified press, although moving in that mode later
    // changes nothing. The release row shows that a modified left release reports a change even
    // when no drag was held.
    const ButtonCase cases[] = {
        {glutCodes::leftButton, glutCodes::buttonDown, MODE_SHIFT, true, true},
        {glutCodes::leftButton, glutCodes::buttonDown, MODE_CTRL_ALT, true, true},
        {glutCodes::leftButton, glutCodes::buttonDown, MODE_NONE, false, false},
        {glutCodes::leftButton, glutCodes::buttonUp, MODE_ALT, true, false},
        {1, glutCodes::buttonDown, MODE_NONE, false, false}, // middle: the mode is not read for it
        {2, glutCodes::buttonDown, MODE_NONE, false, false},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.number) + " state " + std::to_string(c.state) + " mode " +
                     std::to_string(c.mode));
        // A fresh state for each row, so that held and lastButton cannot carry over from the row
        // before.
        DragState drag;
        // No event here has a negative position, so -1 still being there afterwards proves that
        // the position was not taken.
        drag.lastX = -1;
        drag.lastY = -1;
        EXPECT_EQ(dragOnButton(drag, button(c.number, c.state, c.mode)), c.changed);
        EXPECT_EQ(drag.held, c.heldAfter);
        // Button number, window width and projection are expected in the rows that report no
        // change as well: they are stored whether or not the event concerns a drag.
        EXPECT_EQ(drag.lastButton, c.number);
        EXPECT_EQ(drag.windowWidth, 640);
        EXPECT_EQ(drag.projection[0], 0.25f);
        EXPECT_EQ(drag.projection[5], 0.5f);
        // The position is taken only with the drag's start or end.
        EXPECT_EQ(drag.lastX, c.changed ? 10 : -1);
        EXPECT_EQ(drag.lastY, c.changed ? 20 : -1);
    }
}

TEST(DragOnButton, AnUnmodifiedReleaseLeavesTheDragHeld)
{
    DragState drag;
    ASSERT_TRUE(dragOnButton(drag, button(glutCodes::leftButton, glutCodes::buttonDown, MODE_SHIFT)));
    // The release comes at (50, 60) with no modifier, so it is not taken as the end of the drag:
    // held stays true and lastX keeps the 10 of the press. Letting go of Shift before the button
    // leads here.
    EXPECT_FALSE(dragOnButton(drag, button(glutCodes::leftButton, glutCodes::buttonUp, MODE_NONE, 50, 60)));
    EXPECT_TRUE(drag.held);
    EXPECT_EQ(drag.lastX, 10);
}

// Expected result of one move in one mode. The angles are absolute values, start angle included,
// while zoom and pan are only checked for having changed or not.
struct MotionCase {
    InteractionMode mode;
    float dragAngleX; // after a move of (+7, -3) pixels from the start view
    float dragAngleY;
    float dragAngleZ;
    bool zoomChanges;
    bool panChanges;
};

TEST(DragOnMotion, EachModeMovesItsOwnPartOfTheView)
{
    const ViewState start = turnedView();
    // One pixel is one degree. With a move of (+7, -3), the vertical part always goes to x in the
    // rotating modes: 3 - 3 = 0. The horizontal part goes to y with Shift, -4 + 7 = 3, and to z
    // with Shift+Ctrl, 5 + 7 = 12.
    const MotionCase cases[] = {
        {MODE_SHIFT, 3 - 3, -4 + 7, 5, false, false},
        {MODE_SHIFT_CTRL, 3 - 3, -4, 5 + 7, false, false},
        {MODE_CTRL, 3, -4, 5, true, false},
        {MODE_ALT, 3, -4, 5, false, true},
        {MODE_CTRL_ALT, 3, -4, 5, false, false},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        ViewState view = start;
        DragState drag;
        // dragOnMotion takes no mode argument: it works from what this press stored in the drag,
        // namely the mode and the position (100, 100) that the move is measured from.
        ASSERT_TRUE(dragOnButton(drag, button(glutCodes::leftButton, glutCodes::buttonDown, c.mode, 100, 100)));
        // True means that a drag is under way, not that the view changed: the Ctrl+Alt row expects
        // true as well, with every part of the view left alone.
        EXPECT_TRUE(dragOnMotion(view, drag, 107, 97));
        EXPECT_EQ(view.dragAngleX, c.dragAngleX);
        EXPECT_EQ(view.dragAngleY, c.dragAngleY);
        EXPECT_EQ(view.dragAngleZ, c.dragAngleZ);
        EXPECT_EQ(view.zoom != start.zoom, c.zoomChanges);
        EXPECT_EQ(view.panX != start.panX || view.panY != start.panY, c.panChanges);
        EXPECT_EQ(view.keyAngleX, start.keyAngleX);
        // Zoom follows vertical movement only: x is left where it was.
        EXPECT_EQ(drag.lastX, c.mode == MODE_CTRL ? 100 : 107);
        // The vertical position advances in all five modes, Ctrl+Alt included, so the next move is
        // measured from here and not from the press.
        EXPECT_EQ(drag.lastY, 97);
    }
}

// Two ways to have no drag: a state that has seen no button at all, and a Shift drag interrupted
// by a press of button 2, which replaces the left button as lastButton. Both calls must return
// false and leave the view untouched.
TEST(DragOnMotion, NothingMovesWithoutAHeldLeftButtonDrag)
{
    ViewState view = turnedView();
    DragState drag;
    EXPECT_FALSE(dragOnMotion(view, drag, 5, 5)) << "no drag at start";
    ASSERT_TRUE(dragOnButton(drag, button(glutCodes::leftButton, glutCodes::buttonDown, MODE_SHIFT)));
    dragOnButton(drag, button(2, glutCodes::buttonDown, MODE_NONE)); // another button in between
    EXPECT_FALSE(dragOnMotion(view, drag, 5, 5));
    EXPECT_TRUE(sameView(view, turnedView()));
}

TEST(ViewKeyAction, EscQuitsAndHashTogglesInEveryModeAndEveryKeyRecordsItsMode)
{
    for (InteractionMode mode : {MODE_NONE, MODE_SHIFT, MODE_SHIFT_CTRL, MODE_CTRL, MODE_ALT, MODE_CTRL_ALT}) {
        ViewState view;
        DragState drag;
        EXPECT_EQ(viewKeyAction(view, drag, 27, mode), KeyAction::Quit);
        EXPECT_EQ(drag.mode, mode);
        // Clears the mode that Esc has just recorded. Without this the next check would pass on
        // the old value even if '#' recorded nothing.
        drag.mode = MODE_NONE;
        EXPECT_EQ(viewKeyAction(view, drag, '#', mode), KeyAction::ToggleFullscreen);
        EXPECT_EQ(drag.mode, mode);
        EXPECT_EQ(viewKeyAction(view, drag, 'q', mode), KeyAction::NotAViewKey);
        // Enter is a view key with Shift alone: a redraw, nothing changed.
        EXPECT_EQ(viewKeyAction(view, drag, 13, mode), mode == MODE_SHIFT ? KeyAction::Redraw : KeyAction::NotAViewKey);
        // One comparison at the end covers all four keys: none of them, Enter with Shift included,
        // may touch the view.
        EXPECT_TRUE(sameView(view, ViewState{}));
    }
}

TEST(ViewKeyAction, EachLetterAndItsCapitalUndoEachOtherInEveryModeAndTurnOneAxis)
{
    // Pointers to members let one loop press a letter and look at the angle that belongs to it.
    const std::pair<unsigned char, float ViewState::*> letters[] = {
        {'x', &ViewState::keyAngleX}, {'y', &ViewState::keyAngleY}, {'z', &ViewState::keyAngleZ}};
    for (InteractionMode mode : {MODE_NONE, MODE_SHIFT, MODE_SHIFT_CTRL, MODE_CTRL, MODE_ALT, MODE_CTRL_ALT}) {
        for (const auto& [letter, angle] : letters) {
            SCOPED_TRACE(std::string(1, static_cast<char>(letter)) + " in mode " + std::to_string(mode));
            ViewState view = turnedView();
            DragState drag;
            ASSERT_EQ(viewKeyAction(view, drag, letter, mode), KeyAction::Redraw);
            // A letter turns by 2 degrees in every mode, modifiers or not: x goes from 7 to 9, y
            // from -8 to -6, z from 9 to 11.
            EXPECT_EQ(view.*angle, turnedView().*angle + 2.0f);
            // Takes over the one angle that may have moved into an otherwise untouched view.
            // Equality with it then proves that the other nine fields stayed as they were.
            ViewState onlyThatAxis = turnedView();
            onlyThatAxis.*angle = view.*angle;
            EXPECT_TRUE(sameView(view, onlyThatAxis));
            // Shifts the lower-case letter to its capital by the distance between 'a' and 'A', so
            // 'x' (120) becomes 'X' (88). The capital takes the 2 degrees off again.
            ASSERT_EQ(viewKeyAction(view, drag, static_cast<unsigned char>(letter - 'a' + 'A'), mode),
                      KeyAction::Redraw);
            EXPECT_TRUE(sameView(view, turnedView()));
        }
    }
}

namespace {

// Two keys turning about the same axis: key adds to the angle and opposite subtracts. The tests
// expect positive steps from key, so the order of the two matters.
struct SpecialPair {
    int key;
    int opposite;
    float ViewState::*angle;
};

// Page Down is the key that increases z, so it stands first in its pair, although the z preset of
// half a turn belongs to Page Up.
const SpecialPair specialPairs[] = {
    {glutCodes::keyRight, glutCodes::keyLeft, &ViewState::keyAngleY},
    {glutCodes::keyDown, glutCodes::keyUp, &ViewState::keyAngleX},
    {glutCodes::keyPageDown, glutCodes::keyPageUp, &ViewState::keyAngleZ},
};

// The step of a special key in each mode, as seen from the outside.
float stepOf(const SpecialPair& pair, InteractionMode mode)
{
    // Works on its own view and drag, so calls do not add up. The return value is not looked at: a
    // mode in which the key does not turn simply gives 0.
    ViewState view = turnedView();
    DragState drag;
    viewSpecialStep(view, drag, pair.key, mode);
    return view.*pair.angle - turnedView().*pair.angle;
}

} // namespace

TEST(ViewSpecialStep, EveryModifierSetGivesItsModesStepAndAStepAndItsOppositeReturnTheStart)
{
    // Degrees of one press by the bits shift | ctrl << 1 | alt << 2.
    const float expectedStep[8] = {1, 0, 0, 1, 10, 0, 10, 10};
    // The index is the modifier set itself. Bits 5, Shift+Alt, map to MODE_SHIFT and so to a step
    // of 0; bits 6 and 7 both map to MODE_CTRL_ALT and turn by 10, as Alt alone does.
    for (int bits = 0; bits < 8; ++bits) {
        const InteractionMode mode = viewModeFromModifiers(bits);
        // Only bits 2, Ctrl alone, end up here, so entry 2 of the table is never compared.
        if (mode == MODE_CTRL)
            continue; // presets, below
        for (const SpecialPair& pair : specialPairs) {
            SCOPED_TRACE("modifier bits " + std::to_string(bits) + ", key " + std::to_string(pair.key));
            EXPECT_EQ(stepOf(pair, mode), expectedStep[bits]);
            ViewState view = turnedView();
            DragState drag;
            // The step is accepted, with true, even in Shift mode, where it turns by 0.
            EXPECT_TRUE(viewSpecialStep(view, drag, pair.key, mode));
            EXPECT_TRUE(viewSpecialStep(view, drag, pair.opposite, mode));
            EXPECT_TRUE(sameView(view, turnedView()));
            EXPECT_EQ(drag.mode, mode);
        }
    }
}

TEST(ViewSpecialStep, EachHalfTurnPresetIsEighteenAltStepsFromTheUnrotatedView)
{
    for (const SpecialPair& pair : specialPairs) {
        SCOPED_TRACE("key " + std::to_string(pair.key));
        // The preset of the forward key (Right, Down, Page Up for z) turns
        // half a turn; Left, Up and Page Down bring back the unrotated view.
        const int presetKey = pair.angle == &ViewState::keyAngleZ ? pair.opposite : pair.key;
        // For z the roles are exchanged: Page Down steps upwards, but its preset gives the
        // unrotated view, while Page Up has the preset of +180.
        const int unrotateKey = pair.angle == &ViewState::keyAngleZ ? pair.key : pair.opposite;
        ViewState preset = turnedView();
        DragState drag;
        ASSERT_TRUE(viewSpecialStep(preset, drag, presetKey, MODE_CTRL));
        // Starts with all angles at zero, unlike preset, which comes from the turned view. Only
        // pan and zoom are copied, so equality also needs the preset to have cleared the drag
        // angles and the other two key angles.
        ViewState stepped;
        stepped.panX = preset.panX; // presets leave pan and zoom alone
        stepped.panY = preset.panY;
        stepped.zoom = preset.zoom;
        // 18 steps of 10 degrees give 180. The comparison does not wrap angles, so the steps must
        // reach +180, the same sign as the preset.
        for (int i = 0; i < 18; ++i)
            viewSpecialStep(stepped, drag, pair.key, MODE_ALT);
        EXPECT_TRUE(sameView(stepped, preset)) << "half a turn: " << preset.*pair.angle;
        EXPECT_EQ(preset.dragAngleX, 0.0f);
        EXPECT_EQ(preset.dragAngleY, 0.0f);
        EXPECT_EQ(preset.dragAngleZ, 0.0f);

        // Continues from the half turn, so this preset has a real rotation to remove.
        ASSERT_TRUE(viewSpecialStep(preset, drag, unrotateKey, MODE_CTRL));
        ViewState unrotated;
        unrotated.panX = preset.panX;
        unrotated.panY = preset.panY;
        unrotated.zoom = preset.zoom;
        EXPECT_TRUE(sameView(preset, unrotated));
    }
}

TEST(ViewSpecialStep, CtrlPresetsSetTheKeyAnglesClearTheDragAnglesAndKeepZoomAndPan)
{
    for (const PresetCase& p : presetCases) {
        SCOPED_TRACE("key " + std::to_string(p.key));
        const ViewState start = turnedView();
        ViewState view = start;
        DragState drag;
        // The second press starts from the preset's own result. If the key added its angle instead
        // of setting it, Ctrl+Right would reach 360 here.
        for (int press = 0; press < 2; ++press) { // twice is the same as once
            ASSERT_TRUE(viewSpecialStep(view, drag, p.key, MODE_CTRL));
            EXPECT_EQ(view.keyAngleX, p.keyAngleX);
            EXPECT_EQ(view.keyAngleY, p.keyAngleY);
            EXPECT_EQ(view.keyAngleZ, p.keyAngleZ);
            EXPECT_EQ(view.dragAngleX, 0.0f);
            EXPECT_EQ(view.dragAngleY, 0.0f);
            EXPECT_EQ(view.dragAngleZ, 0.0f);
            EXPECT_EQ(view.zoom, start.zoom);
            EXPECT_EQ(view.panX, start.panX);
            EXPECT_EQ(view.panY, start.panY);
        }
    }
}

TEST(ViewSpecialStep, OtherSpecialKeysChangeNothingInAnyMode)
{
    for (InteractionMode mode : {MODE_NONE, MODE_SHIFT, MODE_SHIFT_CTRL, MODE_CTRL, MODE_ALT, MODE_CTRL_ALT}) {
        // In GLUT's numbering the arrow and page keys are 100 to 105, so 99 and 106 are the
        // neighbours on either side; 1 and 12 are function keys.
        for (int key : {1, 12, 99, 106, 107, 108}) {
            ViewState view = turnedView();
            DragState drag;
            EXPECT_FALSE(viewSpecialStep(view, drag, key, mode)) << key << " in mode " << mode;
            EXPECT_TRUE(sameView(view, turnedView()));
        }
    }
}

TEST(FullscreenToggle, SavesOnTheWayInAndTheWayOutFollowsWhoHandledIt)
{
    for (bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "a window manager handles fullscreen" : "no window manager");
        const FullscreenWay way = managed ? FullscreenWay::ByTheWindowManager : FullscreenWay::ByTheProgramInAFrame;
        // A way that differs from the one used going in. It is handed over on the way out to show
        // that the choice made on entering decides: entered in a frame, the result is Restore even
        // though ByTheWindowManager is passed.
        const FullscreenWay other = managed ? FullscreenWay::ByTheProgramInTheRoot : FullscreenWay::ByTheWindowManager;
        FullscreenState state;
        EXPECT_EQ(fullscreenToggle(state, WindowPlacement{50, 60, 400, 200}, way), FullscreenRequest::Enter);
        EXPECT_TRUE(state.fullscreen);
        EXPECT_EQ(state.savedX, 50);
        EXPECT_EQ(state.savedY, 60);
        EXPECT_EQ(state.savedWidth, 400);
        EXPECT_EQ(state.savedHeight, 200);
        // The way out reads nothing new: whatever is handed in then is ignored.
        EXPECT_EQ(fullscreenToggle(state, WindowPlacement{0, 0, 1024, 768}, other),
                  managed ? FullscreenRequest::LeaveThroughWindowManager : FullscreenRequest::Restore);
        EXPECT_FALSE(state.fullscreen);
        // Still the 400 saved on entering, not the 1024 passed in on leaving.
        EXPECT_EQ(state.savedWidth, 400) << "the saved size stays after the way back";
    }
}

// Straight in the root, freeglut's own resize misses the screen's corner,
// and the window is moved there; a window manager that handles fullscreen
// needs no help.
TEST(FullscreenToggle, OnlyAWindowStraightInTheRootWithNoManagerToHandleItIsMovedToTheCorner)
{
    // Expected requests for one way of handling fullscreen: in for the first toggle, out for the
    // second.
    struct Case {
        FullscreenWay way;
        const char* name;
        FullscreenRequest in;
        FullscreenRequest out;
    };
    const Case cases[] = {
        {FullscreenWay::ByTheProgramInTheRoot, "the program's, in the root", FullscreenRequest::EnterAtTheCorner,
         FullscreenRequest::Restore},
        {FullscreenWay::ByTheProgramInAFrame, "the program's, in a frame", FullscreenRequest::Enter,
         FullscreenRequest::Restore},
        {FullscreenWay::ByTheWindowManager, "the window manager's", FullscreenRequest::Enter,
         FullscreenRequest::LeaveThroughWindowManager},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each way needs a new state, because the toggle goes in or out depending on whether the
        // state is already fullscreen.
        FullscreenState state;
        EXPECT_EQ(fullscreenToggle(state, WindowPlacement{50, 50, 400, 200}, c.way), c.in);
        EXPECT_EQ(fullscreenToggle(state, WindowPlacement{0, 0, 1024, 768}, c.way), c.out);
    }
}

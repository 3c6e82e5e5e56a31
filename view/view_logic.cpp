// The pure core of View control: what each input handler decides, from the
// event and what GLUT and GL reported with it, as changes of the state
// records; and the arithmetic of bounds, zoom and pan. No GL, GLUT or X11
// here: the handlers around it read the platform and make the calls.
#include "view/view_logic.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Indexed by the bits shift | ctrl << 1 | alt << 2.
constexpr InteractionMode modeByModifierBits[8] = {
    MODE_NONE,       // none
    MODE_SHIFT,      // shift
    MODE_CTRL,       // ctrl
    MODE_SHIFT_CTRL, // shift + ctrl
    MODE_ALT,        // alt
    MODE_SHIFT,      // shift + alt
    MODE_CTRL_ALT,   // ctrl + alt
    MODE_CTRL_ALT,   // shift + ctrl + alt
};

// 1.02 in single precision, widened.
constexpr double zoomBase = static_cast<double>(1.02f);
constexpr double zoomPixelsPerStep = 5.0;

// An angle after a step of degrees (a drag's pixels, a key's step), added in
// double and rounded to float.
float addDegrees(float angle, double degrees)
{
    return static_cast<float>(static_cast<double>(angle) + degrees);
}

float clampZoom(float zoom)
{
    if (!(zoom >= viewZoomMin))
        return viewZoomMin;
    if (zoom > viewZoomMax)
        return viewZoomMax;
    return zoom;
}

constexpr unsigned char keyEsc = 27;
constexpr unsigned char keyEnter = 13;
constexpr unsigned char keyFullscreen = '#';

struct LetterStep {
    unsigned char key;
    float ViewState::*angle;
    float degrees;
};

constexpr LetterStep letterSteps[] = {
    // clang-format off
    {'x', &ViewState::keyAngleX, +2.0f}, {'X', &ViewState::keyAngleX, -2.0f},
    {'y', &ViewState::keyAngleY, +2.0f}, {'Y', &ViewState::keyAngleY, -2.0f},
    {'z', &ViewState::keyAngleZ, +2.0f}, {'Z', &ViewState::keyAngleZ, -2.0f},
    // clang-format on
};

// Direction of each special key's step; the size comes from the mode.
struct SpecialStep {
    int key;
    float ViewState::*angle;
    float sign;
};

constexpr SpecialStep specialSteps[] = {
    {glutCodes::keyLeft, &ViewState::keyAngleY, -1.0f},    {glutCodes::keyRight, &ViewState::keyAngleY, +1.0f},
    {glutCodes::keyUp, &ViewState::keyAngleX, -1.0f},      {glutCodes::keyDown, &ViewState::keyAngleX, +1.0f},
    {glutCodes::keyPageUp, &ViewState::keyAngleZ, -1.0f}, {glutCodes::keyPageDown, &ViewState::keyAngleZ, +1.0f},
};

// Degrees per special-key press by mode. Shift+Ctrl steps like no modifier
// and Ctrl+Alt like Alt; Shift and Ctrl alone never step (no change, preset).
constexpr float specialStepDegrees[] = {
    1.0f,  // MODE_NONE
    0.0f,  // MODE_SHIFT (not used)
    1.0f,  // MODE_SHIFT_CTRL
    0.0f,  // MODE_CTRL (not used)
    10.0f, // MODE_ALT
    10.0f, // MODE_CTRL_ALT
};
// Indexed by InteractionMode: one entry per mode, in the enum's order.
static_assert(std::size(specialStepDegrees) == MODE_CTRL_ALT + 1 && MODE_NONE == 0 && MODE_SHIFT == 1 &&
                  MODE_SHIFT_CTRL == 2 && MODE_CTRL == 3 && MODE_ALT == 4 && MODE_CTRL_ALT == 5,
              "specialStepDegrees has one entry per InteractionMode, in the enum's order");

// Ctrl with a special key: key angles x, y, z; the drag angles all go to 0.
struct Preset {
    int key;
    float keyAngleX;
    float keyAngleY;
    float keyAngleZ;
};

constexpr Preset presets[] = {
    {glutCodes::keyLeft, 0, 0, 0},      {glutCodes::keyUp, 0, 0, 0},           {glutCodes::keyRight, 0, 180.0f, 0},
    {glutCodes::keyDown, 180.0f, 0, 0}, {glutCodes::keyPageUp, 0, 0, 180.0f}, {glutCodes::keyPageDown, 0, 0, 0},
};

void applyPreset(ViewState& view, const Preset& preset)
{
    view.keyAngleX = preset.keyAngleX;
    view.keyAngleY = preset.keyAngleY;
    view.keyAngleZ = preset.keyAngleZ;
    view.dragAngleX = 0.0f;
    view.dragAngleY = 0.0f;
    view.dragAngleZ = 0.0f;
}

} // namespace

InteractionMode viewModeFromModifiers(int modifiers)
{
    const int bits = modifiers & (glutCodes::activeShift | glutCodes::activeCtrl | glutCodes::activeAlt);
    return modeByModifierBits[bits];
}

float viewZoomStep(float zoom, int lastY, int y)
{
    // Differences in double: a drag across the whole int range cannot overflow.
    const double dy = static_cast<double>(y) - lastY;
    if (dy > 0) {
        const float e = static_cast<float>(dy / zoomPixelsPerStep);
        const float p = static_cast<float>(std::pow(zoomBase, static_cast<double>(e)));
        return clampZoom(static_cast<float>(static_cast<double>(zoom) * p));
    }
    if (dy < 0) {
        const float e = static_cast<float>((static_cast<double>(lastY) - y) / zoomPixelsPerStep);
        const float p = static_cast<float>(std::pow(zoomBase, static_cast<double>(e)));
        return clampZoom(static_cast<float>(static_cast<double>(zoom) / p));
    }
    return zoom;
}

void viewPanStep(float& panX, float& panY, double dx, double dy, int windowWidth, float projectionScale,
                 float panFactor)
{
    if (windowWidth == 0 || projectionScale == 0.0f)
        return;
    const double w = windowWidth;
    const double p = projectionScale;
    const double k = panFactor;
    const float newX = static_cast<float>(((dx * 2.0 / w) / p) * k + panX);
    const float newY = static_cast<float>(panY - k * ((dy * 2.0 / w) / p));
    if (std::isfinite(newX))
        panX = newX;
    if (std::isfinite(newY))
        panY = newY;
}

OrthoBounds viewOrthoBounds(int width, int height, const ViewVolume& volume)
{
    const double w = width < 1 ? 1.0 : static_cast<double>(width);
    const double h = height < 1 ? 1.0 : static_cast<double>(height);
    // clang-format off
    if (w <= h)
        return OrthoBounds{volume.left, volume.right, (h * volume.bottom) / w, (h * volume.top) / w,
                           volume.zNear, volume.zFar};
    return OrthoBounds{(w * volume.left) / h, (w * volume.right) / h, volume.bottom, volume.top,
                       volume.zNear, volume.zFar};
    // clang-format on
}

bool dragOnButton(DragState& drag, const ButtonEvent& event)
{
    std::copy(event.projection, event.projection + 16, drag.projection);
    drag.windowWidth = event.windowWidth;
    drag.lastButton = event.button;
    if (event.button != glutCodes::leftButton)
        return false;
    drag.mode = event.mode;
    if (drag.mode == MODE_NONE)
        return false;
    drag.lastX = event.x;
    drag.lastY = event.y;
    if (event.state == glutCodes::buttonDown)
        drag.held = true;
    else if (event.state == glutCodes::buttonUp)
        drag.held = false;
    return true;
}

bool dragOnMotion(ViewState& view, DragState& drag, int x, int y)
{
    if (drag.lastButton != glutCodes::leftButton || !drag.held)
        return false;
    // Pixels, formed in double: a synthetic event far outside the window must
    // not overflow the int difference.
    const double dx = static_cast<double>(x) - drag.lastX;
    const double dy = static_cast<double>(y) - drag.lastY;
    switch (drag.mode) {
    case MODE_SHIFT:
        view.dragAngleY = addDegrees(view.dragAngleY, dx);
        view.dragAngleX = addDegrees(view.dragAngleX, dy);
        drag.lastX = x;
        drag.lastY = y;
        break;
    case MODE_SHIFT_CTRL:
        view.dragAngleZ = addDegrees(view.dragAngleZ, dx);
        view.dragAngleX = addDegrees(view.dragAngleX, dy);
        drag.lastX = x;
        drag.lastY = y;
        break;
    case MODE_CTRL:
        view.zoom = viewZoomStep(view.zoom, drag.lastY, y);
        drag.lastY = y;
        break;
    case MODE_ALT:
        viewPanStep(view.panX, view.panY, dx, dy, drag.windowWidth, drag.projection[0], view.panFactor);
        drag.lastX = x;
        drag.lastY = y;
        break;
    case MODE_CTRL_ALT:
        drag.lastX = x;
        drag.lastY = y;
        break;
    case MODE_NONE:
        break;
    }
    return true;
}

KeyAction viewKeyAction(ViewState& view, DragState& drag, unsigned char key, InteractionMode mode)
{
    drag.mode = mode;
    if (mode == MODE_SHIFT && key == keyEnter)
        return KeyAction::Redraw;
    if (key == keyEsc)
        return KeyAction::Quit;
    if (key == keyFullscreen)
        return KeyAction::ToggleFullscreen;
    for (const LetterStep& step : letterSteps) {
        if (step.key == key) {
            float& angle = view.*step.angle;
            angle = addDegrees(angle, step.degrees);
            return KeyAction::Redraw;
        }
    }
    return KeyAction::NotAViewKey;
}

bool viewSpecialStep(ViewState& view, DragState& drag, int key, InteractionMode mode)
{
    drag.mode = mode;
    if (mode == MODE_CTRL) {
        for (const Preset& preset : presets) {
            if (preset.key == key) {
                applyPreset(view, preset);
                return true;
            }
        }
        return false;
    }
    for (const SpecialStep& step : specialSteps) {
        if (step.key == key) {
            // Shift: the picture is drawn again unchanged.
            if (mode != MODE_SHIFT) {
                float& angle = view.*step.angle;
                angle = addDegrees(angle, step.sign * specialStepDegrees[mode]);
            }
            return true;
        }
    }
    return false;
}

FullscreenRequest fullscreenToggle(FullscreenState& state, const WindowPlacement& current, FullscreenWay way)
{
    state.fullscreen = !state.fullscreen;
    if (state.fullscreen) {
        state.savedX = current.x;
        state.savedY = current.y;
        state.savedWidth = current.width;
        state.savedHeight = current.height;
        state.windowManaged = way == FullscreenWay::ByTheWindowManager;
        return way == FullscreenWay::ByTheProgramInTheRoot ? FullscreenRequest::EnterAtTheCorner
                                                           : FullscreenRequest::Enter;
    }
    return state.windowManaged ? FullscreenRequest::LeaveThroughWindowManager : FullscreenRequest::Restore;
}

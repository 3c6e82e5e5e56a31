// View keys, special keys, the fullscreen toggle and the quit menu. Every key
// event first records its modifier mode in the drag state, so a key pressed
// during a drag changes what the rest of that drag does.
#include "view/view_state.h"

#include <GL/freeglut.h>

#include <cstdlib>
#include <iterator>

FullscreenState fullscreenState;

namespace {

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
    {GLUT_KEY_LEFT, &ViewState::keyAngleY, -1.0f},    {GLUT_KEY_RIGHT, &ViewState::keyAngleY, +1.0f},
    {GLUT_KEY_UP, &ViewState::keyAngleX, -1.0f},      {GLUT_KEY_DOWN, &ViewState::keyAngleX, +1.0f},
    {GLUT_KEY_PAGE_UP, &ViewState::keyAngleZ, -1.0f}, {GLUT_KEY_PAGE_DOWN, &ViewState::keyAngleZ, +1.0f},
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
    {GLUT_KEY_LEFT, 0, 0, 0},      {GLUT_KEY_UP, 0, 0, 0},           {GLUT_KEY_RIGHT, 0, 180.0f, 0},
    {GLUT_KEY_DOWN, 180.0f, 0, 0}, {GLUT_KEY_PAGE_UP, 0, 0, 180.0f}, {GLUT_KEY_PAGE_DOWN, 0, 0, 0},
};

// The way back follows from who made the window fullscreen. With no window
// manager, or one that leaves fullscreen to the client, the saved position
// and size are asked for again. A window manager that handles fullscreen
// itself (glutFullScreen then asks it through EWMH) also undoes it: its own
// restore, through glutLeaveFullScreen, brings back exactly what it had,
// the frame's place (mutter takes a move for the frame's corner, not the
// inside's) or the tile of a tiling manager (i3, sway), which ignores a
// tiled window's own moves and resizes. Who handles it is read on the way in.
void toggleFullscreen()
{
    fullscreenState.fullscreen = !fullscreenState.fullscreen;
    if (fullscreenState.fullscreen) {
        fullscreenState.savedX = glutGet(GLUT_WINDOW_X);
        fullscreenState.savedY = glutGet(GLUT_WINDOW_Y);
        fullscreenState.savedWidth = glutGet(GLUT_WINDOW_WIDTH);
        fullscreenState.savedHeight = glutGet(GLUT_WINDOW_HEIGHT);
        fullscreenState.windowManaged = windowManagerHandlesFullscreen();
        glutFullScreen();
    } else if (fullscreenState.windowManaged) {
        glutLeaveFullScreen();
    } else {
        glutPositionWindow(fullscreenState.savedX, fullscreenState.savedY);
        glutReshapeWindow(fullscreenState.savedWidth, fullscreenState.savedHeight);
    }
}

void applyPreset(const Preset& preset)
{
    viewState.keyAngleX = preset.keyAngleX;
    viewState.keyAngleY = preset.keyAngleY;
    viewState.keyAngleZ = preset.keyAngleZ;
    viewState.dragAngleX = 0.0f;
    viewState.dragAngleY = 0.0f;
    viewState.dragAngleZ = 0.0f;
}

} // namespace

int viewKey(unsigned char key, int /*x*/, int /*y*/)
{
    dragState.mode = viewModifierMode();
    if (dragState.mode == MODE_SHIFT && key == keyEnter)
        return 1;
    if (key == keyEsc)
        std::exit(0);
    if (key == keyFullscreen) {
        toggleFullscreen();
        return 0;
    }
    for (const LetterStep& step : letterSteps) {
        if (step.key == key) {
            float& angle = viewState.*step.angle;
            angle = static_cast<float>(static_cast<double>(angle) + step.degrees);
            return 1;
        }
    }
    return 0;
}

int viewSpecial(int key, int /*x*/, int /*y*/)
{
    const InteractionMode mode = viewModifierMode();
    dragState.mode = mode;
    if (mode == MODE_CTRL) {
        for (const Preset& preset : presets) {
            if (preset.key == key) {
                applyPreset(preset);
                return 1;
            }
        }
        return 0;
    }
    for (const SpecialStep& step : specialSteps) {
        if (step.key == key) {
            // Shift: the picture is drawn again unchanged.
            if (mode != MODE_SHIFT) {
                float& angle = viewState.*step.angle;
                angle = static_cast<float>(static_cast<double>(angle) + step.sign * specialStepDegrees[mode]);
            }
            return 1;
        }
    }
    return 0;
}

void viewSpecialCallback(int key, int x, int y)
{
    if (viewSpecial(key, x, y))
        glutPostRedisplay();
}

void viewCreateQuitMenu()
{
    glutCreateMenu(viewMenuCallback);
    glutAddMenuEntry("Quitter", 0);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void viewMenuCallback(int /*value*/)
{
    std::exit(0);
}

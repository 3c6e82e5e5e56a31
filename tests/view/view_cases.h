// Tables of View control's behaviour that both layers run: the pure tests
// through the decisions and arithmetic alone, the real-GL tests through the
// handlers, with GLUT's modifiers and GL's projection. One table each, so
// that the two layers cannot come to expect different things.
#pragma once

#include "view/view_logic.h"

namespace {

// GLUT's modifier bits and the mode each combination gives: Alt alone pans,
// and Shift+Alt drags as Shift does; Ctrl+Alt, with or without Shift, is the
// mode that does nothing.
struct ModifierCase {
    int bits;
    InteractionMode mode;
};

constexpr int shiftBit = glutCodes::activeShift;
constexpr int ctrlBit = glutCodes::activeCtrl;
constexpr int altBit = glutCodes::activeAlt;

constexpr ModifierCase modifierCases[] = {
    {0, MODE_NONE},
    {shiftBit, MODE_SHIFT},
    {ctrlBit, MODE_CTRL},
    {shiftBit | ctrlBit, MODE_SHIFT_CTRL},
    {altBit, MODE_ALT},
    {shiftBit | altBit, MODE_SHIFT},
    {ctrlBit | altBit, MODE_CTRL_ALT},
    {shiftBit | ctrlBit | altBit, MODE_CTRL_ALT},
};

// A Ctrl drag from y = 100 to y = 100 + dy, from zoom 1: x1.02 per 5 pixels
// down, /1.02 per 5 up, the exponent in float and the power and product
// rounded to float (the zoom's float, exactly, as a double).
struct ZoomCase {
    int dy;
    double zoom;
};

constexpr ZoomCase zoomCases[] = {
    {5, 1.0199999809265137},
    {10, 1.0403999090194702},
    {-5, 0.9803921580314636},
    {1, 1.003968358039856},
};

// Ctrl with an arrow or page key: the key angles it sets (degrees), the drag
// angles cleared, zoom and pan kept. The forward keys of y and x, and Page Up
// for z, turn half a turn; the others give the unrotated view.
struct PresetCase {
    int key;
    float keyAngleX;
    float keyAngleY;
    float keyAngleZ;
};

constexpr PresetCase presetCases[] = {
    {glutCodes::keyLeft, 0, 0, 0},   {glutCodes::keyUp, 0, 0, 0},        {glutCodes::keyRight, 0, 180, 0},
    {glutCodes::keyDown, 180, 0, 0}, {glutCodes::keyPageUp, 0, 0, 180}, {glutCodes::keyPageDown, 0, 0, 0},
};

} // namespace

// A recording stand-in for the GL and GLUT functions the program calls, for
// the few things only a recording can show: the exact order and count of
// calls. Linked into the call-order test binary instead of the real ones.
#pragma once

#include "platform/platform.h"

#include <string>
#include <vector>

namespace recording {

struct Call {
    std::string name;
    std::vector<double> args;      // numeric arguments in order
    std::string text;              // string argument, if any
    const void* pointer = nullptr; // callback argument, if any
};

extern std::vector<Call> calls;

// What the stand-ins report back.
extern int modifiers; // glutGetModifiers
extern int windowX;   // glutGet(GLUT_WINDOW_X)
extern int windowY;
extern int windowWidth;
extern int windowHeight;
extern float projection[16]; // glGetFloatv(GL_PROJECTION_MATRIX)
// fullscreenWay(): the program's, straight in the root, as on a bare server.
extern FullscreenWay fullscreenWay;
// fullscreenEndedOutside(): false, as with X11.
extern bool fullscreenEndedOutside;
// glXGetCurrentDisplay(): null, as with no context, unless a test hands in a
// display (never dereferenced: the X11 calls on it are stand-ins too).
extern void* glxDisplay;

void reset();

// Calls named name, in order.
std::vector<Call> named(const std::string& name);
int count(const std::string& name);
// Names only, in order, keeping those in the list.
std::vector<std::string> sequence(const std::vector<std::string>& keep);
std::vector<std::string> sequence(); // all names

} // namespace recording

// The null sink: out of line, so that the compiler must compute every
// argument the drawing passes, as it must for a real driver.
#include "null_gl.h"

#include <GL/gl.h>

namespace {

null_gl::Capture* capturing = nullptr;
unsigned int currentMode = 0;
float currentColour[3] = {0, 0, 0};
volatile float lastValue = 0;

} // namespace

extern "C" {

__attribute__((noinline)) void nullglBegin(unsigned int mode)
{
    currentMode = mode;
}

__attribute__((noinline)) void nullglEnd()
{
    currentMode = 0;
}

__attribute__((noinline)) void nullglColor3f(float r, float g, float b)
{
    currentColour[0] = r;
    currentColour[1] = g;
    currentColour[2] = b;
    lastValue = r;
}

__attribute__((noinline)) void nullglVertex3f(float x, float y, float z)
{
    lastValue = x + y + z;
    if (capturing == nullptr)
        return;
    std::vector<float>& positions = currentMode == GL_QUADS ? capturing->quadPositions : capturing->trianglePositions;
    std::vector<float>& colours = currentMode == GL_QUADS ? capturing->quadColours : capturing->triangleColours;
    positions.insert(positions.end(), {x, y, z});
    colours.insert(colours.end(), {currentColour[0], currentColour[1], currentColour[2]});
}
}

namespace null_gl {

void startCapture(Capture* capture)
{
    capturing = capture;
}

void stopCapture()
{
    capturing = nullptr;
}

} // namespace null_gl

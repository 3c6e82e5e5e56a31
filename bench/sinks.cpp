// The benchmark's sinks.
#include "sinks.h"

namespace {

// The drawing code hands its primitives, colours and vertices either to a sink that drops them or
// to one that stores them. The dropping sink writes to a volatile, which the compiler may not
// leave out. The storing sink remembers the latest primitive and colour, because a vertex call
// carries neither.
volatile float lastValue = 0;
SinkPrimitive capturedPrimitive = SinkPrimitive::triangles;
float currentColour[3] = {0, 0, 0};

} // namespace

__attribute__((noinline)) void NullSink::begin(SinkPrimitive primitive)
{
    lastValue = static_cast<float>(primitive);
}

__attribute__((noinline)) void NullSink::end()
{
    lastValue = 0;
}

__attribute__((noinline)) void NullSink::colour(float r, float, float)
{
    lastValue = r;
}

__attribute__((noinline)) void NullSink::vertex(float x, float y, float z)
{
    lastValue = x + y + z;
}

MeshCapture* CaptureSink::capturing = nullptr;

void CaptureSink::begin(SinkPrimitive primitive)
{
    capturedPrimitive = primitive;
}

void CaptureSink::end() {}

void CaptureSink::colour(float r, float g, float b)
{
    currentColour[0] = r;
    currentColour[1] = g;
    currentColour[2] = b;
}

void CaptureSink::vertex(float x, float y, float z)
{
    const bool quads = capturedPrimitive == SinkPrimitive::quads;
    std::vector<float>& positions = quads ? capturing->quadPositions : capturing->trianglePositions;
    std::vector<float>& colours = quads ? capturing->quadColours : capturing->triangleColours;
    positions.insert(positions.end(), {x, y, z});
    // The current colour is repeated for each vertex, so a colour set once for a whole face still
    // fills one entry per corner and both arrays stay equally long.
    colours.insert(colours.end(), {currentColour[0], currentColour[1], currentColour[2]});
}

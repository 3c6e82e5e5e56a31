// The allocator's policy in the browser: left as Emscripten's has it.
#include "platform/platform.h"

// Emscripten's malloc keeps what is freed inside the WebAssembly memory,
// which only ever grows, so the next frame's grids reuse this frame's pages
// already; there is nothing to tune.
void keepFreedMemoryForTheNextFrame() {}

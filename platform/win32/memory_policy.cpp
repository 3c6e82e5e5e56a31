// The allocator's policy on Windows: left as the C runtime's heap has it.
#include "platform/platform.h"

// The runtime's malloc takes blocks from the process heap, which keeps small
// freed blocks for reuse, but takes blocks of about half a megabyte and more
// from the system each time and gives them back at once, and offers no knob
// like glibc's trim threshold. The grids of fine tessellations are such
// blocks; the picture is the same, a frame only faults their pages in anew.
void keepFreedMemoryForTheNextFrame() {}

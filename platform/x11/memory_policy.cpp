// The allocator's policy for the whole process with glibc, set by the entry
// point: a program that takes and gives back the same large blocks every frame.
#include "platform/platform.h"

#include <malloc.h>

// Every frame takes and gives back the same grid memory twice. By default
// glibc hands freed memory above 128 kB back to the system at once, so the
// next frame would fault the same pages in again (half of the drawing's own
// time at the finest tessellations). Raising the trim threshold keeps it for
// the next frame; the grid is still released after every drawing. Setting it
// also stops glibc from raising its mmap threshold as it goes, which would
// leave every block of 128 kB or more (Mesa's vertex and bin buffers, once
// per frame) to be mapped and faulted in anew each time, so that threshold is
// raised too. The cost: after a very fine tessellation the process's resident
// size stays at its peak.
void keepFreedMemoryForTheNextFrame()
{
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); // where glibc's own raising stops on 64-bit
}

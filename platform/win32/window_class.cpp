// The window's name for the desktop on Windows: the taskbar groups and
// labels windows by their executable, whose icon and version information
// the resource file gives, so there is nothing to set at run time.
#include "platform/platform.h"

void nameWindowClass() {}

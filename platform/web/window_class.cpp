// The window's name for the desktop in the browser: the page's own title and
// icon name it, so there is nothing to set at run time.
#include "platform/platform.h"

void nameWindowClass() {}

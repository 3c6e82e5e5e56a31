// The real-GL unit tests on Windows, under Wine: the window opens on the
// display that Wine was started with; nothing reads the screen back, and
// freeglut's modifier state is its own (a static freeglut leaves no room
// for a stand-in), so the tests that need either stay on Linux.
#include "gl_screen.h"

void prepareTestScreen() {}
void openTestScreen() {}
void closeTestScreen() {}

// What the real-GL unit tests' main needs of the platform around the test
// window: one set in x11/gl_test_screen.cpp, one in win32/.
#pragma once

// The test window's title, by which the screen part finds it.
constexpr const char* testWindowTitle = "velmora unit tests";

// Before the window opens: points the program at the suite's display.
void prepareTestScreen();
// Once the window is shown: the connection that reads the screen back.
void openTestScreen();
void closeTestScreen();

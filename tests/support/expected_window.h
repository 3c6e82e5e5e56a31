// The window as the README and the manual page promise it: titled Velmora,
// 400 x 200 pixels at (50, 50). Stated here, once, by the tests themselves
// and never read back from the program's own constants, so that a wrong
// constant in the program fails the tests that check these facts.
#pragma once

namespace expected_window {

constexpr const char* title = "Velmora";
constexpr int width = 400;
constexpr int height = 200;
constexpr int x = 50;
constexpr int y = 50;

} // namespace expected_window

// The program's clear colour, (0.5, 0.5, 0.8), as 8-bit channels read back
// from the screen; shared by the real-GL unit tests and the window tests.
#pragma once

#include "xsession.h"

#include <cstdlib>

// Mesa's software renderer converts 0.5 to 127 or 128 depending on its
// rounding path, so one step of tolerance; sphere pixels are grey (r = g = b)
// and never this blue.
inline bool isBackground(const xsession::Rgb& p)
{
    return std::abs(p.r - 128) <= 1 && std::abs(p.g - 128) <= 1 && std::abs(p.b - 204) <= 1;
}

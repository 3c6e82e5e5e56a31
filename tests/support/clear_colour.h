// The program's clear colour (app/app.h) as 8-bit channels read back from
// the screen; shared by the real-GL unit tests and the window tests.
#pragma once

#include "app/app.h"

#include "xsession.h"

#include <cmath>
#include <cstdlib>

// Mesa's software renderer converts 0.5 to 127 or 128 depending on its
// rounding path, so one step of tolerance; sphere pixels are grey (r = g = b)
// and never this blue.
inline bool isBackground(const xsession::Rgb& p)
{
    const auto near = [](int channel, float value) { return std::abs(channel - std::lround(value * 255.0f)) <= 1; };
    return near(p.r, clearRed) && near(p.g, clearGreen) && near(p.b, clearBlue);
}

// Points DISPLAY at the suite's X server: the fixture writes its display name
// into the file named by VELMORA_TEST_DISPLAY_FILE, on the next line the
// server's authorisation file where it has one (a compositor's Xwayland), and
// on the third "tiling" under a tiling desktop.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

inline std::string suiteDisplayLine(int index)
{
    const char* file = std::getenv("VELMORA_TEST_DISPLAY_FILE");
    std::ifstream in(file != nullptr ? file : "");
    std::string line;
    for (int i = 0; i <= index; ++i)
        if (!std::getline(in, line))
            return "";
    return line;
}

// Whether the suite's desktop tiles: windows take their tile's size.
inline bool suiteDesktopTiles()
{
    return suiteDisplayLine(2) == "tiling";
}

inline void useSuiteDisplay()
{
    const std::string name = suiteDisplayLine(0);
    if (name.empty())
        return;
    setenv("DISPLAY", name.c_str(), 1);
    const std::string authority = suiteDisplayLine(1);
    if (!authority.empty())
        setenv("XAUTHORITY", authority.c_str(), 1);
}

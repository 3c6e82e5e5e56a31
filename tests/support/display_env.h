// Points DISPLAY at the suite's X server: the Xvfb fixture writes its display
// name into the file named by VELMORA_TEST_DISPLAY_FILE.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

inline void useSuiteDisplay()
{
    const char* file = std::getenv("VELMORA_TEST_DISPLAY_FILE");
    if (file == nullptr)
        return;
    std::ifstream in(file);
    std::string name;
    if (in >> name && !name.empty())
        setenv("DISPLAY", name.c_str(), 1);
}

// Test main for the real-window tests: points DISPLAY at the suite's server.
#include "display_env.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    useSuiteDisplay();
    return RUN_ALL_TESTS();
}

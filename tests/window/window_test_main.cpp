// Test main for the real-window tests: points DISPLAY at the suite's server
// and keeps X errors (a window that the program closed, say) from ending the
// test process, so that the check that follows reports what went wrong.
// --gallium-driver=NAME has the program drawn by that Mesa renderer.
#include "display_env.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

namespace {

int reportXError(Display*, XErrorEvent* error)
{
    ADD_FAILURE() << "X error " << static_cast<int>(error->error_code) << " on request "
                  << static_cast<int>(error->request_code) << " for resource " << error->resourceid;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const char* driverOption = "--gallium-driver=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], driverOption, std::strlen(driverOption)) == 0)
            setenv("GALLIUM_DRIVER", argv[i] + std::strlen(driverOption), 1);
    useSuiteDisplay();
    XSetErrorHandler(reportXError);
    return RUN_ALL_TESTS();
}

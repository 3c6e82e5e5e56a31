// Test main for the real-window tests: points DISPLAY at the suite's server
// and keeps X errors (a window that the program closed, say) from ending the
// test process, so that the check that follows reports what went wrong.
#include "display_env.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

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
    useSuiteDisplay();
    XSetErrorHandler(reportXError);
    return RUN_ALL_TESTS();
}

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
    // --program=PATH and --launcher=PATH: another build under test (velmora.exe
    // through wine) in place of the Linux build; --program-slowness=N: how
    // many times longer that program may take to answer and draw (an arm64
    // build under qemu-user).
    const struct {
        const char* option;
        const char* variable;
    } options[] = {{"--gallium-driver=", "GALLIUM_DRIVER"},
                   {"--program=", "VELMORA_PROGRAM"},
                   {"--launcher=", "VELMORA_LAUNCHER"},
                   {"--program-slowness=", "VELMORA_PROGRAM_SLOWNESS"}};
    for (int i = 1; i < argc; ++i)
        for (const auto& o : options)
            if (std::strncmp(argv[i], o.option, std::strlen(o.option)) == 0)
                setenv(o.variable, argv[i] + std::strlen(o.option), 1);
    useSuiteDisplay();
    XSetErrorHandler(reportXError);
    return RUN_ALL_TESTS();
}

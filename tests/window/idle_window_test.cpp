// At rest the program uses no CPU: no idle callback, no timer, nothing drawn
// between events. Measured from /proc over five seconds without events.
#include "window_suite.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using namespace window_suite;

namespace {

// User plus system CPU time of the whole process (all threads), in ticks.
long cpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // Fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            utime = std::stol(field);
        if (index == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

} // namespace

TEST(Idle, FiveSecondsWithoutEventsCostNextToNoCpu)
{
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    ASSERT_TRUE(viewer.settle());
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    const long before = cpuTicks(viewer.pid());
    // The five seconds are the measurement, not a wait for something.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const long after = cpuTicks(viewer.pid());
    const double seconds = static_cast<double>(after - before) / ticksPerSecond;
    RecordProperty("cpu_seconds_at_rest", std::to_string(seconds));
    // Two ticks allow for the scheduler's accounting of a sleeping process.
    EXPECT_LE(after - before, 2) << seconds << " s of CPU in 5 s at rest";
    expectEscEndsWithStatusZero(viewer);
}

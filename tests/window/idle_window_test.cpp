// At rest the program uses no CPU: no idle callback, no timer, nothing drawn
// between events. Measured from /proc over five seconds without events, for
// the program and whatever runs it (a launcher that waits for it).
#include "window_suite.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

using namespace window_suite;

namespace {

// One process's /proc/PID/stat: its parent and its user plus system CPU
// time (all threads), in ticks; false once the process has gone.
bool readProcessStat(pid_t pid, pid_t& parent, long& ticks)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    const std::size_t nameEnd = std::getline(stat, line) ? line.rfind(')') : std::string::npos;
    if (nameEnd == std::string::npos)
        return false;
    // Fields after the command name, which is in parentheses and may hold
    // spaces; the state is field 3.
    std::istringstream fields(line.substr(nameEnd + 2));
    std::string field;
    long utime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 4)
            parent = static_cast<pid_t>(std::stol(field));
        if (index == 14)
            utime = std::stol(field);
        if (index == 15) {
            ticks = utime + std::stol(field);
            return true;
        }
    }
    return false;
}

// The CPU time of the process and of every process under it, in ticks: the
// program under test may run under a launcher that waits for it (the tests'
// Wine launcher), and the program is then the launcher's child.
long cpuTicksOfTree(pid_t root)
{
    std::map<pid_t, std::pair<pid_t, long>> processes;
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return 0;
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        pid_t parent = 0;
        long ticks = 0;
        if (*end == '\0' && pid > 0 && readProcessStat(static_cast<pid_t>(pid), parent, ticks))
            processes[static_cast<pid_t>(pid)] = {parent, ticks};
    }
    closedir(proc);
    long total = 0;
    for (const auto& [pid, process] : processes) {
        // Up through the parents to the root, or to none.
        for (auto above = processes.find(pid); above != processes.end(); above = processes.find(above->second.first)) {
            if (above->first == root) {
                total += process.second;
                break;
            }
        }
    }
    return total;
}

} // namespace

TEST(Idle, FiveSecondsWithoutEventsCostNextToNoCpu)
{
    Viewer viewer;
    ASSERT_TRUE(viewer.waitForFirstFrame()) << viewer.evidence("first_frame");
    ASSERT_TRUE(viewer.settle());
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    const long before = cpuTicksOfTree(viewer.pid());
    // The five seconds are the measurement, not a wait for something.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const long after = cpuTicksOfTree(viewer.pid());
    const double seconds = static_cast<double>(after - before) / ticksPerSecond;
    RecordProperty("cpu_seconds_at_rest", std::to_string(seconds));
    // Two ticks allow for the scheduler's accounting of a sleeping process.
    EXPECT_LE(after - before, 2) << seconds << " s of CPU in 5 s at rest";
    expectEscEndsWithStatusZero(viewer);
}

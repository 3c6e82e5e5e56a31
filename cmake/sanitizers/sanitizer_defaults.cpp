// Linked into the sanitizer build of the program and its tests only. Sets the
// sanitizers' defaults so that every report ends the process with a non-zero
// status, and keeps unloaded libraries mapped so that Mesa's and X's own
// leaks at exit can be suppressed by library name.
#include <cstdlib>

extern "C" {

const char* __asan_default_options()
{
    return "detect_leaks=1:exitcode=99:quarantine_size_mb=32";
}

const char* __lsan_default_options()
{
    return "suppressions=" VELMORA_LSAN_SUPPRESSIONS ":print_suppressions=0:exitcode=98";
}

const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:exitcode=97";
}

// glvnd unloads Mesa's driver at exit, before LeakSanitizer reports, which
// would leave its allocations as "unknown module" that no suppression can
// name. Every library stays loaded until the process ends anyway.
int dlclose(void*)
{
    return 0;
}
}

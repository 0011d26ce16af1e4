// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/startup_trace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

namespace zn {

// Appends one time-stamped line for each distinct milestone, with the file name read from the
// environment once and kept for the run.
void TraceStartup(const char* milestone)
{
    static const char* const file = std::getenv("ZN_STARTUP_TRACE");
    if (!file || !*file)
        return;
    static std::set<std::string> written;
    // The name is noted before the file is opened, so a milestone whose open fails is not tried
    // again.
    if (!written.insert(milestone).second)
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (std::FILE* out = std::fopen(file, "a")) {
        std::fprintf(out, "%lld.%09ld %s\n", static_cast<long long>(now.tv_sec), now.tv_nsec,
                     milestone);
        std::fclose(out);
    }
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
// The window services that need no toolkit: wheel notches, size limits, the
// machine's memory and the programs started for a window.
#include "ui/common/form_services.h"

#include <sys/resource.h>
#include <unistd.h>

namespace zn {

int WheelAccumulator::Notches(int angleDelta)
{
    remainder += angleDelta;
    const int whole = remainder / 120; // towards zero, keeping the sign
    remainder -= whole * 120;
    return whole;
}

int WheelScrollValue(int value, int minimum, int maximum, int notches)
{
    const int next = value - 3 * notches;
    if (next <= minimum)
        return minimum;
    if (next >= maximum)
        return maximum;
    return next;
}

MinMaxSize MinMaxLimits(int minWidth, int minHeight, int maxWidth, int maxHeight, int screenWidth,
                        int screenHeight)
{
    return {minWidth, minHeight, maxWidth == 0 ? screenWidth : maxWidth,
            maxHeight == 0 ? screenHeight : maxHeight};
}

double TotalPhysicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? static_cast<double>(pages) * static_cast<double>(size) : 0;
}

double AvailableVirtualMemory()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return static_cast<double>(limit.rlim_cur);
    // Unlimited: the address space of a 64-bit process's user half (128 TiB).
    return 140737488355328.0;
}

void RunProcessAndWait(const ProcessRequest& request, bool wait)
{
    std::string error;
    if (wait)
        CurrentProcessRunner().RunAndWait(request, error);
    else
        CurrentProcessRunner().Start(request, {}, error);
}

} // namespace zn

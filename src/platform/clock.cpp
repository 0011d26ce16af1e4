// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/clock.h"
#include "platform/seam.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace zn {

double Clock::SecondsSinceMidnight() const
{
    LocalTime t = Now();
    return t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

LocalTime Clock::Today() const
{
    LocalTime t = Now();
    t.hour = t.minute = t.second = 0;
    return t;
}

LocalTime SystemClock::Now() const
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

double SystemClock::SecondsSinceMidnight() const
{
    auto now = std::chrono::system_clock::now();
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&secs, &tm);
    double fraction =
        std::chrono::duration<double>(now.time_since_epoch()).count() - static_cast<double>(secs);
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + fraction;
}

namespace {
Seam<Clock, SystemClock> g_installedClock;
} // namespace

void InstallClock(std::shared_ptr<Clock> clock)
{
    g_installedClock.Install(std::move(clock));
}

const Clock& CurrentClock()
{
    return g_installedClock.Current();
}

// Seconds since this process started, from the kernel's record of its start
// (clock ticks since boot, so to a hundredth of a second); 0 when it cannot
// be read.
double SecondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string text;
    std::getline(stat, text);
    // The start time is field 22; the command name (field 2) may hold blanks
    // but ends at the last parenthesis.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long ticks = 0;
    timespec boot{};
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    if (!(fields >> ticks) || perSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &boot) != 0)
        return 0;
    const double age = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) / 1e9 -
                       static_cast<double>(ticks) / static_cast<double>(perSecond);
    return age > 0 ? age : 0;
}

} // namespace zn

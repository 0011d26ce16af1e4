// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/clock.h"
#include "platform/seam.h"

#include <chrono>
#include <ctime>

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

} // namespace zn

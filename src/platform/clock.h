// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>

namespace zn {

// Local wall-clock time as the program sees it. Tests install a fixed clock.
struct LocalTime {
    int year, month, day, hour, minute, second;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual LocalTime Now() const = 0;
    // Seconds since local midnight, with fractions.
    virtual double SecondsSinceMidnight() const;
    LocalTime Today() const; // Now() with the time set to 00:00:00
};

class SystemClock : public Clock {
  public:
    LocalTime Now() const override;
    double SecondsSinceMidnight() const override;
};

class FixedClock : public Clock {
  public:
    explicit FixedClock(LocalTime t) : time_(t) {}
    LocalTime Now() const override { return time_; }
    void Set(LocalTime t) { time_ = t; }

  private:
    LocalTime time_;
};

void InstallClock(std::shared_ptr<Clock> clock);
const Clock& CurrentClock();

// Seconds since this process started, by the kernel's record (to a
// hundredth of a second); 0 when that cannot be read.
double SecondsSinceProcessStart();

} // namespace zn

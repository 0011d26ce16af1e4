// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

namespace zn {

// The computer's regional settings that dates and clock times follow. The
// program reads them from the system locale; tests install fixed ones.
class RegionalSettings {
  public:
    virtual ~RegionalSettings() = default;
    // True when the short date order is month, day, year; every other order
    // counts as day first.
    virtual bool MonthFirstDates() const = 0;
    // True when clock times are written on the 24-hour clock.
    virtual bool Clock24Hour() const = 0;
    // The weekday's name in the system's language, weekday 0 Sunday to 6
    // Saturday; full or abbreviated.
    virtual std::string WeekdayName(int weekday, bool abbreviated) const = 0;
};

// The user's locale (LC_TIME of the environment; the C locale when it is not
// installed): the order of %d and %m in its date format, a 24-hour clock when
// its time format has no 12-hour field (%I, %r, %p).
class SystemRegionalSettings : public RegionalSettings {
  public:
    SystemRegionalSettings();
    bool MonthFirstDates() const override { return monthFirst_; }
    bool Clock24Hour() const override { return clock24_; }
    std::string WeekdayName(int weekday, bool abbreviated) const override;

  private:
    bool monthFirst_ = false;
    bool clock24_ = true;
    std::string full_[7];
    std::string abbreviated_[7];
};

// Fixed settings with English weekday names (tests).
class FixedRegionalSettings : public RegionalSettings {
  public:
    FixedRegionalSettings(bool monthFirst, bool clock24)
        : monthFirst_(monthFirst), clock24_(clock24)
    {
    }
    bool MonthFirstDates() const override { return monthFirst_; }
    bool Clock24Hour() const override { return clock24_; }
    std::string WeekdayName(int weekday, bool abbreviated) const override;

  private:
    bool monthFirst_;
    bool clock24_;
};

// The settings in force: the system's, unless a test put its own in place
// (ScopedRegionalSettings).
const RegionalSettings& CurrentRegionalSettings();

// Installs settings for the lifetime of the object (tests).
class ScopedRegionalSettings {
  public:
    explicit ScopedRegionalSettings(std::shared_ptr<RegionalSettings> settings);
    ScopedRegionalSettings(bool monthFirst, bool clock24);
    ~ScopedRegionalSettings();
    ScopedRegionalSettings(const ScopedRegionalSettings&) = delete;
    ScopedRegionalSettings& operator=(const ScopedRegionalSettings&) = delete;

  private:
    std::shared_ptr<RegionalSettings> previous_;
};

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/regional_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace zn {
namespace {

// Reads the system settings of a locale named through LC_ALL, then puts the
// environment back.
SystemRegionalSettings SettingsOfLocale(const char* name)
{
    const char* saved = std::getenv("LC_ALL");
    // Copied into a string because the setenv below may invalidate the pointer from getenv.
    const std::optional<std::string> previous =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    // LC_ALL outranks LANG and the other LC_ variables, so the result does not depend on them.
    setenv("LC_ALL", name, 1);
    // The constructor reads the environment, so it must run before the old value returns. The
    // object keeps what it read and can be used afterwards.
    SystemRegionalSettings settings;
    // A variable that was unset has to be unset again, which is not the same as set to empty text.
    if (previous)
        setenv("LC_ALL", previous->c_str(), 1);
    else
        unsetenv("LC_ALL");
    return settings;
}

TEST(SystemRegionalSettings, CLocaleIsMonthFirstOnTheTwentyFourHourClock)
{
    const auto settings = SettingsOfLocale("C");
    EXPECT_TRUE(settings.MonthFirstDates());
    EXPECT_TRUE(settings.Clock24Hour());
    EXPECT_EQ(settings.WeekdayName(0, false), "Sunday");
    EXPECT_EQ(settings.WeekdayName(6, true), "Sat");
    // Days run from 0, Sunday, to 6, Saturday; a number beyond gives empty text.
    EXPECT_EQ(settings.WeekdayName(7, true), "");
}

TEST(SystemRegionalSettings, GermanLocaleIsDayFirstWithGermanNames)
{
    const auto settings = SettingsOfLocale("de_DE.UTF-8");
    // Without the locale the names come out in English, which serves as the test for its absence.
    if (settings.WeekdayName(0, false) == "Sunday")
        GTEST_SKIP() << "German locale not installed";
    EXPECT_FALSE(settings.MonthFirstDates());
    EXPECT_TRUE(settings.Clock24Hour());
    EXPECT_EQ(settings.WeekdayName(0, false), "Sonntag");
    EXPECT_EQ(settings.WeekdayName(2, true), "Di");
}

TEST(RegionalSettings, ScopedSettingsAreRestored)
{
    const bool before = CurrentRegionalSettings().MonthFirstDates();
    {
        // The opposite of the present order, so the check means something under whatever locale
        // the tests run.
        ScopedRegionalSettings outer(!before, false);
        EXPECT_EQ(CurrentRegionalSettings().MonthFirstDates(), !before);
        EXPECT_FALSE(CurrentRegionalSettings().Clock24Hour());
        // Scoped settings give English day names.
        EXPECT_EQ(CurrentRegionalSettings().WeekdayName(2, false), "Tuesday");
        {
            ScopedRegionalSettings inner(before, true);
            EXPECT_TRUE(CurrentRegionalSettings().Clock24Hour());
        }
        // The end of the inner scope brings back the outer settings, not those of the system.
        EXPECT_FALSE(CurrentRegionalSettings().Clock24Hour());
    }
    EXPECT_EQ(CurrentRegionalSettings().MonthFirstDates(), before);
}

} // namespace
} // namespace zn

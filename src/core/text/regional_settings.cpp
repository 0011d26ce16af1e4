// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/regional_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace zn {

namespace {

// Supplies the date order, clock style and weekday names in force, held in one shared pointer for
// the whole program. The first request finds that pointer empty and reads the system locale into
// it; later requests reuse the object, so a locale change after that is not noticed. A scoped
// object swaps the pointer and puts the former one back when it ends. The English names serve the
// fixed settings and the case where no locale can be opened.
const char* const EnglishDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};

// Returned by reference because the callers assign through it. The function-local static exists
// from the first call, whatever the order in which other static objects are initialised.
std::shared_ptr<RegionalSettings>& Installed()
{
    static std::shared_ptr<RegionalSettings> settings;
    return settings;
}

// Position of the first of the fields in a date format, npos when none.
std::string::size_type FirstField(const std::string& format,
                                  std::initializer_list<const char*> fields)
{
    // npos is the largest value of its type, so min keeps the earliest field found and a missing
    // field counts as last.
    auto first = std::string::npos;
    for (const char* field : fields)
        first = std::min(first, format.find(field));
    return first;
}

std::string EnglishWeekday(int weekday, bool abbreviated)
{
    if (weekday < 0 || weekday > 6)
        return {};
    std::string name = EnglishDays[weekday];
    return abbreviated ? name.substr(0, 3) : name;
}

} // namespace

SystemRegionalSettings::SystemRegionalSettings()
{
    locale_t locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "", nullptr);
    if (locale == nullptr)
        locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", nullptr);
    // Without a locale the member defaults stay: day first, 24-hour clock.
    if (locale == nullptr) {
        for (int i = 0; i < 7; ++i) {
            full_[i] = EnglishWeekday(i, false);
            abbreviated_[i] = EnglishWeekday(i, true);
        }
        return;
    }
    // Month first only in the order month, day, year (%D is %m/%d/%y).
    const std::string dateFormat = nl_langinfo_l(D_FMT, locale);
    const auto month = FirstField(dateFormat, {"%m", "%-m", "%b", "%B", "%D"});
    const auto day = FirstField(dateFormat, {"%d", "%-d", "%e"});
    const auto year = FirstField(dateFormat, {"%y", "%Y", "%C"});
    // "%m/%d/%Y" gives 0, 3 and 6: month first. "%Y-%m-%d" gives month 3, day 6, year 0: the year
    // precedes, so not month first.
    monthFirst_ = month < day && month < year;
    const std::string timeFormat = nl_langinfo_l(T_FMT, locale);
    clock24_ = timeFormat.find("%I") == std::string::npos &&
               timeFormat.find("%r") == std::string::npos &&
               timeFormat.find("%p") == std::string::npos;
    // The names are copied into strings here, before freelocale makes the locale's own text
    // invalid. DAY_1 and ABDAY_1 stand for Sunday, matching weekday 0.
    for (int i = 0; i < 7; ++i) {
        full_[i] = nl_langinfo_l(static_cast<nl_item>(DAY_1 + i), locale);
        abbreviated_[i] = nl_langinfo_l(static_cast<nl_item>(ABDAY_1 + i), locale);
    }
    freelocale(locale);
}

std::string SystemRegionalSettings::WeekdayName(int weekday, bool abbreviated) const
{
    if (weekday < 0 || weekday > 6)
        return {};
    return abbreviated ? abbreviated_[weekday] : full_[weekday];
}

std::string FixedRegionalSettings::WeekdayName(int weekday, bool abbreviated) const
{
    return EnglishWeekday(weekday, abbreviated);
}

// The reference is to the installed object, so one obtained inside a scope must not be kept beyond
// it.
const RegionalSettings& CurrentRegionalSettings()
{
    auto& settings = Installed();
    if (!settings)
        settings = std::make_shared<SystemRegionalSettings>();
    return *settings;
}

// The old pointer is saved before the body replaces it. It may be empty when nothing was read yet;
// restoring that makes the next request read the system locale.
ScopedRegionalSettings::ScopedRegionalSettings(std::shared_ptr<RegionalSettings> settings)
    : previous_(Installed())
{
    Installed() = std::move(settings);
}

ScopedRegionalSettings::ScopedRegionalSettings(bool monthFirst, bool clock24)
    : ScopedRegionalSettings(std::make_shared<FixedRegionalSettings>(monthFirst, clock24))
{
}

ScopedRegionalSettings::~ScopedRegionalSettings()
{
    // Nested scopes must end in reverse order of creation, or an outer one's settings would be put
    // back too late.
    Installed() = std::move(previous_);
}

} // namespace zn

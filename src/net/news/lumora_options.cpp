// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/news/lumora_options.h"

#include <cmath>

#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/time/julian_day.h"
#include "net/news/lumora_links.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "platform/program_state.h"

namespace zn {

bool LumoraAutoCheck = true;
std::int16_t LumoraAutoCheckInterval = 7;
bool LumoraAutoCheckShowOnUpdate = true;
bool LumoraCheckDone = false;
std::string LumoraLatestTitle;
DateRecord LumoraLatestDate;
double LumoraLatestAge = 0;

namespace {

// The interval a newly installed options file carries, so that the first
// start can tell it from one the user has set.
constexpr double kFreshFileInterval = 10000;

std::string NewsOptionsFile()
{
    return FolderPaths[fpSettings] + kNewsSettingsFileName;
}
std::string LinkFile()
{
    return FolderPaths[fpSettings] + "kvznlink.ini";
}

// Flags are written as -1 and 0; any other non-zero number reads as on.
bool ReadFlag(const SettingKey& key)
{
    return ValOr(ReadSetting(key, NewsOptionsFile()), 0) != 0;
}
std::string FlagText(bool on)
{
    return on ? "-1" : "0";
}

// "Cat" and "Item" of the "Latest" section: numbers, so "02" names Cat2;
// what is no 16-bit number names no section or key of the file.
std::string LatestNumber(const std::string& links, const char* key)
{
    const double v = Fix(ValOr(ReadProfileString(links, "Latest", key, "1"), 0));
    return v >= -32768 && v <= 32767 ? std::to_string(static_cast<int>(v)) : "0";
}

std::int32_t DateNumberOf(const LocalTime& t)
{
    return t.year * 10000 + t.month * 100 + t.day;
}

} // namespace

double LumoraDayNumber(std::int32_t n)
{
    return JulianDayOfDate(n % 100, (n / 100) % 100, n / 10000);
}

void ReadLatestLumoraItem()
{
    LumoraLatestTitle.clear();
    LumoraLatestDate = DateRecord{};
    LumoraLatestAge = 0;
    const std::string links = LinkFile();
    if (ReadProfileString(links, "Categories", "Cat1").empty())
        return;
    const std::string cat = LatestNumber(links, "Cat");
    const std::string item = LatestNumber(links, "Item");
    const std::string section = "Cat" + cat;
    LumoraLatestTitle =
        LumoraShownText(ReadProfileString(links, section, "Item" + item + "Title", "1"));
    const std::int32_t n =
        LumoraDateNumber(ReadProfileString(links, section, "Item" + item + "Date", "0"));
    if (n == 0)
        return; // no date the main window could show
    LumoraLatestDate.year = static_cast<std::int16_t>(n / 10000);
    LumoraLatestDate.month = static_cast<std::uint8_t>((n / 100) % 100);
    LumoraLatestDate.day = static_cast<std::uint8_t>(n % 100);
    LumoraLatestAge = LumoraDayNumber(DateNumberOf(CurrentClock().Today())) - LumoraDayNumber(n);
}

void SaveLumoraOptions()
{
    const SettingsWriteBatch batch;
    WriteSetting(kNewsAutoCheckKey, FlagText(LumoraAutoCheck), NewsOptionsFile());
    WriteSetting(kNewsAutoCheckIntervalKey, std::to_string(LumoraAutoCheckInterval),
                 NewsOptionsFile());
    WriteSetting(kNewsAutoCheckShowOnUpdateKey, FlagText(LumoraAutoCheckShowOnUpdate),
                 NewsOptionsFile());
}

void LoadLumoraOptions()
{
    LumoraAutoCheck = ReadFlag(kNewsAutoCheckKey);
    const double interval = ValOr(ReadSetting(kNewsAutoCheckIntervalKey, NewsOptionsFile()), NAN);
    // Out-of-range intervals would wrap in 16 bits: they are taken as the
    // default instead.
    LumoraAutoCheckInterval = interval >= 0 && interval <= 32767
                                  ? static_cast<std::int16_t>(Fix(interval))
                                  : std::int16_t{7};
    LumoraAutoCheckShowOnUpdate = ReadFlag(kNewsAutoCheckShowOnUpdateKey);
    ReadLatestLumoraItem();
    if (interval == kFreshFileInterval) {
        const SettingsWriteBatch batch;
        LumoraAutoCheckInterval = 10;
        LumoraAutoCheck = true;
        LumoraAutoCheckShowOnUpdate = true;
        SaveLumoraOptions();
        // Long ago: the first automatic check finds its interval elapsed and
        // the server's list newer.
        WriteSetting(kNewsLastCheckKey, SettingDefault(kNewsLastCheckKey), NewsOptionsFile());
        WriteSetting(kNewsLastDownloadKey, SettingDefault(kNewsLastDownloadKey), NewsOptionsFile());
    }
}

void ResetLumoraOptions()
{
    LumoraAutoCheck = true;
    LumoraAutoCheckInterval = 7;
    LumoraAutoCheckShowOnUpdate = true;
    LumoraCheckDone = false;
    LumoraLatestTitle.clear();
    LumoraLatestDate = DateRecord{};
    LumoraLatestAge = 0;
}

ZN_PROGRAM_STATE_RESET(kResetNet + 0, LumoraOptions, ResetLumoraOptions);

} // namespace zn

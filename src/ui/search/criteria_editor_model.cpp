#include "ui/search/criteria_editor_model.h"

#include <cmath>

#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "ui/places/search_settings_model.h"

namespace zn {

namespace {

constexpr const char* kForm = kCriteriaEditorForm;

double Number(const char* key, double fallback)
{
    return ReadFormSettingValue(kForm, key, {}, fallback);
}

std::int16_t Bounded(double value, int low, int high)
{
    const double whole = std::trunc(value);
    return static_cast<std::int16_t>(whole >= low && whole <= high ? whole : 1);
}

double Flag(bool on)
{
    return on ? -1 : 0;
}

} // namespace

SearchBaseSettings BaseSettingsOf(const ElectionalSearchSpec& spec)
{
    SearchBaseSettings s;
    s.coords = spec.Coordinates;
    s.zodiac = spec.Zodiac;
    s.houseSystem = spec.HouseSystem;
    s.place = spec.Place;
    s.country = spec.Country;
    s.longitude = spec.Longitude;
    s.latitude = spec.Latitude;
    s.zone = spec.Zone;
    s.UseFixedTimeZone = spec.SkipAtlas;
    s.UserSelectedSettings = spec.UserSelectedSettings;
    return s;
}

void TakeBaseSettings(ElectionalSearchSpec& spec, const SearchBaseSettings& s)
{
    spec.Coordinates = s.coords;
    spec.Zodiac = s.zodiac;
    spec.HouseSystem = s.houseSystem;
    spec.Place = s.place;
    spec.Country = s.country;
    spec.Longitude = s.longitude;
    spec.Latitude = s.latitude;
    spec.Zone = s.zone;
    spec.SkipAtlas = s.UseFixedTimeZone;
    spec.UserSelectedSettings = s.UserSelectedSettings;
}

void ResetSearchBaseSettings(ElectionalSearchSpec& spec)
{
    const bool own = spec.UserSelectedSettings;
    TakeBaseSettings(spec, SearchSettingsModel::Defaults(BaseSettingsOf(spec)));
    spec.UserSelectedSettings = own;
}

CriteriaEditorSettings ReadCriteriaEditorSettings(ElectionalSearchSpec& spec)
{
    CriteriaEditorSettings s;
    const int files = static_cast<int>(Number("NumFiles", 0));
    for (int n = 1; n <= files; ++n)
        s.files.push_back(ReadFormSettingString(kForm, "File" + std::to_string(n)));
    const double option = std::trunc(Number("FileOption", 0));
    s.fileOption = option >= 0 && option <= 2 ? static_cast<int>(option) : 0;
    s.startDate = ReadFormSettingString(kForm, "StartDate", s.startDate);
    s.startTime = ReadFormSettingString(kForm, "StartTime", s.startTime);
    s.endDate = ReadFormSettingString(kForm, "EndDate", s.endDate);
    s.endTime = ReadFormSettingString(kForm, "EndTime", s.endTime);

    ElectionalSearchSpec defaults = spec;
    ResetSearchBaseSettings(defaults);
    spec.Coordinates = Bounded(Number("Coords", 1), 1, 2);
    spec.Zodiac = Bounded(Number("Zodiac", defaults.Zodiac), 1, 17);
    spec.HouseSystem = Bounded(Number("HouseSystem", defaults.HouseSystem), 1, 32);
    spec.Place = ReadFormSettingString(kForm, "Placename", defaults.Place);
    spec.Country = ReadFormSettingString(kForm, "Country", defaults.Country);
    spec.Latitude = static_cast<float>(Number("Lati", defaults.Latitude));
    spec.Longitude = static_cast<float>(Number("Longi", defaults.Longitude));
    spec.Zone = MakeZoneRecord(
        static_cast<float>(Number("Zone", defaults.Zone.hours)),
        ReadFormSettingString(kForm, "ZoneMnemonic", TrimBlanks(defaults.Zone.abbreviation)));
    spec.SkipAtlas = Number("UseFixedTimeZone", 0) != 0;
    spec.UserSelectedSettings = Number("UserSelectedSettings", 0) != 0;
    if (!spec.UserSelectedSettings)
        ResetSearchBaseSettings(spec);
    s.advanced = Number("Advanced", 0) != 0;
    return s;
}

void WriteCriteriaEditorSettings(const CriteriaEditorSettings& s, const ElectionalSearchSpec& spec)
{
    WriteFormSettingValue(kForm, "NumFiles", static_cast<double>(s.files.size()));
    for (size_t n = 0; n < s.files.size(); ++n)
        WriteFormSettingString(kForm, "File" + std::to_string(n + 1), s.files[n]);
    WriteFormSettingValue(kForm, "FileOption", s.fileOption);
    WriteFormSettingString(kForm, "StartDate", s.startDate);
    WriteFormSettingString(kForm, "StartTime", s.startTime);
    WriteFormSettingString(kForm, "EndDate", s.endDate);
    WriteFormSettingString(kForm, "EndTime", s.endTime);
    WriteFormSettingValue(kForm, "Coords", spec.Coordinates);
    WriteFormSettingValue(kForm, "Zodiac", spec.Zodiac);
    WriteFormSettingValue(kForm, "HouseSystem", spec.HouseSystem);
    WriteFormSettingString(kForm, "Placename", TrimBlanks(spec.Place));
    WriteFormSettingString(kForm, "Country", TrimBlanks(spec.Country));
    WriteFormSettingValue(kForm, "Lati", spec.Latitude);
    WriteFormSettingValue(kForm, "Longi", spec.Longitude);
    WriteFormSettingValue(kForm, "Zone", spec.Zone.hours);
    WriteFormSettingString(kForm, "ZoneMnemonic", TrimBlanks(spec.Zone.abbreviation));
    WriteFormSettingValue(kForm, "UseFixedTimeZone", Flag(spec.SkipAtlas));
    WriteFormSettingValue(kForm, "UserSelectedSettings", Flag(spec.UserSelectedSettings));
    WriteFormSettingValue(kForm, "Advanced", Flag(s.advanced));
}

std::string SearchLocationText(const ElectionalSearchSpec& spec)
{
    std::string place = TrimTrailingBlanks(spec.Place);
    const std::string country = TrimTrailingBlanks(spec.Country);
    if (!country.empty())
        place += ", " + country;
    if (place.empty())
        place = LatitudeText(spec.Latitude) + ", " + LongitudeText(spec.Longitude);
    std::string zone = TimeZoneRecordText(spec.Zone);
    if (!spec.SkipAtlas)
        zone += "  (Auto DST)";
    auto name = [](const auto& table, int index) {
        return index >= 0 && index < static_cast<int>(table.size())
                   ? table[static_cast<size_t>(index)]
                   : std::string();
    };
    const std::string setup = name(CoordinateSystemNames, spec.Coordinates) + " / " +
                              name(ZodiacNames, spec.Zodiac) + " / " +
                              name(HouseSystemNames, spec.HouseSystem);
    return place + "\r\n" + zone + "\r\n" + setup;
}

std::string CriteriaStateFile(bool electional)
{
    return FolderPaths[fpSettings] + (electional ? "ESearch.sav" : "CSearch.sav");
}

bool ParseSearchMoment(const std::string& date, const std::string& time, DateTimeRecord& moment,
                       int& badBox)
{
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    ParseDate(date, day, month, year, error, style, true, 1, 0);
    if (error != VbFalse) {
        badBox = 0;
        return false;
    }
    int hour = 0, minute = 0, second = 0;
    ParseClockTime(time, hour, minute, second, error, true);
    if (error != VbFalse) {
        badBox = 1;
        return false;
    }
    MakeDateRecord(year, month, day, moment);
    MakeTimeRecord(hour, minute, second, moment);
    return true;
}

} // namespace zn

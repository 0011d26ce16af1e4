// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_columns.h"

#include <array>
#include <cmath>

#include "core/basic/vb.h"
#include "core/files/settings_access.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/vocabulary.h"
#include "core/text/path_text.h"
#include "core/text/regional_settings.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_date_keys.h"
#include "data/chartfiles/chart_names.h"

namespace zn {

namespace {

struct ColumnInfo {
    const char* header;
    int width; // pixels at 96 dots per inch
};

constexpr std::array<ColumnInfo, kLastChartColumnType + 1> kColumns{{
    {"Type", 42},   {"Name", 130},         {"Date", 73},      {"Time", 42},        {"Zone", 73},
    {"Place", 50},  {"Country", 50},       {"Lat", 42},       {"Long", 42},        {"Coords", 20},
    {"Zodiac", 40}, {"Houses", 40},        {"Rating", 20},    {"File", 100},       {"Folder", 200},
    {"#", 25},      {"Days to B'day", 25}, {"Comments", 200}, {"Day of Week", 40},
}};

bool IsColumnType(long type)
{
    return type >= 0 && type <= kLastChartColumnType;
}

// A stored value outside its range reads as the range's low bound.
long StoredInRange(double value, long low, long high)
{
    const long whole = static_cast<long>(value);
    return whole >= low && whole <= high ? whole : low;
}

std::string SectionOf(const std::string& listName)
{
    return "Columns " + listName;
}

std::string ColumnKey(int n, const char* what)
{
    return "Col" + std::to_string(n) + what;
}

template <size_t N> std::string TableEntry(const std::array<std::string, N>& table, int index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? table[static_cast<size_t>(index)]
                                                        : std::string();
}

int ScaledWidth(int pixels, double screenScale)
{
    return static_cast<int>(std::nearbyint(pixels * screenScale));
}

} // namespace

std::string ChartColumnHeader(int type)
{
    return IsColumnType(type) ? kColumns[static_cast<size_t>(type)].header : "";
}

int ChartColumnDefaultWidth(int type)
{
    return IsColumnType(type) ? kColumns[static_cast<size_t>(type)].width : 0;
}

void LoadListColumns(const std::string& listName, ListColumnLayout& layout)
{
    const std::string file = FormSettingsFile();
    const std::string section = SectionOf(listName);
    const long count =
        StoredInRange(ReadIniValue(section, "NumColumns", 0, file), 0, kMostListColumns);
    layout.Columns.clear();
    for (int n = 1; n <= count; ++n) {
        ListColumn column;
        column.Type = static_cast<std::int32_t>(StoredInRange(
            ReadIniValue(section, ColumnKey(n, "Type"), 0, file), 0, kLastChartColumnType));
        column.Width = static_cast<std::int32_t>(
            StoredInRange(ReadIniValue(section, ColumnKey(n, "Width"), 0, file), kNarrowestColumn,
                          kWidestColumn));
        layout.Columns.push_back(column);
    }
}

bool SaveListColumns(const std::string& listName, const ListColumnLayout& layout)
{
    const std::string file = FormSettingsFile();
    const std::string section = SectionOf(listName);
    SettingsWriteBatch batch; // the layout in one rewrite of the file
    bool written = WriteIniValue(section, "NumColumns", layout.Count(), file);
    for (int n = 1; n <= layout.Count(); ++n) {
        written =
            WriteIniValue(section, ColumnKey(n, "Type"), layout.Column(n).Type, file) && written;
        written =
            WriteIniValue(section, ColumnKey(n, "Width"), layout.Column(n).Width, file) && written;
    }
    return batch.Commit() && written;
}

ListColumnLayout DefaultListColumns(const std::string& owner, double screenScale, int mainListWidth)
{
    ListColumnLayout layout;
    auto add = [&](int type, int width) {
        layout.Columns.push_back({type, ScaledWidth(width, screenScale)});
    };
    if (owner == "ChartDB") {
        add(ccName, 130);
        add(ccDate, 73);
        add(ccType, 42);
    } else if (owner == "ChartSearch") {
        add(ccName, 130);
        add(ccType, 42);
        add(ccDate, 73);
        add(ccFile, 100);
        add(ccFolder, 200);
    } else if (owner == "MainMenu" || owner == "frmChartSel") {
        add(ccType, 60);
        add(ccRecordNumber, 25);
        // The name takes what the other two leave of the list's width.
        layout.Columns.push_back(
            {ccName, static_cast<std::int32_t>(std::nearbyint(mainListWidth - 91 * screenScale))});
    }
    return layout;
}

std::vector<ListColumnHeader> SetupChartListColumns(const std::string& owner,
                                                    ListColumnLayout& layout, double screenScale,
                                                    int mainListWidth)
{
    if (layout.Count() < 1)
        layout = DefaultListColumns(owner, screenScale, mainListWidth);
    std::vector<ListColumnHeader> headers;
    for (const ListColumn& column : layout.Columns)
        headers.push_back({ChartColumnHeader(column.Type), column.Width});
    return headers;
}

int WeekdayOf(const DateRecord& date)
{
    const double jd = JulianDayWithStyle(date.day, date.month, date.year, false);
    const long weekday = static_cast<long>(Int(jd + 1.5)) % 7;
    return static_cast<int>((weekday + 7) % 7);
}

std::string WeekdayNameOf(const DateRecord& date)
{
    return CurrentRegionalSettings().WeekdayName(WeekdayOf(date), false);
}

std::string ChartFieldText(int type, const ChartRecord& record, const std::string& comment)
{
    const ChartDetails& d = record.Details;
    switch (type) {
    case ccType:
        return ChartTypeShortName(record.ChartClass, record.ChartType, record.EventType);
    case ccName:
        return ChartDisplayName(record);
    case ccDate:
        return DateRecordText(d.DateTime, d.CalendarStyle);
    case ccTime:
        return TimeRecordText(d.DateTime);
    case ccZone:
        return TimeZoneRecordText(d.Zone);
    case ccPlace:
        return TrimTrailingBlanks(d.Place);
    case ccCountry:
        return TrimTrailingBlanks(d.Country);
    case ccLatitude:
        return LatitudeText(d.Latitude);
    case ccLongitude:
        return LongitudeText(d.Longitude);
    case ccCoords:
        return TrimTrailingBlanks(TableEntry(CoordinateSystemNames, record.Coordinates));
    case ccZodiac:
        return TrimTrailingBlanks(TableEntry(ZodiacNames, record.Zodiac));
    case ccHouses:
        return TrimTrailingBlanks(TableEntry(HouseSystemNames, record.HouseSystem));
    case ccRating:
        return TrimTrailingBlanks(record.Rating);
    case ccComments:
        return comment;
    case ccDayOfWeek:
        return WeekdayNameOf(d.DateTime);
    default:
        return {};
    }
}

FoundChartRow FoundChartRowTexts(int index, const FoundChartEntry& entry,
                                 const ListColumnLayout& layout, int fileKind)
{
    FoundChartRow row;
    row.Key = "K" + std::to_string(index);
    for (const ListColumn& column : layout.Columns) {
        std::string cell;
        switch (column.Type) {
        case ccType:
            cell = entry.ChartTypeText;
            break;
        case ccName:
            cell = entry.ChartName;
            break;
        case ccDate:
            cell = DateRecordText(entry.DateTime, 0);
            break;
        case ccTime:
            cell = TimeRecordText(entry.DateTime);
            break;
        case ccZone:
            cell = TimeZoneRecordText(entry.Zone);
            break;
        case ccPlace:
            cell = TrimBlanks(entry.Place);
            break;
        case ccCountry:
            cell = TrimBlanks(entry.Country);
            break;
        case ccLatitude:
            cell = LatitudeText(entry.Latitude);
            break;
        case ccLongitude:
            cell = LongitudeText(entry.Longitude);
            break;
        case ccCoords:
            cell = TableEntry(CoordinateSystemNames, entry.Coordinates);
            break;
        case ccZodiac:
            cell = TableEntry(ZodiacNames, entry.Zodiac);
            break;
        case ccHouses:
            cell = TableEntry(HouseSystemNames, entry.HouseSystem);
            break;
        case ccRating:
            cell = TrimBlanks(entry.Rating);
            break;
        case ccFile:
            cell = entry.FileName;
            break;
        case ccFolder:
            cell = entry.Folder;
            break;
        case ccRecordNumber:
            cell = std::to_string(entry.RecordNumber);
            break;
        case ccDaysToBirthday:
            cell = std::to_string(entry.DaysToBirthday);
            break;
        case ccComments:
            cell = ReadChartComment(fileKind,
                                    entry.Folder + NameWithoutExtension(entry.FileName) + ".chm",
                                    entry.CommentLink);
            break;
        case ccDayOfWeek:
            cell = WeekdayNameOf(entry.DateTime);
            break;
        default:
            cell = "?";
            break;
        }
        row.Cells.push_back(cell);
    }
    return row;
}

std::int32_t ChartColumnSortValue(const FoundChartEntry& entry, int type)
{
    switch (type) {
    case ccDate:
        return static_cast<std::int32_t>(DateRecordNumber(entry.DateTime));
    case ccTime:
        return static_cast<std::int32_t>(TimeOfDaySeconds(entry.DateTime));
    case ccZone:
        return static_cast<std::int32_t>(Int(entry.Zone.hours * 3600.0));
    case ccLatitude:
        return static_cast<std::int32_t>(Int(entry.Latitude * 3600.0));
    case ccLongitude:
        return static_cast<std::int32_t>(Int(entry.Longitude * 3600.0));
    case ccRecordNumber:
        return static_cast<std::int32_t>(entry.RecordNumber);
    case ccDaysToBirthday:
        return static_cast<std::int32_t>(entry.DaysToBirthday);
    case ccDayOfWeek:
        return static_cast<std::int32_t>(WeekdayOf(entry.DateTime) + 1);
    default:
        return 0;
    }
}

} // namespace zn

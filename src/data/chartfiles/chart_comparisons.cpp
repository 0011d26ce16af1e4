// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_comparisons.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/basic/file_open.h"
#include "core/records/chart_codes.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/angle_text.h"
#include "platform/codepage.h"

namespace zn {

namespace {

// A text field as its fixed field holds it: Windows-1252, cut or padded with
// blanks to the width.
std::string FieldBytes(std::string_view text, size_t width)
{
    // Converted before the resize so that width counts characters: in UTF-8 an accented letter
    // takes two bytes and the cut could split it.
    std::string bytes = Utf8ToCp1252(text);
    bytes.resize(width, ' ');
    return bytes;
}

// Two is a minimum: 7 gives "07", while 123 keeps its three digits.
std::string TwoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// The text without its character at 1-based position n.
std::string WithoutCharacter(const std::string& utf8, size_t n)
{
    // Positions count Windows-1252 characters, so a non-ASCII character is one position; a
    // position outside the text leaves it unchanged.
    std::string bytes = Utf8ToCp1252(utf8);
    if (n >= 1 && n <= bytes.size())
        bytes.erase(n - 1, 1);
    return Cp1252ToUtf8(bytes);
}

} // namespace

std::string ChartNameAndDate(const ChartDetails& details, std::string_view separator)
{
    return DateRecordText(details.DateTime, details.CalendarStyle) + std::string(separator) +
           StripAtNull(details.Name);
}

bool IsEventChart(const ChartRecord& chart, bool radixKind)
{
    if (!radixKind)
        return chart.ChartClass == ChartClassTransits;
    if (chart.EventType == EventTypeEvent)
        return true;
    // Any other type is settled here, so a name containing "event" matters only for the
    // unspecified type.
    if (chart.EventType != EventTypeUnspecified)
        return false;
    // The name is cut to its field first, so a word running past ChartNameChars is not found. The
    // search takes parts of words too: "Eventide" matches.
    std::string name = LowerCaseAscii(Cp1252ToUtf8(FieldBytes(chart.Details.Name, ChartNameChars)));
    return name.find("event") != std::string::npos || name.find("transit") != std::string::npos;
}

bool SameChartDetails(const ChartDetails& a, const ChartDetails& b)
{
    // Padding makes "Ann" and "Ann" with trailing blanks equal. Coordinates and zone hours need
    // exact equality without tolerance, so a NaN in one of them makes a chart differ even from its
    // own copy.
    return FieldBytes(a.Name, ChartNameChars) == FieldBytes(b.Name, ChartNameChars) &&
           a.CalendarStyle == b.CalendarStyle && a.DateTime.year == b.DateTime.year &&
           a.DateTime.month == b.DateTime.month && a.DateTime.day == b.DateTime.day &&
           a.DateTime.hour == b.DateTime.hour && a.DateTime.minute == b.DateTime.minute &&
           a.DateTime.second == b.DateTime.second &&
           FieldBytes(a.Place, ChartPlaceChars) == FieldBytes(b.Place, ChartPlaceChars) &&
           FieldBytes(a.Country, ChartCountryChars) == FieldBytes(b.Country, ChartCountryChars) &&
           a.Latitude == b.Latitude && a.Longitude == b.Longitude && a.Zone.hours == b.Zone.hours &&
           FieldBytes(a.Zone.abbreviation, ZoneAbbreviationChars) ==
               FieldBytes(b.Zone.abbreviation, ZoneAbbreviationChars);
}

bool SameEventRecord(const EventRecord& a, const EventRecord& b)
{
    return a.Text == b.Text && SameChartDetails(a.Details, b.Details);
}

bool SameEventList(const EventList& a, const EventList& b)
{
    // Equal counts keep At(i) within both lists. Events are compared position by position, so the
    // same events in another order are a different list.
    if (a.Count() != b.Count())
        return false;
    for (int i = 1; i <= a.Count(); ++i)
        if (!SameEventRecord(a.At(i), b.At(i)))
            return false;
    return true;
}

double EventJulianDay(const ChartDetails& e)
{
    // Zone hours are added to clock time to reach UT, so the sum can leave 0 to 24: 22:30 with
    // zone 5 gives 27.5, passed on with the date unchanged.
    double hours =
        e.DateTime.hour + e.DateTime.minute / 60.0 + e.DateTime.second / 3600.0 + e.Zone.hours;
    return JulianDayOfDateTime(e.DateTime.day, e.DateTime.month, e.DateTime.year, hours);
}

void SortEventsByDate(EventList& events, int& selected)
{
    const int count = events.Count();
    if (count < 2)
        return;
    // Keys are computed once, then exchanged together with their events, so days[i] must stay the
    // key of events.Events[i] throughout.
    std::vector<double> days;
    for (const EventRecord& e : events.Events)
        days.push_back(EventJulianDay(e.Details));
    // Each pass carries the latest unsorted event to its place, so count
    // passes always suffice; the bound keeps a faulty comparison from
    // looping forever.
    bool exchanged = true;
    for (int pass = 0; exchanged && pass < count; ++pass) {
        // A pass without an exchange proves the order and ends the loop, so a sorted list costs
        // one pass.
        exchanged = false;
        for (int i = 0; i + 1 < count; ++i) {
            // The strict comparison keeps equal dates in place; with >= they would be exchanged
            // again on every pass.
            if (days[i] > days[i + 1]) {
                std::swap(days[i], days[i + 1]);
                std::swap(events.Events[i], events.Events[i + 1]);
                // selected is 1-based and i 0-based: at i = 0 the exchanged events are numbers 1
                // and 2, so 1 becomes 2 and 2 becomes 1. The value 0 matches neither.
                if (selected == i + 1)
                    selected = i + 2;
                else if (selected == i + 2)
                    selected = i + 1;
                exchanged = true;
            }
        }
    }
}

std::string PadRightTo(std::string_view text, int width, std::string_view fill)
{
    std::string bytes = Utf8ToCp1252(text);
    std::string pad = Utf8ToCp1252(fill);
    // Compared as int so that a negative width takes the cutting branch and gives an empty text;
    // as size_t it would become a huge padding length.
    if (static_cast<int>(bytes.size()) < width)
        bytes.append(static_cast<size_t>(width) - bytes.size(), pad.empty() ? ' ' : pad[0]);
    else
        bytes.resize(static_cast<size_t>(std::max(width, 0)));
    return Cp1252ToUtf8(bytes);
}

std::string PadLeftTo(std::string_view text, int width, std::string_view fill)
{
    std::string bytes = Utf8ToCp1252(text);
    std::string pad = Utf8ToCp1252(fill);
    // Only the padding goes in front; a text that is too long still loses its end: "abcdef" at
    // width 4 gives "abcd".
    if (static_cast<int>(bytes.size()) < width)
        bytes.insert(0, static_cast<size_t>(width) - bytes.size(), pad.empty() ? ' ' : pad[0]);
    else
        bytes.resize(static_cast<size_t>(std::max(width, 0)));
    return Cp1252ToUtf8(bytes);
}

std::string ChartExportLine(const ChartRecord& chart)
{
    const ChartDetails& d = chart.Details;
    std::string line = PadRightTo(Cp1252ToUtf8(FieldBytes(d.Name, ChartNameChars)), 23, " ");

    // The month indexes the table directly from 1; a month outside 1 to 12 gives an empty text
    // instead of reading past the table.
    const std::string month = d.DateTime.month >= 1 && d.DateTime.month <= 12
                                  ? UpperCaseAscii(MonthShortNames[d.DateTime.month])
                                  : std::string();
    // Four digits after the sign of a year before 1 AD, as "0000" formats -5: "-0005".
    const int yearValue = d.DateTime.year;
    char year[16];
    // The sign is written apart because %04d counts it in the width and would turn -5 into "-005".
    std::snprintf(year, sizeof year, "%s%04d", yearValue < 0 ? "-" : "", std::abs(yearValue));
    line += month + " " + TwoDigits(d.DateTime.day) + "," + PadLeftTo(year, 5, " ");

    // Only hours above 12 are reduced: 15 gives "03" PM, 12 stays "12" PM and 0 stays "00" AM.
    int hour = d.DateTime.hour > 12 ? d.DateTime.hour - 12 : d.DateTime.hour;
    line += TwoDigits(hour) + ":" + TwoDigits(d.DateTime.minute) + ":" +
            TwoDigits(d.DateTime.second) + (d.DateTime.hour < 12 ? " AM" : " PM");

    line += PadLeftTo(StripAtNull(d.Zone.abbreviation), 4, " ");
    // Split without the sign, which is added separately below; otherwise -0.5 would lose it, since
    // its whole hours are 0. It comes out as "-00:30".
    float offset = std::fabs(d.Zone.hours);
    int wholeHours = static_cast<int>(offset);
    int minutes = static_cast<int>((offset - static_cast<float>(wholeHours)) * 60);
    // The sign is that of the stored zone, the amount EventJulianDay adds to reach UT, so zones
    // west of Greenwich show "+".
    line += std::string(d.Zone.hours < 0 ? "-" : "+") + TwoDigits(wholeHours) + ":" +
            TwoDigits(minutes);

    // One character is dropped before padding, so the width of 9 applies to the shortened text;
    // the blank then separates it from the latitude.
    line += PadRightTo(WithoutCharacter(LongitudeText(d.Longitude), 4), 9, "0") + " ";
    line += PadRightTo(WithoutCharacter(LatitudeText(d.Latitude), 3), 8, "0") + " ";

    std::string place = StripAtNull(d.Place);
    std::string country = StripAtNull(d.Country);
    // The comma is added only with a country. Place and country share one column of 26, so a long
    // place pushes the country out.
    if (!country.empty())
        place += ", " + country;
    line += PadRightTo(place, 26, " ");
    return line;
}

void AppendChartExportLine(const ChartRecord& chart, const std::string& path)
{
    std::int16_t file = OpenDataFile(path, dfAppend);
    if (file == 0)
        return;
    // The file number is closed below even when no DataFile is found for it.
    if (DataFile* data = DataFileOf(file))
        data->WriteLine(ChartExportLine(chart));
    CloseDataFile(file);
}

} // namespace zn

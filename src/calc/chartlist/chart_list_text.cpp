// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chartlist/chart_list_text.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/vb.h"
#include "core/records/chart_codes.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/vocabulary.h"
#include "core/text/name_text.h"
#include "core/text/regional_settings.h"
#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "core/values/circle_divisions.h"
#include "platform/paths.h"

namespace zn {

namespace {

// Turns the chart record in a slot into the texts of lists and titles, and sorts a chart or a pair
// of charts into an interpretation kind. ChartListName supplies the name for both the list-box
// entry and column 1, so the two agree. ClassifyChartPair combines the chart classes with the
// answer of IsEventChart and may reorder its arguments. Entry gives an empty text for a code
// outside its table, which protects the columns that look up names by codes from the record.
template <size_t N> std::string Entry(const std::array<std::string, N>& table, int index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? table[static_cast<size_t>(index)]
                                                        : std::string();
}

// The weekday's name in the user's language (0 Sunday .. 6 Saturday).
std::string WeekdayName(const DateRecord& date)
{
    const double jd = JulianDayWithStyle(date.day, date.month, date.year, false);
    // Julian days change at noon, and adding 1.5 moves the change to midnight with Sunday as 0.
    // Example: 1 January 2000 at midnight is 2451544.5, giving 2451546, and the remainder by 7 is
    // 6, Saturday.
    const long weekday = static_cast<long>(Int(jd + 1.5)) % 7;
    // The remainder of a negative day number is negative in C++; adding 7 brings it back to 0..6,
    // so -3 becomes 4.
    return CurrentRegionalSettings().WeekdayName(static_cast<int>((weekday + 7) % 7), false);
}

} // namespace

std::string ChartListName(const ChartRecord& r)
{
    const std::string second = StripAtNull(r.BaseDetails.Name);
    // A combined chart without a second name falls through to the ordinary title.
    if (r.ChartClass == ChartClassCombined && !second.empty())
        return StripAtNull(SurnameOf(r.Details.Name)) + "/" + SurnameOf(second);
    return ChartRecordTitle(r);
}

void ChartListEntryText(int slot, std::string& text, std::string& plain)
{
    const CalcChartSlot& s = ChartSlot(slot);
    const ChartRecord& r = s.Chart;
    text = ChartTypeShortName(r.ChartClass, r.ChartType, r.EventType) + "\t" +
           std::to_string(s.ChartId) + " " + ChartListName(r);
    plain = text;
    // Replaces tabs throughout, so one inside the chart's name becomes a blank as well.
    std::replace(plain.begin(), plain.end(), '\t', ' ');
}

std::string ChartListColumnText(int kind, int slot)
{
    const CalcChartSlot& s = ChartSlot(slot);
    const ChartRecord& r = s.Chart;
    const ChartDetails& d = r.Details;
    switch (kind) {
    case 0:
        return ChartTypeShortName(r.ChartClass, r.ChartType, r.EventType);
    case 1:
        return ChartListName(r);
    case 2:
        return DateRecordText(d.DateTime, d.CalendarStyle);
    case 3:
        return TimeRecordText(d.DateTime);
    case 4:
        return TimeZoneRecordText(d.Zone);
    case 5:
        return TrimBlanks(StripAtNull(d.Place));
    case 6:
        return TrimBlanks(StripAtNull(d.Country));
    case 7:
        return LatitudeText(d.Latitude);
    case 8:
        return LongitudeText(d.Longitude);
    case 9:
        return Entry(CoordinateSystemNames, r.Coordinates);
    case 10:
        return Entry(ZodiacNames, r.Zodiac);
    case 11:
        return Entry(HouseSystemNames, r.HouseSystem);
    case 12:
        return TrimBlanks(StripAtNull(r.Rating));
    case 13:
        return FileNameOf(s.SavedFile);
    case 14:
        return FolderOf(s.SavedFile);
    case 15:
        return std::to_string(s.ChartId);
    case 16:
        // Depends on the current date, so the text of an unchanged chart differs from day to day.
        return std::to_string(DaysToNextAnniversary(d.DateTime, CurrentDateTimeRecord()));
    case 17:
        return ChartSlotComment(slot);
    case 18:
        return WeekdayName(d.DateTime);
    default:
        return {};
    }
}

std::string ChartSlotTitle(int slot)
{
    return ChartRecordTitle(ChartSlot(slot).Chart);
}

std::string ChartSlotSubtitle(int slot)
{
    return ChartRecordSubtitle(ChartSlot(slot).Chart);
}

std::string SlotChartTypeName(int slot)
{
    return ChartClassName(ChartSlot(slot).Chart);
}

bool IsEventChart(int slot)
{
    const ChartRecord& r = ChartSlot(slot).Chart;
    // Outside the radix kinds the class alone decides; event type and name are not looked at.
    if (!IsRadixChartKind(r.ChartClass, r.ChartType))
        return r.ChartClass == ChartClassTransits;
    if (r.EventType == EventTypeEvent)
        return true;
    // A stated event type outranks the name: only a chart whose type is unspecified reaches the
    // name test below.
    if (r.EventType != EventTypeUnspecified)
        return false;
    const std::string name = LowerCaseAscii(r.Details.Name);
    // Matches parts of words too, so a name with "Transition" in it counts as a transit chart.
    return name.find("event") != std::string::npos || name.find("transit") != std::string::npos;
}

int ClassifyChartPair(int& a, int& b, int& companionA, int& companionB)
{
    // Charts and companions are exchanged together, so each companion stays with its chart.
    const auto swapPair = [&] {
        std::swap(a, b);
        std::swap(companionA, companionB);
    };
    const int classA = ChartSlot(a).Chart.ChartClass;
    // One chart given twice is classified by its class alone; an event chart paired with itself
    // therefore never gives 7.
    if (a == b) {
        if (IsProgressionClass(classA))
            return 2;
        switch (classA) {
        case ChartClassReturn:
            return 3;
        case ChartClassCombined:
            return 4;
        case ChartClassPreNatal:
            return 5;
        default:
            return 1;
        }
    }
    // Tested before the class comparisons, so an event chart with a progressed one gives 7. When
    // only `a` is the event the order is already right.
    const bool eventA = IsEventChart(a), eventB = IsEventChart(b);
    if (eventA || eventB) {
        if (eventB)
            swapPair(); // when both are events they are swapped as well
        return 7;
    }
    const int classB = ChartSlot(b).Chart.ChartClass;
    // Past this point exactly one of the two charts is natal.
    if (classA == classB || (classA != ChartClassNatal && classB != ChartClassNatal))
        return 6;
    if (classA == ChartClassNatal)
        swapPair();
    // Read again because the swap may have changed `a`, which leaves classA out of date. Example:
    // natal `a` with directed `b` is swapped and gives 9, while a return with a natal chart gives
    // 6.
    const int first = ChartSlot(a).Chart.ChartClass;
    if (IsProgressionClass(first))
        return 8;
    return first == ChartClassDirected ? 9 : 6;
}

int LunarPhaseOctantOfSlot(int slot)
{
    const CalcChartSlot& s = ChartSlot(slot);
    // Takes points 1 and 3 straight from the longitudes, whether or not they are among the
    // displayed points.
    return LunarPhaseOctant(s.Longitude[1], s.Longitude[3]);
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/report_headings.h"

#include <cstddef>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/slot_value_text.h"
#include "core/records/chart_codes.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/planet_order.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"

namespace zn {

// Describes a chart in words, in two forms. BuildChartDetailsText appends lines to this shared
// string, while WriteReportHeading sends them as runs to the report buffer. Both use the same
// tests for whether a chart has a date, a place or base details, and the same helpers for options,
// zodiac and node, so a change to one of these shows in both. ReportZodiacPosition stands apart
// and writes a single coloured position to the buffer.
std::string ChartDetailsText;

namespace {

constexpr float kHeadingX = 0.02F;

// A fixed-length text field: cut at its first NUL, then trimmed.
std::string HeadingFieldText(const std::string& field)
{
    return TrimBlanks(field.substr(0, field.find('\0')));
}

std::string RightTrimmedField(const std::string& field)
{
    // Keeps leading blanks, unlike HeadingFieldText, and is used for places and countries.
    return TrimTrailingBlanks(field.substr(0, field.find('\0')));
}

template <std::size_t N> std::string NameAt(const std::array<std::string, N>& names, int index)
{
    // An index outside the table gives empty text. The sign is tested first because a negative
    // index would turn into a huge one in the cast.
    return index >= 0 && static_cast<std::size_t>(index) < N
               ? names[static_cast<std::size_t>(index)]
               : std::string();
}

bool HasDateLine(const ChartRecord& chart)
{
    // Of the combined charts just the Davison chart has a date line; charts of other classes have
    // one too.
    return chart.ChartClass != ChartClassCombined || chart.ChartType == ChartTypeDavison;
}

bool HasPlaceLine(const ChartRecord& chart)
{
    // Combined charts other than midpoint charts keep their place line, even where HasDateLine
    // leaves out the date.
    return !(chart.ChartClass == ChartClassCombined && chart.ChartType == ChartTypeMidpoints);
}

bool HasBaseDetails(const ChartRecord& chart)
{
    switch (chart.ChartClass) {
    case ChartClassCombined:
    case ChartClassHarmonic:
    case ChartClassAntiscia:
    case ChartClassVedic:
        return false;
    default:
        // A radix chart is not derived from another one, so it has no base to describe.
        return !IsRadixChartKind(chart.ChartClass, chart.ChartType);
    }
}

// " (±2 mins)" for a return chart with a timing uncertainty, else "".
std::string ReturnText(int slot)
{
    if (ChartSlot(slot).Chart.ChartClass != ChartClassReturn)
        return {};
    const std::string text = TrimTrailingBlanks(PlusMinusTimeText(slot));
    // The leading blank belongs to the text, so callers can join it directly behind the time and
    // get no stray blank when it is empty.
    return text.empty() ? std::string() : " " + text;
}

// The date in the chart's calendar style, followed by the other style in
// brackets when the chart names one.
std::string DualDateText(const ChartDetails& details)
{
    std::string text = DateRecordText(details.DateTime, details.CalendarStyle);
    // Style 2 is followed by the date in style 1 and style 1 by the date in style 2. Any other
    // style gives a single date.
    if (details.CalendarStyle == 2)
        text += " (" + DateRecordText(details.DateTime, 1) + ")";
    else if (details.CalendarStyle == 1)
        text += " (" + DateRecordText(details.DateTime, 2) + ")";
    return text;
}

std::string OptionLine(int slot)
{
    std::string line;
    if (IsConverseChart(slot))
        line += "Converse ";
    if (IsPrecessionCorrected(slot))
        line += "Precession Corrected";
    return line;
}

std::string ZodiacLine(const ChartRecord& chart)
{
    return NameAt(CoordinateSystemNames, chart.Coordinates) + " " +
           NameAt(ZodiacNames, chart.Zodiac) + " Zodiac";
}

std::string NodeText(const CalcChartSlot& chart)
{
    std::string text = chart.NodeType != 0 ? "True Node" : "Mean Node";
    if (chart.MoonParallax != 0)
        text += ", Parallax Moon";
    return text;
}

void HeadingLine(const std::string& text)
{
    // Starts a new line at the left margin. Text meant to follow on the same line is added by
    // ReportAddText with false and a position of -1.
    ReportAddText(true, text, rfkText, 0, kHeadingX);
}

} // namespace

void BuildChartDetailsText(int slot, int mode)
{
    const CalcChartSlot& calc = ChartSlot(slot);
    const ChartRecord& chart = calc.Chart;
    const ChartDetails& d = chart.Details;
    const ChartDetails& base = chart.BaseDetails;
    auto addLine = [](const std::string& text) { ChartDetailsText += "\r\n " + text; };

    // The base name comes first, above the chart's own name. Either line is skipped when its field
    // is empty.
    if (const std::string second = HeadingFieldText(base.Name); !second.empty())
        addLine(second);
    if (const std::string name = HeadingFieldText(d.Name); !name.empty())
        addLine(name);
    // Added without addLine, so the type follows the last name on the same line.
    ChartDetailsText += " - " + ChartTypeDescription(chart);
    if (const std::string options = OptionLine(slot); !options.empty())
        addLine(options);
    if (HasDateLine(chart))
        addLine(DateRecordText(d.DateTime, d.CalendarStyle) + ", " + TimeRecordText(d.DateTime) +
                ReturnText(slot) + ", " + TimeZoneRecordText(d.Zone));
    if (HasPlaceLine(chart))
        addLine(
            TrimTrailingBlanks(RightTrimmedField(d.Place) + " " + RightTrimmedField(d.Country)) +
            ", " + LatitudeText(d.Latitude) + ", " + LongitudeText(d.Longitude));
    // Base details need both the mode and a derived chart; asking for them on a radix or combined
    // chart adds nothing.
    if (mode == kDetailsWithBase && HasBaseDetails(chart)) {
        addLine("Base Details: " + DateRecordText(base.DateTime, base.CalendarStyle) + ", " +
                TimeRecordText(base.DateTime) + ", " + TimeZoneRecordText(base.Zone));
        addLine(TrimTrailingBlanks(RightTrimmedField(base.Place) + " " +
                                   RightTrimmedField(base.Country)) +
                ", " + LatitudeText(base.Latitude) + ", " + LongitudeText(base.Longitude));
    }
    addLine(ZodiacLine(chart));
    if (mode == kDetailsWithHouses) {
        std::string houses = NameAt(HouseSystemNames, chart.HouseSystem) + " Houses, ";
        houses += " ";
        houses += NodeText(calc);
        addLine(houses);
    }
}

void WriteReportHeading(int slot, bool omitHouses, const ReportSettings& settings)
{
    const CalcChartSlot& calc = ChartSlot(slot);
    const ChartRecord& chart = calc.Chart;
    const ChartDetails& d = chart.Details;
    const ChartDetails& base = chart.BaseDetails;

    if (const std::string second = HeadingFieldText(base.Name); !second.empty())
        HeadingLine(second);
    if (const std::string name = HeadingFieldText(d.Name); !name.empty())
        HeadingLine(name);
    // The position of -1 makes the type continue the line of the last name written.
    ReportAddText(false, " - " + ChartTypeDescription(chart), rfkText, 0, -1.0F);
    if (const std::string options = OptionLine(slot); !options.empty())
        HeadingLine(options);
    // The work slot gets the caption whatever the settings say. Chart B needs both a
    // superimposition type and the option to show it imposed.
    const bool superimposed =
        slot == kSuperimposeWorkSlot ||
        (slot == ReportSecondSlot && settings.SuperType != 0 && settings.SuperShowImposed);
    if (superimposed)
        HeadingLine(SuperimpositionCaption(settings.SuperType, settings.SuperPoint,
                                           settings.SuperPoint2, PointLabel));
    // Names, type, options and caption are already written here, so the short heading consists of
    // just these.
    if (!CurrentReportSwitches().header)
        return;

    // Declared outside the block because the base details line uses it again. Charts with base
    // details are never combined charts, so HasDateLine holds for them and the text has been set
    // by then.
    std::string returnText;
    if (HasDateLine(chart)) {
        returnText = ReturnText(slot);
        HeadingLine(DualDateText(d) + ", " + TimeRecordText(d.DateTime) + returnText + ", " +
                    TimeZoneRecordText(d.Zone));
    }
    if (HasPlaceLine(chart))
        HeadingLine(RightTrimmedField(d.Place) + " " + RightTrimmedField(d.Country) + " " +
                    LatitudeText(d.Latitude) + " " + LongitudeText(d.Longitude));
    // Unlike the details text, the heading needs no mode for this: each derived chart gets its
    // base lines once the full header is on.
    if (HasBaseDetails(chart)) {
        HeadingLine("Base Chart Details");
        HeadingLine(DualDateText(base) + ", " + TimeRecordText(base.DateTime) + returnText + ", " +
                    TimeZoneRecordText(base.Zone));
        HeadingLine(RightTrimmedField(base.Place) + " " + RightTrimmedField(base.Country) + " " +
                    LatitudeText(base.Latitude) + " " + LongitudeText(base.Longitude));
    }
    HeadingLine(ZodiacLine(chart));
    if (!omitHouses) {
        HeadingLine(NameAt(HouseSystemNames, chart.HouseSystem) + " Houses, ");
        // Continues the houses line, whose text ends in a comma and a blank for this purpose.
        ReportAddText(false, NodeText(calc), rfkText, 0, -1.0F);
    }
}

void ReportZodiacPosition(bool newLine, double longitude, bool minutesOnly,
                          const std::string& extraText, std::int16_t textFont,
                          std::int16_t glyphFont, float x)
{
    const ZodiacParts parts = ZodiacPositionParts(longitude, minutesOnly, extraText);
    // The sign number is used as an index unchecked, so it must lie within the colour table.
    const std::int32_t colour = SignColours[static_cast<std::size_t>(parts.sign)];
    // This run alone takes newLine and x. The sign and the minutes pass false and -1, which keeps
    // the three parts together in this order.
    ReportAddText(newLine, parts.degrees, textFont, colour, x);
    ReportAddText(false, parts.signText, glyphFont, colour, -1.0F);
    ReportAddText(false, parts.minutes, textFont, colour, -1.0F);
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/chart_type_names.h"

#include <array>
#include <cmath>

#include "core/basic/vb.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/planet_order.h"
#include "core/tables/resource_strings.h"
#include "core/tables/vocabulary.h"
#include "core/text/name_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"

namespace zn {

namespace {

// Turns chart class and type codes, and the values stored with a chart, into readable names and
// captions. The words come largely from the program's name tables, read through Entry, which gives
// an empty text for an index outside the table; the tables therefore have to be filled before
// these functions are of use. ChartTypeText works from bare codes and a text of the caller,
// ChartTypeDescription from a chart record; both ask CombinedOrAntisciaText first and fall back on
// BaseText. ChartTypeShortName and ChartTypeText replace codes out of range by defaults, while
// ChartTypeDescription returns an empty text.
template <size_t N> const std::string& Entry(const std::array<std::string, N>& table, int index)
{
    // Static because a reference to it is returned and has to outlive the call.
    static const std::string empty;
    if (index < 0 || static_cast<size_t>(index) >= N)
        return empty;
    return table[static_cast<size_t>(index)];
}

std::string ClassName(int c)
{
    return Entry(ChartClassNames, c);
}
std::string TypeName(int t)
{
    return Entry(ChartTypeNames, t);
}
std::string MethodName(int t)
{
    return Entry(ProgressionRateNames, t);
}
std::string ChartPointName(int p)
{
    return Entry(PointNames, p);
}
std::string EventName(int e)
{
    return Entry(EventTypeNames, e + 1); // event type 0..4 is element 1..5
}

// Male, Female, Event and Horary: the event types that name a natal chart.
bool IsNamedEventType(int e)
{
    return e >= EventTypeMale && e <= EventTypeHorary;
}

// Codes outside their ranges count as class 1 and type 1.
void ClampCodes(int& chartClass, int& chartType)
{
    // The codes are corrected one by one: a bad class beside a valid type 12 becomes natal with
    // type 12. Both are references, so the caller goes on with the corrected values.
    if (!IsChartClassInRange(chartClass))
        chartClass = ChartClassNatal;
    if (!IsChartTypeInRange(chartType))
        chartType = ChartTypeChart;
}

// The inner trim leaves one blank between the names; the outer one removes that blank when the
// type has no name.
std::string BaseText(int chartClass, int chartType)
{
    return TrimTrailingBlanks(TrimTrailingBlanks(ClassName(chartClass)) + " " +
                              TypeName(chartType));
}

// "Bailey Conception" reads "Conception" after "from".
std::string WithoutFirstWord(const std::string& name)
{
    // Trimmed before the search, as a leading blank would otherwise count as the end of the first
    // word. A name of one word comes back whole.
    const std::string trimmed = TrimBlanks(name);
    const size_t blank = trimmed.find(' ');
    return blank == std::string::npos ? trimmed : TrimBlanks(trimmed.substr(blank + 1));
}

// A phase from 0 to 100 is a single point; above that it packs two points as first * 100 + second.
// 301 gives points 3 and 1, joined by "/" and followed by "Phase". 100 itself is read as point
// 100, not as the pair 1 and 0.
std::string PhaseText(int phase)
{
    if (phase >= 0 && phase <= 100)
        return TrimTrailingBlanks(ChartPointName(phase));
    return TrimTrailingBlanks(ChartPointName(phase / 100)) + "/" +
           TrimTrailingBlanks(ChartPointName(phase % 100)) + " Phase";
}

// The type is turned into an offset without a test, so the caller has to make sure it lies from
// ChartTypeEclipse to ChartTypeSyzygyMoon. The names must stay in the order of those codes.
std::string EclipseText(int chartType)
{
    static const char* const names[] = {"Eclipse",  "Sol Eclipse", "Lun Eclipse",
                                        "New Moon", "Full Moon",   "Syz Moon"};
    return names[chartType - ChartTypeEclipse];
}

// Texts shared by ChartTypeText and ChartTypeDescription for combined and
// antiscia charts.
bool CombinedOrAntisciaText(int chartClass, int chartType, std::string& out)
{
    // Combined charts of whatever type are answered here, so the switches of the callers need no
    // case for them.
    if (chartClass == ChartClassCombined) {
        if (chartType == ChartTypeDavison)
            out = "Relationship " + TrimTrailingBlanks(TypeName(ChartTypeDavison));
        else if (chartType == ChartTypeCoalescent)
            out = TrimTrailingBlanks(TypeName(ChartTypeCoalescent));
        else
            out = "Composite " + TrimTrailingBlanks(TypeName(chartType));
        return true;
    }
    if (chartClass == ChartClassAntiscia && chartType == ChartTypeContrascia) {
        out = "Contrascia " + TrimTrailingBlanks(TypeName(ChartTypeContrascia));
        return true;
    }
    // Antiscia charts of other types end here too; out is left untouched, and ChartTypeDescription
    // goes on to use it.
    return false;
}

} // namespace

// Directed charts are not included, although they share orb column 2 with these five classes.
bool IsProgressionClass(int c)
{
    return c == ChartClassSecondaryProgressed || c == ChartClassTertiaryProgressed ||
           c == ChartClassMinorProgressed || c == ChartClassUserProgressed ||
           c == ChartClassTrueTertiaryProgressed;
}

// The event name is tried first, so a natal chart of a named event type reads as that event
// whatever its chart type. Classes without a special case fall through to their plain class name.
std::string ChartTypeShortName(int chartClass, int chartType, int eventType)
{
    ClampCodes(chartClass, chartType);
    if (chartClass == ChartClassNatal && IsNamedEventType(eventType))
        return TrimTrailingBlanks(EventName(eventType));
    if (IsProgressionClass(chartClass))
        return "Progressed";
    if (chartClass == ChartClassCombined)
        return chartType == ChartTypeDavison      ? "Davison"
               : chartType == ChartTypeCoalescent ? "Coalescent"
                                                  : "Composite";
    if (chartClass == ChartClassHarmonic && chartType >= ChartTypeFirstAnalogue)
        return "Analogue";
    if (chartClass == ChartClassAntiscia && chartType == ChartTypeContrascia)
        return "Contrascia";
    return TrimTrailingBlanks(ClassName(chartClass));
}

// The caller's text is used only for returns and for harmonic types below
// ChartTypeLongitudeEquivalent, and phase only for a point return; otherwise both are ignored.
std::string ChartTypeText(const std::string& text, int chartClass, int chartType, int phase)
{
    ClampCodes(chartClass, chartType);
    const std::string cls = TrimTrailingBlanks(ClassName(chartClass));
    std::string out;
    if (CombinedOrAntisciaText(chartClass, chartType, out))
        return out;
    switch (chartClass) {
    case ChartClassNatal:
        // These three drop the first word of the type name: "Bailey Conception" becomes "Natal
        // from Conception". Other natal types leave the switch for BaseText.
        if (chartType == ChartTypeBaileyConception || chartType == ChartTypeBaileyQuickening ||
            chartType == ChartTypeJayneUranusC)
            return TrimTrailingBlanks(cls + " from " + WithoutFirstWord(TypeName(chartType)));
        break;
    case ChartClassSecondaryProgressed:
    case ChartClassTertiaryProgressed:
    case ChartClassMinorProgressed:
    case ChartClassUserProgressed:
    case ChartClassTrueTertiaryProgressed:
        // Up to this limit the chart type doubles as the index into ProgressionRateNames; a higher
        // type is an ordinary chart type and gets BaseText.
        if (chartType <= ChartTypeLastProgressionMethod)
            return TrimTrailingBlanks(cls + " " + MethodName(chartType));
        break;
    case ChartClassReturn:
        if (chartType == ChartTypePointReturn)
            return TrimBlanks(TrimTrailingBlanks(text) + " " + PhaseText(phase) + " " +
                              ClassName(chartClass));
        // The outer trim removes the leading blank that an empty text would leave.
        return TrimBlanks(TrimTrailingBlanks(text) + " " + TrimTrailingBlanks(TypeName(chartType)) +
                          " " + ClassName(chartClass));
    case ChartClassHarmonic:
        // Tested before the range below, so an arc transform never takes the caller's text,
        // wherever its code lies.
        if (chartType == ChartTypeArcTransform)
            return ClassName(chartClass) + " " + TypeName(ChartTypeArcTransform);
        if (chartType < ChartTypeLongitudeEquivalent)
            return TrimBlanks(text + " " + cls + " " + TypeName(chartType));
        return TrimTrailingBlanks(TypeName(chartType));
    case ChartClassLunarPhase:
        // This range test is what keeps EclipseText inside its list.
        if (chartType >= ChartTypeEclipse && chartType <= ChartTypeSyzygyMoon)
            return EclipseText(chartType);
        return ClassName(chartClass);
    default:
        break;
    }
    return BaseText(chartClass, chartType);
}

namespace {

// Expects a type no higher than ChartTypeLastProgressionMethod, which ChartTypeDescription checks,
// since the type is used as a method index. Only the user class shows its rate, TypeValue.
std::string ProgressionDescription(const ChartRecord& r)
{
    const int c = r.ChartClass, t = r.ChartType;
    const std::string cls = TrimTrailingBlanks(ClassName(c));
    if (c == ChartClassUserProgressed)
        return TrimTrailingBlanks("Prog " + CStr(r.TypeValue) + " " + MethodName(t));
    if (c == ChartClassMinorProgressed)
        return TrimTrailingBlanks(cls + " " + MethodName(t));
    // Variant 0 reads Q2 and variant 1 reads Q1. This has to precede the last line, where variant
    // 1 means "Bija" instead.
    if (t == ChartTypeMeanQuotidian)
        return TrimTrailingBlanks(cls + " Q" + CStr(2 - static_cast<int>(r.TypeVariant)) + " " +
                                  MethodName(ChartTypeMeanQuotidian));
    return TrimTrailingBlanks(cls + " " + (r.TypeVariant == 1 ? "Bija " : "") + MethodName(t));
}

// TypeParam3 is the harmonic of the return; 1 or less adds nothing, while 4 puts the ordinal of 4
// and "Harm." in front. The two points come from separate fields, not packed as in PhaseText, and
// a second point of 0 means a return to a single point.
std::string ReturnDescription(const ChartRecord& r)
{
    const std::string harmonic = r.TypeParam3 <= 1
                                     ? std::string()
                                     : OrdinalText(static_cast<double>(r.TypeParam3)) + " Harm.";
    if (r.ChartType == ChartTypePointReturn) {
        std::string points = TrimTrailingBlanks(ChartPointName(r.TypeParam1));
        if (r.TypeParam2 != 0)
            points += "/" + TrimTrailingBlanks(ChartPointName(r.TypeParam2)) + " Phase";
        return TrimBlanks(harmonic + " " + points + " " + ClassName(ChartClassReturn));
    }
    return TrimBlanks(harmonic + " " + TrimTrailingBlanks(TypeName(r.ChartType)) + " " +
                      ClassName(ChartClassReturn));
}

std::string HarmonicDescription(const ChartRecord& r)
{
    const int t = r.ChartType;
    if (t == ChartTypeArcTransform)
        return TrimTrailingBlanks(ChartPointName(r.TypeParam1)) + "-" +
               TrimTrailingBlanks(ChartPointName(r.TypeParam2)) + " " +
               TypeName(ChartTypeArcTransform);
    if (t >= ChartTypeLongitudeEquivalent)
        return TrimTrailingBlanks(TypeName(t));
    // Narrowing to float first lets a value a hair off a whole number count as whole: 5.00000001
    // becomes 5 and is written as an ordinal, while 2.5 stays a plain number.
    const float n = static_cast<float>(r.TypeValue);
    const std::string number = n == std::floor(n) ? OrdinalText(static_cast<double>(n)) : CStr(n);
    return TrimBlanks(number + " " + TrimTrailingBlanks(ClassName(ChartClassHarmonic)) + " " +
                      TypeName(t));
}

// TypeValue has two meanings here: an arc in degrees for the two user arc types, with "/yr" added
// for the rate, and a multiplier for the others.
std::string DirectedDescription(const ChartRecord& r)
{
    const int t = r.ChartType;
    if (t == ChartTypeUserArcRate || t == ChartTypeUserArc) {
        const std::string arc =
            FormatSignedDMS(r.TypeValue, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse, VbFalse);
        return TrimTrailingBlanks(ClassName(ChartClassDirected)) + " " +
               TrimTrailingBlanks(TypeName(t)) + " " + arc +
               (t == ChartTypeUserArcRate ? "/yr" : "");
    }
    std::string out = BaseText(ChartClassDirected, t);
    // A multiplier within 0.01 of 1 is not mentioned: 1.005 adds nothing, 1.5 adds " x1.5".
    if (std::fabs(r.TypeValue - 1) > 0.01)
        out += " x" + CStr(r.TypeValue);
    return out;
}

} // namespace

std::string ChartTypeDescription(const ChartRecord& r)
{
    const int c = r.ChartClass, t = r.ChartType;
    if (!IsChartClassInRange(c) || !IsChartTypeInRange(t))
        return {};
    std::string out;
    if (CombinedOrAntisciaText(c, t, out))
        return out;
    // Settled before the switch, so the progressed classes need no case there.
    if (IsProgressionClass(c))
        return t <= ChartTypeLastProgressionMethod ? ProgressionDescription(r) : BaseText(c, t);
    switch (c) {
    case ChartClassNatal:
        // Unlike ChartTypeShortName, this keeps the chart type after the event name.
        if (IsNamedEventType(r.EventType))
            return EventName(r.EventType) + " " + TypeName(t);
        break;
    case ChartClassDirected:
        return DirectedDescription(r);
    case ChartClassReturn:
        return ReturnDescription(r);
    case ChartClassHarmonic:
        return HarmonicDescription(r);
    case ChartClassLocality:
        out = TrimTrailingBlanks(TypeName(t));
        // Only the two geodetic types carry a longitude, and a value of 0 is left out.
        if ((t == ChartTypeGeodeticRA || t == ChartTypeGeodeticLongitude) && r.TypeValue != 0)
            out += " " + LongitudeText(r.TypeValue);
        return out;
    default:
        break;
    }
    return BaseText(c, t);
}

// Only relocated natal and pre-natal charts show their type; any other combination, other classes
// included, reads "Natal/Event".
std::string EntryChartKindText(int chartClass, int chartType)
{
    if (chartClass == ChartClassNatal && chartType == ChartTypeRelocated)
        return TypeName(ChartTypeRelocated);
    if (chartClass == ChartClassPreNatal)
        return TypeName(chartType);
    return "Natal/Event";
}

// The bits are independent. "Converse " ends in a blank that separates it from the second text, so
// it remains at the end when only that bit is set.
std::string ChartOptionWords(const ChartRecord& chart)
{
    std::string words;
    if (chart.OptionBits & OptionConverse)
        words += "Converse ";
    if (chart.OptionBits & OptionPrecessionCorrected)
        words += "Precession Corrected";
    return words;
}

// The name in BaseDetails takes precedence, and Details.Name stands in when it is empty.
// ChartRecordSubtitle makes the same test, so Details.Name is used as title or as subtitle, not
// both; the two must change together.
std::string ChartRecordTitle(const ChartRecord& chart)
{
    const std::string second = StripAtNull(chart.BaseDetails.Name);
    return second.empty() ? StripAtNull(chart.Details.Name) : second;
}

std::string ChartRecordSubtitle(const ChartRecord& chart)
{
    if (StripAtNull(chart.BaseDetails.Name).empty())
        return {};
    return StripAtNull(chart.Details.Name);
}

// The class code is not corrected here: one outside the table gives an empty text through Entry.
std::string ChartClassName(const ChartRecord& chart)
{
    if (chart.ChartClass == ChartClassAntiscia && chart.ChartType == ChartTypeContrascia)
        return "Contrascia";
    return ClassName(chart.ChartClass);
}

// The moved point, point2, is named first: type 1 with point 3 and point2 1 reads "Superimposed",
// label 1, "to", label 3, "by Sign". Equal points are named once, and a type other than 0, 1 or 2
// gets no ending. With a type other than 0, pointLabel must hold a function, as calling an empty
// one throws.
std::string SuperimpositionCaption(int type, int point, int point2,
                                   const std::function<std::string(int)>& pointLabel)
{
    if (type == 0)
        return {};
    std::string caption = "Superimposed " + pointLabel(point2);
    if (point != point2)
        caption += " to " + pointLabel(point);
    if (type == 1)
        caption += " by Sign";
    else if (type == 2)
        caption += " by Position";
    return caption;
}

// Captions the superimposition currently held in ProgramSettings, so the result follows changes
// made there.
std::string SuperimpositionCaption()
{
    return SuperimpositionCaption(ProgramSettings.SuperType, ProgramSettings.SuperPoint,
                                  ProgramSettings.SuperPoint2, PointLabel);
}

} // namespace zn

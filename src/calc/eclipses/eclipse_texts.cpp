// SPDX-License-Identifier: AGPL-3.0-or-later
#include <array>
#include <cmath>

#include "calc/chart/coordinates.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/vb.h"
#include "core/tables/resource_strings.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/zodiac_text.h"

namespace zn {

namespace {

// Builds the texts shown for one solar or lunar eclipse, with the words taken from a resource
// table. EclipseDescriptionText picks the record by kind, and its helper starts with the type
// line, then adds date, longitude, series, gamma, magnitudes and durations, separated by CR LF.
// One moment is worked out per eclipse, and both the date line and the longitude use it, so they
// agree. The longitude is computed afresh in a temporary chart slot, not read from the record. The
// phaseTimes option runs through all of this: it chooses the moment, the suffix of the type and
// whether seconds are shown.
constexpr int kEclipseTexts = 1300;

std::string Text(int index)
{
    return GetResourceText(kEclipseTexts, index);
}

// Puts the colon and blank after a resource word, so the table holds the bare words.
std::string Label(int index)
{
    return Text(index) + ": ";
}

// Both word orders come from the same two table entries; the caller only chooses which one leads.
std::string TypeText(const std::string& kindWord, const std::string& typeWord, bool typeFirst)
{
    return typeFirst ? typeWord + " " + kindWord : kindWord + " " + typeWord;
}

// The number as a single-precision value in general form.
std::string General(float x)
{
    return CStr(x);
}

// The suffix goes on without a blank of its own, because the type text functions already start it
// with one, as in " (NM)".
std::string TypeLine(const std::string& type, const std::string& suffix)
{
    return type + " " + Text(10) + suffix;
}

std::string DateLine(double jd, bool phaseTimes)
{
    std::string date, time;
    EclipseDateTimeText(jd, date, time, phaseTimes);
    return date + " " + time + " (UT)";
}

// Joins the lines with CR LF and puts none after the last one.
std::string SolarDescription(const SolarEclipseRecord& e, bool typeLineOnly,
                             const EclipseTextOptions& options)
{
    std::string suffix;
    const std::string type = SolarEclipseTypeText(e.type, suffix, false, options.phaseTimes);
    const std::string line = TypeLine(type, suffix);
    // Leaving here skips the longitude, so a list that needs only the type line takes no temporary
    // chart slot.
    if (typeLineOnly)
        return line;
    const double jd = SolarEclipseTime(e, options.phaseTimes);
    // Integer division drops the last digit of the stored series, so 1361 gives series 136, the
    // number the table in SarosNorthSouthText is keyed by.
    const int saros = e.series / 10;
    // The longitude is that of point 3, where the lunar text uses point 1. The duration is divided
    // by 60 and shown as a decimal fraction, so 150 reads "2.50", not "2:30".
    return line + "\r\n" + DateLine(jd, options.phaseTimes) + "\r\n" + Label(33) +
           ZodiacDegMinText(EclipsePointLongitude(jd, 3, options.calc)) + "\r\n" + Label(34) +
           std::to_string(saros) + "\r\n" + Label(36) + SarosNorthSouthText(saros) + "\r\n" +
           Label(35) + General(e.gamma) + "\r\n" + Label(27) + General(e.magnitude) + "\r\n" +
           Label(28) + Format(e.duration / 60.0, "0.00");
}

std::string LunarDescription(const LunarEclipseRecord& e, bool typeLineOnly,
                             const EclipseTextOptions& options)
{
    std::string suffix;
    const std::string type = LunarEclipseTypeText(e.type, suffix, false, options.phaseTimes);
    const std::string line = TypeLine(type, suffix);
    if (typeLineOnly)
        return line;
    const double jd = LunarEclipseTime(e, options.phaseTimes);
    // Unlike the solar text this has no north/south line for the series, and the two
    // semi-durations are printed as whole numbers without dividing them.
    return line + "\r\n" + DateLine(jd, options.phaseTimes) + "\r\n" + Label(33) +
           ZodiacDegMinText(EclipsePointLongitude(jd, 1, options.calc)) + "\r\n" + Label(34) +
           std::to_string(e.series / 10) + "\r\n" + Label(35) + General(e.gamma) + "\r\n" +
           Label(29) + General(e.umbralMagnitude) + "\r\n" + Label(30) +
           General(e.penumbralMagnitude) + "\r\n" + Label(31) +
           Format(static_cast<double>(e.totalSemiDuration), "0") + "\r\n" + Label(32) +
           Format(static_cast<double>(e.partialSemiDuration), "0");
}

} // namespace

// The suffix is handed back separately so that the caller can put other words between it and the
// type; whatever it held before is overwritten. The type byte is an offset from text 2, so byte 3
// reads text 5, the last one before the lunar word at 6.
std::string SolarEclipseTypeText(EclipseType type, std::string& suffix, bool typeFirst,
                                 bool phaseTimes)
{
    suffix = phaseTimes ? " (NM)" : "";
    return TypeText(Text(1), Text(2 + SolarTypeByte(type)), typeFirst);
}

// Works like the solar version with its own block of the table: the kind word is text 6 and the
// type words start at 7.
std::string LunarEclipseTypeText(EclipseType type, std::string& suffix, bool typeFirst,
                                 bool phaseTimes)
{
    suffix = phaseTimes ? " (FM)" : "";
    return TypeText(Text(6), Text(7 + LunarTypeByte(type)), typeFirst);
}

// Only the record that matches the kind is read, so the other may be a default one. A kind that is
// neither solar nor lunar gives an empty string.
std::string EclipseDescriptionText(int kind, const SolarEclipseRecord& solar,
                                   const LunarEclipseRecord& lunar, bool typeLineOnly,
                                   const EclipseTextOptions& options)
{
    if (kind == kEclipseSolar)
        return SolarDescription(solar, typeLineOnly, options);
    if (kind == kEclipseLunar)
        return LunarDescription(lunar, typeLineOnly, options);
    return {};
}

// The day comes back with the time of day as its fraction: 15.5 splits into day 15 and 0.5, which
// is 12:00:00.
void EclipseDateTimeText(double jd, std::string& date, std::string& time, bool phaseTimes)
{
    float day = 0;
    int month = 0, year = 0;
    DateOfJulianDay(jd, day, month, year);
    const int whole = static_cast<int>(std::floor(day));
    date = FormatDateText(whole, month, year);
    int hours = 0, minutes = 0, seconds = 0;
    DayFractionToHMS(day - static_cast<float>(whole), hours, minutes, seconds);
    // Without phase times the seconds are cut off, not rounded, so 12:34:56 is shown with the
    // minute 34 and no carry into the hour or the date is needed.
    if (!phaseTimes)
        seconds = 0;
    time = FormatTimeText(hours, minutes, seconds);
}

// Takes the moment in UT and returns 0 when no temporary slot can be had.
double EclipsePointLongitude(double jd, int point, const CalcSettings& options)
{
    TempChartSlot temp("Eclipse");
    if (!temp)
        return 0;
    CalcChartSlot& slot = temp.slot();
    // Set before the point is computed, so the result is geocentric whatever the slot held.
    slot.Chart.Coordinates = CoordinatesGeocentric;
    // The calculation runs on ephemeris time, so Delta T is added to the UT moment; it is in days,
    // and 36525 days make the Julian century T counts in.
    const double T = JulianCenturies1900(jd) + DeltaT(jd) / 36525;
    const double offset = ZodiacOffsetForChart(0, T, options);
    ComputePoint(slot, point, point, T, offset, options);
    return slot.Longitude[static_cast<size_t>(point)];
}

// Finds the row that holds the series and returns its number with the north or south word: 136
// stands in the eleventh row and is even, which gives "11 " and text 37. A series not in the table
// gives "-".
std::string SarosNorthSouthText(int series)
{
    // Row k - 1 holds the series numbered k; odd series run north, even south.
    static const std::array<std::array<int, 4>, 19> kRows = {{{145, 150},
                                                              {117, 122, 155},
                                                              {127, 132},
                                                              {137, 142},
                                                              {114, 147, 152},
                                                              {119, 124},
                                                              {129, 134},
                                                              {139, 144},
                                                              {111, 116, 149, 154},
                                                              {121, 126},
                                                              {131, 136},
                                                              {108, 141, 146},
                                                              {118, 151, 156},
                                                              {123, 128},
                                                              {133, 138},
                                                              {143, 148},
                                                              {115, 120, 153},
                                                              {125, 130},
                                                              {135, 140}}};
    // Short rows are filled up with zeros by the array initialisation; the test for 0 keeps a
    // series of 0 from matching that filling.
    for (size_t k = 0; k < kRows.size(); ++k)
        for (int n : kRows[k])
            if (n != 0 && n == series)
                return std::to_string(k + 1) + " " + Text(series % 2 == 1 ? 38 : 37);
    return "-";
}

} // namespace zn

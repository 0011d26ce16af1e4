// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/lunation_tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "calc/chart/coordinates.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dignities/planetary_hours.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"
#include "core/tables/colour_files.h"
#include "core/tables/planet_order.h"
#include "core/tables/resource_strings.h"
#include "core/tables/vocabulary.h"
#include "core/text/name_text.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_class.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/table_parts.h"
#include "reports/text/mansion_stars.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

constexpr double kHalfTropicalYear = 182.621099535;
constexpr double kSynodicMonth = 29.53059027778;
// Newton's method settles in two or three steps; a run that has not
// settled by then never will, and its phase is left out.
constexpr int kMaxRefinements = 20;
// A phase is found to 0.00001 degree of elongation. Newton's method
// squares its error at each step: the Moon's speed from the Sun (10 to 15
// degrees a day) changes by at most half a degree a day per day, so a step
// from d degrees off leaves at most 0.25 (d / 10)^2 degrees, below that
// limit for d up to 0.05. The topocentric Moon's daily parallax swing (up to
// a degree each way) changes its speed up to 40 degrees a day per day: 0.001.
constexpr double kSettledGeocentric = 0.05;   // degrees
constexpr double kSettledTopocentric = 0.001; // degrees

struct LunationFonts {
    std::int16_t text = 0, glyph = 0;
};

LunationFonts CatalogLunationFonts()
{
    // Dates, times, names and glyph pairs keep their length in a narrow
    // object: the texts shrink rather than run into the next column.
    CurrentPageTables().FitTextsToColumns = true;
    if (!TheFontManager)
        CreateFontManager();
    if (!TheGlyphSet)
        CreateGlyphSet();
    LunationFonts f;
    f.text = TheFontManager->CatalogFont("", kTableFontSize, false, false);
    f.glyph =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kTableFontSize, false, false);
    return f;
}

void WriteHeading(const std::string& title, int slot, int chartsOnPage, const PageObject& object,
                  std::int16_t font)
{
    const std::int16_t head = AddPageTable(1);
    SetTableColumn(head, 1, 1.0f, 2, 0);
    AddTableCell(head, 1, 1, ChartNumberedHeading(title, "", slot, 0, chartsOnPage, object), font,
                 0, false);
}

// A body table of one block from relative widths (entry 0 unused).
std::int16_t BodyTable(std::vector<float> widths, const std::vector<std::int16_t>& alignments)
{
    const auto n = I16(static_cast<int>(widths.size()) - 1);
    NormaliseColumnWidths(n, 1, widths);
    const std::int16_t body = AddPageTable(n);
    for (int c = 1; c <= n; ++c)
        SetTableColumn(body, I16(c), widths[At(c)], alignments[At(c)], 0);
    return body;
}

// Local date and clock time texts, cut to the minute, of a moment: the
// zone's hours and Delta T (days, 0 for a moment in universal time) taken
// off, whole days carried into the date. Worked in double precision, so a
// moment made from a whole minute shows that minute, not the one before.
void LocalDateAndTime(double jd, float zone, double deltaT, std::string& date, std::string& time)
{
    const DateTimeRecord t = LocalDateTimeOfJulianDay(jd, zone, deltaT);
    date = FormatDateText(t.day, t.month, t.year);
    time = FormatTimeText(t.hour, t.minute, 0);
}

// The string table entry of an eclipse record's type, 0 for none.
int EclipseTypeEntry(const EclipseFound& e)
{
    if (e.kind == kEclipseSolar) {
        switch (e.solar.type) {
        case EclipseType::Partial:
            return 1302;
        case EclipseType::Annular:
            return 1303;
        case EclipseType::Total:
            return 1304;
        case EclipseType::Hybrid:
            return 1305;
        default:
            return 0;
        }
    }
    switch (e.lunar.type) {
    case EclipseType::Penumbral:
        return 1307;
    case EclipseType::Partial:
        return 1308;
    case EclipseType::Total:
        return 1309;
    default:
        return 0;
    }
}

double Sine(double degrees)
{
    return std::sin(degrees * std::numbers::pi / 180);
}

double Cosine(double degrees)
{
    return std::cos(degrees * std::numbers::pi / 180);
}

// The moment (ephemeris time) of a quarter phase (0 New, 1 First Quarter,
// 2 Full, 3 Last Quarter) of the lunation nearest to `near`, from the mean
// phase and the largest periodic terms of the Moon's and the Sun's orbits
// (the lunar phase series of Meeus' Astronomical Algorithms, ch. 49): a few
// minutes from the true phase, so that the refinement settles in one or two
// steps instead of three or four from the mean phase.
double QuarterPhaseEstimate(double near, int quarter)
{
    const double q = quarter / 4.0;
    const double k = std::round((near - 2451550.09766) / 29.530588861 - q) + q;
    const double T = k / 1236.85;
    const double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * T * T;
    const double E = 1 - 0.002516 * T - 0.0000074 * T * T;
    const double M = 2.5534 + 29.10535670 * k;     // the Sun's mean anomaly
    const double Mm = 201.5643 + 385.81693528 * k; // the Moon's mean anomaly
    const double F = 160.7108 + 390.67050284 * k;  // the Moon's argument of latitude
    double c = 0;
    if (quarter % 2 == 0) {
        const bool full = quarter == 2;
        c = (full ? -0.40614 : -0.40720) * Sine(Mm) + (full ? 0.17302 : 0.17241) * E * Sine(M) +
            (full ? 0.01614 : 0.01608) * Sine(2 * Mm) + (full ? 0.01043 : 0.01039) * Sine(2 * F) +
            (full ? 0.00734 : 0.00739) * E * Sine(Mm - M) - 0.00515 * E * Sine(Mm + M) +
            0.00209 * E * E * Sine(2 * M) - 0.00111 * Sine(Mm - 2 * F) -
            0.00057 * Sine(Mm + 2 * F) + 0.00056 * E * Sine(2 * Mm + M) - 0.00042 * Sine(3 * Mm);
    } else {
        c = -0.62801 * Sine(Mm) + 0.17172 * E * Sine(M) - 0.01183 * E * Sine(Mm + M) +
            0.00862 * Sine(2 * Mm) + 0.00804 * Sine(2 * F) + 0.00454 * E * Sine(Mm - M) +
            0.00204 * E * E * Sine(2 * M) - 0.00180 * Sine(Mm - 2 * F) - 0.00070 * Sine(Mm + 2 * F);
        const double W = 0.00306 - 0.00038 * E * Cosine(M) + 0.00026 * Cosine(Mm);
        c += quarter == 1 ? W : -W;
    }
    return jde + c;
}

// Moon and Sun at an ephemeris-time Julian day in the temporary slot.
void MoonAndSun(CalcChartSlot& work, double jd, double zodiacOffset, const CalcSettings& options,
                double latitude, double longitude)
{
    const double T = JulianCenturies1900(jd);
    ComputePoint(work, 1, 3, T, zodiacOffset, options);
    if (options.parallax)
        ApplyMoonParallax(work, T, zodiacOffset, latitude, longitude);
}

// The eclipses from `from` to `to` (universal time, up to and including
// `to`), in time order, as the eclipse catalogue lists them: each search
// starts a day after the eclipse found before it. With phaseTimes each is
// timed at its New or Full Moon instead of its greatest eclipse.
std::vector<EclipseFound> EclipsesBetween(double from, double to, bool phaseTimes)
{
    std::vector<EclipseFound> eclipses;
    for (double start = from;;) {
        const EclipseFound e = FindNextEclipse(start, kEclipseAfter, phaseTimes);
        if (e.failed || e.jd > to || !(e.jd >= start))
            break;
        eclipses.push_back(e);
        start = e.jd + 1.0;
    }
    return eclipses;
}

} // namespace

void DrawNearestEclipsesTable(int slot, int chartsOnPage, const PageObject& object,
                              const PageSettings& settings)
{
    const LunationFonts fonts = CatalogLunationFonts();
    WriteHeading(settings.EclipsePhaseTimes ? "NEAREST ECLIPSES (NM/FM)" : "NEAREST ECLIPSES", slot,
                 chartsOnPage, object, fonts.text);
    const std::int16_t body = BodyTable({0, 6, 12, 10, 10, 10, 6}, {0, 2, 2, 2, 0, 2, 2});
    if (!ValidChartSlot(slot))
        return;
    const CalcChartSlot& chart = ChartSlot(slot);
    const double birth = ChartUniversalJD(chart);
    const float zone = chart.Chart.Details.Zone.hours;
    TempChartSlot temp("NearestEclipses");
    if (!temp)
        return;
    CalcChartSlot& work = temp.slot();
    work.Chart.Coordinates = CoordinatesGeocentric;
    double previous = birth - kHalfTropicalYear;
    int row = 1;
    for (const EclipseFound& e : EclipsesBetween(
             birth - kHalfTropicalYear, birth + kHalfTropicalYear, settings.EclipsePhaseTimes)) {
        std::string date, time;
        LocalDateAndTime(e.jd, zone, 0, date, time);
        const double T = JulianCenturies1900(e.jd + DeltaT(e.jd));
        ComputePoint(work, 1, 3, T, chart.ZodiacOffset, settings.calc);
        const bool solar = e.kind == kEclipseSolar;
        const int luminary = solar ? ptSun : ptMoon;
        const std::string glyphs =
            TheGlyphSet->Point(I16(luminary)) + " " +
            (solar ? TheGlyphSet->SolarEclipse() : TheGlyphSet->LunarEclipse());
        if (e.jd > birth && previous < birth)
            SetTableRowStyle(I16(row), 1);
        ++row;
        AddTableCell(body, I16(row), 1, glyphs, fonts.glyph, 0, false);
        AddTableCell(body, I16(row), 2, date, fonts.text, 0, false);
        AddTableCell(body, I16(row), 3, time, fonts.text, 0, false);
        AddLongitudeCell(body, I16(row), 4, work.Longitude[At(luminary)], false, true, fonts.text,
                         fonts.glyph, "");
        const int entry = EclipseTypeEntry(e);
        if (entry > 0)
            AddTableCell(body, I16(row), 5, GetResourceText(entry, 0), fonts.text, 0, false);
        const std::int16_t series = solar ? e.solar.series : e.lunar.series;
        AddTableCell(body, I16(row), 6, "S" + std::to_string(series / 10), fonts.text, 0, false);
        previous = e.jd;
    }
}

bool RefineLunarPhase(double& trial, double& moonLongitude, double zodiacOffset,
                      const CalcSettings& options, double latitude, double longitude)
{
    TempChartSlot temp("LunarPhases");
    if (!temp)
        return false;
    CalcChartSlot& work = temp.slot();
    work.Chart.Coordinates = CoordinatesGeocentric;
    const double settled = options.parallax ? kSettledTopocentric : kSettledGeocentric;
    for (int step = 0; step < kMaxRefinements; ++step) {
        MoonAndSun(work, trial, zodiacOffset, options, latitude, longitude);
        const double moon = work.Longitude[ptMoon], sun = work.Longitude[ptSun];
        if (moon < 0 || sun < 0)
            return false;
        const double d = ModReal(moon - sun + 45, 90) - 45;
        const double speed = work.LongitudeSpeed[ptMoon] - work.LongitudeSpeed[ptSun];
        if (!(std::fabs(speed) > 1e-6))
            return false;
        const double move = d / speed;
        trial -= move;
        if (std::fabs(d) <= settled) {
            // The Moon where the last step put the phase, not where it was
            // measured: the two differ by up to a few minutes of arc.
            moonLongitude = ModReal(moon - work.LongitudeSpeed[ptMoon] * move, 360);
            return std::isfinite(trial);
        }
    }
    return false;
}

void DrawNearestLunarPhasesTable(int slot, int chartsOnPage, const PageObject& object,
                                 const PageSettings& settings)
{
    const LunationFonts fonts = CatalogLunationFonts();
    WriteHeading("NEAREST LUNAR PHASES", slot, chartsOnPage, object, fonts.text);
    const std::int16_t body = BodyTable({0, 8, 12, 10, 10, 3}, {0, 2, 2, 2, 0, 2});
    const int n = object.TextLines;
    if (!ValidChartSlot(slot) || n < 1)
        return;
    const CalcChartSlot& chart = ChartSlot(slot);
    const double birth = chart.EphemerisJulianDay;
    const float zone = chart.Chart.Details.Zone.hours;
    const double latitude = chart.Chart.Details.Latitude;
    const double longitude = chart.Chart.Details.Longitude;
    const CalcSettings& options = settings.calc;
    double e = 0;
    {
        TempChartSlot temp("LunarPhases");
        if (!temp)
            return;
        CalcChartSlot& work = temp.slot();
        work.Chart.Coordinates = CoordinatesGeocentric;
        MoonAndSun(work, birth, chart.ZodiacOffset, options, latitude, longitude);
        e = ModReal(work.Longitude[ptMoon] - work.Longitude[ptSun], 360);
    }
    const int b = n == 1 ? 1 : n <= 4 ? n - 1 : n <= 8 ? 4 : (n + 1) / 2;
    const int w = static_cast<int>(ModReal(e - 180, 360) / 90);
    const double a = ModReal(e, 90);
    const double first = birth - ((b - 1) * 90 + a) / 360 * kSynodicMonth;
    double previous = 0;
    int lastRow = 1;
    for (int i = 0; i < n; ++i) {
        const int phase = (((w - b + 1 + i) % 4) + 4) % 4; // 0 Full, 1 3rd Q, 2 New, 3 1st Q
        const double mean = first + i * kSynodicMonth / 4;
        double moment = QuarterPhaseEstimate(mean, (phase + 2) % 4);
        // The refinement starts from the mean phase should the estimate
        // ever land on another quarter.
        if (!(std::fabs(moment - mean) < 2))
            moment = mean;
        double moon = 0;
        if (!RefineLunarPhase(moment, moon, chart.ZodiacOffset, options, latitude, longitude))
            continue;
        std::string date, time;
        LocalDateAndTime(moment, zone, DeltaT(moment), date, time);
        if (moment > birth && previous < birth)
            SetTableRowStyle(I16(lastRow), 1);
        previous = moment;
        const int row = 2 + i;
        lastRow = row;
        AddTableCell(body, I16(row), 1, GetResourceText(1351 + phase, 0), fonts.text, 0, false);
        AddTableCell(body, I16(row), 2, date, fonts.text, 0, false);
        AddTableCell(body, I16(row), 3, time, fonts.text, 0, false);
        AddLongitudeCell(body, I16(row), 4, moon, false, true, fonts.text, fonts.glyph, "");
        // The catalogues are in universal time, the phase in ephemeris time.
        const double ut = moment - DeltaT(moment);
        const EclipseFound ecl = FindNextEclipse(ut - 2, kEclipseAfter);
        if (!ecl.failed && std::fabs(ecl.jd - ut) < 1)
            AddTableCell(body, I16(row), 5,
                         ecl.kind == kEclipseSolar ? TheGlyphSet->SolarEclipse()
                                                   : TheGlyphSet->LunarEclipse(),
                         fonts.glyph, 0, false);
    }
}

namespace {

// The chart slot to read the longitudes of a mansion table from: the chart
// itself, or the work slot holding a copy turned into the zodiac the object
// asks for. The chart is never turned in place, so a wheel drawn after the
// table sees it as it was. `zodiac` gets the zodiac the positions are in.
int MansionPositionsSlot(int slot, int choice, const CalcSettings& options, int& zodiac)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    zodiac = chart.Chart.Zodiac;
    double angle = 0;
    if (choice == 1 && zodiac != 1) {
        angle = -ZodiacOffsetForChart(chart, chart.Centuries, options);
        zodiac = 1;
    } else if (choice == 2 && zodiac == 1) {
        zodiac = options.sidAyanamsa;
        angle = ZodiacOffset(zodiac, chart.EphemerisJulianDay, chart.NodeType != 0, options);
    } else {
        return slot;
    }
    CopyChartSlot(slot, kZodiacWorkSlot, false, false);
    RotateChartLongitudes(ChartSlot(kZodiacWorkSlot), angle);
    return kZodiacWorkSlot;
}

std::string MansionsTitle(int kind, int zodiac)
{
    if (kind == 71)
        return "NAKSHATRAS";
    if (kind == 72)
        return "CHINESE LUNAR MANSIONS";
    const std::string name = zodiac >= 0 && zodiac < static_cast<int>(ZodiacNames.size())
                                 ? TrimBlanks(ZodiacNames[At(zodiac)])
                                 : "";
    return "LUNAR MANSIONS - " + name + " Zodiac";
}

} // namespace

void DrawLunarMansionsTable(int slot, int chartsOnPage, PageObject& object,
                            const PageSettings& settings)
{
    const LunationFonts fonts = CatalogLunationFonts();
    const std::int16_t boldGlyph =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kTableFontSize, true, false);
    const int kind = object.POClass() ? object.POClass()->ObjectType : 56;
    if (kind == 71)
        object.Zodiac = 2;
    else if (kind == 72)
        object.Zodiac = 0;
    const bool valid = ValidChartSlot(slot);
    int zodiac = valid ? ChartSlot(slot).Chart.Zodiac : 1;
    const int source = valid ? MansionPositionsSlot(slot, object.Zodiac, settings.calc, zodiac) : 0;
    MansionRAs ras{};
    std::int16_t starError = 0;
    if (valid && kind == 72)
        ComputeMansionStarRAs(slot, settings.reports.ChineseMansions, ras, starError);

    const std::int16_t head = AddPageTable(1);
    SetTableColumn(head, 1, 1.0f, 2, 1);
    AddTableCell(
        head, 1, 1,
        ChartNumberedHeading(MansionsTitle(kind, zodiac), "", slot, 0, chartsOnPage, object),
        fonts.text, 0, false);
    SetTableRowStyle(1, 1);
    const auto blocks = std::max<std::int16_t>(1, object.HorzBlocks);
    std::vector<float> widths{0, 3, 8, 12, 24};
    std::vector<std::int16_t> alignments{0, 2, 0, 2, 2}, separators{0, 0, 0, 0, 1},
        kinds(widths.size(), 0);
    RepeatTableColumns(4, blocks, widths, alignments, separators, kinds);
    NormaliseColumnWidths(4, blocks, widths);
    const std::int16_t body = AddPageTable(I16(4 * blocks));
    for (int c = 1; c <= 4 * blocks; ++c)
        SetTableColumn(body, I16(c), widths[At(c)], alignments[At(c)], separators[At(c)]);
    if (!valid)
        return;

    int selected = 0;
    for (int p = 1; p <= kMaxPoints; ++p)
        if (ReportPointSelection.Selected(p, 1))
            ++selected;
    int rows = static_cast<int>(std::floor(2.0 * selected / blocks - 0.01)) + 1;
    if (rows % 2 != 0)
        ++rows;
    BlockRowLimit() = I16(rows + 1);
    const CalcChartSlot& chart = ChartSlot(source);
    const int group = kind == 71 ? 700 : kind == 72 ? 730 : 300;
    int row = 1, block = 0;
    auto advance = [&] {
        if (++row > BlockRowLimit()) {
            row = 2;
            ++block;
        }
    };
    for (int position = 1; position <= PointCount; ++position) {
        const int p = PointInPlanetOrder(position);
        if (p < 1 || p > kMaxPoints || !ReportPointSelection.Selected(p, 1))
            continue;
        advance();
        int number = 0;
        if (kind == 71)
            number = static_cast<int>(chart.Longitude[At(p)] * 27 / 360) + 1;
        else if (kind == 72)
            number = starError == 0 ? ChineseMansionOfRA(chart.RightAscension[At(p)], ras) : 0;
        else
            number = static_cast<int>(chart.Longitude[At(p)] * 28 / 360) + 1;
        const int c = 4 * block + 1;
        AddTableCell(body, I16(row), I16(c), TheGlyphSet->Point(I16(p)), boldGlyph,
                     PointColours[At(p)], false);
        const bool found = number >= 1 && number <= (kind == 71 ? 27 : 28);
        AddTableCell(body, I16(row), I16(c + 1), found ? OrdinalText(number) : "-", fonts.text, 0,
                     false);
        if (found) {
            AddTableCell(body, I16(row), I16(c + 2), GetResourceTextPart(group, number, 1),
                         fonts.text, 0, false);
            AddTableCell(body, I16(row), I16(c + 3), GetResourceTextPart(group, number, 2),
                         fonts.text, 0, false);
        }
        advance();
        if (found)
            AddTableCell(body, I16(row), I16(4 * block + 2), GetResourceTextPart(group, number, 3),
                         fonts.text, 0, false);
        SetTableRowStyle(I16(row), 1);
    }
}

} // namespace zn

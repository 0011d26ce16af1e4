#include "pages/tables/lunation_tables.h"

#include <algorithm>
#include <cmath>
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
#include "reports/text/mansion_stars.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

constexpr float kNominalSize = 9;
constexpr double kHalfTropicalYear = 182.621099535;
constexpr double kSynodicMonth = 29.53059027778;
// The work slot that holds a chart turned into another zodiac.
constexpr int kZodiacWorkSlot = 109;
constexpr double kPhaseLimit = 0.00001; // degrees
// Newton's method settles in three or four steps; a run that has not
// settled by then never will, and its phase is left out.
constexpr int kMaxRefinements = 20;

std::size_t At(int i)
{
    return static_cast<std::size_t>(i);
}

std::int16_t I16(int value)
{
    return static_cast<std::int16_t>(value);
}

struct Fonts {
    std::int16_t text = 0, glyph = 0;
};

Fonts CatalogFonts()
{
    // Dates, times, names and glyph pairs keep their length in a narrow
    // object: the texts shrink rather than run into the next column.
    CurrentPageTables().FitTextsToColumns = true;
    if (!TheFontManager)
        CreateFontManager();
    if (!TheGlyphSet)
        CreateGlyphSet();
    Fonts f;
    f.text = TheFontManager->CatalogFont("", kNominalSize, false, false);
    f.glyph = TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kNominalSize, false, false);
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

bool ValidSlot(int slot)
{
    return slot >= 1 && slot <= kChartSlots;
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

// Moon and Sun at an ephemeris-time Julian day in the temporary slot.
void MoonAndSun(CalcChartSlot& work, double jd, double zodiacOffset, const CalcSettings& options,
                double latitude, double longitude)
{
    const double T = JulianCenturies1900(jd);
    ComputePoint(work, 1, 3, T, zodiacOffset, options);
    if (options.parallax)
        ApplyMoonParallax(work, T, zodiacOffset, latitude, longitude);
}

// Beyond this ecliptic latitude of the Moon (degrees) at a New or Full
// Moon there is no eclipse, solar or lunar, even partial or penumbral (at
// the Moon's and the Sun's nearest both limits stay below 1.6 degrees): the
// library's eclipse search, which costs
// a millisecond or more and walks on to the next eclipse when the syzygy
// has none, is asked only about a syzygy within it. At a mean syzygy, up to
// two thirds of a day from the true one, the Moon's latitude may be a degree
// further off: only those within that are refined.
constexpr double kEclipseLatitudeLimit = 1.7;
constexpr double kMeanSyzygyLatitudeLimit = 3.0;

// Whether the Moon's geocentric latitude at an ephemeris-time moment is
// within `limit` degrees of the ecliptic.
bool MoonNearEcliptic(CalcChartSlot& work, double jd, double zodiacOffset,
                      const CalcSettings& options, double limit)
{
    ComputePoint(work, 1, 1, JulianCenturies1900(jd), zodiacOffset, options);
    return work.Longitude[ptMoon] >= 0 && std::fabs(work.Latitude[ptMoon]) < limit;
}

// The solar (at a New Moon) or lunar (at a Full Moon) eclipse within
// `window` days of an ephemeris-time moment: failed when there is none.
// Eclipses are weeks apart, so a search from `window` days before finds the
// syzygy's own eclipse first when it has one.
EclipseFound EclipseAtSyzygy(double jd, bool full, double window)
{
    const double ut = jd - DeltaT(jd);
    EclipseFound found;
    if (full) {
        const LunarEclipseFound l = FindLunarEclipse(ut - window, kEclipseAfter);
        if (!l.failed && std::fabs(l.jd - ut) < window) {
            found.failed = false;
            found.kind = kEclipseLunar;
            found.jd = l.jd;
            found.lunar = l.record;
        }
    } else {
        const SolarEclipseFound e = FindSolarEclipse(ut - window, kEclipseAfter);
        if (!e.failed && std::fabs(e.jd - ut) < window) {
            found.failed = false;
            found.kind = kEclipseSolar;
            found.jd = e.jd;
            found.solar = e.record;
        }
    }
    return found;
}

// The eclipses from `from` to `to` (universal time, after `from`, up to and
// including `to`), in time order: at each mean New and Full Moon of the span
// the Moon's latitude says whether the library is asked about an eclipse.
std::vector<EclipseFound> EclipsesBetween(const CalcChartSlot& chart, double from, double to,
                                          const CalcSettings& options)
{
    std::vector<EclipseFound> eclipses;
    TempChartSlot temp("NearestEclipses");
    if (!temp)
        return eclipses;
    CalcChartSlot& work = temp.slot();
    work.Chart.Coordinates = CoordinatesGeocentric;
    CalcSettings geocentric = options;
    geocentric.parallax = false;
    const double e = ModReal(chart.Longitude[ptMoon] - chart.Longitude[ptSun], 360);
    const double newMoon = chart.EphemerisJulianDay - e / 360 * kSynodicMonth;
    const double half = kSynodicMonth / 2;
    const int first = static_cast<int>(std::floor((from - 2 - newMoon) / half));
    const int last = static_cast<int>(std::ceil((to + 2 - newMoon) / half));
    for (int k = first; k <= last; ++k) {
        double moment = newMoon + k * half;
        double moon = 0;
        if (!MoonNearEcliptic(work, moment, chart.ZodiacOffset, geocentric,
                              kMeanSyzygyLatitudeLimit) ||
            !RefineLunarPhase(moment, moon, chart.ZodiacOffset, geocentric, 0, 0) ||
            !MoonNearEcliptic(work, moment, chart.ZodiacOffset, geocentric, kEclipseLatitudeLimit))
            continue;
        const double ut = moment - DeltaT(moment);
        if (ut < from - 1 || ut > to + 1)
            continue;
        const EclipseFound found = EclipseAtSyzygy(moment, ((k % 2) + 2) % 2 == 1, 1);
        if (!found.failed && found.jd > from && found.jd <= to)
            eclipses.push_back(found);
    }
    return eclipses;
}

} // namespace

void DrawNearestEclipsesTable(int slot, int chartsOnPage, const PageObject& object,
                              const PageSettings& settings)
{
    const Fonts fonts = CatalogFonts();
    WriteHeading(settings.EclipsePhaseTimes ? "NEAREST ECLIPSES (NM/FM)" : "NEAREST ECLIPSES", slot,
                 chartsOnPage, object, fonts.text);
    const std::int16_t body = BodyTable({0, 6, 12, 10, 10, 10, 6}, {0, 2, 2, 2, 0, 2, 2});
    if (!ValidSlot(slot))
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
    for (const EclipseFound& e : EclipsesBetween(chart, birth - kHalfTropicalYear,
                                                 birth + kHalfTropicalYear, settings.calc)) {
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
    for (int step = 0; step < kMaxRefinements; ++step) {
        MoonAndSun(work, trial, zodiacOffset, options, latitude, longitude);
        const double moon = work.Longitude[ptMoon], sun = work.Longitude[ptSun];
        if (moon < 0 || sun < 0)
            return false;
        const double d = ModReal(moon - sun + 45, 90) - 45;
        const double speed = work.LongitudeSpeed[ptMoon] - work.LongitudeSpeed[ptSun];
        if (!(std::fabs(speed) > 1e-6))
            return false;
        trial -= d / speed;
        moonLongitude = moon;
        if (std::fabs(d) <= kPhaseLimit)
            return std::isfinite(trial);
    }
    return false;
}

void DrawNearestLunarPhasesTable(int slot, int chartsOnPage, const PageObject& object,
                                 const PageSettings& settings)
{
    const Fonts fonts = CatalogFonts();
    WriteHeading("NEAREST LUNAR PHASES", slot, chartsOnPage, object, fonts.text);
    const std::int16_t body = BodyTable({0, 8, 12, 10, 10, 3}, {0, 2, 2, 2, 0, 2});
    const int n = object.TextLines;
    if (!ValidSlot(slot) || n < 1)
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
    TempChartSlot marks("LunarPhases");
    if (!marks)
        return;
    marks.slot().Chart.Coordinates = CoordinatesGeocentric;
    CalcSettings geocentric = options;
    geocentric.parallax = false;
    for (int i = 0; i < n; ++i) {
        double moment = first + i * kSynodicMonth / 4;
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
        AddTableCell(body, I16(row), 1,
                     GetResourceText(1351 + ((((w - b + 1 + i) % 4) + 4) % 4), 0), fonts.text, 0,
                     false);
        AddTableCell(body, I16(row), 2, date, fonts.text, 0, false);
        AddTableCell(body, I16(row), 3, time, fonts.text, 0, false);
        AddLongitudeCell(body, I16(row), 4, moon, false, true, fonts.text, fonts.glyph, "");
        // Only a Full (0) or New (2) Moon near a node can bring an eclipse.
        const int phase = (((w - b + 1 + i) % 4) + 4) % 4;
        if (phase % 2 != 0 || !MoonNearEcliptic(marks.slot(), moment, chart.ZodiacOffset,
                                                geocentric, kEclipseLatitudeLimit))
            continue;
        const EclipseFound ecl = EclipseAtSyzygy(moment, phase == 0, 1); // 0 Full, 2 New
        if (!ecl.failed)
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
    const Fonts fonts = CatalogFonts();
    const std::int16_t boldGlyph =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kNominalSize, true, false);
    const int kind = object.POClass() ? object.POClass()->ObjectType : 56;
    if (kind == 71)
        object.Zodiac = 2;
    else if (kind == 72)
        object.Zodiac = 0;
    const bool valid = ValidSlot(slot);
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

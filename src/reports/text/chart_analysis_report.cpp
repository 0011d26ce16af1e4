// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/chart_analysis_report.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "calc/aspects/chart_shapes.h"
#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/progressed_chart.h"
#include "calc/ephemeris/ephemeris_time.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/stationary_points.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/records/chart_codes.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/planet_order.h"
#include "core/tables/vocabulary.h"
#include "core/tables/weights_rays.h"
#include "core/text/name_text.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/duration_text.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"
#include "core/values/angle_text.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_headings.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Writes the chart analysis of one chart or of two in turn: times, angles, cusps, points,
// stations, lunar phase, balances and shape. BuildChartAnalysisReport copies the settings into
// ChartAnalysisOptions and hands a Writer, which bundles them with the symbol font, to WriteChart;
// that calls the section writers in order. The sections share the chart slot, and the order
// matters: the points table assigns the house positions that the house balance reads later and
// finds out whether a stations section is needed. Chart B is given houses relative to chart A.
constexpr std::int16_t kText = rfkText;

// The retrograde colour: the thirteenth entry of the sign colours.
constexpr int kRetrogradeColourEntry = 13;
// The glyph set's motion marks: retrograde and direct glyph codes, and the
// station's letter.
constexpr int kRetrogradeMark = 140;
constexpr int kDirectMark = 222;
const char* const kStationMark = "S";

// What the report reads of the settings.
struct ChartAnalysisOptions {
    ReportSettings report;
    StationSettings stations;
    bool showOutOfBounds = false;
    std::int32_t outOfBoundsColour = 0;
};

// Gathers the station rule's fields into the record that IsPointStationary and StationaryRuleText
// take, so that the points table and the stations section judge by the same rule.
ChartAnalysisOptions OptionsOf(const ReportSettings& settings)
{
    ChartAnalysisOptions o;
    o.report = settings;
    o.stations.Method = settings.StationMethod;
    o.stations.TimeOrbDays = settings.StationTimeOrbDays;
    o.stations.AngleOrbDegs = settings.StationAngleOrbDegs;
    o.stations.MinAbsDailyRate = settings.StationMinAbsDailyRate;
    o.stations.RatioOfAvgSpeed = settings.StationRatioOfAvgSpeed;
    o.showOutOfBounds = settings.HighlightOOBPoints;
    o.outOfBoundsColour = settings.HighlightOOBColor;
    return o;
}

// Keeps a reference to the options, not a copy, so the options must outlive it. symbolFont is the
// glyph font or the text font, chosen once for the whole report.
struct Writer {
    const ChartAnalysisOptions& options;
    std::int16_t symbolFont;

    void Text(bool newLine, const std::string& text, float x, std::int32_t colour = 0) const
    {
        ReportAddText(newLine, text, kText, colour, x);
    }
    void Point(bool newLine, int point, float x) const
    {
        ReportAddSymbol(newLine, rscPoint, static_cast<std::int16_t>(point), kText, symbolFont,
                        PointColours[static_cast<std::size_t>(point)], x);
    }
    void Position(double longitude, float x) const
    {
        ReportZodiacPosition(false, longitude, false, "", kText, symbolFont, x);
    }
    // A mark of the glyph set: with report glyphs off its glyph code shows
    // as the code's text, as ReportAddSymbol shows point glyphs.
    std::string Mark(int code) const
    {
        const std::string glyph(1, static_cast<char>(code));
        if (CurrentReportSwitches().glyphs)
            return glyph;
        const ReportGlyphs& g = TheReportBuffer().Glyphs;
        const std::string text = g.glyphText ? g.glyphText(code) : std::string();
        // Falls back to the bare glyph character when no text callback is set or it returns
        // nothing, so a mark is not lost.
        return text.empty() ? glyph : text;
    }
};

// 5.5 hours becomes "05:30:00".
std::string HmsText(double hours)
{
    int h = 0, m = 0, s = 0;
    DecimalToDMS(hours, h, m, s);
    return Format(h, "00") + ":" + Format(m, "00") + ":" + Format(s, "00");
}

bool IsProgressedKind(int chartClass)
{
    return chartClass == ChartClassSecondaryProgressed ||
           chartClass == ChartClassTertiaryProgressed || chartClass == ChartClassMinorProgressed ||
           chartClass == ChartClassUserProgressed || chartClass == ChartClassTrueTertiaryProgressed;
}

// Delta T, ephemeris time, sidereal time, obliquity and equation of time,
// the sidereal zodiac and the dates a derived chart stands for.
void WriteTimes(const Writer& w, const CalcChartSlot& slot)
{
    const ChartDetails& d = slot.Chart.Details;
    const DateTimeRecord& when = d.DateTime;
    // The zone is added to the clock time to reach UT, so the sum can leave 0 to 24: 20:30 with a
    // zone of 5 gives 25.5, still counted from the local date.
    const double utHours =
        when.hour + when.minute / 60.0 + when.second / 3600.0 + static_cast<double>(d.Zone.hours);
    const double jd = JulianDayOfDateTime(when.day, when.month, when.year, utHours);
    const double deltaT = DeltaT(jd);
    // Delta T is in days; here it becomes whole seconds, as in the printed value: 0.0008 days is
    // 69.12 and gives 69.
    const double deltaTSeconds = Int(deltaT * 86400);
    double etHours = utHours;
    // Copies, because AddHoursToDate moves them on to the ephemeris time date while the chart's
    // own record must stay as it is. From here on they hold that date.
    int day = when.day, month = when.month, year = when.year;
    AddHoursToDate(deltaT * 24, etHours, day, month, year);
    int h = 0, m = 0, s = 0;
    DecimalToDMS(etHours, h, m, s);
    w.Text(true,
           "DeltaT = " + DeltaTSecondsText(deltaT) + "s; " + "ET = " + FormatTimeText(h, m, s) +
               " " + FormatDateText(day, month, year, d.CalendarStyle) +
               "; JDE = " + Format(slot.EphemerisJulianDay, "0.000000"),
           0.02F);

    // etHours and the date are in ephemeris time by now. Taking Delta T off again gives the UT
    // hour, counted from 0h of that same date, which sidereal time needs.
    const double st = SiderealTimeAtHour(SiderealTimeAt0h(JulianDayOfDate(day, month, year)),
                                         etHours - deltaTSeconds / 3600);
    // Longitude is positive to the west, so it is subtracted, 15 degrees to the hour: 75 degrees
    // west lowers the time by 5 hours. The modulus brings a result below 0 back into the day, -3
    // becoming 21.
    const double lst = ModReal(st - d.Longitude / 15.0, 24);
    const bool heliocentric = slot.Chart.Coordinates == CoordinatesHeliocentric;
    // A heliocentric chart has the Earth in place of the Sun, so the opposite point is used: an
    // Earth at 100 gives a Sun at 280.
    const double sunRA = heliocentric ? ModReal(slot.RightAscension[ptEarth] + 180, 360)
                                      : slot.RightAscension[ptSun];
    const double eot = EquationOfTime(slot.EphemerisJulianDay, sunRA, slot.Obliquity);
    w.Text(true,
           "ST(0\u00B0) = " + HmsText(st) + "; LST = " + HmsText(lst) + "; Ob = " +
               FormatSignedDMS(slot.Obliquity, 0, 2, VbTrue, VbFalse, VbTrue, VbFalse, VbFalse,
                               VbFalse) +
               EquationOfTimeText(eot),
           0.02F);

    if (slot.Chart.Zodiac != 1)
        w.Text(true,
               "Ayanamsa of date = " + ZodiacDegMinSecText(slot.ZodiacOffset) + "; SVP 1900 = " +
                   ZodiacDegMinSecText(ZodiacSVP(slot.Chart.Zodiac, w.options.report.calc)),
               0.02F);

    if (IsProgressedKind(slot.Chart.ChartClass)) {
        // Back from ephemeris time to UT. Delta T is looked up at the ephemeris day itself, which
        // differs from its value at the UT by far less than a second.
        const double ut = slot.EphemerisJulianDay - DeltaT(slot.EphemerisJulianDay);
        float pday = 0;
        int pmonth = 0, pyear = 0;
        DateOfJulianDay(ut, pday, pmonth, pyear);
        // The day carries the time as its fraction: 12.75 is day 12 at 18:00:00. As a float it
        // still resolves about 0.2 seconds at the end of a month.
        const double whole = Int(pday);
        DecimalToDMS((pday - whole) * 24.0, h, m, s);
        w.Text(true,
               "Derived Progression Date = " + FormatTimeText(h, m, s) + " " +
                   FormatDateText(static_cast<int>(whole), pmonth, pyear, 0) + " UT",
               0.02F);
    }
    if (slot.Chart.ChartClass == ChartClassNatal)
        w.Text(true,
               "ACD(0h) = " + DateRecordText(AdjustedCalculationDate(slot, false)) +
                   "; ACD(12h) = " + DateRecordText(AdjustedCalculationDate(slot, true)),
               0.02F);
}

void WriteAngles(const Writer& w, const CalcChartSlot& slot)
{
    const ChartRecord& c = slot.Chart;
    if (c.ChartClass == ChartClassHarmonic && c.ChartType == ChartTypeArcTransform) {
        const double arc = c.TypeValue;
        // An arc of 45 degrees corresponds to harmonic 8. Arcs of 0.0001 or less, negative ones
        // included, show harmonic 1, which also avoids dividing by zero.
        const double harmonic = arc > 0.0001 ? 360 / arc : 1;
        w.Text(true,
               "Planetary Arc: " +
                   FormatSignedDMS(arc, 0, 1, VbTrue, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse),
               0.02F);
        w.Text(false, "Harmonic: " + CStr(harmonic), 0.5F);
        ReportNewLine();
    }
    w.Text(true, "CHART ANGLES", 0.01F);
    w.Text(true, TrimTrailingBlanks(PointNames[ptAscendant]), 0.02F);
    w.Position(slot.Longitude[ptAscendant], 0.2F);
    w.Text(false, TrimTrailingBlanks(PointNames[ptMC]), 0.42F);
    w.Position(slot.Longitude[ptMC], 0.6F);
    // These two points are not stored in the slot but computed from its RAMC, obliquity and
    // latitude, so they are limited to the chart kinds that IsRadixChartKind accepts.
    if (IsRadixChartKind(c.ChartClass, c.ChartType)) {
        const CoAscendants co = CalcCoAscendants(slot.RAMC, slot.Obliquity, slot.LatitudeUsed,
                                                 slot.ZodiacOffset, false);
        w.Text(true, "Co-Asc.", 0.02F);
        w.Position(co.coAscendant, 0.2F);
        w.Text(false, "Polar Asc.", 0.42F);
        w.Position(co.polarAscendant, 0.6F);
    }
}

void WriteCusps(const Writer& w, const CalcChartSlot& slot, bool chartA)
{
    ReportNewLine();
    w.Text(true,
           "HOUSE CUSPS (" + TrimTrailingBlanks(HouseSystemNames[slot.Chart.HouseSystem]) + ")",
           0.01F);
    // Chart B has no cusp list because its points are placed in chart A's houses, as WritePoints
    // does through AssignHousePositions.
    if (!chartA) {
        ReportNewLine();
        w.Text(true, "House positions are relative to Chart A", 0.02F);
        return;
    }
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) {
            // Numbers run down the columns while the text is written across: the first line holds
            // houses 1, 4, 7 and 10, the second 2, 5, 8 and 11.
            const int h = 3 * (c - 1) + r;
            w.Text(c == 1, CStr(h) + " ", 0.02F + static_cast<float>(c - 1) / 4.2F);
            w.Position(slot.Cusps[static_cast<std::size_t>(h)], -1);
        }
}

// Azimuth from the north through the east and geometric altitude, degrees,
// from the hour angle (RAMC - RA) at latitude phi.
void HorizonPlace(double ramc, double ra, double declination, double phi, double& azimuth,
                  double& altitude)
{
    // Brings the hour angle into -180 to 180, negative while the point is still east of the
    // meridian.
    double hourAngle = ModReal(ramc - ra, 360);
    if (hourAngle > 180)
        hourAngle -= 360;
    // ArcTan2 takes the x part first, the reverse of std::atan2. The angle it gives counts from
    // the south, and the added 180 turns it to the north. At latitude 50, declination 0 and hour
    // angle 0 the azimuth is 180 and the altitude below is 40.
    azimuth = ModReal(ArcTan2(CosDeg(hourAngle) * SinDeg(phi) - TanDeg(declination) * CosDeg(phi),
                              SinDeg(hourAngle)) /
                              DegToRadFactor +
                          180,
                      360);
    altitude = ArcSin(CosDeg(declination) * CosDeg(phi) * CosDeg(hourAngle) +
                      SinDeg(declination) * SinDeg(phi)) /
               DegToRadFactor;
}

// The points table; true when a selected point is stationary.
bool WritePoints(const Writer& w, int slotNumber, int column, int chartASlot)
{
    CalcChartSlot& slot = ChartSlot(slotNumber);
    const bool heliocentric = slot.Chart.Coordinates == CoordinatesHeliocentric;
    ReportNewLine();
    w.Text(true, "CHART POINTS", 0.01F);
    w.Text(true, "Point", 0.02F);
    w.Text(false, "Longitude", 0.1F);
    w.Text(false, "Travel", 0.29F);
    w.Text(false, "Latitude", 0.41F);
    if (heliocentric) {
        w.Text(false, "House", 0.55F);
    } else {
        w.Text(false, " Rt.Asc.", 0.53F);
        w.Text(false, "  Decl.", 0.65F);
        w.Text(false, "Azi(0\u00B0N)", 0.77F);
        w.Text(false, "   Alti.", 0.88F);
    }
    // Has to run before the house column is written, and before WriteBalances, which reads the
    // same PointHouse values. Passing chart A's slot for both charts places chart B's points in
    // chart A's houses.
    AssignHousePositions(slotNumber, chartASlot);

    bool anyStation = false;
    for (int position = 1; position <= PointCount; ++position) {
        const int p = PointInPlanetOrder(position);
        if (!ReportPointSelection.Selected(p, column))
            continue;
        const auto i = static_cast<std::size_t>(p);
        const bool retrograde = slot.Retrograde[i] != 0;
        std::string mark = retrograde ? w.Mark(kRetrogradeMark) : std::string();
        std::int16_t nearer = 0;
        double days = 0;
        if (IsPointStationary(slotNumber, p, nearer, days, w.options.stations,
                              w.options.report.calc)) {
            // A direct point normally has no mark; when stationary it gets the direct mark, so
            // that the station's letter has something to stand beside.
            if (mark.empty())
                mark = w.Mark(kDirectMark);
            // The letter's side tells the time: after the motion mark the station is still to
            // come, before it the station has passed.
            mark = days > 0 ? mark + kStationMark : kStationMark + mark;
            anyStation = true;
        }
        w.Point(true, p, 0.02F);
        w.Position(slot.Longitude[i], 0.1F);
        ReportAddText(false, " " + mark, w.symbolFont,
                      retrograde ? SignColours[kRetrogradeColourEntry] : 0, -1);
        w.Text(false, CompactSignedAngleText(slot.LongitudeSpeed[i]), 0.29F);
        w.Text(false, SignedAngleText(slot.Latitude[i], false), 0.41F);
        if (heliocentric) {
            w.Text(false, Format(slot.PointHouse[i], "0"), 0.57F);
            // The heliocentric table ends with the house; right ascension, declination and the
            // horizon columns are for geocentric charts.
            continue;
        }
        const double ra = slot.RightAscension[i];
        const double declination = slot.Declination[i];
        w.Text(false, FormatSignedDMS(ra, 0, 3, VbTrue, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse),
               0.53F);
        // The declination is coloured by OutOfBoundsColor, which gets the user's switch and colour
        // along with 0 as the ordinary colour.
        w.Text(false, SignedAngleText(declination, false), 0.65F,
               static_cast<std::int32_t>(
                   OutOfBoundsColor(slot, declination, 0, w.options.showOutOfBounds,
                                    static_cast<std::uint32_t>(w.options.outOfBoundsColour))));
        double azimuth = 0, altitude = 0;
        HorizonPlace(slot.RAMC, ra, declination, slot.LatitudeUsed, azimuth, altitude);
        w.Text(false,
               FormatSignedDMS(azimuth, 0, 3, VbTrue, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse),
               0.77F);
        w.Text(false, SignedAngleText(altitude, false), 0.88F);
    }
    return anyStation;
}

void WriteStations(const Writer& w, int slotNumber, int column)
{
    const StationSettings& rule = w.options.stations;
    ReportNewLine();
    w.Text(true, "STATIONARY POINTS (" + StationaryRuleText(rule) + ")", 0.01F);
    const CalcChartSlot& slot = ChartSlot(slotNumber);
    for (int position = 1; position <= PointCount; ++position) {
        const int p = PointInPlanetOrder(position);
        if (!ReportPointSelection.Selected(p, column))
            continue;
        std::int16_t nearer = 0;
        double days = 0;
        // Repeats the test of the points table with the same rule, so the section lists the points
        // marked there, and fills nearer and days again for this point.
        if (!IsPointStationary(slotNumber, p, nearer, days, rule, w.options.report.calc))
            continue;
        const auto i = static_cast<std::size_t>(p);
        const bool retrograde = slot.Retrograde[i] != 0;
        const StationCacheRecord& station = slot.StationCache[i];
        w.Point(true, p, 0.02F);
        std::string text;
        // With the station ahead, a point now retrograde will turn direct; with the station
        // behind, a point now retrograde has turned retrograde. A value of exactly 0 counts as
        // past.
        if (days > 0)
            text = "Will turn " + std::string(retrograde ? "direct" : "retrograde") + " in " +
                   DurationText(days, false);
        else
            text = "Turned " + std::string(retrograde ? "retrograde" : "direct") + " " +
                   DurationText(days, false) + " ago";
        w.Text(false, text + " at ", 0.1F);
        // nearer is 1 for the next station; any other value takes the previous one.
        w.Position(nearer == 1 ? station.NextStationLong : station.PrevStationLong, -1);
        // Shown only where the rule itself compares with the average speed, and not for a mean
        // motion of 0, which would be the divisor. A speed of 0.1 against a mean of 0.5 shows 20%.
        if (rule.Method == srAverageRatio && station.MeanMotion != 0)
            w.Text(false,
                   " (" +
                       Format(std::fabs(slot.LongitudeSpeed[i]) / std::fabs(station.MeanMotion),
                              "0%") +
                       " of avg)",
                   -1);
    }
}

void WriteLunarPhase(const Writer& w, const CalcChartSlot& slot)
{
    ReportNewLine();
    w.Text(true, "LUNAR PHASE", 0.01F);
    // How far the Moon is ahead of the Sun, from 0 up to 360: Moon at 10 and Sun at 350 give 20.
    // LunarPhaseText relies on this range.
    const double angle = ModReal(slot.Longitude[ptMoon] - slot.Longitude[ptSun], 360);
    w.Text(true, "Angle:" + std::string(" ") + SignedAngleText(angle, false), 0.01F);
    w.Text(false, LunarPhaseText(angle), 0.31F);
}

// One balance: the groups' names and the group of each point (0: left out).
template <std::size_t N, typename GroupOf>
void WriteBalance(const Writer& w, const CalcChartSlot& slot, int column, const std::string& title,
                  const std::array<std::string, N>& names, int groups, GroupOf groupOf)
{
    ReportNewLine();
    w.Text(true, title, 0.01F);
    // Groups count from 1 and entry 0 of the names is not read. The points are gone through again
    // for each group, which keeps them in planet order within it.
    for (int g = 1; g <= groups; ++g) {
        w.Text(true, TrimTrailingBlanks(names[static_cast<std::size_t>(g)]) + " ", 0.02F);
        int count = 0;
        int score = 0;
        for (int position = 1; position <= PointCount; ++position) {
            const int p = PointInPlanetOrder(position);
            if (!ReportPointSelection.Selected(p, column) || groupOf(slot, p) != g)
                continue;
            ++count;
            score += PointWeights[static_cast<std::size_t>(p)];
            // The group's first symbol is set at 0.2, the others run on behind it.
            ReportAddText(false, " ", w.symbolFont, 0, count == 1 ? 0.2F : -1);
            w.Point(false, p, -1);
        }
        w.Text(true,
               "\tTotal Points: " + Format(count, "0") + "\tWeighted Score: " + Format(score, "0"),
               0.01F);
    }
}

void WriteBalances(const Writer& w, const CalcChartSlot& slot, int column)
{
    WriteBalance(w, slot, column, "SIGN MODALITIES", ModeNames, 3,
                 [](const CalcChartSlot& s, int p) {
                     // The modality repeats every three signs and the element below every four:
                     // sign 5 falls in modality 4 % 3 + 1 = 2 and element 4 % 4 + 1 = 1.
                     return (DisplayedSignOf(s.Longitude[static_cast<std::size_t>(p)]) - 1) % 3 + 1;
                 });
    WriteBalance(w, slot, column, "SIGN ELEMENTS", ElementNames, 4,
                 [](const CalcChartSlot& s, int p) {
                     return (DisplayedSignOf(s.Longitude[static_cast<std::size_t>(p)]) - 1) % 4 + 1;
                 });
    WriteBalance(w, slot, column, "HOUSE MODALITIES", HouseKindNames, 3,
                 [](const CalcChartSlot& s, int p) {
                     // The Ascendant and MC return 0, which matches no group and so leaves them
                     // out. For the others house 10 gives 9 % 3 + 1 = 1, and a house of 0 would
                     // also give 0.
                     if (p == ptAscendant || p == ptMC)
                         return 0;
                     return (s.PointHouse[static_cast<std::size_t>(p)] - 1) % 3 + 1;
                 });
}

void WriteShape(const Writer& w, int slotNumber)
{
    ReportNewLine();
    w.Text(true, "CHART SHAPE", 0.01F);
    ShapeResult shape;
    ClassifyChartShape(slotNumber, shape);
    const auto index = static_cast<std::size_t>(FindShapeIndex(shape.ShapeID));
    w.Text(true, ShapeNames[index], 0.01F);
    // A shape without listed planets is shown by name alone.
    if (shape.NumPlanets <= 0)
        return;
    w.Text(false, " with " + ShapePlanetLabels[index] + ":", -1);
    // Planets is filled from element 1, and the second test keeps k inside the array whatever
    // NumPlanets says.
    for (int k = 1; k <= shape.NumPlanets && k < static_cast<int>(shape.Planets.size()); ++k) {
        ReportAddText(false, " ", w.symbolFont, 0, -1);
        w.Point(false, shape.Planets[static_cast<std::size_t>(k)], -1);
    }
}

void WriteChart(const Writer& w, int slotNumber, int column, bool twoCharts)
{
    // Chart A's slot is the house reference for both charts, also while chart B is being written.
    const int chartASlot = ReportChartSlot;
    CalcChartSlot& slot = ChartSlot(slotNumber);
    ReportNewLine();
    if (twoCharts)
        w.Text(true, std::string("CHART ") + (column == 1 ? "A" : "B"), 0.01F);
    WriteReportHeading(slotNumber, false, w.options.report);
    ReportNewLine();
    if (slot.GeocentricLatitude != 0)
        w.Text(true, "Geocentric latitude used: " + LatitudeText(slot.LatitudeUsed), 0.02F);
    WriteTimes(w, slot);
    ReportNewLine();
    WriteAngles(w, slot);
    WriteCusps(w, slot, column == 1);
    // Must stay ahead of WriteBalances, which needs the house positions assigned in here. The
    // result saves an empty stations section.
    const bool anyStation = WritePoints(w, slotNumber, column, chartASlot);
    if (anyStation)
        WriteStations(w, slotNumber, column);
    if (slot.Chart.Coordinates != CoordinatesHeliocentric)
        WriteLunarPhase(w, slot);
    WriteBalances(w, slot, column);
    WriteShape(w, slotNumber);
}

} // namespace

// Whole seconds with the sign written out, so that zero also shows as "+0". Int rounds down, which
// takes -4.32 seconds to "-5".
std::string DeltaTSecondsText(double deltaTDays)
{
    return Format(Int(deltaTDays * 86400), "+0;-0;+0");
}

// Written as a negated comparison so that a value that is not a number is also refused; the empty
// text then simply leaves the note off the line.
std::string EquationOfTimeText(double minutes)
{
    if (!(std::fabs(minutes) <= 20))
        return {};
    // Rounds to whole seconds before splitting, so that 3.9999 minutes becomes 4m00s and not
    // 3m60s. The sign is put in front separately: -3.5 gives 210 seconds and the text -3m30s.
    const double w = RoundHalfEven(std::fabs(minutes) * 60);
    const double m = Int(w / 60);
    const double s = w - 60 * m;
    return "; Eq.Time = " + Format(minutes, "+;-;+") + CStr(static_cast<int>(m)) + "m" +
           Format(s, "00") + "s";
}

// Expects an angle from 0 to below 360. The circle is cut into 8 parts of 45 degrees and 28 parts
// of 90 / 7: an angle of 100 is the 3rd of 8 and the 8th of 28. The clamp protects the name lookup
// only, not the printed numbers.
std::string LunarPhaseText(double angle)
{
    const int k = static_cast<int>(Int(angle / 45)) + 1;
    const int d = static_cast<int>(Int(angle * 7 / 90)) + 1;
    return "Phase: " + std::string(" ") +
           TrimTrailingBlanks(LunarPhaseNames[static_cast<std::size_t>(std::clamp(k, 1, 8))]) +
           " (" + OrdinalText(k) + " of 8, and " + OrdinalText(d) + " of 28)";
}

void BuildChartAnalysisReport(const ReportSettings& settings)
{
    const ChartAnalysisOptions options = OptionsOf(settings);
    const Writer w{options, CurrentReportSwitches().glyphs ? std::int16_t{rfkGlyph} : kText};
    ReportClear(settings.glyphs);
    // Needed before the first chart, because the balances add up PointWeights.
    LoadPointWeights();
    w.Text(true, "*** CHART ANALYSIS REPORT ***", 0.01F);
    // A second slot above 0 means two charts; the column passed with each slot then selects its
    // point selection and its letter.
    const bool twoCharts = ReportSecondSlot > 0;
    WriteChart(w, ReportChartSlot, 1, twoCharts);
    if (twoCharts)
        WriteChart(w, ReportSecondSlot, 2, twoCharts);
    ReportEnd();
}

} // namespace zn

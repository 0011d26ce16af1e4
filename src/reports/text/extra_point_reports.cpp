// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/extra_point_reports.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/extra_bodies.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/extra_points.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/tables/colour_files.h"
#include "core/tables/planet_order.h"
#include "core/text/text_case.h"
#include "core/text/text_compare.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "data/selections/asteroid_selection.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/aspect_set_listing.h"
#include "reports/text/extra_point_files.h"
#include "reports/text/extra_point_sources.h"
#include "reports/text/report_charts.h"
#include "reports/text/report_headings.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Writes the planetary nodes report and the asteroid, extra bodies and extra ring reports into the
// report buffer. Both builders calculate a position with CalcExtraPoints, place it as point 1 in a
// temporary copy of the chart and run the ordinary aspect tests from there against the selected
// points. That slot must be filled before the tests run. The point selection, the current aspect
// set and the loaded asteroid and bodies files are shared state. A report begins with ReportClear,
// and every return path closes it with ReportEnd.
const char* const kRefusal = "Report cannot be calculated for charts of this type.";

std::int16_t SymbolFont()
{
    // Follows the current report switches, so signs are written as glyphs or as text like the rest
    // of the report.
    return CurrentReportSwitches().glyphs ? std::int16_t{rfkGlyph} : std::int16_t{rfkText};
}

// Point 1 of a temporary slot stands for an extra point in the aspect tests:
// the slot is the chart's copy (its moment, coordinates and obliquity serve
// the declination motions), point 1 then the extra point's position.
void StandIn(CalcChartSlot& temp, int chartSlot, const PointRecord& position)
{
    // The copy comes first because it overwrites the whole slot, point 1 included.
    temp = ChartSlot(chartSlot);
    temp.ChartId = 0;
    SetPointRecord(temp, 1, position);
}

// ---- planetary nodes ----

void WriteNodeAspects(int tempSlot, const ReportAspectCharts& c, int orbColumn)
{
    // Counts the aspects found, not the points tried, so points without an aspect leave no gap in
    // the columns.
    int found = 0;
    for (int k = 1; k <= kFixedPoints; ++k) {
        const int q = PointInPlanetOrder(k);
        if (!ReportPointSelection.Selected(q, c.column))
            continue;
        std::int16_t aspect = 0;
        float orb = 0;
        bool applying = false;
        GetChartAspect(tempSlot, c.aspected, 1, q, aspect, orbColumn, true, orb, applying);
        if (aspect == 0)
            continue;
        ++found;
        // Three aspects share a line, and column 0 starts a new one. The fifth aspect gets column
        // 1 and base 0.333, so its aspect stands at 0.383, its point at 0.453 and its orb at
        // 0.523.
        const int column = (found - 1) % 3;
        const float base = static_cast<float>(column) * 0.333F;
        ReportAddAspect(column == 0, aspect, base + 0.05F);
        ReportAddPoint(false, q, base + 0.12F);
        ReportAddPlainText(false, DegMinText(orb) + " (" + (applying ? "A" : "S") + ")",
                           base + 0.19F);
    }
}

// The two node lines of point p with their aspects; false when the point
// has no nodes.
bool WritePointNodes(int p, const ReportAspectCharts& c, int orbColumn,
                     const ReportSettings& settings)
{
    // Both nodes are calculated before anything is written, so a point without nodes leaves no
    // half-finished lines.
    std::array<PointRecord, 2> nodes{};
    for (int n = 0; n < 2; ++n) {
        ExtraPointEntry entry;
        entry.kind = epPlanetNode;
        entry.number = static_cast<std::int16_t>(p);
        // Second number 0 is the ascending node and 1 the descending one, in the order of kNames
        // below.
        entry.secondNumber = static_cast<std::int16_t>(n);
        CalcExtraPoints(c.chartA, entry, nodes.at(static_cast<std::size_t>(n)), settings.calc,
                        &LoadedExtraPointFiles());
    }
    // A negative longitude means that there is no position.
    if (nodes[0].longitude < 0)
        return false;
    static const char* const kNames[] = {"Ascending", "Descending"};
    for (int n = 0; n < 2; ++n) {
        const PointRecord& node = nodes.at(static_cast<std::size_t>(n));
        ReportAddPoint(true, p, 0);
        ReportAddPlainText(
            false, std::string(" ") + kNames[n] + " Node " + (c.synastry ? "Chart A " : "") + " ",
            -1.0F);
        ReportZodiacPosition(false, node.longitude, true, node.longitudeSpeed < 0 ? " R" : "",
                             rfkText, SymbolFont(), -1.0F);
        ReportAddPlainText(false, "  Daily Travel " + SignedAngleText(node.longitudeSpeed, false),
                           -1.0F);
        // A temporary slot is taken for each node and held for this pass of the loop. When none is
        // to be had, the node's position line still stands, without aspects.
        const TempChartSlot temp("PlanetaryNodesReport");
        if (!temp)
            continue;
        StandIn(temp.slot(), c.chartA, node);
        WriteNodeAspects(temp.number(), c, orbColumn);
    }
    return true;
}

// ---- extra point sets ----

struct ExtraPointSet {
    std::string title;                    // the asteroid selection's own title
    std::string fileLine;                 // what the report says of the file
    std::vector<ExtraPointEntry> entries; // 1..n, entry 0 unused
};

// Reads the set of a type; false when it cannot be loaded.
bool LoadExtraPointSet(int setType, const ReportSettings& settings, ExtraPointSet& set)
{
    // Every successful branch must leave an unused entry 0 in front of the set, which SortEntries
    // and WriteChartEntries count on. A false result means the set may be half filled and must not
    // be used.
    const std::string folder = FolderPaths[fpPointsColors];
    switch (setType) {
    case epsAsteroids: {
        int count = 0;
        int status = 0;
        LoadAsteroidSelection(folder + settings.AstFileName + ".ast", set.title, count, status);
        if (status != 0)
            return false;
        const AsteroidSelection& a = LoadedAsteroidSelection;
        BuildExtraPointEntries(epAsteroid, "a", settings.AstFileName, a.count, a.names,
                               a.identifiers, set.entries);
        return true;
    }
    case epsExtraBodies: {
        int status = 0;
        LoadBodiesFile(folder + settings.ElemFileName + ".dat", status);
        if (status != 0)
            return false;
        const LoadedBodies& b = LoadedBodiesFile;
        // The lists of a bodies file start at 0, so an empty text is put in front to make them
        // count from 1, as the asteroid lists do.
        std::vector<std::string> names(1), codes(1);
        names.insert(names.end(), b.names.begin(), b.names.end());
        codes.insert(codes.end(), b.abbreviations.begin(), b.abbreviations.end());
        BuildExtraPointEntries(epExtraBody, "x", settings.ElemFileName,
                               static_cast<int>(b.bodies.size()), names, codes, set.entries);
        set.fileLine = "Extra Bodies File: " + LowerCaseAscii(settings.ElemFileName + ".dat");
        return true;
    }
    case epsExtraRing: {
        std::vector<ExtraPointRecord> records;
        std::int32_t count = 0;
        // The count starts at 0, so the file is read even if it was the last one read; these
        // records are local and start empty. No glyph functions are passed, since
        // ExtraPointEntryOf takes over neither font nor colour and this report prints no glyph of
        // the entry.
        ReadExtraPointsFile(folder + settings.ExtraFileName + ".pte", records, count, {});
        if (count < 1)
            return false;
        // The blank entry 0 keeps entry k equal to record k.
        set.entries.assign(1, ExtraPointEntry{});
        for (int k = 1; k <= count; ++k)
            set.entries.push_back(ExtraPointEntryOf(records.at(static_cast<std::size_t>(k))));
        set.fileLine = "Extra Ring File: " + LowerCaseAscii(settings.ExtraFileName + ".pte");
        return true;
    }
    default:
        return false;
    }
}

PointRecord PositionIn(int slot, const ExtraPointEntry& entry, const ReportSettings& settings)
{
    // The calculation works on a copy, so the entry in the set stays as it was loaded.
    ExtraPointEntry work = entry;
    PointRecord p;
    CalcExtraPoints(slot, work, p, settings.calc, &LoadedExtraPointFiles());
    return p;
}

// An exchange sort: entry i and a later entry j change places when i sorts
// after j, by longitude in the chart or by label without regard to case;
// equal keys never change places.
void SortEntries(std::vector<ExtraPointEntry>& entries, int slot, const ReportSettings& settings)
{
    // Entry 0 must exist: for an empty vector the unsigned subtraction would wrap round to a huge
    // count.
    const std::size_t n = entries.size() - 1;
    // Positions are calculated once per entry before sorting, not in each comparison. When sorting
    // by label the values all stay 0 and are not looked at.
    std::vector<double> longitude(entries.size(), 0);
    if (settings.ReportZodiacSort)
        for (std::size_t k = 1; k <= n; ++k)
            longitude[k] = PositionIn(slot, entries[k], settings).longitude;
    // Longitudes 200, 10, 100 become 10, 200, 100 in the first round and 10, 100, 200 in the
    // second. Entries without a position have a negative longitude and come first;
    // WriteChartEntries passes over them.
    for (std::size_t i = 1; i < n; ++i) {
        for (std::size_t j = i + 1; j <= n; ++j) {
            const bool after = settings.ReportZodiacSort
                                   ? longitude[i] > longitude[j]
                                   : CompareTextNoCase(TrimBlanks(entries[i].label),
                                                       TrimBlanks(entries[j].label)) > 0;
            if (after) {
                std::swap(entries[i], entries[j]);
                // The longitudes move with their entries, or later comparisons would use the wrong
                // position.
                std::swap(longitude[i], longitude[j]);
            }
        }
    }
}

// "* " and the name, then the code when the name does not hold it and both
// are short; a name above 18 characters is cut to 15 and "...".
void WriteEntryName(const ExtraPointEntry& entry)
{
    const std::string label = TrimTrailingBlanks(entry.label);
    std::string name = label;
    std::string code = TrimTrailingBlanks(entry.code);
    // An empty code is found in any name, so it ends up cleared too.
    if (name.find(code) != std::string::npos)
        code.clear();
    if (name.size() > 18) {
        name = TrimBlanks(label).substr(0, 15) + "...";
        code.clear();
    }
    ReportAddPlainText(true, "* " + name, 0.02F);
    // Name and code together must stay below 14 characters: 8 and 5 are written side by side,
    // while with 9 and 5 the code is left out.
    if (!code.empty() && code.size() <= 7 && name.size() + code.size() < 14)
        ReportAddPlainText(false, "  " + code, -1.0F);
}

// The chart point an entry is, which it does not aspect.
int SelfPoint(const ExtraPointEntry& entry)
{
    if (entry.kind == epAsteroid) {
        // An asteroid's code is its number as text. The range is tested before the cast because a
        // double beyond the int range has no defined result; a text that is no number gives 0.
        const double number = ValOr(TrimBlanks(entry.code), 0);
        return number >= 0 && number <= 1e9 ? AsteroidPointNumber(static_cast<int>(number)) : 0;
    }
    if (entry.kind == epChartPoint)
        return entry.number;
    // Chart points are tested from 1 up, so 0 excludes none of them.
    return 0;
}

void WriteEntryAspects(int tempSlot, int chartSlot, int self, bool geocentric,
                       const ReportSettings& settings)
{
    const int orbColumn = OrbColumnByChartClass(ChartSlot(chartSlot).Chart.ChartClass);
    const bool glyphs = CurrentReportSwitches().glyphs;
    // Glyphs are narrower than words, so four aspects fit on a line instead of three. The last orb
    // then starts at 0.69 + 0.18 = 0.87, and in text at 0.6 + 0.24 = 0.84.
    const int perLine = glyphs ? 4 : 3;
    int c = 0;
    for (int h = 1; h <= kFixedPoints; ++h) {
        if (h == self || !ReportPointSelection.Selected(h, 1))
            continue;
        std::int16_t aspect = 0;
        float orb = 0;
        bool applying = false;
        GetChartAspect(tempSlot, chartSlot, 1, h, aspect, orbColumn, false, orb, applying);
        // The second test runs only when the first finds nothing, so a point is listed with at
        // most one aspect.
        if (aspect == 0)
            GetAspectByOrbMode(tempSlot, chartSlot, 1, h, aspect, orbColumn, false, orb, applying,
                               geocentric, settings.calc.useTrueObliquity);
        if (aspect == 0)
            continue;
        const int column = c % perLine;
        const std::string orbText = DegMinText(orb) + " " + (applying ? "A" : "S");
        if (glyphs) {
            const float base = static_cast<float>(column) * 0.23F;
            ReportAddAspect(column == 0, aspect, base + 0.10F);
            ReportAddPoint(false, h, base + 0.14F);
            ReportAddPlainText(false, orbText, base + 0.18F);
        } else {
            const float base = static_cast<float>(column) * 0.3F;
            ReportAddAspect(column == 0, aspect, base + 0.10F);
            ReportAddPoint(false, h, base + 0.17F);
            ReportAddPlainText(false, orbText, base + 0.24F);
        }
        // Advanced only after an aspect was written, which keeps the columns filled without gaps.
        ++c;
    }
}

void WriteColumnHeadings(bool geocentric)
{
    // The positions 0.32, 0.46, 0.58, 0.70 and 0.82 are those WriteChartEntries uses for its
    // values; change them together.
    ReportAddPlainText(true, " Name", 0.02F);
    ReportAddPlainText(false, " Long.", 0.32F);
    ReportAddPlainText(false, " Trav.", 0.46F);
    ReportAddPlainText(false, " Lat.", 0.58F);
    if (geocentric) {
        ReportAddPlainText(false, " R.A.", 0.70F);
        ReportAddPlainText(false, " Decl.", 0.82F);
    }
    ReportNewLine();
}

// The entries placed in one chart, each with its aspects (none without a
// temporary slot, tempSlot 0).
void WriteChartEntries(int chartSlot, int tempSlot, ExtraPointSet& set,
                       const ReportSettings& settings)
{
    const CalcChartSlot& chart = ChartSlot(chartSlot);
    const bool geocentric = chart.Chart.Coordinates == 1;
    WriteColumnHeadings(geocentric);
    // Sorts the set in place. With two charts this happens again for the second one, since its
    // longitudes give another order.
    SortEntries(set.entries, chartSlot, settings);
    const double T = chart.Centuries;
    // The distance of the chart's zodiac from the tropical one, 0 for a tropical chart; it is
    // taken off again before the conversion to the equator.
    const double offset =
        chart.Chart.Zodiac == kTropicalZodiac ? 0 : ZodiacOffsetForChart(chart, T, settings.calc);
    const double obliquity = ObliquityAt(T, settings.calc);
    const double sinE = SinDeg(obliquity), cosE = CosDeg(obliquity);
    // The colour comes from the last record but one of the aspect set. With fewer than two records
    // there is none to take, and 0 is used.
    const std::int32_t parallelColour =
        CurrentAspectSet.Count >= 2 ? CurrentAspectSet.Record(CurrentAspectSet.Count - 1).Colour
                                    : 0;
    for (std::size_t k = 1; k < set.entries.size(); ++k) {
        const ExtraPointEntry& entry = set.entries[k];
        PointRecord p = PositionIn(chartSlot, entry, settings);
        // An entry without a position in this chart is left out before its name is written.
        if (p.longitude < 0)
            continue;
        WriteEntryName(entry);
        ReportZodiacPosition(false, p.longitude, true, p.longitudeSpeed < 0 ? " R" : "", rfkText,
                             SymbolFont(), 0.32F);
        ReportAddPlainText(false, SignedAngleText(p.longitudeSpeed, false), 0.46F);
        ReportAddPlainText(false, SignedAngleText(p.latitude, false), 0.58F);
        // Must come before the declination and right ascension are stored below, because it copies
        // the whole chart over the slot.
        if (tempSlot > 0)
            StandIn(ChartSlot(tempSlot), chartSlot, p);
        if (geocentric) {
            // The equator formulas count longitude from the equinox, so a sidereal longitude is
            // first brought back to the tropical zodiac.
            const double lambda = p.longitude - offset;
            const double beta = p.latitude;
            // The usual turn from ecliptic to equator by the obliquity. At longitude 90 and
            // latitude 0 the declination equals the obliquity, and the right ascension is 90.
            const double declination =
                RadToDeg(ArcSin(CosDeg(beta) * sinE * SinDeg(lambda) + SinDeg(beta) * cosE));
            // ArcTan2 takes the cosine part first here, the reverse of std::atan2; Norm360 brings
            // negative angles into 0 to 360.
            const double rightAscension = Norm360(
                RadToDeg(ArcTan2(CosDeg(lambda), SinDeg(lambda) * cosE - TanDeg(beta) * sinE)));
            // Gives point 1 of the slot this entry's own equatorial position, for the aspect tests
            // that follow.
            if (tempSlot > 0) {
                ChartSlot(tempSlot).Declination[1] = declination;
                ChartSlot(tempSlot).RightAscension[1] = rightAscension;
            }
            ReportAddPlainText(false,
                               FormatSignedDMS(rightAscension, 0, 3, VbTrue, VbTrue, VbFalse,
                                               VbFalse, VbFalse, VbFalse),
                               0.70F);
            ReportAddPlainText(false, SignedAngleText(declination, false), 0.82F,
                               static_cast<std::int32_t>(OutOfBoundsColor(
                                   chart, declination, static_cast<std::uint32_t>(parallelColour),
                                   settings.HighlightOOBPoints,
                                   static_cast<std::uint32_t>(settings.HighlightOOBColor))));
        }
        // Without a temporary slot the entry keeps its position line and gets no aspects.
        if (tempSlot > 0)
            WriteEntryAspects(tempSlot, chartSlot, SelfPoint(entry), geocentric, settings);
    }
}

void WriteSetLines(int setType, const ExtraPointSet& set)
{
    // An asteroid selection brings its own title and leaves fileLine empty; the other two types
    // have only fileLine.
    if (setType == epsAsteroids) {
        ReportAddPlainText(true, "Asteroid Set: " + set.title, 0.01F);
        ReportAddPlainText(true, "Asteroid Path: " + FolderPaths[fpAsteroids], 0.01F);
    } else {
        ReportAddPlainText(true, set.fileLine, 0.01F);
    }
}

} // namespace

void BuildPlanetaryNodesReport(const ReportSettings& settings)
{
    const ReportAspectCharts c = TheReportCharts();

    ReportClear(settings.glyphs);
    ReportAddPlainText(
        true, std::string("*** ") + (c.synastry ? "SYNASTRY " : "") + "PLANETARY NODES ***", 0.01F);
    ReportNewLine();
    if (c.synastry) {
        ReportAddPlainText(true, "CHART A", 0.01F);
        WriteReportHeading(c.chartA, false, settings);
        ReportNewLine();
        ReportAddPlainText(true, "CHART B", 0.01F);
    }
    // In a synastry this is chart B, whose points aspect the nodes of chart A.
    WriteReportHeading(c.aspected, false, settings);
    ReportNewLine();
    // Tested after the headings, so the refusal stands below the chart it concerns.
    if (IsGroupComposite(c.chartA)) {
        ReportAddPlainText(true, kRefusal, 0.01F);
        ReportEnd();
        return;
    }
    ReportAspectSetListing(c.coordinates, c.orbClass, -1, ReportPointSelection);
    if (c.synastry) {
        ReportNewLine();
        ReportAddPlainText(true, "Aspects from Chart B to Nodes in Chart A", 0.01F);
    }
    ReportNewLine();
    const int orbColumn = OrbColumnByChartClass(c.orbClass);
    for (int k = 1; k <= kFixedPoints; ++k) {
        const int p = PointInPlanetOrder(k);
        if (!ReportPointSelection.Selected(p, 1))
            continue;
        // One point that cannot be calculated leaves the others listed.
        try {
            // The result is not needed: a point without nodes has written nothing, and the loop
            // goes on.
            WritePointNodes(p, c, orbColumn, settings);
        } catch (const std::exception&) {
            continue;
        }
    }
    ReportEnd();
}

void BuildExtraPointsReport(int setType, const ReportSettings& settings)
{
    static const char* const kTitles[] = {"*** ASTEROIDS ***", "*** EXTRA BODIES ***",
                                          "*** EXTRA RING POINTS ***"};
    ReportClear(settings.glyphs);
    // The type is used as an index into kTitles, so it is tested first. An unknown type gives an
    // empty but properly closed report.
    if (setType < epsAsteroids || setType > epsExtraRing) {
        ReportEnd();
        return;
    }
    ReportAddPlainText(true, kTitles[setType], 0.01F);
    // Lives until the function returns, so the aspect set listing and the aspect tests below both
    // run within it, for all three set types.
    const AspectFileTypeScope asteroidAspects(aftAsteroids);
    ExtraPointSet set;
    // If the set cannot be loaded, the report consists of its title alone.
    if (!LoadExtraPointSet(setType, settings, set)) {
        ReportEnd();
        return;
    }
    // One slot serves both charts, since StandIn fills it anew for each entry.
    const TempChartSlot temp("ExtraPointsReport");
    const int chartA = ReportChartSlot;
    const int chartB = ReportSecondSlot;
    const int orbClass =
        chartB >= 1 ? OrbChartClass(chartA, chartB) : ChartSlot(chartA).Chart.ChartClass;
    for (int pass = 1; pass <= (chartB >= 1 ? 2 : 1); ++pass) {
        const int slot = pass == 1 ? chartA : chartB;
        ReportNewLine();
        if (chartB >= 1)
            ReportAddPlainText(true, pass == 1 ? "CHART A" : "CHART B", 0.01F);
        WriteReportHeading(slot, false, settings);
        ReportNewLine();
        if (IsGroupComposite(slot)) {
            ReportAddPlainText(true, kRefusal, 0.01F);
            // Leaves the loop, so a group composite as chart A also keeps chart B out; as chart B
            // it leaves the finished part for chart A standing.
            break;
        }
        // The aspect set and the file lines hold for both charts and are written once, below the
        // first heading.
        if (pass == 1) {
            ReportAspectSetListing(ChartSlot(slot).Chart.Coordinates, orbClass, 0,
                                   ReportPointSelection);
            ReportNewLine();
            WriteSetLines(setType, set);
            ReportNewLine();
        }
        WriteChartEntries(slot, temp ? temp.number() : 0, set, settings);
    }
    ReportEnd();
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/aspect_reports.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_patterns.h"
#include "calc/aspects/orb_spans.h"
#include "calc/aspects/pattern_finding.h"
#include "calc/chart/point_lists.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/vb.h"
#include "core/records/chart_codes.h"
#include "core/tables/colour_files.h"
#include "core/tables/planet_order.h"
#include "core/text/sorting.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/aspect_set_listing.h"
#include "reports/text/chart_aspect_collection.h"
#include "reports/text/report_charts.h"
#include "reports/text/report_headings.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Title, the chart headings and, in synastry, "CHART A" and "CHART B".
void WriteTitleAndHeadings(const std::string& title, const ReportAspectCharts& c,
                           const ReportSettings& settings)
{
    // Opens the buffer that both builders below close again with ReportEnd. The aspects list does
    // so on each of its three ways out, so a new early return there needs its own ReportEnd.
    ReportClear(settings.glyphs);
    ReportAddPlainText(true, "*** " + std::string(c.synastry ? "SYNASTRY " : "") + title + " ***",
                       0.01F);
    ReportNewLine();
    if (c.synastry) {
        ReportAddPlainText(true, "CHART A", 0.01F);
        WriteReportHeading(c.chartA, false, settings);
        ReportNewLine();
        ReportAddPlainText(true, "CHART B", 0.01F);
    }
    // With one chart this is the sole heading, directly under the title; in synastry it is the
    // second one and belongs to the "CHART B" line just written.
    WriteReportHeading(c.aspected, false, settings);
    ReportNewLine();
}

// One aspect in block `block` of the line: the second chart's point, the
// aspect, the first chart's point and the orb with "A" (applying) or "S".
void WriteAspectBlock(const CollectedAspect& a, int block, int blocksPerLine)
{
    // Offsets are measured from the block's start, with a whole line as 1. With glyphs there are
    // four blocks of 0.25, so block 2 starts at 0.5 and its orb stands at 0.64. With text there
    // are three blocks, so block 1 starts at 0.333 and its orb stands at 0.563. The largest offset
    // plus the orb text must stay inside one block.
    const bool glyphs = CurrentReportSwitches().glyphs;
    static constexpr std::array<float, 4> kGlyphOffsets = {0.02F, 0.06F, 0.1F, 0.14F};
    static constexpr std::array<float, 4> kTextOffsets = {0.02F, 0.09F, 0.16F, 0.23F};
    const std::array<float, 4>& offset = glyphs ? kGlyphOffsets : kTextOffsets;
    const float start = static_cast<float>(block) / static_cast<float>(blocksPerLine);
    // Block 0 opens the line and the other blocks join it, so a caller has to write block 0 of a
    // line before the rest.
    ReportAddPoint(block == 0, a.pointB, start + offset[0]);
    // The sign of a.aspect holds the motion, positive for applying, and its absolute value is the
    // aspect's number. The sign is therefore dropped here and tested for the "A" or "S" below.
    ReportAddAspect(false, std::abs(a.aspect), start + offset[1]);
    ReportAddPoint(false, a.pointA, start + offset[2]);
    ReportAddPlainText(false, DegMinText(a.orb) + (a.aspect > 0 ? " A" : " S"), start + offset[3]);
}

} // namespace

// Collects the aspects once and then lays them out in one of two ways: in the order found, with a
// heading per second-chart point, or through a sorted index down the columns. The switches in the
// request must agree with what the aspect set listing at the top says was looked for.
void BuildAspectsListReport(bool sortedByOrb, const ReportSettings& settings)
{
    const ReportAspectCharts c = TheReportCharts();
    WriteTitleAndHeadings("ASPECTS LIST REPORT", c, settings);
    // Sorted by orb, -1 tells the listing that declination aspects are not looked for, which
    // matches request.secondTest being off below.
    ReportAspectSetListing(c.coordinates, c.orbClass, sortedByOrb ? -1 : 0, ReportPointSelection);
    if (sortedByOrb) {
        ReportNewLine();
        ReportAddPlainText(true,
                           "Sorted by Orb - Maximum Aspect Orb " +
                               FormatSignedDMS(settings.RepOrb, 0, 1, VbTrue, VbFalse, VbFalse,
                                               VbFalse, VbFalse, VbFalse),
                           0.01F);
    }
    ReportNewLine();
    if (c.synastry)
        ReportAddPlainText(true, "Aspects from Chart B to Chart A", 0.01F);

    ChartAspectRequest request;
    // The grouped list passes 99 here, so settings.RepOrb has no effect on it.
    request.maxOrb = sortedByOrb ? static_cast<float>(settings.RepOrb) : 99.0F;
    request.trueBody = CurrentAspectSet.TrueBody;
    // This is the same condition under which the listing adds the parallel and contraparallel to
    // its table: no true-body aspects and not sorted by orb. Change the two together.
    request.secondTest = !CurrentAspectSet.TrueBody && !sortedByOrb;
    // Off just for the grouped list of one chart, where a pair belongs under the heading of either
    // of its points. In the sorted list the same pair would otherwise stand twice with the same
    // orb.
    request.uniquePairs = c.synastry || sortedByOrb;
    request.useTrueObliquity = settings.calc.useTrueObliquity;
    const std::vector<CollectedAspect> found =
        CollectChartAspects(c.chartA, c.aspected, request, ReportPointSelection);
    const int n = static_cast<int>(found.size());
    if (n == 0) {
        ReportAddPlainText(true, "No Aspects Found", 0.01F);
        ReportEnd();
        return;
    }

    // Must fit the offset tables in WriteAspectBlock: the glyph offsets are spaced for four blocks
    // to a line, the text offsets for three.
    const int blocksPerLine = CurrentReportSwitches().glyphs ? 4 : 3;
    if (!sortedByOrb) {
        int counter = 0;
        for (int m = 0; m < n; ++m) {
            const CollectedAspect& a = found[static_cast<std::size_t>(m)];
            // A heading is written whenever pointB differs from the entry before, so this relies
            // on the collection keeping the aspects of one pointB next to each other. The test m
            // == 0 comes first and keeps m - 1 from running below the vector.
            if (m == 0 || a.pointB != found[static_cast<std::size_t>(m) - 1].pointB) {
                ReportAddPlainText(true, c.synastry ? "Aspects from Chart B " : "Aspects of ",
                                   0.01F);
                ReportAddPoint(false, a.pointB, -1.0F);
                // Restarting the count makes the group's first aspect block 0, which opens a new
                // line under the heading. With four blocks a group of five aspects fills one line
                // and puts the fifth on the next.
                counter = 0;
            }
            WriteAspectBlock(a, counter % blocksPerLine, blocksPerLine);
            ++counter;
        }
        ReportEnd();
        return;
    }

    // Ascending by orb, then down the columns: entry r + rows (c - 1) of the
    // order stands in row r, block column c.
    std::vector<float> orbs(static_cast<std::size_t>(n) + 1);
    // Both arrays are used from 1 to n and element 0 stays unused. The indexes and the count are
    // 16-bit, so n has to stay within 32767.
    std::vector<std::int16_t> index(static_cast<std::size_t>(n) + 1);
    FillIndexArray(index, 1, static_cast<std::int16_t>(n));
    for (int m = 1; m <= n; ++m)
        orbs[static_cast<std::size_t>(m)] = found[static_cast<std::size_t>(m) - 1].orb;
    // The index carries the order while found stays as it was collected. Index values count from
    // 1, hence the - 1 when an entry is looked up below.
    SortIndexBySingles(orbs, index, static_cast<std::int16_t>(n), VbFalse, 1);
    // Division rounded up: with four blocks, 4 aspects give 3 / 4 + 1 = 1 row and 5 give 4 / 4 + 1
    // = 2. The early return above ensures that n is at least 1.
    const int rows = (n - 1) / blocksPerLine + 1;
    for (int r = 1; r <= rows; ++r) {
        for (int col = 1; col <= blocksPerLine; ++col) {
            const int m = r + rows * (col - 1);
            // Places past the last aspect stay empty. With n = 9 and four blocks there are 3 rows;
            // row 1 holds entries 1, 4 and 7, and its fourth place would be entry 10, so the last
            // column is not used at all.
            if (m > n)
                continue;
            const int entry = index[static_cast<std::size_t>(m)];
            WriteAspectBlock(found[static_cast<std::size_t>(entry) - 1], col - 1, blocksPerLine);
        }
    }
    ReportEnd();
}

// An orb mode the switch does not know adds nothing, so the result is then 0, which the frequency
// table takes as a reason to leave the aspect out.
float ExpectedAspectHits(const AspectSet& set, const PointSelection& selection, int aspect,
                         int secondColumn, int orbColumn)
{
    const AspectRecord& record = set.Record(aspect);
    const auto luminary = [](int point) { return point == ptMoon || point == ptSun; };
    const auto ratio = [&set](int point) {
        return set.PlanetOrbRatios.at(static_cast<std::size_t>(point));
    };
    double sum = 0;
    for (int f = 1; f <= PointCount; ++f) {
        if (!selection.Selected(f, 1))
            continue;
        // Within one column h starts behind f, so a pair is met once; between two columns each
        // ordered pair is met. The actual hits are counted by the same rule in
        // BuildAspectsAnalysisReport, otherwise the two figures could not be compared.
        for (int h = secondColumn == 1 ? f + 1 : 1; h <= PointCount; ++h) {
            if (!selection.Selected(h, secondColumn) || IsAxisPointPair(f, h))
                continue;
            double w = 0;
            // The ratio modes leave this at okLuminary: that row holds the base orbs, which the
            // weight w then scales.
            OrbKind row = okLuminary;
            switch (set.OrbMode) {
            case omLuminaryOther:
            case omLuminaryOtherSigns:
                w = 1;
                // A Moon or Sun at either end selects the luminary orbs; in a unidirectional set
                // only the point from column 1 is asked.
                row = luminary(f) || (!set.Unidirectional && luminary(h)) ? okLuminary : okOther;
                break;
            case omPlanetRatios:
            case omPlanetRatiosSigns:
                // Moieties go before the unidirectional rule. For ratios of 1.0 and 0.5 they give
                // 0.75; without them the larger ratio, 1.0, is taken, or in a unidirectional set
                // the ratio of the point with the higher number.
                if (set.UseMoieties)
                    w = (ratio(f) + ratio(h)) / 2;
                else if (set.Unidirectional)
                    w = h < f ? ratio(f) : ratio(h);
                else
                    w = std::max(ratio(f), ratio(h));
                break;
            case omBySign:
                // A pair in the right signs counts whatever its orb, so a whole sign of 30 degrees
                // replaces the two orbs and the sum below is skipped. For 45 pairs and a trine
                // this gives 45 x 30 x 2 / 360 = 7.5.
                if (IsSignMultipleAspect(aspect))
                    sum += 30;
                continue;
            default:
                continue;
            }
            sum += w * (record.Orb(opApplying, row, orbColumn) +
                        record.Orb(opSeparating, row, orbColumn));
        }
    }
    // An angle such as 90 degrees can be met on either side of a point, while 0 and 180 are each a
    // single place on the circle. The comparison relies on no other aspect being numbered at or
    // below aspOpposition.
    if (aspect > aspOpposition)
        sum *= 2;
    return static_cast<float>(sum / 360);
}

float ExpectedAspectHits(int aspect, int secondColumn, int orbColumn)
{
    return ExpectedAspectHits(CurrentAspectSet, ReportPointSelection, aspect, secondColumn,
                              orbColumn);
}

namespace {

// The first three values index the rows and columns of the distribution grid and its names; pgNone
// lies outside them and has to be filtered out before indexing.
enum PointGroup : int { pgInners = 0, pgOuters = 1, pgAngles = 2, pgNone = 3 };

// The groups are runs of consecutive point numbers, both ends included. WritePointsUsed has the
// same limits in its kFirst table, so a change to one needs the other.
PointGroup GroupOf(int point)
{
    if (point >= ptMoon && point <= ptMars)
        return pgInners;
    if (point >= ptJupiter && point <= ptAstraea)
        return pgOuters;
    if (point >= ptNorthNode && point <= ptFortune)
        return pgAngles;
    return pgNone;
}

// aspects(a, b): the aspect from chart A's point a to the second chart's
// point b, 0 none; points 1..PointCount.
class AspectTable {
  public:
    // The cells start at 0, which means no aspect. Row 0 and column 0 exist so that point numbers
    // can be used directly, and they stay unused.
    AspectTable() : cells_(static_cast<std::size_t>((kMaxPoints + 1) * (kMaxPoints + 1))) {}
    std::int16_t& operator()(int a, int b)
    {
        // The check by at() covers the combined index alone: a b above kMaxPoints would land in
        // the next row, so both numbers must be in range by themselves.
        return cells_.at((static_cast<std::size_t>(a) * (kMaxPoints + 1)) +
                         static_cast<std::size_t>(b));
    }

  private:
    std::vector<std::int16_t> cells_;
};

// Looks along row a only, so the table must hold each aspect under both of its points, as the
// one-chart branch of BuildAspectsAnalysisReport stores it.
void WriteUnaspectedPoints(AspectTable& aspects, const PointSelection& selection)
{
    ReportAddPlainText(true, "Unaspected Points", 0.02F);
    bool any = false;
    for (int i = 1; i <= PointCount; ++i) {
        const int a = PointInPlanetOrder(i);
        if (!selection.Selected(a, 1))
            continue;
        bool aspected = false;
        // Partners must be selected too: an aspect to a point outside the selection does not make
        // a point aspected.
        for (int b = 1; b <= PointCount && !aspected; ++b)
            aspected = selection.Selected(b, 1) && aspects(a, b) != 0;
        if (!aspected) {
            ReportAddPoint(true, a, 0.1F);
            any = true;
        }
    }
    if (!any)
        ReportAddPlainText(true, "None", 0.05F);
}

// The occurrence a group was started from: the first whose points stand in
// the group's slots as their first points.
const FoundAspectPattern* GroupOrigin(const PatternGroup& group,
                                      const std::vector<FoundAspectPattern>& found)
{
    for (const FoundAspectPattern& f : found) {
        // Equal sizes are checked first, so that k stays within the points of both the occurrence
        // and the group.
        if (f.NumPoints != group.NumPoints)
            continue;
        bool same = true;
        for (int k = 0; k < f.NumPoints && same; ++k)
            same = group.Slots[static_cast<std::size_t>(k)].Points.front() ==
                   f.Points[static_cast<std::size_t>(k)];
        if (same)
            return &f;
    }
    return nullptr;
}

// Works from its own aspect matrix and the displayed points, not from the aspect table and the
// report point selection used by the rest of the analysis, so a pattern may name a point that
// "POINTS USED" does not.
void WritePatterns(int chartA)
{
    // The points of the point selection file in chart A's column, the
    // Ascendant and MC among them also where they are cusps 1 and 10.
    const std::vector<std::int16_t> list =
        DisplayedPoints.Column(SelectionColumnOf(ChartSlot(chartA)));
    AspectMatrix matrix;
    BuildAspectMatrix(chartA, chartA, list, list, matrix, false);
    for (int p = 1; p <= AspectPatternCount; ++p) {
        const AspectPatternDef& def = AspectPatterns[static_cast<std::size_t>(p)];
        if (!def.Enabled)
            continue;
        std::int16_t count = 0;
        std::vector<FoundAspectPattern> found;
        // The search comes before the name is written, so a pattern that does not occur leaves no
        // line.
        if (!FindAspectPattern(def, matrix, true, count, found))
            continue;
        ReportAddPlainText(true, def.Name, 0.02F);
        std::int16_t groupCount = 0;
        std::vector<PatternGroup> groups;
        GroupAspectPatterns(count, found, matrix, groupCount, groups, def.HasConjunctionElement);
        for (int g = 0; g < groupCount; ++g) {
            const PatternGroup& group = groups[static_cast<std::size_t>(g)];
            ReportNewLine();
            bool first = true;
            // Points that can stand in for each other share a slot and are joined by commas; slots
            // are parted by a space. Only the group's very first point is given a column, the
            // others run on behind it.
            for (int k = 0; k < group.NumPoints; ++k) {
                const PatternGroupSlot& slot = group.Slots[static_cast<std::size_t>(k)];
                if (k > 0)
                    ReportAddPlainText(false, " ", -1.0F);
                for (int t = 0; t < slot.NumAlternatives; ++t) {
                    if (t > 0)
                        ReportAddPlainText(false, ",", -1.0F);
                    ReportAddPoint(false, slot.Points[static_cast<std::size_t>(t)],
                                   first ? 0.05F : -1.0F);
                    first = false;
                }
            }
            const FoundAspectPattern* origin = GroupOrigin(group, found);
            // OrbScore is smaller for tighter aspects: 0.25 prints as 75%. A group without an
            // origin counts as 0 and prints 100%.
            const double score = origin != nullptr ? origin->Stats.OrbScore : 0;
            ReportAddPlainText(false, "Orb Tightness = " + Format(1 - score, "0%"), 0.33F);
        }
    }
}

void WritePointsUsed(const PointSelection& selection)
{
    ReportNewLine();
    ReportAddPlainText(true, "POINTS USED", 0.01F);
    static constexpr std::array<const char*, 3> kLabels = {"Inners: ", "Outers: ", "Angles: "};
    // Each entry is the first point of a group and also the end, not included, of the group
    // before; the fourth entry closes "Angles".
    static constexpr std::array<int, 4> kFirst = {ptMoon, ptJupiter, ptNorthNode, ptFortune + 1};
    for (std::size_t g = 0; g < kLabels.size(); ++g) {
        ReportAddPlainText(true, kLabels[g], 0.02F);
        for (int p = kFirst[g]; p < kFirst[g + 1]; ++p) {
            if (!selection.Selected(p, 1))
                continue;
            ReportAddPoint(false, p, -1.0F);
            ReportAddPlainText(false, " ", -1.0F);
        }
    }
}

// Aspects between the point groups: cell (row r, column c) counts the
// aspects from chart A's points in c to the second chart's points in r. One
// chart shows the lower triangle, each pair counted once; synastry all nine
// cells, each ordered pair once.
void WriteDistributionGrid(AspectTable& aspects, bool synastry)
{
    ReportNewLine();
    ReportAddPlainText(true, "ASPECT DISTRIBUTION GRID", 0.01F);
    static constexpr std::array<const char*, 3> kNames = {"Inners", "Outers", "Angles"};
    static constexpr std::array<float, 3> kX = {0.2F, 0.35F, 0.5F};
    ReportAddPlainText(true, kNames[0], kX[0]);
    ReportAddPlainText(false, kNames[1], kX[1]);
    ReportAddPlainText(false, kNames[2], kX[2]);
    std::array<std::array<int, 3>, 3> count{};
    for (int a = 1; a <= PointCount; ++a) {
        for (int b = 1; b <= PointCount; ++b) {
            const PointGroup c = GroupOf(a);
            const PointGroup r = GroupOf(b);
            if (c == pgNone || r == pgNone || aspects(a, b) <= 0)
                continue;
            // With one chart the table holds a pair as (a, b) and (b, a). Inside one group both
            // fall in the same diagonal cell and would count twice; between two groups they fall
            // in mirrored cells, of which only the lower one is printed.
            if (!synastry && c == r && a > b)
                continue; // the mirror entry of a pair within one group
            ++count[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        }
    }
    for (std::size_t r = 0; r < 3; ++r) {
        ReportAddPlainText(true, kNames[r], 0.02F);
        for (std::size_t c = 0; c < 3; ++c) {
            if (synastry || r >= c)
                ReportAddPlainText(false, Format(count[r][c], "0"), kX[c]);
        }
    }
    ReportNewLine();
}

void WriteFrequencyAnalysis(const std::vector<float>& hits, int secondColumn, int orbColumn)
{
    ReportAddPlainText(true, "ASPECT FREQUENCY ANALYSIS", 0.01F);
    ReportAddPlainText(true, "Aspect", 0.02F);
    ReportAddPlainText(false, "Actual", 0.2F);
    ReportAddPlainText(false, "Likely", 0.4F);
    ReportAddPlainText(true, "Type", 0.02F);
    ReportAddPlainText(false, "Hits", 0.2F);
    ReportAddPlainText(false, "Hits", 0.4F);
    ReportAddPlainText(false, "Dif", 0.6F);
    ReportNewLine();
    double actualSum = 0;
    double expectedSum = 0;
    // The longitude aspects: the analysis finds no parallels.
    for (int v = 1; v <= CurrentAspectSet.Count - 2; ++v) {
        if (!CurrentAspectSet.Record(v).Enabled)
            continue;
        const float expected = ExpectedAspectHits(v, secondColumn, orbColumn);
        // Skips the aspect before it can be a divisor below. Its actual hits are then missing from
        // the total as well, so both sums cover the same aspects.
        if (expected <= 0)
            continue;
        const float actual = hits[static_cast<std::size_t>(v)];
        ReportAddAspect(true, v, 0.02F);
        ReportAddPlainText(false, Format(actual, "0"), 0.2F);
        ReportAddPlainText(false, Format(expected, "0.0"), 0.4F);
        // The difference is relative to the expected number: 6 hits against 4.0 show +50%, 3
        // against 4.0 show (-25%).
        ReportAddPlainText(false, Format((actual - expected) / expected, "+0%;(-0%)"), 0.6F);
        actualSum += actual;
        expectedSum += expected;
    }
    if (expectedSum > 0) {
        ReportNewLine();
        ReportAddPlainText(true, "Total", 0.02F);
        ReportAddPlainText(false, Format(actualSum, "0"), 0.2F);
        ReportAddPlainText(false, Format(expectedSum, "0.0"), 0.4F);
        // Taken from the sums, not as a mean of the rows: 6 and 1 hits against 4 and 2 expected
        // give (7 - 6) / 6, shown as +17%.
        ReportAddPlainText(false, Format((actualSum - expectedSum) / expectedSum, "+0%;(-0%)"),
                           0.6F);
    }
}

} // namespace

// One pass over the point pairs fills the aspect table and the hits per aspect; the sections below
// only read them. The unaspected points and the grid use the table, the frequency analysis the
// hits.
void BuildAspectsAnalysisReport(const ReportSettings& settings)
{
    const ReportAspectCharts c = TheReportCharts();
    const PointSelection& selection = ReportPointSelection;
    WriteTitleAndHeadings("ASPECTS ANALYSIS REPORT", c, settings);
    ReportAddPlainText(true, "ASPECTS USED", 0.01F);
    ReportAspectSetListing(c.coordinates, c.orbClass, 0, selection);

    // Each pair of one chart counts once; in synastry each ordered pair.
    const bool notBothNatal =
        c.synastry && !(ChartSlot(c.chartA).Chart.ChartClass == ChartClassNatal &&
                        ChartSlot(c.aspected).Chart.ChartClass == ChartClassNatal);
    // The same orb column serves the search and the expected hits, so both are based on the same
    // orbs.
    const int orbColumn = OrbColumnByChartClass(c.orbClass);
    AspectTable aspects;
    // Indexed by aspect number from 1, hence one element more than the set has records.
    std::vector<float> hits(static_cast<std::size_t>(CurrentAspectSet.Count) + 1);
    for (int i = 1; i <= PointCount; ++i) {
        const int a = PointInPlanetOrder(i);
        if (!selection.Selected(a, 1))
            continue;
        for (int j = 1; j <= PointCount; ++j) {
            const int b = PointInPlanetOrder(j);
            if (!selection.Selected(b, c.column))
                continue;
            std::int16_t aspect = 0;
            float orb = 0;
            bool applying = false;
            GetChartAspect(c.chartA, c.aspected, a, b, aspect, orbColumn, notBothNatal, orb,
                           applying);
            if (aspect == 0)
                continue;
            aspects(a, b) = aspect;
            // The mirror entry lets a row show a point's partners whichever of the two the pair
            // was found from.
            if (!c.synastry)
                aspects(b, a) = aspect;
            // With one chart the loops meet a pair in both orders, and a < b lets one of them
            // count. The comparison uses the point numbers, not the places i and j in planet
            // order.
            if (c.synastry || a < b)
                hits[static_cast<std::size_t>(aspect)] += 1;
        }
    }

    if (!c.synastry) {
        ReportNewLine();
        ReportAddPlainText(true, "ASPECT PATTERNS", 0.01F);
        WriteUnaspectedPoints(aspects, selection);
        WritePatterns(c.chartA);
    }
    WritePointsUsed(selection);
    WriteDistributionGrid(aspects, c.synastry);
    WriteFrequencyAnalysis(hits, c.column, orbColumn);
    ReportEnd();
}

} // namespace zn

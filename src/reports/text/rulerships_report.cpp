// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/rulerships_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "calc/chart/angles.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/vb.h"
#include "core/tables/colour_files.h"
#include "core/tables/planet_order.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_headings.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Writes the rulerships report into the report line buffer: for each chart the dignity lists, the
// final dispositor and the mutual receptions, then a table with one row per point.
// BuildRulershipsReport settles the rulership system, clears the buffer and binds that system's
// tables into a RulershipWriter, which the other functions use for lookups and output. WriteChart
// then runs for chart A and, if there is one, for chart B. ReportChartSlot, ReportSecondSlot and
// ReportPointSelection must be filled beforehand, and house positions are assigned within
// WriteChart before anything reads them.
constexpr std::int16_t kRulershipText = rfkText;
// A dispositor chain is followed for at most this many rulers.
constexpr int kChainLength = 10;

// Binds the tables of one rulership system to the fonts in use. The arrays are indexed by sign
// 1..12 and held by reference, so a writer must not outlive the tables or be kept across a reload.
// Callers pass an x of -1 for text that follows on from what was just written, and a column
// position otherwise.
struct RulershipWriter {
    const std::array<std::int16_t, 13>& rulers;
    const std::array<std::int16_t, 13>& exaltations;
    const std::array<std::int16_t, 13>& falls;
    std::int16_t symbolFont;

    void Text(bool newLine, const std::string& text, float x) const
    {
        ReportAddText(newLine, text, kRulershipText, 0, x);
    }
    void Point(bool newLine, int point, float x) const
    {
        ReportAddSymbol(newLine, rscPoint, static_cast<std::int16_t>(point), kRulershipText,
                        symbolFont, PointColours[static_cast<std::size_t>(point)], x);
    }
    int Ruler(int sign) const
    {
        // 0 means no ruler. It equals no point number, so callers can compare the result with a
        // point without testing the sign first.
        return sign >= 1 && sign <= 12 ? rulers[static_cast<std::size_t>(sign)] : 0;
    }
};

std::vector<int> SelectedPoints(int column)
{
    std::vector<int> points;
    // Runs to PointCount, not just to display position 50, so whether higher points appear depends
    // on the selection alone.
    for (int position = 1; position <= PointCount; ++position) {
        const int p = PointInPlanetOrder(position);
        if (ReportPointSelection.Selected(p, column))
            points.push_back(p);
    }
    return points;
}

// The label, then every point that passes, each followed by a blank; "None"
// when none passes. Returns the points that passed.
template <typename Test>
std::vector<int> DignityList(const RulershipWriter& w, bool newLine, const std::string& label,
                             float x, const std::vector<int>& points, Test test)
{
    // Only the label can start a new line or has a position of its own; the symbols and "None"
    // follow on behind it.
    w.Text(newLine, label, x);
    std::vector<int> passed;
    for (int p : points) {
        if (!test(p))
            continue;
        passed.push_back(p);
        w.Point(false, p, -1);
        ReportAddText(false, " ", w.symbolFont, PointColours[static_cast<std::size_t>(p)], -1);
    }
    if (passed.empty())
        w.Text(false, "None", -1);
    return passed;
}

// Pairs (s, r) of selected points where r rules s's sign and s rules r's,
// the lower point number first, each pair once.
std::vector<std::pair<int, int>> MutualReceptions(const RulershipWriter& w,
                                                  const CalcChartSlot& slot, int column,
                                                  const std::vector<int>& points)
{
    std::vector<std::pair<int, int>> pairs;
    for (int s : points) {
        const int r = w.Ruler(DisplayedSignOf(slot.Longitude[static_cast<std::size_t>(s)]));
        // One comparison drops three cases: no ruler (0), a point ruling its own sign (r equal to
        // s), and a pair already found from its other side. If 4 and 6 rule each other's signs,
        // the pair is added at s 4 and skipped at s 6. The upper limit protects the longitude
        // lookup below.
        if (r <= s || r > kMaxPoints || !ReportPointSelection.Selected(r, column))
            continue;
        if (w.Ruler(DisplayedSignOf(slot.Longitude[static_cast<std::size_t>(r)])) == s)
            pairs.emplace_back(s, r);
    }
    return pairs;
}

// True when a chain of sign rulers, started from any sign, comes back to a
// ruler met two or more places earlier.
bool DispositorChainsLoop(const RulershipWriter& w, const CalcChartSlot& slot)
{
    for (int sign = 1; sign <= 12; ++sign) {
        // The chain goes through rulers whether or not they are selected. If 3 stands in a sign of
        // 5 and 5 in a sign of 3, the chain 3, 5 meets 3 again and the answer is true.
        std::vector<int> chain{w.Ruler(sign)};
        while (static_cast<int>(chain.size()) < kChainLength) {
            const int previous = chain.back();
            if (previous < 1 || previous > kMaxPoints)
                break;
            const int next =
                w.Ruler(DisplayedSignOf(slot.Longitude[static_cast<std::size_t>(previous)]));
            // A point in its own sign ends its chain properly and is no loop. The search below can
            // therefore leave out the last entry.
            if (next == previous)
                break;
            for (std::size_t k = 0; k + 1 < chain.size(); ++k)
                if (chain[k] == next)
                    return true;
            chain.push_back(next);
        }
    }
    return false;
}

void WriteTable(const RulershipWriter& w, int slotNumber, int system,
                const std::vector<int>& points)
{
    const CalcChartSlot& slot = ChartSlot(slotNumber);
    ReportNewLine();
    const std::array<float, 6> columns{0.02F, 0.17F, 0.34F, 0.51F, 0.68F, 0.85F};
    const std::array<const char*, 6> first{"Chart", "Is In", "Is In", "Rules", "Disp-", "Is In"};
    const std::array<const char*, 6> second{"Point", "Sign", "House", "House", "ositor", "House"};
    for (std::size_t c = 0; c < columns.size(); ++c)
        w.Text(c == 0, first[c], columns[c]);
    for (std::size_t c = 0; c < columns.size(); ++c)
        w.Text(c == 0, second[c], columns[c]);
    ReportNewLine();
    for (int p : points) {
        const auto i = static_cast<std::size_t>(p);
        const int sign = SignOfLongitude(slot.Longitude[i]);
        w.Point(true, p, columns[0]);
        ReportAddSymbol(false, rscSign, static_cast<std::int16_t>(sign), kRulershipText,
                        w.symbolFont, SignColours[static_cast<std::size_t>(sign)], columns[1]);
        w.Text(false, Format(slot.PointHouse[i], "0"), columns[2]);
        std::vector<int> houses;
        int intercepted = 0;
        int count = 0;
        HousesRuledBy(slotNumber, p, houses, intercepted, count, system);
        // HousesRuledBy fills `houses` from index 1. Houses 2 and 7 with an intercepted sign in 11
        // print as "2, 7, (11)", the intercepted one alone as "(11)", and neither as "-".
        for (int k = 1; k <= count; ++k)
            w.Text(false,
                   k == 1 ? CStr(houses[static_cast<std::size_t>(k)])
                          : ", " + CStr(houses[static_cast<std::size_t>(k)]),
                   k == 1 ? columns[3] : -1);
        if (intercepted > 0)
            w.Text(false, (count > 0 ? ", (" : "(") + CStr(intercepted) + ")",
                   count > 0 ? -1 : columns[3]);
        if (count == 0 && intercepted == 0)
            w.Text(false, "-", columns[3]);
        const int dispositor = w.Ruler(sign);
        // Without a ruler for the sign, both dispositor columns stay blank.
        if (dispositor > 0 && dispositor <= kMaxPoints) {
            w.Point(false, dispositor, columns[4]);
            w.Text(false, Format(slot.PointHouse[static_cast<std::size_t>(dispositor)], "0"),
                   columns[5]);
        }
    }
}

void WriteChart(const RulershipWriter& w, int slotNumber, int column, bool twoCharts, int system,
                const ReportSettings& settings)
{
    CalcChartSlot& slot = ChartSlot(slotNumber);
    ReportNewLine();
    if (twoCharts)
        w.Text(true, std::string("CHART ") + (column == 1 ? "A" : "B"), 0.01F);
    WriteReportHeading(slotNumber, false, settings);
    if (column == 2) {
        ReportNewLine();
        w.Text(true, "House positions are relative to Chart A", 0.02F);
    }
    ReportNewLine();

    const std::vector<int> points = SelectedPoints(column);
    const auto signOf = [&slot](int p) {
        return DisplayedSignOf(slot.Longitude[static_cast<std::size_t>(p)]);
    };
    // Kept for the final dispositor test further down, which needs to know how many points rule
    // their own sign.
    const std::vector<int> inRulership = DignityList(
        w, true, "In Rulership: ", 0.01F, points, [&](int p) { return w.Ruler(signOf(p)) == p; });
    DignityList(w, false, "In Exaltation: ", 0.51F, points,
                [&](int p) { return w.exaltations[static_cast<std::size_t>(signOf(p))] == p; });
    // Has to run before the accidental dignities and the table, which both read PointHouse. The
    // second argument is chart A's slot for either chart, so chart B's points are placed in chart
    // A's houses.
    AssignHousePositions(slotNumber, ReportChartSlot);
    // The house number is looked up as if it were a sign number: a point in house 4 passes when it
    // rules sign 4.
    DignityList(w, true, "Acc. Dignity: ", 0.01F, points,
                [&](int p) { return w.Ruler(slot.PointHouse[static_cast<std::size_t>(p)]) == p; });

    // The receptions of this chart, found before the final dispositor test
    // that depends on them.
    const std::vector<std::pair<int, int>> receptions = MutualReceptions(w, slot, column, points);
    w.Text(false, "Final Dispositor: ", 0.51F);
    // A single point can be the end of every chain only if no other point rules its own sign and
    // no chain runs in a circle. The receptions cover circles of two selected points; the chain
    // test also finds longer ones and those through unselected points.
    if (inRulership.size() == 1 && receptions.empty() && !DispositorChainsLoop(w, slot))
        w.Point(false, inRulership.front(), -1);
    else
        w.Text(false, "None", -1);

    // A point is in detriment when it rules the opposite sign. The formula moves six signs on
    // within 1..12: sign 1 gives 7, and sign 12 gives 6.
    DignityList(w, true, "In Detriment: ", 0.01F, points,
                [&](int p) { return w.Ruler((signOf(p) + 5) % 12 + 1) == p; });
    DignityList(w, false, "In Fall: ", 0.51F, points,
                [&](int p) { return w.falls[static_cast<std::size_t>(signOf(p))] == p; });

    // Uses the pairs found above, so this line and the final dispositor cannot disagree about
    // them.
    w.Text(true, "In Mutual Reception: ", 0.01F);
    for (std::size_t k = 0; k < receptions.size(); ++k) {
        if (k > 0)
            w.Text(false, ", ", -1);
        w.Point(false, receptions[k].first, -1);
        w.Text(false, " & ", -1);
        w.Point(false, receptions[k].second, -1);
    }
    if (receptions.empty())
        w.Text(false, "None", -1);

    WriteTable(w, slotNumber, system, points);
}

} // namespace

void BuildRulershipsReport(int rulershipSystem, const ReportSettings& settings)
{
    LoadRulershipTables();
    // Limited to 1..99 before the narrowing, so a large number cannot wrap around: 0 becomes 1 and
    // 150 becomes 99. RulershipLevelWithin then settles the system whose tables are used.
    const int system =
        RulershipLevelWithin(static_cast<std::int16_t>(std::max(1, std::min(rulershipSystem, 99))));
    const auto s = static_cast<std::size_t>(system);
    ReportClear(settings.glyphs);
    // With the glyph switch off, symbols are written in the same text font as the words around
    // them.
    const RulershipWriter w{SignRulers.at(s), SignExaltations.at(s), SignFalls.at(s),
                            CurrentReportSwitches().glyphs ? std::int16_t{rfkGlyph}
                                                           : kRulershipText};
    w.Text(true,
           "*** " + UpperCaseAscii(TrimTrailingBlanks(RulershipSystemNames.at(s))) +
               " RULERSHIPS REPORT ***",
           0.01F);
    const bool twoCharts = ReportSecondSlot > 0;
    WriteChart(w, ReportChartSlot, 1, twoCharts, system, settings);
    if (twoCharts)
        WriteChart(w, ReportSecondSlot, 2, twoCharts, system, settings);
    ReportNewLine();
    w.Text(true, "(X) Denotes that rulership is of an intercepted sign in house X.", 0.02F);
    ReportEnd();
}

} // namespace zn

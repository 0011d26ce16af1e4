// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/midpoint_listing.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/aspects/orb_spans.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/tables/vocabulary.h"
#include "core/text/sorting.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/point_report_layout.h"
#include "reports/text/report_headings.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Writes the midpoint listing, the modal sort or the difference listing into the report buffer.
// BuildMidpointListingReport writes the title, drops opposite points where the dial calls for it,
// builds the list of pairs and hands it to WriteListings or WriteModalSort. Both leave the list in
// place and sort an index array counted from 1, which WriteColumns follows to lay out the entries.
// How a position is shown is passed in as a function, so the column code serves every listing.
constexpr std::int32_t kChartBColour = 255; // red

// Widths are fractions of the line. The offset plus the 0.015 margin must stay below 1 / columns,
// or positions run into the next column: 0.145 of 0.25 here, 0.095 of 0.2 with glyphs.
struct ListingLayout {
    int columns = 4;
    float positionOffset = 0.13F;
};

ListingLayout LayoutNow()
{
    if (CurrentReportSwitches().glyphs)
        return {5, 0.08F};
    return {};
}

// A chart B point is stored as a pair of p and -p. The first test matters for 0, which equals its
// own negative.
bool IsChartBEntry(const ReportPointPair& e)
{
    return e.first != e.second && e.second == -e.first;
}

// The entry's points at x: "*p*" for a point with itself, "B p B" in red
// for a point of chart B, "p/q" for a pair.
void WriteEntryPoints(const ReportPointPair& e, float x)
{
    // Tested first, as a point paired with itself must not reach the pair form. Only the first
    // piece takes x; the later ones pass -1 to follow on from it.
    if (e.first == e.second) {
        const std::int32_t colour = ReportPointColour(e.first);
        ReportAddText(false, "*", rfkText, colour, x);
        AddReportPointSymbol(false, e.first, -1.0F);
        ReportAddText(false, "*", rfkText, colour, -1.0F);
    } else if (IsChartBEntry(e)) {
        ReportAddText(false, "B ", rfkText, kChartBColour, x);
        AddReportPointSymbol(false, e.first, -1.0F);
        ReportAddText(false, " B", rfkText, kChartBColour, -1.0F);
    } else {
        AddReportPointSymbol(false, e.first, x);
        ReportAddText(false, "/", ReportSymbolFont(), 0, -1.0F);
        AddReportPointSymbol(false, e.second, -1.0F);
    }
}

// The entries `order[1..count]` (indices into `list`, from 1) in `columns`
// columns, running down each column; `position` writes an entry's position
// at the x it is given.
template <class PositionWriter>
void WriteColumns(const std::vector<ReportPointPair>& list, const std::vector<std::int16_t>& order,
                  int count, const ListingLayout& layout, PositionWriter position)
{
    // Rounds up: 10 entries in 4 columns give 3 rows, and row 1 shows entries 1, 4, 7 and 10. An
    // empty list still gives one row, left blank.
    const int rows = (count - 1) / layout.columns + 1;
    for (int row = 1; row <= rows; ++row) {
        ReportNewLine();
        for (int k = 1; k <= layout.columns; ++k) {
            // Steps a whole column's height to the right; in the example row 2 would reach entry
            // 11, which is skipped.
            const int e = row + (k - 1) * rows;
            if (e > count)
                continue;
            const float x = static_cast<float>(k - 1) / static_cast<float>(layout.columns);
            const int at = order[static_cast<std::size_t>(e)];
            // The order array holds entry numbers from 1, the list counts from 0. The number is
            // also passed to the position writer, which may need it to look up arrays of its own.
            const ReportPointPair& entry = list[static_cast<std::size_t>(at) - 1];
            WriteEntryPoints(entry, x + 0.015F);
            position(entry, at, x + 0.015F + layout.positionOffset);
        }
    }
}

std::int32_t PositionColour(const ReportPointPair& e)
{
    return IsChartBEntry(e) ? kChartBColour : 0;
}

void WriteListings(int mode, float reportModulus, const std::vector<ReportPointPair>& list,
                   const ListingLayout& layout)
{
    const int n = static_cast<int>(list.size());
    const int digits = ModulusDegreeDigits(reportModulus);
    const std::string modulusText =
        FormatSignedDMS(reportModulus, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse, VbFalse);
    // The listing at a whole circle shows zodiac positions; every other
    // list shows positions on its dial.
    const bool zodiac = reportModulus == 360.0F && mode == mlmListing;
    const auto position = [&](const ReportPointPair& e, int, float x) {
        if (zodiac)
            ReportZodiacPosition(false, e.position, true, "", rfkText, ReportSymbolFont(), x);
        else
            ReportAddText(false, ModulusPositionText(e.modulusPosition, digits), rfkText,
                          PositionColour(e), x);
    };

    // Entry 0 is unused. The first listing runs in the list's own order, and the same array is
    // then sorted by dial position for the second.
    std::vector<std::int16_t> order(static_cast<std::size_t>(n) + 1);
    FillIndexArray(order, 1, static_cast<std::int16_t>(n));
    ReportNewLine();
    ReportAddText(true, "In Planetary Sequence - Modulus " + modulusText, rfkText, 0, 0.01F);
    ReportNewLine();
    WriteColumns(list, order, n, layout, position);

    std::vector<float> keys(static_cast<std::size_t>(n) + 1);
    for (int e = 1; e <= n; ++e)
        keys[static_cast<std::size_t>(e)] = list[static_cast<std::size_t>(e) - 1].modulusPosition;
    SortIndexBySingles(keys, order, static_cast<std::int16_t>(n), VbFalse, 1);
    ReportNewLine();
    ReportAddText(true, "Sorted by Angle - Modulus " + modulusText, rfkText, 0, 0.01F);
    ReportNewLine();
    WriteColumns(list, order, n, layout, position);
}

// The modal sort: each cross with the sector 45 degrees on, a midpoint of
// the later sector keyed by its distance from that sector's start.
void WriteModalSort(const std::vector<ReportPointPair>& list, const ListingLayout& layout)
{
    static constexpr std::array<const char*, 3> kCrosses = {"Cardinal", "Fixed", "Mutable"};
    const int n = static_cast<int>(list.size());
    std::vector<float> keys(static_cast<std::size_t>(n) + 1);
    std::vector<bool> later(static_cast<std::size_t>(n) + 1);
    // Each midpoint turns up under two crosses: once in the sector it lies in, and once in the
    // sector that starts 45 degrees before it.
    for (int cross = 0; cross < 3; ++cross) {
        const double start = 30.0 * cross;
        std::vector<std::int16_t> order(1);
        for (int e = 1; e <= n; ++e) {
            // Relies on positions taken on a 90 degree dial, which the caller sets for this mode.
            const double p =
                ModReal(list[static_cast<std::size_t>(e) - 1].modulusPosition - start, 90);
            if (p < 30) {
                keys[static_cast<std::size_t>(e)] = static_cast<float>(p);
                later[static_cast<std::size_t>(e)] = false;
            } else if (p >= 45 && p < 75) {
                // Gives the distance past 45: for Cardinal, a position of 50 becomes 65 and then
                // 5, so it sorts beside a midpoint at 5. What lies in 30..45 or 75..90 is left out
                // of this cross.
                keys[static_cast<std::size_t>(e)] = static_cast<float>(ModReal(p + 15, 30));
                later[static_cast<std::size_t>(e)] = true;
            } else {
                continue;
            }
            order.push_back(static_cast<std::int16_t>(e));
        }
        const int kept = static_cast<int>(order.size()) - 1;
        // Only the order is sorted; the keys stay under their entry numbers, which the position
        // writer below depends on. Keys left from an earlier cross do no harm, as only entries
        // kept in this pass are looked up.
        SortIndexBySingles(keys, order, static_cast<std::int16_t>(kept), VbFalse, 1);

        ReportNewLine();
        ReportAddText(true, std::string(kCrosses[static_cast<std::size_t>(cross)]) + " Points - ",
                      rfkText, 0, 0.01F);
        // The signs of a cross are three apart: 1, 4, 7 and 10 for Cardinal.
        for (int sign = cross + 1; sign <= 12; sign += 3)
            ReportAddSymbol(false, rscSign, static_cast<std::int16_t>(sign), rfkText,
                            ReportSymbolFont(), SignColours[static_cast<std::size_t>(sign)], -1.0F);
        ReportNewLine();
        WriteColumns(list, order, kept, layout, [&](const ReportPointPair& e, int at, float x) {
            // Entries of the later sector show their distance from its start, the others their
            // real zodiac position.
            if (later[static_cast<std::size_t>(at)])
                ReportAddText(false, ModulusPositionText(keys[static_cast<std::size_t>(at)], 2),
                              rfkText, PositionColour(e), x);
            else
                ReportZodiacPosition(false, e.position, true, "", rfkText, ReportSymbolFont(), x);
        });
    }
}

} // namespace

void BuildMidpointListingReport(int mode, const ReportSettings& settings)
{
    // Indexed by mode, so the titles must keep the order of the mode numbers; a mode outside 0..2
    // throws at the lookup.
    static constexpr std::array<const char*, 3> kTitles = {
        "MIDPOINT LISTING", "MIDPOINT MODAL SORT", "DIFFERENCE LISTING"};
    const int chartA = ReportChartSlot;
    const int chartB = ReportChartBSlot();
    const bool synastry = chartB > 0;
    const float reportModulus = WorkingModulus(settings.RepModulus);
    const float modulus = mode == mlmModalSort ? 90.0F : reportModulus;

    // Each list begins with a blank line of its own.
    WriteReportTitleBlock(kTitles.at(static_cast<std::size_t>(mode)), chartA, chartB, settings,
                          false);

    // On a dial that divides 180, opposite points share one position: at modulus 90, both 10 and
    // 190 fall on 10. They are dropped before the pairs are built, so the list does not repeat
    // them.
    if (!NotDivisorOf180(reportModulus)) {
        std::array<bool, kMaxPoints + 1> removed{};
        ExcludeOppositePoints(1, removed);
        // The difference listing is built from chart A alone, so chart B's points are left as they
        // are.
        if (synastry && mode != mlmDifference)
            ExcludeOppositePoints(2, removed);
    }

    const std::vector<ReportPointPair> list =
        mode == mlmDifference
            ? BuildDifferencePairList(1, chartA, modulus, settings.RepVPOn)
            : BuildMidpointPairList(synastry, 1, chartA, chartB, modulus, settings.RepVPOn);
    const ListingLayout layout = LayoutNow();
    if (mode == mlmModalSort)
        WriteModalSort(list, layout);
    else
        WriteListings(mode, reportModulus, list, layout);
    ReportEnd();
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/point_sort_report.h"

#include <array>
#include <cstdint>
#include <vector>

#include "calc/aspects/orb_spans.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/text/sorting.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/point_report_layout.h"
#include "reports/text/report_headings.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Prints the selected points of one or two charts in order of their longitude modulo the working
// modulus, in two column groups side by side. The entries stay in the order they were gathered; a
// key array and an index array carry the sort, and the output loop goes through the index to reach
// both key and entry. Keys and index count from 1 but entries from 0, so each step from one to the
// other subtracts 1.
struct SortEntry {
    int point = 0;
    int chart = 1; // 1 chart A, 2 chart B
    double longitude = 0;
};

} // namespace

void BuildChartPointSortReport(const ReportSettings& settings)
{
    const int chartA = ReportChartSlot;
    const int chartB = ReportChartBSlot();
    const bool synastry = chartB > 0;
    const float modulus = WorkingModulus(settings.RepModulus);

    WriteReportTitleBlock("CHART POINT SORT", chartA, chartB, settings);

    // Longitudes 10 and 190 both become 10 under modulus 90, but stay apart under 360, so opposite
    // points are dropped just for divisors of 180. This has to come before the gathering loop,
    // which looks at ReportPointSelection and not at `removed`.
    if (!NotDivisorOf180(modulus)) {
        std::array<bool, kMaxPoints + 1> removed{};
        ExcludeOppositePoints(1, removed);
        if (synastry) {
            // Chart B starts with empty marks, so those set for chart A do not carry over.
            removed = {};
            ExcludeOppositePoints(2, removed);
        }
    }

    std::vector<SortEntry> entries;
    for (int chart = 1; chart <= (synastry ? 2 : 1); ++chart) {
        const CalcChartSlot& slot = ChartSlot(chart == 1 ? chartA : chartB);
        for (int p = 1; p <= PointCount && p <= kMaxPoints; ++p)
            if (ReportPointSelection.Selected(p, chart))
                entries.push_back({p, chart, slot.Longitude[static_cast<std::size_t>(p)]});
    }
    const int n = static_cast<int>(entries.size());
    std::vector<float> keys(static_cast<std::size_t>(n) + 1);
    std::vector<std::int16_t> index(static_cast<std::size_t>(n) + 1);
    // A longitude of 275.5 under modulus 90 gets the key 5.5. The entry keeps the full longitude
    // for the zodiac column.
    for (int e = 1; e <= n; ++e)
        keys[static_cast<std::size_t>(e)] = static_cast<float>(
            ModReal(entries[static_cast<std::size_t>(e) - 1].longitude, modulus));
    FillIndexArray(index, 1, static_cast<std::int16_t>(n));
    // The output reads a key and its entry through the same index value, so the keys must stay in
    // their places and the order is taken from the index alone.
    SortIndexBySingles(keys, index, static_cast<std::int16_t>(n), VbFalse, 1);

    ReportAddText(true,
                  "Sort Modulus " + FormatSignedDMS(modulus, 0, 1, VbTrue, VbFalse, VbFalse,
                                                    VbFalse, VbFalse, VbFalse),
                  rfkText, 0, 0.01F);
    ReportNewLine();
    const int digits = ModulusDegreeDigits(modulus);

    static constexpr std::array<std::array<const char*, 3>, 2> kHeadings = {{
        {"Chart", "Modulus", "Zodiac"},
        {"Point", "Position", "Position"},
    }};
    for (const auto& heading : kHeadings) {
        ReportNewLine();
        for (const float offset : {0.0F, 0.5F}) {
            ReportAddText(false, heading[0], rfkText, 0, offset + 0.02F);
            ReportAddText(false, heading[1], rfkText, 0, offset + 0.15F);
            ReportAddText(false, heading[2], rfkText, 0, offset + 0.3F);
        }
    }
    ReportNewLine();

    // Integer division truncates: no entries still give one (empty) row.
    const int rows = (n - 1) / 2 + 1;
    // Five entries make 3 rows: 1 to 3 on the left, 4 and 5 on the right. The right half of the
    // last row would be entry 6, which the test against n skips; the same test leaves the single
    // row of an empty report blank.
    for (int row = 1; row <= rows; ++row) {
        ReportNewLine();
        for (int group = 0; group < 2; ++group) {
            const int e = row + group * rows;
            if (e > n)
                continue;
            const float offset = group == 0 ? 0.0F : 0.5F;
            const int at = index[static_cast<std::size_t>(e)];
            const SortEntry& entry = entries[static_cast<std::size_t>(at) - 1];
            AddReportPointSymbol(false, entry.point, offset + 0.02F);
            // The chart letter follows its symbol directly (x of -1) and takes the point's colour,
            // so both read as one item.
            if (synastry)
                ReportAddText(false, entry.chart == 1 ? " A" : " B", rfkText,
                              ReportPointColour(entry.point), -1.0F);
            ReportAddText(false, ModulusPositionText(keys[static_cast<std::size_t>(at)], digits),
                          rfkText, 0, offset + 0.15F);
            ReportZodiacPosition(false, entry.longitude, true, "", rfkText, ReportSymbolFont(),
                                 offset + 0.3F);
        }
    }
    ReportEnd();
}

} // namespace zn

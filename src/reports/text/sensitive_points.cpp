// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/sensitive_points.h"

#include <cstdint>
#include <vector>

#include "calc/aspects/aspect_set.h"
#include "calc/aspects/orb_spans.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/text/sorting.h"
#include "core/values/chart_points.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/point_report_layout.h"
#include "reports/text/report_headings.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Gathers places in the zodiac from one or two charts, sorts them by longitude and prints them in
// columns. Each place becomes an entry with its point, its longitude and either an aspect number
// or -1 for a place taken straight from chart B. The entries stay in the order they were found; an
// index array is sorted in their stead, and the printing loop reads through it. The report charts,
// the point selection and the current aspect set are read from shared state, so they must be in
// place beforehand.
struct SensitiveEntry {
    int point = 0;
    float longitude = 0; // degrees, 0 up to 360
    int aspect = 0;      // -1: the place of chart B's point
};

} // namespace

void SensitivePointsReport(const ReportSettings& settings)
{
    const int chartA = ReportChartSlot;
    const int chartB = ReportChartBSlot();
    WriteReportTitleBlock("SENSITIVE POINTS LISTING", chartA, chartB, settings);

    // The parallels are aspects of declination: they give no place in the
    // zodiac.
    const int aspects = CurrentAspectSet.Count - 2;
    std::vector<SensitiveEntry> entries;
    for (int p = 1; p <= PointCount && p <= kMaxPoints; ++p) {
        if (ReportPointSelection.Selected(p, 1)) {
            const double longitude = ChartSlot(chartA).Longitude[static_cast<std::size_t>(p)];
            // Aspects count from 1, with the conjunction as 1 and the opposition as 2. A point at
            // 10 degrees with an aspect of 90 gives the places 280 (10 - 90, brought back into the
            // circle) and 100.
            for (int a = 1; a <= aspects; ++a) {
                const AspectRecord& aspect = CurrentAspectSet.Record(a);
                if (!aspect.Enabled)
                    continue;
                // The conjunction and the opposition reach one place only.
                for (const int v : {-1, 1}) {
                    if (v == 1 && a <= 2)
                        break;
                    entries.push_back(
                        {p, static_cast<float>(ModReal(longitude + v * aspect.Angle, 360)), a});
                }
            }
        }
        if (chartB > 0 && ReportPointSelection.Selected(p, 2))
            entries.push_back(
                {p, static_cast<float>(ChartSlot(chartB).Longitude[static_cast<std::size_t>(p)]),
                 -1});
    }

    const int n = static_cast<int>(entries.size());
    // One slot longer than the entries, because keys and order count from 1; slot 0 is unused, and
    // entry e sits at entries[e - 1].
    std::vector<float> keys(static_cast<std::size_t>(n) + 1);
    std::vector<std::int16_t> order(static_cast<std::size_t>(n) + 1);
    for (int e = 1; e <= n; ++e)
        keys[static_cast<std::size_t>(e)] = entries[static_cast<std::size_t>(e) - 1].longitude;
    FillIndexArray(order, 1, static_cast<std::int16_t>(n));
    SortIndexBySingles(keys, order, static_cast<std::int16_t>(n), VbFalse, 1);

    const bool glyphs = CurrentReportSwitches().glyphs;
    const int columns = glyphs ? 4 : 3;
    const float pointOffset = glyphs ? 0.19F : 0.21F;
    const auto left = [columns](int c) {
        return static_cast<float>(c - 1) / static_cast<float>(columns);
    };
    ReportNewLine();
    for (int c = 1; c <= columns; ++c) {
        ReportAddText(false, "Position", rfkText, 0, left(c) + 0.02F);
        ReportAddText(false, "Contact", rfkText, 0, left(c) + 0.15F);
    }
    ReportNewLine();

    // Rounds up: 10 entries in 4 columns take 9 / 4 + 1 = 3 rows. With no entries the division
    // gives 0, so one row is begun and nothing is put in it.
    const int rows = (n - 1) / columns + 1;
    for (int r = 1; r <= rows; ++r) {
        ReportNewLine();
        for (int c = 1; c <= columns; ++c) {
            // Entries run down a column before going on to the next. With 10 entries in 3 rows,
            // column 4 starts at 1 + 3 * 3 = 10, and its other two rows are past the end.
            const int m = r + rows * (c - 1);
            if (m > n)
                continue;
            const SensitiveEntry& e =
                entries[static_cast<std::size_t>(order[static_cast<std::size_t>(m)]) - 1];
            const float x0 = left(c);
            ReportZodiacPosition(false, e.longitude, true, "", rfkText, ReportSymbolFont(),
                                 x0 + 0.02F);
            if (e.aspect < 0)
                ReportAddText(false, glyphs ? "B" : "*B*", rfkText, 0, x0 + 0.15F);
            else
                ReportAddSymbol(false, rscAspect, static_cast<std::int16_t>(e.aspect), rfkText,
                                ReportSymbolFont(), CurrentAspectSet.Record(e.aspect).Colour,
                                x0 + 0.15F);
            AddReportPointSymbol(false, e.point, x0 + pointOffset);
        }
    }
    ReportEnd();
}

} // namespace zn

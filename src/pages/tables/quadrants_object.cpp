// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/quadrants_object.h"

#include <algorithm>
#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/tables/weights_rays.h"
#include "core/values/chart_points.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/model/page_object.h"
#include "reports/text/report_points.h"

namespace zn {

// Sorts a chart's selected points into four cells by the side of the Ascendant and of the MC on
// which they fall, then draws the tallies as numbers in three circles. CountQuadrants does the
// arithmetic and touches no device; DrawQuadrantsObject takes its result and lays out circles,
// dividing lines and sums. Both read the shared report point selection, so it has to be prepared
// before either runs. DrawQuadrantsObjectFor prepares it for one slot and puts the report slots
// back when it leaves.
QuadrantCounts CountQuadrants(int slot, bool weighted)
{
    QuadrantCounts counts;
    if (slot < 1 || slot > kChartSlots)
        return counts;
    if (weighted)
        LoadPointWeights();
    const CalcChartSlot& chart = ChartSlot(slot);
    const double ascendant = chart.Longitude[ptAscendant];
    const double mc = chart.Longitude[ptMC];
    const int last = std::min<int>(PointCount, kMaxPoints);
    for (int p = 1; p <= last; ++p) {
        if (!ReportPointSelection.Selected(p, 1))
            continue;
        // The angles and their like are the frame of the count, not in it.
        int weight = weighted ? PointWeights[static_cast<std::size_t>(p)] : 1;
        // A zero weight leaves the cell unchanged, and it overrides an entry from the weights
        // table as well as the plain 1.
        if (p >= ptAscendant && p <= ptEastPoint)
            weight = 0;
        // The difference is brought into one turn before the test, so a point past 0 degrees still
        // counts. With the Ascendant at 350 and a point at 10, -340 becomes 20 and the point is
        // below.
        const bool below = ModReal(chart.Longitude[p] - ascendant, 360) < 180;
        const bool east = ModReal(chart.Longitude[p] - mc, 360) < 180;
        std::int16_t& c = counts.count[east ? 1 : 0][below ? 1 : 0];
        c = static_cast<std::int16_t>(c + weight);
    }
    return counts;
}

void DrawQuadrantsObject(DrawContext& dc, int slot, const PageObject& object, DeviceBox box)
{
    const QuadrantCounts counts = CountQuadrants(slot, object.Weighted);
    const int w = box.Right - box.Left;
    const int h = box.Bottom - box.Top;
    const int cy = RoundEven(box.Top + 0.5 * h);
    const int r = RoundEven(0.45 * h);
    if (!TheFontManager)
        CreateFontManager();
    FontManager& fonts = *TheFontManager;
    const DrawStateGuard state(dc);
    const FontResetGuard fontReset(fonts);
    dc.SetTextAlign(taCenter | taTop);
    dc.SetBackMode(bkTransparent);
    dc.SetTextColour(AdjustDrawColour(kBlack));
    std::array<int, 3> centre{};
    {
        const SelectedPen pen(dc, SolidPen(AdjustDrawColour(kBlack), ScaledPenWidth(1)));
        // Each circle is centred in its own third of the box: a width of 300 puts the centres 50,
        // 150 and 250 from the left edge.
        for (int k = 0; k < 3; ++k) {
            const double x0 = box.Left + k * w / 3.0;
            const int cx = RoundEven(x0 + w / 6.0);
            centre[static_cast<std::size_t>(k)] = cx;
            dc.Ellipse({cx - r, cy - r, cx + r, cy + r});
            if (k != 1)
                dc.Line({cx - r, cy}, {cx + r, cy});
            if (k != 2)
                dc.Line({cx, cy - r}, {cx, cy + r});
        }
    }
    float size = object.FontSize;
    if (!dc.Traits().PointSizedText)
        size = size * CurrentPageDevice.DeviceScale * 0.8f / ScreenFontScale();
    fonts.SetFont(&dc, 1, size, false, false, 0, 1, "0");
    // Text is placed by its top edge, so half the font height is taken off to centre a number on
    // its y.
    const int h2 = fonts.LastFontHeight() / 2;
    const int d = RoundEven(r / 2.5);
    auto write = [&dc](int x, int y, int value) { dc.TextOut({x, y}, QString::number(value)); };
    const int c0 = centre[0], c1 = centre[1], c2 = centre[2];
    // East is on the left and below is in the lower half, as on a chart wheel with the Ascendant
    // at the left.
    write(c0 - d, cy + d - h2, counts.At(true, true));
    write(c0 - d, cy - d - h2, counts.At(true, false));
    write(c0 + d, cy - d - h2, counts.At(false, false));
    write(c0 + d, cy + d - h2, counts.At(false, true));
    write(c1 - d, cy - h2, counts.At(true, true) + counts.At(true, false));
    write(c1 + d, cy - h2, counts.At(false, true) + counts.At(false, false));
    write(c2, cy + d - h2, counts.At(true, true) + counts.At(false, true));
    write(c2, cy - d - h2, counts.At(true, false) + counts.At(false, false));
}

void DrawQuadrantsObjectFor(DrawContext& dc, int slot, const PageObject& object, DeviceBox box,
                            const ReportSettings& settings)
{
    if (slot < 1 || slot > kChartSlots)
        return;
    // The members take the old slots when `back` is built, so it must stand before the
    // assignments. `points` is declared later and therefore ends first, while the report slots
    // still name this chart.
    struct SlotsBack {
        std::int16_t first = ReportChartSlot, second = ReportSecondSlot;
        ~SlotsBack()
        {
            ReportChartSlot = first;
            ReportSecondSlot = second;
        }
    } back;
    ReportChartSlot = static_cast<std::int16_t>(slot);
    ReportSecondSlot = 0;
    const ReportPointScope points(false, settings);
    DrawQuadrantsObject(dc, slot, object, box);
}

} // namespace zn

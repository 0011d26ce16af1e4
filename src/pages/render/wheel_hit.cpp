// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/render/wheel_hit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/chart/angles.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/values/zodiac_text.h"
#include "pages/output/page_windows.h"
#include "pages/wheel/aspect_lines.h"
#include "platform/program_state.h"

namespace zn {

// Turns a mouse press on a chart window into the wheel ring, point, cusp, house or grid cell drawn
// there. HandleWheelMouse finds the first recorded wheel whose circle holds the press and falls
// back to the aspect grids when none does. For a wheel it loads the design, resolves the ring
// slots and converts the press to a distance and a longitude; these are tested against the dial
// centre, then the cusp bands, then the point bands. The helpers write into the caller's WheelHit.
// The layouts and chart ids come from the shared PageWindows tables, so these must describe the
// picture on screen.
std::int16_t LastWheelPosition = 0;
std::int16_t EqualHouseDisplay = 0;
// One reset puts both variables back to their starting values, although only LastWheelPosition is
// named in its arguments.
ZN_PROGRAM_STATE_RESET(kResetPages + 40, LastWheelPosition, [] {
    LastWheelPosition = 0;
    EqualHouseDisplay = 0;
});

// Folding makes longitudes on either side of 0 degrees neighbours: 358 and 3 differ by 355, which
// becomes 5. Both inputs should lie in [0, 360), because a raw difference above 360 would fold to
// a negative number and pass every "less than tolerance" test.
double WheelAngleDifference(double a, double b)
{
    double d = std::fabs(a - b);
    if (d > 270)
        d = 360 - d;
    return d;
}

double MouseLongitude(double dx, double dy, double rotation)
{
    // Negating dx puts the zero direction at 9 o'clock, and since picture y grows downwards a
    // press below the centre gives a positive angle. With rotation 300, a press straight below
    // gives 90 + 300 = 390, brought back to 30.
    return ModReal(RadToDeg(std::atan2(dy, -dx)) + rotation, 360);
}

namespace {

constexpr int kMaxRingCharts = 5;

bool SlotOk(int slot)
{
    return slot >= 1 && slot <= kChartSlots;
}

bool PointOk(int point)
{
    return point >= 1 && point <= kMaxPoints;
}

// The radius in pixels of design circle `circle` (1..NumCircles) of a wheel
// of radius R; false for a circle the design does not have.
bool CircleRadius(const WheelDesignRecord& d, int circle, int R, int& radius)
{
    // Both limits matter: NumCircles is what the design claims to have, kMaxRings is the bound set
    // here on the index, so a design with too large a count cannot lead past it.
    if (circle < 1 || circle > d.NumCircles || circle > kMaxRings)
        return false;
    // The design stores radii as fractions of the wheel radius: with R = 200 a stored 0.45 gives
    // 90 pixels. Circles are numbered from 1, the array from 0.
    radius = RoundEven(R * static_cast<double>(d.CircleRadius[static_cast<size_t>(circle - 1)]));
    return true;
}

// A band between two circles (either order) that holds the distance.
struct Band {
    int inner = 0, outer = 0;
    // Both edges belong to the band, so a press exactly on a circle shared by two bands is held by
    // both, and the order in which the callers test them decides.
    bool Holds(double distance) const { return inner <= distance && distance <= outer; }
};
bool BandOf(const WheelDesignRecord& d, int circleA, int circleB, int R, Band& band)
{
    // Circle number 0 means that the design has no such band. On failure `band` is left as it was,
    // so callers must test the result before they use it.
    int a = 0, b = 0;
    if (circleA == 0 || circleB == 0 || !CircleRadius(d, circleA, R, a) ||
        !CircleRadius(d, circleB, R, b))
        return false;
    band = {std::min(a, b), std::max(a, b)};
    return true;
}

int HouseOfMouse(double longitude, const CalcChartSlot& chart, bool equal)
{
    // Counts whole 30-degree steps from cusp 1. With cusp 1 at 100 and the mouse at 95, the
    // difference -5 wraps to 355, and 355 / 30 + 1 in whole numbers gives house 12. The wrap keeps
    // the result within 1..12.
    if (equal)
        return static_cast<int>(std::floor(ModReal(longitude - chart.Cusps[1], 360))) / 30 + 1;
    // The clamp keeps the result usable as an index into Cusps whatever the lookup returns.
    return std::clamp(HouseOfLongitude(longitude, chart.Cusps), 1, 12);
}

double CuspOf(int house, const CalcChartSlot& chart, bool equal)
{
    // Inverse of the equal branch in HouseOfMouse: with cusp 1 at 300, house 4 starts at 90 + 300
    // = 390, which wraps to 30.
    if (equal)
        return ModReal((house - 1) * 30.0 + chart.Cusps[1], 360);
    return chart.Cusps[static_cast<size_t>(house)];
}

// A house with no point or cusp near: the house of the mouse in `slot`.
void HouseHit(WheelHit& hit, int slot, double longitude, bool equal)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    const int house = HouseOfMouse(longitude, chart, equal);
    hit.slot1 = hit.slot2 = static_cast<std::int16_t>(slot);
    hit.house = static_cast<std::int16_t>(house);
    // The hit carries the longitude of the house's stored cusp, not that of the mouse, and the
    // sign below is derived from that cusp. The point fields are not touched.
    hit.longitude = static_cast<float>(chart.Cusps[static_cast<size_t>(house)]);
    hit.sign = static_cast<std::int16_t>(SignOfLongitude(hit.longitude));
    hit.kind = whHouse;
}

// The slots of the wheel's rings 1..count; false when a chart cannot be
// found.
bool RingSlots(int window, const WheelLayoutRecord& l, const WheelMouseOptions& options, int count,
               std::array<int, kMaxRingCharts + 1>& slots)
{
    // The preview has its slots handed in, counted from 0, while `slots` is counted from 1 like
    // the rings. Too short a list fails the whole press instead of leaving a ring without a chart.
    if (options.preview) {
        for (int r = 1; r <= count; ++r) {
            if (static_cast<size_t>(r) > options.previewSlots.size())
                return false;
            slots[static_cast<size_t>(r)] = options.previewSlots[static_cast<size_t>(r - 1)];
        }
    } else {
        // Element 0 is unused in `ids` and `resolved`, since rings count from 1; hence the count +
        // 1 elements.
        std::vector<std::int16_t> ids(static_cast<size_t>(count) + 1, 0);
        for (int r = 1; r <= count; ++r) {
            const int number = l.ChartNums[static_cast<size_t>(r)];
            if (number < 1 || number > kWindowCharts)
                return false;
            ids[static_cast<size_t>(r)] =
                PageWindows
                    .WindowChartIds[static_cast<size_t>(window)][static_cast<size_t>(number)];
        }
        std::vector<int> resolved(static_cast<size_t>(count) + 1, 0);
        bool bad = false;
        ResolveChartSlots(ids, resolved, count, bad);
        if (bad)
            return false;
        for (int r = 1; r <= count; ++r)
            slots[static_cast<size_t>(r)] = resolved[static_cast<size_t>(r)];
    }
    // This check covers both sources, so after a true result the callers can pass slots 1..count
    // to ChartSlot without testing them again. After false, `slots` may be partly filled and must
    // not be used.
    for (int r = 1; r <= count; ++r)
        if (!SlotOk(slots[static_cast<size_t>(r)]))
            return false;
    return true;
}

// The dial's centre: the panel the first time, the pointer after that.
void PressDialCentre(WheelMouseForm& form, int window, int position, WheelLayoutRecord& l,
                     const WheelDesignRecord& design, const WheelMouseOptions& options,
                     const std::array<int, kMaxRingCharts + 1>& slots, int count, double longitude,
                     float rotation, DialState& dial)
{
    // A reference of 0 or below becomes chart id 1 here. The original sign is still needed further
    // down, so l.PointerChartRef itself is left unchanged.
    const int pointerChart = std::max<int>(1, l.PointerChartRef);
    // The tag tells which wheel the panel serves, so a press on another dial counts as a first
    // press even while the panel is visible. A first press only shows the panel and fills the
    // menu; it returns before any pointer moves.
    if (form.DialPanelTag() != position || !form.DialPanelVisible()) {
        form.ShowDialPanel(window, position);
        std::vector<ChartMenuItem> items;
        if (options.preview) {
            // Ring 2 may be read only when there are at least two charts, as slots beyond count
            // are not filled. With one chart the list stays empty and the menu is left alone.
            if (count > 1)
                for (int r = 1; r <= 2; ++r)
                    items.push_back(
                        {"&" + TrimBlanks(StripAtNull(
                                   ChartSlot(slots[static_cast<size_t>(r)]).Chart.Details.Name)),
                         r == 1, 0});
            if (!items.empty())
                form.SetChartMenu(items, true);
            return;
        }
        for (int r = 1; r <= count; ++r) {
            const CalcChartSlot& chart = ChartSlot(slots[static_cast<size_t>(r)]);
            items.push_back({"&" + std::to_string(chart.ChartId) + " " +
                                 TrimBlanks(StripAtNull(chart.Chart.Details.Name)),
                             chart.ChartId == pointerChart, chart.ChartId});
        }
        // One chart needs no choice: the menu shows no item then.
        if (count <= 1)
            items.clear();
        form.SetChartMenu(items, count > 1);
        return;
    }
    const float modulus = design.DialDegrees;
    // Scales the full circle to the dial's span: on a 90-degree dial, longitude 120 becomes 90 *
    // 120 / 360 = 30. The modulo keeps the value below the span.
    const auto pointer =
        static_cast<float>(ModReal(modulus * longitude / 360.0, static_cast<double>(modulus)));
    // A negative reference names a slot (a moving chart of the animated
    // window), a positive one a chart id.
    const int slot = l.PointerChartRef < 0 ? -l.PointerChartRef : ChartSlotOfId(pointerChart);
    if (SlotOk(slot))
        form.DrawDialPointer(window, position, design, rotation, slot, pointer);
    // `l` refers to the window's stored layout record, so the new position outlasts this press.
    l.PointerPosition = pointer;
    // A negative reference is passed on with its sign, so that a later drag can still tell a slot
    // from a chart id.
    dial = {-1, static_cast<std::int16_t>(window), static_cast<std::int16_t>(position),
            static_cast<std::int16_t>(l.PointerChartRef < 0 ? l.PointerChartRef : pointerChart),
            rotation};
}

// The cusp bands of the rings: the first that holds the press decides.
bool CuspBandHit(const WheelDesignRecord& d, int R, double distance, double longitude,
                 const std::array<int, kMaxRingCharts + 1>& slots, int rings, double half,
                 double wide, bool equal, WheelHit& hit)
{
    // Each ring can have two cusp text bands. Rings are tried from 1 upwards and the first band
    // that holds the press ends the search, unlike in RingBandHit, where a later ring wins.
    for (int r = 1; r <= rings; ++r)
        for (int b = 1; b <= 2; ++b) {
            const WheelCuspTextDesign& cb = d.CuspTexts[WheelDesignRecord::Band(r, b)];
            Band band;
            if (!BandOf(d, cb.InnerCircle, cb.OuterCircle, R, band) || !band.Holds(distance))
                continue;
            const int slot = slots[static_cast<size_t>(r)];
            CalcChartSlot& chart = ChartSlot(slot);
            hit.slot1 = hit.slot2 = static_cast<std::int16_t>(slot);
            const int mouseHouse = HouseOfMouse(longitude, chart, equal);
            bool found = false;
            // The mouse lies between the cusp that opens its house and the one that opens the
            // next, so only these two are tested; after house 12 the expression gives 12 % 12 + 1
            // = 1. The opening cusp is tried first and wins when both are within reach.
            for (int n : {mouseHouse, mouseHouse % 12 + 1}) {
                const double diff = WheelAngleDifference(longitude, CuspOf(n, chart, equal));
                if (diff < half || diff < wide) {
                    hit.kind = diff < half ? whCuspNear : whCuspWide;
                    hit.house = static_cast<std::int16_t>(n);
                    found = true;
                    break;
                }
            }
            // A press inside a cusp band always produces a hit: with neither cusp near enough it
            // counts as the house itself.
            if (!found) {
                hit.kind = whHouse;
                hit.house = static_cast<std::int16_t>(mouseHouse);
            }
            hit.longitude = static_cast<float>(chart.Cusps[static_cast<size_t>(hit.house)]);
            hit.sign = static_cast<std::int16_t>(SignOfLongitude(hit.longitude));
            // HouseSlot tells whose houses the chart's points were last placed in. They are placed
            // again only when that was another chart, here in the chart's own houses.
            if (chart.HouseSlot != slot)
                AssignHousePositions(slot, slot);
            return true;
        }
    return false;
}

// Kind 1, or 2 when the press is off the glyph's circle.
std::int16_t GlyphKind(double distance, const Band& band, const WheelPointRingDesign& ring, int R)
{
    // Position[0] runs from the inner edge (0) to the outer edge (1) of the band. With a band of
    // 100 to 140 and position 0.5 the glyph sits at 120; with R = 300 and font size 12 the
    // allowance is 12 pixels, so distances from 108 to 132 give whPoint and the rest of the band
    // whDirection.
    const double glyphRadius =
        band.inner + (band.outer - band.inner) * static_cast<double>(ring.Position[0]);
    return std::fabs(distance - glyphRadius) > R * static_cast<double>(ring.GlyphFontSize) / 300.0
               ? whDirection
               : whPoint;
}

// The point bands of the rings: every ring whose band holds the press
// writes the result, so a later ring overrides an earlier one.
void RingBandHit(const WheelDesignRecord& d, int R, double distance, double longitude,
                 const std::array<int, kMaxRingCharts + 1>& slots, int rings, int mainSlot,
                 double half, bool equal, bool preview, WheelHit& hit)
{
    for (int r = 1; r <= rings; ++r) {
        const WheelPointRingDesign& pointRing = d.PlanetRing[static_cast<size_t>(r - 1)];
        Band band;
        // A ring without a point band is passed over entirely, so its extra point band is not
        // tested either.
        if (pointRing.InnerCircle == 0 || pointRing.OuterCircle == 0)
            continue;
        const int slot = slots[static_cast<size_t>(r)];
        CalcChartSlot& chart = ChartSlot(slot);
        if (BandOf(d, pointRing.InnerCircle, pointRing.OuterCircle, R, band) &&
            band.Holds(distance)) {
            hit.slot1 = hit.slot2 = static_cast<std::int16_t>(slot);
            // A ring with its own cusp lines shows its points in its own
            // houses; the others in the houses of the main ring.
            const WheelCuspLinesDesign& own1 = d.CuspLines[WheelDesignRecord::Band(r, 1)];
            const WheelCuspLinesDesign& own2 = d.CuspLines[WheelDesignRecord::Band(r, 2)];
            const bool flagged = (own1.InnerCircle > 0 && own1.OuterCircle > 0) ||
                                 (own2.InnerCircle > 0 && own2.OuterCircle > 0);
            if (!(flagged && chart.HouseSlot == slot) && !(!flagged && chart.HouseSlot == mainSlot))
                AssignHousePositions(slot, mainSlot);
            // The count is limited before the loop because it bounds the index into
            // DisplayedPoints; entries outside the valid point range are skipped one by one.
            const int count = std::clamp<int>(chart.DisplayedPointCount, 0, kMaxPoints);
            bool found = false;
            for (int i = 1; i <= count && !found; ++i) {
                const int p = chart.DisplayedPoints[static_cast<size_t>(i)];
                if (!PointOk(p))
                    continue;
                const auto pi = static_cast<size_t>(p);
                // Compares with the angle the point is drawn at, which can differ from its
                // longitude. The first displayed point within the tolerance wins, not the nearest,
                // so the order of DisplayedPoints settles overlaps.
                if (WheelAngleDifference(longitude, chart.DisplayAngle[pi]) >= half)
                    continue;
                found = true;
                hit.point1 = hit.point2 = static_cast<std::int16_t>(p);
                hit.house = static_cast<std::int16_t>(std::clamp<int>(chart.PointHouse[pi], 1, 12));
                // The hit reports the point's own longitude, although the match was made on the
                // display angle.
                hit.longitude = static_cast<float>(chart.Longitude[pi]);
                hit.sign = static_cast<std::int16_t>(SignOfLongitude(hit.longitude));
                hit.kind = GlyphKind(distance, band, pointRing, R);
            }
            // With no point near, the slots set above are replaced by the main ring's, because the
            // house is looked up in that chart.
            if (!found)
                HouseHit(hit, mainSlot, longitude, equal);
            continue;
        }
        if (preview)
            continue;
        const WheelPointRingDesign& extraRing = d.SecondPointRing[static_cast<size_t>(r - 1)];
        if (!BandOf(d, extraRing.InnerCircle, extraRing.OuterCircle, R, band) ||
            !band.Holds(distance))
            continue;
        hit.slot1 = hit.slot2 = static_cast<std::int16_t>(slot);
        bool found = false;
        // Extra points are matched on their longitude, and a negative longitude marks an entry to
        // be skipped. As with ordinary points, the first match ends the search.
        for (const AspectLineEntry& e : SlotExtraPoints[static_cast<size_t>(slot)]) {
            if (e.position.longitude < 0 ||
                WheelAngleDifference(longitude, e.position.longitude) >= half)
                continue;
            found = true;
            // The houses are those the chart's points were last placed in; the main ring's serve
            // when HouseSlot names no valid slot.
            const CalcChartSlot& houses =
                SlotOk(chart.HouseSlot) ? ChartSlot(chart.HouseSlot) : ChartSlot(mainSlot);
            // The offset keeps extra points apart from ordinary ones in the same field: extra
            // point 3 is reported as 103.
            hit.point1 = hit.point2 = static_cast<std::int16_t>(e.number + kExtraPointBase);
            hit.house = static_cast<std::int16_t>(
                std::clamp(HouseOfLongitude(e.position.longitude, houses.Cusps), 1, 12));
            hit.longitude = static_cast<float>(e.position.longitude);
            hit.sign = static_cast<std::int16_t>(SignOfLongitude(hit.longitude));
            hit.kind = GlyphKind(distance, band, extraRing, R);
            break;
        }
        if (!found)
            HouseHit(hit, mainSlot, longitude, equal);
    }
}

// The n-th point (1-based) of a grid axis; 0 outside it.
int AxisPoint(const std::vector<std::int16_t>& axis, int n)
{
    return n >= 1 && static_cast<size_t>(n) <= axis.size() ? axis[static_cast<size_t>(n - 1)] : 0;
}

// Works in two steps: find the grid and the cell under the press, then turn column and row into
// points of the grid's one or two charts. Any failed check returns with the kind still whNothing,
// as the caller set it.
void GridHit(int window, float x, float y, const WheelMouseOptions& options, WheelHit& hit)
{
    const auto uw = static_cast<size_t>(window);
    const int grids = std::clamp<int>(PageWindows.WindowGridCount[uw], 0, kWindowCharts);
    int found = 0, column = 0, row = 0;
    // There is no break, so among overlapping grids the last one that covers the press decides. If
    // the press does not suit that grid, it also clears an earlier match.
    for (int n = 1; n <= grids; ++n) {
        const GridLayoutRecord& g = PageWindows.WindowGridLayout[uw][static_cast<size_t>(n)];
        if (g.Columns < 1 || g.Rows < 1 || g.Width < 1 || g.Height < 1)
            continue;
        const int cw = RoundEven(static_cast<double>(g.Width) / g.Columns);
        const int ch = RoundEven(static_cast<double>(g.Height) / g.Rows);
        const double dx = static_cast<double>(x) - g.Left;
        const double dy = static_cast<double>(y) - g.Top;
        // The area is widened by one cell on every side, because the headers lie outside the
        // grid's own rectangle.
        if (!(-cw < dx && dx < g.Width + cw && -ch < dy && dy < g.Height + ch))
            continue;
        // floor, not a plain cast, is what gives headers the index 0: with 10 columns over 200
        // pixels, dx = -5 gives -0.25, floored to -1, plus 1 is 0. A cast would cut it to 0 and
        // report column 1.
        const int c = static_cast<int>(std::floor(g.Columns * dx / g.Width)) + 1;
        const int r = static_cast<int>(std::floor(g.Rows * dy / g.Height)) + 1;
        // A grid that is not full is a staircase: row r reaches to column r + 1, which is the
        // diagonal cell naming a point. In row 3, columns up to 4 suit and column 5 does not.
        const bool suits = g.FullGrid ? (r <= g.Rows && c <= g.Columns) : c <= r + 1;
        found = suits ? n : 0;
        column = c;
        row = r;
    }
    if (found == 0)
        return;
    const GridLayoutRecord& g = PageWindows.WindowGridLayout[uw][static_cast<size_t>(found)];
    const int charts = std::clamp<int>(g.NumCharts, 1, 2);
    std::array<int, kMaxRingCharts + 1> slots{};
    if (options.preview) {
        for (int k = 1; k <= charts; ++k) {
            if (static_cast<size_t>(k) > options.previewSlots.size())
                return;
            slots[static_cast<size_t>(k)] = options.previewSlots[static_cast<size_t>(k - 1)];
        }
    } else {
        std::vector<std::int16_t> ids(static_cast<size_t>(charts) + 1, 0);
        for (int k = 1; k <= charts; ++k) {
            const int number = g.ChartNums[static_cast<size_t>(k)];
            if (number < 1 || number > kWindowCharts)
                return;
            ids[static_cast<size_t>(k)] =
                PageWindows.WindowChartIds[uw][static_cast<size_t>(number)];
        }
        std::vector<int> resolved(static_cast<size_t>(charts) + 1, 0);
        bool bad = false;
        ResolveChartSlots(ids, resolved, charts, bad);
        if (bad)
            return;
        for (int k = 1; k <= charts; ++k)
            slots[static_cast<size_t>(k)] = resolved[static_cast<size_t>(k)];
    }
    for (int k = 1; k <= charts; ++k)
        if (!SlotOk(slots[static_cast<size_t>(k)]))
            return;
    auto slot1 = static_cast<std::int16_t>(slots[1]);
    // With one chart both sides of an aspect come from the same slot, and the rows below use the
    // same list of points as the columns.
    auto slot2 = static_cast<std::int16_t>(charts == 2 ? slots[2] : slots[1]);
    const std::vector<std::int16_t>& columns = g.AxisPoints[1];
    const std::vector<std::int16_t>& rows = charts == 2 ? g.AxisPoints[2] : g.AxisPoints[1];
    int a = 0;
    if (column >= 0 && column <= g.Columns) {
        a = AxisPoint(columns, column);
        // This result stands only for the header above the first row. For rows 1..Rows the next
        // block overwrites the kind, the slots and the points.
        if ((!g.FullGrid && row < column) || (g.FullGrid && row == 0 && column > 0)) {
            hit.kind = whPoint;
            hit.point1 = static_cast<std::int16_t>(a);
            hit.slot1 = slot1;
            hit.slot2 = slot1;
        }
    }
    if (row >= 1 && row <= g.Rows) {
        // Rows of a staircase grid start at the second point, since the first has no earlier point
        // to be paired with. Row 3 thus stands for point 4, and its cell in column 2 pairs points
        // 2 and 4.
        const int b = AxisPoint(rows, g.FullGrid ? row : row + 1);
        hit.kind = whGridCell;
        hit.slot1 = slot1;
        hit.slot2 = slot2;
        hit.point1 = static_cast<std::int16_t>(a);
        hit.point2 = static_cast<std::int16_t>(b);
        // Column 0 is the row's header, so the hit names the row's point and the row's chart.
        if (column == 0) {
            hit.slot1 = slot2;
            hit.point1 = static_cast<std::int16_t>(b);
            hit.kind = whPoint;
        } else if (g.FullGrid) {
            // Slots and points are swapped together, so point1 still belongs to slot1. In a full
            // grid the row's chart comes first, in a staircase grid the column's.
            std::swap(hit.slot1, hit.slot2);
            std::swap(hit.point1, hit.point2);
        } else if (column == row + 1) {
            hit.slot1 = slot2;
            hit.point1 = static_cast<std::int16_t>(b);
            hit.kind = whPoint;
        }
    }
    // A header or cell outside the drawn points names no point.
    if ((hit.kind == whPoint && hit.point1 == 0) ||
        (hit.kind == whGridCell && (hit.point1 == 0 || hit.point2 == 0)))
        hit.kind = whNothing;
}

} // namespace

void HandleWheelMouse(WheelMouseForm& form, int window, float x, float y, float tolerance1,
                      float tolerance2, const WheelMouseOptions& options, WheelHit& hit,
                      DialState& dial)
{
    // Only the kind is cleared; the other fields may still hold an earlier hit, so callers must
    // read the kind first.
    hit.kind = whNothing;
    if (window < 1 || window > kChartWindows)
        return;
    const auto uw = static_cast<size_t>(window);
    const int wheels = std::clamp<int>(PageWindows.WindowWheelCount[uw], 0, kWindowCharts);
    int position = 0;
    double dx = 0, dy = 0, distance = 0;
    for (int n = 1; n <= wheels; ++n) {
        const WheelLayoutRecord& l = PageWindows.WindowWheelLayout[uw][static_cast<size_t>(n)];
        dx = static_cast<double>(x) - l.CentreX;
        dy = static_cast<double>(y) - l.CentreY;
        distance = std::sqrt(dx * dx + dy * dy);
        // The search stops at the first wheel that holds the press, which also keeps dx, dy and
        // distance at that wheel's values for the code below.
        if (distance <= l.Radius) {
            position = n;
            break;
        }
    }
    if (position == 0) {
        GridHit(window, x, y, options, hit);
        return;
    }
    // Set before the design is loaded, so the position is remembered even when the press ends
    // without a hit.
    LastWheelPosition = static_cast<std::int16_t>(position);
    WheelLayoutRecord& l = PageWindows.WindowWheelLayout[uw][static_cast<size_t>(position)];

    WheelDesignRecord design;
    std::int16_t status = 0;
    const int count = std::clamp<int>(l.NumCharts, 1, kMaxRingCharts);
    LoadWheelDesign(TrimBlanks(l.WheelFile), l.SmallWheel != 0 ? 6 : count, design, status, true,
                    options.design);
    if (status != 0)
        return;
    std::array<int, kMaxRingCharts + 1> slots{};
    if (!RingSlots(window, l, options, count, slots))
        return;
    // A design with more rings than the wheel has charts is read for the
    // charts it has.
    const int rings = std::min<int>(count, std::clamp<int>(design.NumCharts, 1, kMaxRingCharts));
    // RotationChart comes from the design and may exceed the number of charts present. Limiting it
    // to count ensures that its slot was filled by RingSlots.
    const int mainRing = std::clamp<int>(design.RotationChart, 1, count);
    const int mainSlot = slots[static_cast<size_t>(mainRing)];
    // Without a fixed rotation the wheel is turned so that the main chart's first cusp lies at 9
    // o'clock, the zero direction of MouseLongitude.
    const auto rotation = design.FixedRotation != 0
                              ? design.RotationAngle
                              : static_cast<float>(ChartSlot(mainSlot).Cusps[1]);
    const double longitude = MouseLongitude(dx, dy, rotation);

    const int designKind = design.ZodiacBands[WheelDesignRecord::Band(1, 1)].Style;
    const bool isDial = design.DialDegrees != 360.0f || designKind == 0 || designKind == 4;
    // Only the area inside OuterCircleRadius works the pointer. A press further out on a dial goes
    // on to the cusp and point bands like one on any other wheel.
    if (isDial && distance <= l.OuterCircleRadius) {
        PressDialCentre(form, window, position, l, design, options, slots, count, longitude,
                        rotation, dial);
        return;
    }
    // Hiding the panel also clears its tag, so the next press in a dial's centre counts as a first
    // press again.
    form.HideDialPanel();
    EqualHouseDisplay = options.proportionalHouses ? 0 : -1;
    const bool equal = EqualHouseDisplay != 0;
    // The first tolerance is a full width, the second is added on each side: with 4 and 1, a cusp
    // is near below 2 degrees and wide below 3.
    const double half = tolerance1 / 2.0;
    const double wide = half + tolerance2;
    // Cusp bands take precedence: where one overlaps a point band, the point is not looked for.
    if (CuspBandHit(design, l.Radius, distance, longitude, slots, rings, half, wide, equal, hit))
        return;
    RingBandHit(design, l.Radius, distance, longitude, slots, rings, mainSlot, half, equal,
                options.preview, hit);
}

} // namespace zn

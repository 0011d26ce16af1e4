// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/render/square_chart.h"

#include <algorithm>
#include <array>
#include <string>

#include "calc/chart/angles.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/settings/page_settings.h"
#include "core/tables/vocabulary.h"
#include "core/text/path_text.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_format.h"
#include "pages/model/page_object.h"
#include "pages/tables/table_fillers.h"
#include "pages/wheel/wheel_design_load.h"
#include "platform/paths.h"

namespace zn {

namespace {

// Cell corners as places on the chart's lines: across L, iL, cx, iR, R and
// down T, iT, cy, iB, B.
enum Across : std::uint8_t { xL, xiL, xcx, xiR, xR };
// The enumerators serve as indexes into the array in DownOf, as those of Across do in AcrossOf, so
// each enum must keep the order of its array. A value put in the middle of one shifts the corners
// of the cells and lines that are built from it.
enum Down : std::uint8_t { yT, yiT, ycy, yiB, yB };
// One cell as a rectangle: l and m name its left and top lines, e and f its right and bottom ones.
// Places are named, not measured, so one table fits a chart of any size. Triangular cells are
// stored by a surrounding rectangle, so rectangles may overlap or coincide: cells 2 and 3 of
// kTraditional2Cells share one corner box and differ only in shape.
struct CellPlace {
    Across l;
    Down m;
    Across e;
    Down f;
    // 1 to 10. It picks the part of the rectangle that holds the points (SquarePointAreaOf) and,
    // together with the kind and the cell's value, the spot for the label (LabelPlace). A cell
    // given a wrong shape would write its texts into the neighbour's half of a shared box.
    std::uint8_t shape;
};

// Kinds 49 and 52: houses around an inner square (or the diamond), corner
// boxes split by their diagonals.
constexpr std::array<CellPlace, 12> kTraditionalCells{{{xL, yiT, xiL, yiB, 1},
                                                       {xL, ycy, xiL, yB, 2},
                                                       {xL, yiB, xcx, yB, 3},
                                                       {xiL, yiB, xiR, yB, 4},
                                                       {xcx, yiB, xR, yB, 3},
                                                       {xiR, ycy, xR, yB, 1},
                                                       {xiR, yiT, xR, yiB, 2},
                                                       {xiR, yT, xR, ycy, 1},
                                                       {xcx, yT, xR, yiT, 4},
                                                       {xiL, yT, xiR, yiT, 3},
                                                       {xL, yT, xcx, yiT, 4},
                                                       {xL, yT, xiL, ycy, 2}}};
// Kind 50: a grid of three by three, the corner boxes halved diagonally.
constexpr std::array<CellPlace, 12> kTraditional2Cells{{{xL, yiT, xiL, yiB, 5},
                                                        {xL, yiB, xiL, yB, 6},
                                                        {xL, yiB, xiL, yB, 7},
                                                        {xiL, yiB, xiR, yB, 5},
                                                        {xiR, yiB, xR, yB, 8},
                                                        {xiR, yiB, xR, yB, 9},
                                                        {xiR, yiT, xR, yiB, 5},
                                                        {xiR, yT, xR, yiT, 7},
                                                        {xiR, yT, xR, yiT, 6},
                                                        {xiL, yT, xiR, yiT, 5},
                                                        {xL, yT, xiL, yiT, 9},
                                                        {xL, yT, xiL, yiT, 8}}};
// Kind 51: the twelve boxes around the middle, Aries second in the top row,
// the signs clockwise.
constexpr std::array<CellPlace, 12> kSouthIndianCells{{{xiL, yT, xcx, yiT, 10},
                                                       {xcx, yT, xiR, yiT, 10},
                                                       {xiR, yT, xR, yiT, 10},
                                                       {xiR, yiT, xR, ycy, 10},
                                                       {xiR, ycy, xR, yiB, 10},
                                                       {xiR, yiB, xR, yB, 10},
                                                       {xcx, yiB, xiR, yB, 10},
                                                       {xiL, yiB, xcx, yB, 10},
                                                       {xL, yiB, xiL, yB, 10},
                                                       {xL, ycy, xiL, yiB, 10},
                                                       {xL, yiT, xiL, ycy, 10},
                                                       {xL, yT, xiL, yiT, 10}}};

int AcrossOf(const SquareChartGeometry& g, Across a)
{
    const std::array<int, 5> x{g.L, g.iL, g.cx, g.iR, g.R};
    return x[a];
}

int DownOf(const SquareChartGeometry& g, Down d)
{
    const std::array<int, 5> y{g.T, g.iT, g.cy, g.iB, g.B};
    return y[d];
}

// A place on the chart's lines, turned into device pixels by At2 only when a geometry is known.
struct Point2 {
    Across x;
    Down y;
};
// The cusp line of each house of kinds 49 and 50, outer end to inner end.
constexpr std::array<std::array<Point2, 2>, 12> kCuspLines49{{{{{xL, ycy}, {xiL, yiT}}},
                                                              {{{xL, ycy}, {xiL, yiB}}},
                                                              {{{xL, yB}, {xiL, yiB}}},
                                                              {{{xcx, yB}, {xiL, yiB}}},
                                                              {{{xcx, yB}, {xiR, yiB}}},
                                                              {{{xR, yB}, {xiR, yiB}}},
                                                              {{{xR, ycy}, {xiR, yiB}}},
                                                              {{{xR, ycy}, {xiR, yiT}}},
                                                              {{{xR, yT}, {xiR, yiT}}},
                                                              {{{xcx, yT}, {xiR, yiT}}},
                                                              {{{xcx, yT}, {xiL, yiT}}},
                                                              {{{xL, yT}, {xiL, yiT}}}}};
// Entry c - 1 belongs to house c. The corner houses 3, 6, 9 and 12 have the same diagonals as in
// kCuspLines49, while the other cusps run straight along the sides of the grid. The outer end must
// come first, because DrawSquareCuspLabel measures the places of degrees and minutes from it.
constexpr std::array<std::array<Point2, 2>, 12> kCuspLines50{{{{{xL, yiT}, {xiL, yiT}}},
                                                              {{{xL, yiB}, {xiL, yiB}}},
                                                              {{{xL, yB}, {xiL, yiB}}},
                                                              {{{xiL, yB}, {xiL, yiB}}},
                                                              {{{xiR, yB}, {xiR, yiB}}},
                                                              {{{xR, yB}, {xiR, yiB}}},
                                                              {{{xR, yiB}, {xiR, yiB}}},
                                                              {{{xR, yiT}, {xiR, yiT}}},
                                                              {{{xR, yT}, {xiR, yiT}}},
                                                              {{{xiR, yT}, {xiR, yiT}}},
                                                              {{{xiL, yT}, {xiL, yiT}}},
                                                              {{{xL, yT}, {xiL, yiT}}}}};

QPoint At2(const SquareChartGeometry& g, Point2 p)
{
    return {AcrossOf(g, p.x), DownOf(g, p.y)};
}

// The division lines of each kind, as pairs of ends.
std::vector<std::array<Point2, 2>> DivisionLines(int kind)
{
    // The four short diagonals from the outer corners to the corners of the inner square. Both
    // traditional kinds use them.
    const std::vector<std::array<Point2, 2>> corners{{{{xL, yT}, {xiL, yiT}}},
                                                     {{{xL, yB}, {xiL, yiB}}},
                                                     {{{xR, yB}, {xiR, yiB}}},
                                                     {{{xR, yT}, {xiR, yiT}}}};
    // The sides of the diamond join the middles of the outer sides. With an inner square half as
    // wide as the chart they pass by its corners: the side from the top middle to the left middle
    // has its midpoint a quarter across and a quarter down, which is where iL and iT lie.
    const std::vector<std::array<Point2, 2>> diamond{{{{xcx, yT}, {xL, ycy}}},
                                                     {{{xL, ycy}, {xcx, yB}}},
                                                     {{{xcx, yB}, {xR, ycy}}},
                                                     {{{xR, ycy}, {xcx, yT}}}};
    std::vector<std::array<Point2, 2>> lines;
    switch (kind) {
    case sckTraditional:
        lines = corners;
        lines.insert(lines.end(), diamond.begin(), diamond.end());
        break;
    case sckTraditional2:
        // Eight lines carry the sides of the inner square on to the outer edge. The square itself
        // is missing here because DrawSquareChart draws it with DrawRingSquare, in the style of a
        // ring.
        lines = {{{{xL, yiT}, {xiL, yiT}}}, {{{xL, yiB}, {xiL, yiB}}}, {{{xiR, yiT}, {xR, yiT}}},
                 {{{xiR, yiB}, {xR, yiB}}}, {{{xiL, yT}, {xiL, yiT}}}, {{{xiR, yT}, {xiR, yiT}}},
                 {{{xiL, yB}, {xiL, yiB}}}, {{{xiR, yB}, {xiR, yiB}}}};
        lines.insert(lines.end(), corners.begin(), corners.end());
        break;
    case sckSouthIndian:
        // Three lines on each side of the inner square: two that carry on its edges and one at the
        // centre line. This makes four boxes along each outer side, with the corner boxes shared,
        // twelve in all.
        lines = {{{{xL, yiT}, {xiL, yiT}}}, {{{xL, ycy}, {xiL, ycy}}}, {{{xL, yiB}, {xiL, yiB}}},
                 {{{xiR, yiT}, {xR, yiT}}}, {{{xiR, ycy}, {xR, ycy}}}, {{{xiR, yiB}, {xR, yiB}}},
                 {{{xiL, yT}, {xiL, yiT}}}, {{{xcx, yT}, {xcx, yiT}}}, {{{xiR, yT}, {xiR, yiT}}},
                 {{{xiL, yB}, {xiL, yiB}}}, {{{xcx, yB}, {xcx, yiB}}}, {{{xiR, yB}, {xiR, yiB}}}};
        break;
    default:
        // The North Indian chart needs no inner square: the diamond and the two full diagonals
        // alone bound its four diamonds and eight triangles.
        lines = diamond;
        lines.push_back({{{xL, yT}, {xR, yB}}});
        lines.push_back({{{xR, yT}, {xL, yB}}});
        break;
    }
    return lines;
}

PenSpec PenOf(std::int16_t style, std::int16_t width, std::int32_t colour)
{
    return {style, ScaledPenWidth(width), AdjustDrawColour(colour), false};
}

// A square in the style of ring `ring` of the design (1..20).
void DrawRingSquare(DrawContext& dc, const WheelDesignRecord& design, int ring, DeviceBox box)
{
    // Ring numbers count from 1 while the design's arrays count from 0. A number out of range,
    // such as a design's 0, draws no square at all.
    if (ring < 1 || ring > kMaxRings)
        return;
    const auto r = At(ring - 1);
    // Declared outside the condition so that the brush stays selected until the rectangle is
    // drawn; inside the block it would be released too early. It stays empty when the ring is not
    // filled or the device has no colour output, and then the context's current brush applies.
    std::optional<SelectedBrush> brush;
    if (design.CircleFilled[r] != 0 && CurrentPageDevice.DeviceColourOutput) {
        // A white fill is taken as the page's background, so that the square blends in with a page
        // of another colour.
        const std::int32_t fill = design.CircleFillColour[r] == kWhite
                                      ? CurrentPageDevice.BackgroundColour
                                      : design.CircleFillColour[r];
        brush.emplace(dc, SolidBrush(AdjustFillColour(fill)));
    }
    const SelectedPen pen(
        dc, PenOf(design.CirclePenStyle[r], design.CirclePenWidth[r], design.CircleColour[r]));
    dc.Rectangle(box);
}

// The device's scale factors for the time of one chart, and back after.
class ChartTextScale {
  public:
    // Saves the three factors of the shared CurrentPageDevice and replaces them for as long as the
    // object lives. Drawing code that reads them sees the changed values, so the object's scope
    // decides which parts of the chart are affected.
    ChartTextScale(const PageFormat& format, int width)
        : device_(CurrentPageDevice.DeviceScale), pen_(CurrentPageDevice.PenScale),
          font_(CurrentPageDevice.DeviceFontScale)
    {
        const float x = static_cast<float>(format.XPixels);
        const float p = static_cast<float>(format.LogPixels);
        const float d = static_cast<float>(std::max<int>(1, CurrentPageDevice.DevicePixelsPerInch));
        // The width is divided by x - 2 below, so a format without a usable width or resolution
        // leaves the factors alone. The destructor then just writes back the same values.
        if (x <= 2 || p <= 0)
            return;
        // The chart's share of the page width, corrected for the resolutions of format and device.
        // A chart 300 wide on a format of 602 pixels, both at 96 dpi, gives 300 / 600 * 96 / 96 =
        // 0.5.
        const float s = static_cast<float>(width) / (x - 2) * p / d;
        CurrentPageDevice.DeviceScale = p * device_ / d;
        CurrentPageDevice.PenScale = CurrentPageDevice.DeviceScale;
        // Text grows with the chart, but above 1.2 only half as fast, so that large charts don't
        // get oversized letters. With a font factor of 1, a share of 0.5 gives 0.8, while a share
        // of 1 gives 1.6, which becomes 0.4 * 0.5 + 1.2 = 1.4.
        float f = font_ * s * 1.6f;
        if (f > 1.2f)
            f = (f - 1.2f) * 0.5f + 1.2f;
        CurrentPageDevice.DeviceFontScale = f;
    }
    ~ChartTextScale()
    {
        CurrentPageDevice.DeviceScale = device_;
        CurrentPageDevice.PenScale = pen_;
        CurrentPageDevice.DeviceFontScale = font_;
    }
    // A copy would restore the factors when it was destroyed, while the first object still needed
    // its own values in place.
    ChartTextScale(const ChartTextScale&) = delete;
    ChartTextScale& operator=(const ChartTextScale&) = delete;

  private:
    float device_, pen_, font_;
};

// Where a cell's label stands, as fractions across and down its rectangle.
std::pair<float, float> LabelPlace(int kind, int shape, int value)
{
    float fx = 0.5f, fy = 0.5f;
    // The value is the sign, and each sign has a fixed box, so the place can be chosen by value
    // alone. The label stands at the side or corner that faces the middle: signs 1 and 2 in the
    // top row near the bottom edge, sign 3 at the top right in its lower left corner.
    if (kind == sckSouthIndian) {
        switch (value) {
        case 1:
        case 2:
            fy = 0.92f;
            break;
        case 3:
            return {0.08f, 0.92f};
        case 4:
        case 5:
            fx = 0.08f;
            break;
        case 6:
            return {0.08f, 0.08f};
        case 7:
        case 8:
            fy = 0.08f;
            break;
        case 9:
            return {0.92f, 0.08f};
        case 10:
        case 11:
            fx = 0.92f;
            break;
        case 12:
            return {0.92f, 0.92f};
        default:
            break;
        }
        return {fx, fy};
    }
    // Shapes 6 to 9 each occur in two opposite corner boxes, and this tells the two apart. The
    // label goes to the end of the diagonal at the inner square: for shape 6, house 2 at the
    // bottom left has it at the upper right (0.88, 0.04), house 9 at the top right has it at the
    // lower left (0.04, 0.88).
    const bool low = value < 7;
    switch (shape) {
    // The North Indian chart's triangles: two meet at each inner point of a
    // quarter, so each sign stands two fifths of the way from that point to
    // its triangle's centre, inside its own triangle.
    case 11:
        // The centre of a triangle lies two thirds of the way from its point to the opposite side,
        // and two fifths of that is 0.267. The value 0.733 is the same distance measured from the
        // other edge, for triangles that point right or down.
        return {0.267f, 0.5f};
    case 12:
        return {0.733f, 0.5f};
    case 13:
        return {0.5f, 0.267f};
    case 14:
        return {0.5f, 0.733f};
    case 1:
        // Shapes 1 to 4 point left, right, up and down in this order, and in a triangle the label
        // stands close to that point, away from the area kept for the planets.
        fx = 0.08f;
        break;
    case 2:
        fx = 0.92f;
        break;
    case 3:
        fy = 0.08f;
        break;
    case 4:
        fy = 0.92f;
        break;
    case 5:
    case 10:
        // These are the middle boxes of the four sides; the house number tells which side, and the
        // label goes to the edge that faces the centre.
        if (value == 1)
            fx = 0.92f;
        else if (value == 4)
            fy = 0.08f;
        else if (value == 7)
            fx = 0.08f;
        else if (value == 10)
            fy = 0.92f;
        break;
    case 6:
        return low ? std::pair{0.88f, 0.04f} : std::pair{0.04f, 0.88f};
    case 7:
        return low ? std::pair{0.96f, 0.12f} : std::pair{0.12f, 0.96f};
    case 8:
        return low ? std::pair{0.04f, 0.12f} : std::pair{0.88f, 0.96f};
    case 9:
        return low ? std::pair{0.12f, 0.04f} : std::pair{0.96f, 0.88f};
    default:
        break;
    }
    return {fx, fy};
}

} // namespace

SquareChartGeometry SquareChartGeometryOf(DeviceBox box, int kind)
{
    SquareChartGeometry g;
    g.L = box.Left;
    g.T = box.Top;
    g.R = box.Right;
    g.B = box.Bottom;
    const float w = static_cast<float>(g.R - g.L);
    const float h = static_cast<float>(g.B - g.T);
    const float p = kind == sckTraditional2 ? 0.333f : 0.5f;
    // The inner square takes the share p of the width, and half of the rest lies on each side. For
    // a box from 0 to 600 and p = 0.5, iL is 150, cx is 300 and iR is 600 - 150 + 2 = 452. The
    // right and bottom lines thus stand 2 pixels further out than a mirror image of the left and
    // top ones.
    g.iL = RoundEven(static_cast<float>(g.L) + (1 - p) * w / 2);
    g.iR = RoundEven(static_cast<float>(g.R) - (1 - p) * w / 2 + 2);
    g.iT = RoundEven(static_cast<float>(g.T) + (1 - p) * h / 2);
    g.iB = RoundEven(static_cast<float>(g.B) - (1 - p) * h / 2 + 2);
    g.cx = RoundEven(static_cast<float>(g.L) + w / 2);
    g.cy = RoundEven(static_cast<float>(g.T) + h / 2);
    return g;
}

SquareCell SquareCellOf(const SquareChartGeometry& g, int kind, int cell, int ascendantSign)
{
    const std::array<CellPlace, 12>& places = kind == sckTraditional2  ? kTraditional2Cells
                                              : kind == sckSouthIndian ? kSouthIndianCells
                                                                       : kTraditionalCells;
    const CellPlace& p = places[At(std::clamp(cell, 1, 12) - 1)];
    SquareCell c;
    c.l = AcrossOf(g, p.l);
    c.m = DownOf(g, p.m);
    c.e = AcrossOf(g, p.e);
    c.f = DownOf(g, p.f);
    c.shape = p.shape;
    // Cells 1, 4, 7 and 10 are the North Indian chart's diamonds, the others
    // its triangles.
    c.labelShape = kind == sckNorthIndian && cell % 3 != 1 ? p.shape + 10 : p.shape;
    // The key selects the cell's points, so it must be of the same sort as SquareChartPoints::key:
    // a house for the traditional kinds, a sign for the others. North Indian cells are fixed
    // houses, so their sign is worked out from the rising one. With ascendant sign 5, cell 10 at
    // the top gets (5 + 10 + 1) % 12 + 1 = 5 and cell 1 at the left gets 8, three signs on.
    c.key = cell;
    // The rising sign stands at the top middle as house 1, the following
    // houses anticlockwise.
    if (kind == sckNorthIndian)
        c.key = (ascendantSign + cell + 1) % 12 + 1;
    c.label = c.key;
    // Rows are filled from the top down, so where the houses or signs run upwards the points are
    // listed in descending longitude. That is the right side for the anticlockwise kinds, and the
    // left side, signs 9 to 12, for the clockwise South Indian chart.
    switch (kind) {
    case sckTraditional2:
        c.reverse = cell >= 5 && cell <= 9;
        break;
    case sckSouthIndian:
        c.reverse = cell >= 9;
        break;
    default:
        c.reverse = cell >= 6 && cell <= 8;
        break;
    }
    return c;
}

SquareChartPoints SquareChartPointsOf(int slot, int kind)
{
    SquareChartPoints points;
    const CalcChartSlot& chart = ChartSlot(slot);
    const int column = SelectionColumnOf(chart);
    const int last = std::min<int>(PointCount, kMaxPoints);
    // A negative longitude marks a point without a usable position, and it is left out even when
    // it is selected. The upper bound keeps the index within the fixed arrays when the table holds
    // more points.
    for (int p = 1; p <= last; ++p)
        if (DisplayedPoints.Selected(p, column) && chart.Longitude[At(p)] >= 0)
            points.displayed.push_back(p);
    // Longitude order; equal longitudes keep their number order.
    std::stable_sort(points.displayed.begin(), points.displayed.end(), [&chart](int a, int b) {
        return chart.Longitude[At(a)] < chart.Longitude[At(b)];
    });
    // Only displayed points get a key. The rest keep 0, which matches none of the cells 1 to 12.
    for (int p : points.displayed) {
        const double longitude = chart.Longitude[At(p)];
        const int key = kind == sckTraditional || kind == sckTraditional2
                            ? HouseOfLongitude(longitude, chart.Cusps)
                            : SignOfLongitude(longitude);
        points.key[At(p)] = static_cast<std::int16_t>(key);
    }
    return points;
}

void DrawSquareCellLabel(DrawContext& dc, const WheelDesignRecord& design, int value, int shape,
                         int l, int m, int e, int f, int kind)
{
    const auto [fx, fy] = LabelPlace(kind, shape, value);
    const int x = RoundEven(static_cast<float>(l) + static_cast<float>(e - l) * fx);
    const int y = RoundEven(static_cast<float>(m) + static_cast<float>(f - m) * fy);
    // The sign charts have no cusp labels, so this can be the first text of a page, and the font
    // manager and glyph set must exist before they are used.
    if (!TheFontManager)
        CreateFontManager();
    if (!TheGlyphSet)
        CreateGlyphSet();
    FontManager& fonts = *TheFontManager;
    const DrawStateGuard state(dc);
    const FontResetGuard reset(fonts);
    dc.SetTextAlign(taCenter | taTop);
    dc.SetBackMode(bkTransparent);
    const WheelHouseNumberDesign& band = design.HouseNumbers[WheelDesignRecord::Band(1, 1)];
    const bool houses = kind == sckTraditional || kind == sckTraditional2;
    const std::string text = houses
                                 ? std::to_string(value)
                                 : TheGlyphSet->Sign(static_cast<std::int16_t>(value)).substr(0, 1);
    fonts.SetFont(&dc, 3, band.FontSize, band.Bold != 0, false, 0, 1, text);
    // The text is aligned by its top, so it is raised by half its height to centre it on y: at y =
    // 100 and a font height of 20 it starts at 90.
    const int hh = RoundEven(fonts.LastFontHeight() * 0.5);
    dc.SetTextColour(AdjustDrawColour(houses ? kBlack : SignColours[At(std::clamp(value, 1, 12))]));
    dc.TextOut({x, y - hh}, TheGlyphMap().ToDrawable(text));
}

void DrawSquareChart(DrawContext& dc, const WheelDesignRecord& design, int slot,
                     const PageFormat& format, DeviceBox box, int kind)
{
    if (slot < 1 || slot > kChartSlots)
        return;
    const DrawStateGuard state(dc);
    dc.SetBackMode(bkTransparent);
    const SquareChartGeometry g = SquareChartGeometryOf(box, kind);
    const WheelPointRingDesign& ring = design.PlanetRing[0];
    // One pixel larger on each side than the box the cells are measured from. The outer square
    // comes first because its fill would cover the inner square and the lines.
    DrawRingSquare(dc, design, ring.OuterCircle, {g.L - 1, g.T - 1, g.R + 1, g.B + 1});
    if (kind != sckNorthIndian)
        DrawRingSquare(dc, design, design.NumCircles, {g.iL, g.iT, g.iR, g.iB});
    const WheelCuspLinesDesign& lines = design.CuspLines[WheelDesignRecord::Band(1, 1)];
    {
        // The pen lives in its own block, so the context has its former pen back before the texts
        // are drawn.
        const SelectedPen pen(dc, PenOf(lines.PenStyle2, lines.PenWidth2, lines.Colour2));
        for (const auto& line : DivisionLines(kind))
            dc.Line(At2(g, line[0]), At2(g, line[1]));
    }
    // Created after the squares and division lines, which therefore use the device's own factors.
    // From here to the end of the function the texts, and the line that marks the rising sign, use
    // the chart's.
    const ChartTextScale scale(format, g.R - g.L);
    const CalcChartSlot& chart = ChartSlot(slot);
    const int ascendantSign = SignOfLongitude(chart.Longitude[ptAscendant]);
    if (kind == sckTraditional || kind == sckTraditional2) {
        const auto& cusps = kind == sckTraditional ? kCuspLines49 : kCuspLines50;
        for (int c = 1; c <= 12; ++c) {
            const QPoint outer = At2(g, cusps[At(c - 1)][0]);
            const QPoint inner = At2(g, cusps[At(c - 1)][1]);
            DrawSquareCuspLabel(dc, design, c, outer.x(), outer.y(), inner.x(), inner.y(), slot);
        }
    }
    // Collected once and shared by all twelve cells, which pick their own points by key.
    const SquareChartPoints points = SquareChartPointsOf(slot, kind);
    for (int s = 1; s <= 12; ++s) {
        const SquareCell cell = SquareCellOf(g, kind, s, ascendantSign);
        // The rising sign's box is marked by a stroke from its lower left to its upper right
        // corner, drawn before the label and points so that they stand on top of it.
        if (kind == sckSouthIndian && cell.key == ascendantSign) {
            const SelectedPen pen(dc, PenOf(lines.PenStyle1, lines.PenWidth1, lines.Colour1));
            dc.Line({cell.l, cell.f}, {cell.e, cell.m});
        }
        DrawSquareCellLabel(dc, design, cell.label, cell.labelShape, cell.l, cell.m, cell.e, cell.f,
                            kind);
        // The count must be that of the points with this key, as the row spacing and the glyph
        // size are worked out from it. An empty cell returns at once.
        DrawSquareCellPoints(dc, design, cell.key, cell.shape, cell.l, cell.m, cell.e, cell.f,
                             points.CountOf(cell.key), slot, points, cell.reverse);
    }
}

void DrawSquareChartObject(DrawContext& dc, int slot, const PageFormat& format,
                           const PageObject& /*object*/, DeviceBox box, int kind,
                           const PageSettings& settings)
{
    const WheelDesignOptions options = WheelDesignOptionsOf(settings, false);
    WheelDesignRecord design;
    // Starts as a failure, so only a load that sets it to 0 counts as success.
    std::int16_t status = -1;
    LoadWheelDesign("square", 1, design, status, false, options);
    // Without a usable "square" design the chart borrows the first wheel design of the settings,
    // passed by its bare name without folder or extension. If that fails too, the object is left
    // undrawn.
    if (status != 0) {
        const std::string fallback = NameWithoutExtension(FileNameOf(options.wheelFiles[0]));
        LoadWheelDesign(fallback, 1, design, status, true, options);
    }
    if (status != 0)
        return;
    DrawSquareChart(dc, design, slot, format, box, kind);
}

void RegisterSquareChartPainter()
{
    // One painter serves all the square kinds, since the request's object type is handed on as the
    // kind. It is installed under this name, so the function has to run before a page asks for it.
    // A request that lacks its context, object, format or settings draws nothing, because each of
    // them is dereferenced in the call.
    InstallDiagramPainter("DrawSquareChartObject", [](const DiagramRequest& r) {
        if (r.Dc && r.Object && r.Format && r.Settings)
            DrawSquareChartObject(*r.Dc, r.FirstSlot, *r.Format, *r.Object, r.Box, r.ObjectType,
                                  *r.Settings);
    });
}

} // namespace zn

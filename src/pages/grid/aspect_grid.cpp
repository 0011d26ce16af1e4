// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/grid/aspect_grid.h"

#include <QFontMetricsF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/orb_spans.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/settings/page_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/planet_order.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "data/chartfiles/chart_comparisons.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/wheel/aspect_lines.h"
#include "pages/wheel/wheel_canvas.h"
#include "pages/wheel/wheel_page.h"

namespace zn {

namespace {

// Draws the aspect grid of one chart or of two charts: a frame with point labels along its axes,
// and in the cells the aspect glyphs, orbs and, on request, arcs. DrawGridPage fits the grid into
// the page, picks the charts and the points of each axis, draws frame and labels, then passes a
// GridCellLayout to DrawGridCells. That finds the aspect of each pair, writes the orbs and arcs
// first and the glyphs in a second pass, and returns the cells that hold an aspect. CellTextWriter
// fits texts to their cells by shrinking the font. Device scales, aspect set and font are shared
// program state, which GridStateGuard restores at the end.
constexpr int kSymbolFont = 3;
// Font heights (pixels) at and below which a cell's orbs and arcs, or its
// glyphs, are not written.
constexpr int kSmallestText = 7;
constexpr int kSmallestGlyph = 4;
// The share of a cell's width a point label may take: two-letter labels of
// neighbouring cells ("AC", "MC") keep a gap a reader sees between them.
constexpr double kLabelRoom = 0.8;

bool IsEventChartOf(int slot)
{
    const ChartRecord& r = ChartSlot(slot).Chart;
    return IsEventChart(r, IsRadixChartKind(r.ChartClass, r.ChartType));
}

// Sets the symbol font and gives half its height, rounded.
int SymbolFont(DrawContext& dc, double size, bool bold)
{
    // Without a font manager the half height is 0, so WriteAt puts the top of the text, not its
    // middle, on the given y.
    if (!TheFontManager)
        return 0;
    TheFontManager->SetFont(&dc, kSymbolFont, static_cast<float>(size), bold, false, 0, 1.0f, "");
    return RoundEven(TheFontManager->LastFontHeight() / 2.0);
}

// Takes the middle of the text and passes on its top edge, which fits the centre and top alignment
// DrawGridPage sets on the context.
void WriteAt(DrawContext& dc, double x, double y, int halfHeight, const QString& text)
{
    dc.TextOut(QPoint(RoundEven(x), RoundEven(y) - halfHeight), text);
}

// Texts of one kind (orbs, arcs, glyphs) written centred on a point, each
// inside the room its cell gives it: in the kind's font while the text's
// ink fits, else in a smaller one. A text that would need a font no higher
// than `smallest` pixels is left out: small cells show fewer texts rather
// than texts over each other.
class CellTextWriter {
  public:
    CellTextWriter(DrawContext& dc, double size, bool bold, int smallest)
        : dc_(dc), size_(size), bold_(bold), smallest_(smallest)
    {
        Select(size_);
    }
    // The font height of the kind's own size (LastFontHeight).
    int FullHeight() const { return fullHeight_; }
    // While measuring, Write draws nothing and notes the size at which the
    // text fits; Settle then makes the smallest noted size the one size of
    // every later text, which is written in it or left out: the texts of one
    // kind in one grid come in one size.
    void Measure()
    {
        // Starting from the full size means that Settle keeps this size if no text had to shrink.
        measuring_ = true;
        fitted_ = size_;
    }
    void Settle()
    {
        measuring_ = false;
        settled_ = true;
        size_ = fitted_;
        Select(size_);
    }
    // False when the text would be left out; `draw` off only tries.
    bool Write(double x, double y, const QString& text, const QRectF& room, bool draw = true)
    {
        // Nothing can be measured or resized without a font manager, so the text is written
        // unfitted and counts as written.
        if (!TheFontManager) {
            if (draw && !measuring_)
                WriteAt(dc_, x, y, half_, text);
            return true;
        }
        double size = size_;
        // An earlier text may have left a smaller font selected. The check sees only this writer's
        // own selections, so nothing else may change the context's font between its writes.
        if (selected_ != size)
            Select(size);
        for (int attempt = 0; attempt < 8; ++attempt) {
            const QPoint at(RoundEven(x), RoundEven(y) - half_);
            const QRectF ink = InkAt(at, text);
            // A text without ink, such as a blank, fits any room.
            if (ink.isEmpty() || room.contains(ink)) {
                // A text that is given up on while measuring returns false further down and never
                // reaches this line, so one hopeless cell does not pull down the size for the
                // others.
                if (measuring_)
                    fitted_ = std::min(fitted_, size);
                else if (draw)
                    dc_.TextOut(at, text);
                return true;
            }
            // After Settle the size is fixed: a text that does not fit is dropped rather than
            // written smaller than its neighbours.
            if (settled_)
                return false;
            // The ink grows with the font about the point the text is
            // centred on; shrink by the side that overflows most.
            double factor = 1;
            const QPointF c(RoundEven(x), RoundEven(y));
            // Compares the room on one side of the centre with the ink on that side. With 6 pixels
            // to have and 10 needed the factor falls to 0.6; the smallest of the four sides wins.
            auto limit = [&factor](double have, double need) {
                if (need > 0 && have < need)
                    factor = std::min(factor, std::max(have, 0.0) / need);
            };
            limit(c.x() - room.left(), c.x() - ink.left());
            limit(room.right() - c.x(), ink.right() - c.x());
            limit(c.y() - room.top(), c.y() - ink.top());
            limit(room.bottom() - c.y(), ink.bottom() - c.y());
            // The 0.97 makes the size fall on each attempt even if the factor stayed 1, and the
            // 0.3 keeps it above zero where a side has no room. A factor of 0.6 gives 0.582 of the
            // size.
            size *= std::clamp(factor * 0.97, 0.3, 0.97);
            Select(size);
            // The font must be selected before this test, because the height is that of the last
            // font set.
            if (TheFontManager->LastFontHeight() <= smallest_)
                return false;
        }
        return false;
    }

  private:
    void Select(double size)
    {
        half_ = SymbolFont(dc_, size, bold_);
        selected_ = size;
        // The height is noted just for the kind's own size, not for the smaller trial sizes, so
        // FullHeight keeps its meaning while Write shrinks a text. The exact comparison works
        // because size_ itself is passed in.
        if (size == size_)
            fullHeight_ = TheFontManager ? TheFontManager->LastFontHeight() : 0;
    }
    // Where the context puts the ink of a text whose top centre is `at`.
    QRectF InkAt(QPoint at, const QString& text) const
    {
        const QFontMetricsF metrics(FontForText(ContextFont(dc_.Font()), text));
        const double advance = metrics.horizontalAdvance(text);
        // The tight rectangle is relative to the start of the baseline. Moving it left by half the
        // advance and down by the ascent turns the top centre into that start.
        return metrics.tightBoundingRect(text).translated(at.x() - advance / 2,
                                                          at.y() + metrics.ascent());
    }

    DrawContext& dc_;
    double size_;
    bool bold_;
    int smallest_;
    bool measuring_ = false, settled_ = false;
    double fitted_ = 0;
    double selected_ = -1;
    int half_ = 0;
    int fullHeight_ = 0;
};

// The aspect set's own glyph comes first. One that is empty or a single blank gives way to the
// glyph set's, if there is a glyph set.
std::string AspectGlyphOf(int aspect)
{
    const AspectRecord& record = CurrentAspectSet.Record(aspect);
    if (!record.Glyph.empty() && record.Glyph != " ")
        return record.Glyph;
    return TheGlyphSet ? TheGlyphSet->Aspect(static_cast<std::int16_t>(aspect)) : record.Glyph;
}

// The fraction of an arc as at most five characters from the decimal point:
// 0.4567 -> ".4567", 0.5 -> ".5", 0 -> ".0".
std::string FractionText(double fraction)
{
    long tenThousandths = std::lround(fraction * 10000);
    // 0.99996 rounds to 10000, which would need a fifth digit. It is held at ".9999" because the
    // whole degrees are written separately and cannot take a carry.
    if (tenThousandths >= 10000)
        tenThousandths = 9999;
    std::string digits = std::to_string(tenThousandths);
    // Leading zeros carry the value: 0.0456 becomes 456 and must read "0456". The loop below then
    // drops trailing zeros but leaves one digit, so that 0 still gives ".0".
    digits.insert(0, 4 - std::min<size_t>(4, digits.size()), '0');
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return "." + digits;
}

// The arc between two points for the angle display: the library's ordered
// arc for points 1..50, the plain separation for the others.
double ArcOf(int slot1, int slot2, int r, int c, bool fold)
{
    if (r <= 50 && c <= 50)
        return OrderedPointArc(slot1, slot2, r, c, fold);
    double arc = ModReal(ChartSlot(slot2).Longitude[static_cast<size_t>(c)] -
                             ChartSlot(slot1).Longitude[static_cast<size_t>(r)],
                         360);
    // Folding gives the shorter way round: a separation of 350 becomes 10.
    if (fold && arc > 180)
        arc = 360 - arc;
    return arc;
}

} // namespace

// Copies the page settings that a grid uses. pointsFolder and printStatus are not set here, though
// DrawGridPage uses both, so the caller has to supply them.
GridOptions GridOptionsOf(const PageSettings& s)
{
    GridOptions o;
    o.filter = AspectFilterOf(s);
    o.showAnglesInGrid = s.ShowAnglesInGrid;
    o.angleInDMS = s.AngleInDMS;
    o.angleBaseTo180 = s.AngleBaseTo180;
    o.useTranOrbsForTranCharts = s.UseTranOrbsForTranCharts;
    o.useTrueObliquity = s.calc.useTrueObliquity;
    o.superimposition.type = s.SuperType;
    o.superimposition.point = s.SuperPoint;
    o.superimposition.showSuperimposedPositions = s.SuperShowImposed;
    o.generalPointFile = s.PointFileName;
    return o;
}

// Expects the frame to be drawn already and the layout's left and top to be the corner of the
// label row and column, which is why the cell positions below start one cell further in. The
// returned cells include those whose glyph or orb text did not fit.
std::vector<GridCell> DrawGridCells(DrawContext& dc, const GridCellLayout& g,
                                    const AspectFilterPrep& prep, const GridOptions& options)
{
    const AspectSet& set = CurrentAspectSet;
    const int slot1 = g.slot1, slot2 = g.slot2;
    // The second chart's class chooses the orbs, unless it is an event chart set against another
    // chart and the option asks for transit orbs.
    int orbColumn = OrbColumnByChartClass(ChartSlot(slot2).Chart.ChartClass);
    if (!g.halfGrid && slot1 != slot2 && IsEventChartOf(slot2) && options.useTranOrbsForTranCharts)
        orbColumn = ocTransit;

    // Each cell holds its aspect's glyph over its orb, in the half grid with
    // angles beside the two lines of the arc. The rooms of the texts: the
    // glyph and orb column (the left half of a cell with angles, else all of
    // it), a pixel inside the cell's lines, split between the lines where
    // the glyph and the orb (or the arc's degrees and fraction) meet.
    const bool arcs = g.halfGrid && options.showAnglesInGrid;
    // Half the width of a text column. In a cell 40 pixels wide it is 20, or 10 with angles;
    // cellRoom then takes a pixel off either side.
    const double columnHalf = (arcs ? 0.25 : 0.5) * g.cw;
    auto cellRoom = [&](double x, double y, double from, double to) {
        return QRectF(QPointF(x - columnHalf + 1, y + from), QPointF(x + columnHalf - 1, y + to));
    };
    // These bounds are offsets from the cell's middle. For a height of 40 they run from -19 to 19,
    // with the glyph and orb meeting at 1 and the two lines of the arc at 1.4.
    const double top = -0.5 * g.ch + 1, bottom = 0.5 * g.ch - 1;
    const double glyphOrbSplit = 0.025 * g.ch, arcSplit = 0.035 * g.ch;

    // Pass 1: orbs and angles.
    const double orbSize = (MaxAspectOrb(orbColumn) > 10.01 ? 0.5 : 0.6) * 0.75 * g.fontSize;
    CellTextWriter orbs(dc, orbSize, false, kSmallestText);
    // Orbs are shown while the widest of them can be written readably in its
    // column; otherwise the glyphs take the whole cell.
    const QString widestOrb = MaxAspectOrb(orbColumn) >= 10 ? "00A00" : "0A00";
    // A trial without drawing, in a cell centred on 0, 0. It runs before Measure, so it may shrink
    // the font to find out whether the orb fits, yet leaves no trace in the size that is settled
    // later.
    const bool showOrbs =
        TheFontManager && orbs.FullHeight() > kSmallestText &&
        orbs.Write(0, 0.25 * g.ch, widestOrb, cellRoom(0, 0, glyphOrbSplit, bottom), false);
    dc.SetTextColour(AdjustDrawColour(kBlack));
    dc.SetBackMode(bkTransparent);
    std::vector<GridCell> cells;

    // Takes the result for one cell, drops it if the filter excludes it, and otherwise records the
    // cell and writes its orb. It runs in both walks, so its writes first measure and then draw.
    auto keep = [&](int column, int row, std::int16_t aspect, float orb, float allowed,
                    bool applying, bool filtered, double x, double y) {
        // An allowed orb of 0 rejects a filtered aspect and also keeps the division below from
        // dividing by zero. The unfiltered cells pass 0 on purpose and skip both.
        if (allowed == 0 && filtered)
            return;
        if (aspect <= 0)
            return;
        if (filtered) {
            // The share of the allowed orb that is used, without its sign: -2 of 8 gives 0.25.
            const float relative = std::fabs(orb / allowed);
            if (!(set.Record(aspect).Enabled || prep.all))
                return;
            if (AspectFilterExcludes(options.filter, set, aspect, orb, relative, applying, prep,
                                     column, row))
                return;
        }
        cells.push_back({column, row, aspect, x, y});
        if (showOrbs)
            orbs.Write(x, y + 0.25 * g.ch, DrawnText(DegMinSepText(orb, applying ? "A" : "S")),
                       cellRoom(x, y, glyphOrbSplit, bottom));
    };

    // The cells are walked twice: once to find the one orb size that fits
    // every cell, then to write them.
    auto walk = [&] {
        if (g.halfGrid) {
            const std::vector<int>& points = g.columnPoints;
            // Each pair appears once, below the diagonal: row r holds the columns before it, and
            // the first point has no row. With four points that makes six cells.
            for (size_t r = 1; r < points.size(); ++r) {
                const int R = points[r];
                const double y = g.top + (static_cast<double>(r) + 0.5) * g.ch;
                for (size_t c = 0; c < r; ++c) {
                    const int C = points[c];
                    const double cc = static_cast<double>(c + 1);
                    // Column 0 holds the labels, hence c + 1. With angles the glyph and orb move
                    // to the middle of the cell's left half, and the arc takes the right half.
                    const double x = g.left + (cc + (options.showAnglesInGrid ? 0.25 : 0.5)) * g.cw;
                    if (options.showAnglesInGrid) {
                        const double arc = ArcOf(slot1, slot2, R, C, options.angleBaseTo180);
                        // An arc of 123.4567 is written as 123 with the degree sign on the upper
                        // line and ".4567", or its minutes and seconds, on the lower one.
                        const double d = std::floor(arc);
                        const std::string degree = TheGlyphSet ? TheGlyphSet->Degree() : "\xB0";
                        const double ax = x + 0.5 * g.cw;
                        orbs.Write(ax, y + 0.25 * g.ch - 0.43 * g.ch,
                                   DrawnText(std::to_string(static_cast<int>(d))) +
                                       DrawnGlyphs(degree),
                                   cellRoom(ax, y, top, arcSplit));
                        orbs.Write(ax, y + 0.25 * g.ch,
                                   DrawnText(options.angleInDMS ? MinSecText(arc - d)
                                                                : FractionText(arc - d)),
                                   cellRoom(ax, y, arcSplit, bottom));
                    }
                    AspectFound found;
                    GetChartAspectEx(slot1, slot2, R, C, orbColumn, false, prep.all, false,
                                     prep.only, found);
                    // In a unidirectional set the order of the two points matters, so a pair
                    // without an aspect is tried the other way round. The result still goes into
                    // the same cell.
                    if (found.aspect == 0 && set.Unidirectional)
                        GetChartAspectEx(slot1, slot2, C, R, orbColumn, false, prep.all, false,
                                         prep.only, found);
                    keep(C, R, found.aspect, found.signedOrb, found.allowedOrb, found.applying,
                         true, x, y);
                }
            }
        } else {
            const bool two = g.numCharts > 1;
            for (size_t i = 0; i < g.columnPoints.size(); ++i) {
                const int P1 = g.columnPoints[i];
                const double x = g.left + (static_cast<double>(i + 1) + 0.5) * g.cw;
                for (size_t j = 0; j < g.rowPoints.size(); ++j) {
                    const int P2 = g.rowPoints[j];
                    const double y = g.top + (static_cast<double>(j + 1) + 0.5) * g.ch;
                    // Two charts use the whole square. With one chart this branch takes the cells
                    // below the diagonal, where the aspects pass the filter.
                    if (two || i < j) {
                        AspectFound found;
                        GetChartAspectEx(slot1, slot2, P1, P2, orbColumn, slot1 != slot2, prep.all,
                                         false, prep.only, found);
                        if (!two && found.aspect == 0 && set.Unidirectional)
                            GetChartAspectEx(slot2, slot1, P2, P1, orbColumn, false, prep.all,
                                             false, prep.only, found);
                        keep(P1, P2, found.aspect, found.signedOrb, found.allowedOrb,
                             found.applying, true, x, y);
                    } else if (P1 != P2) {
                        // The other side of a single chart's grid takes its aspects straight from
                        // GetAspectByOrbMode, past the filter. A point is not compared with
                        // itself, so that cell stays empty.
                        std::int16_t aspect = 0;
                        float distance = 0;
                        bool applying = false;
                        GetAspectByOrbMode(slot2, slot1, P2, P1, aspect, orbColumn, false, distance,
                                           applying, ChartSlot(slot2).Chart.Coordinates == 1,
                                           options.useTrueObliquity);
                        keep(P1, P2, aspect, distance, 0, applying, false, x, y);
                    }
                }
            }
        }
    };
    // Arcs need the measuring walk even when no orbs are shown, because the same writer and font
    // size serve both.
    if (showOrbs || arcs) {
        orbs.Measure();
        walk();
        // The measuring walk has recorded its cells as well; without clearing them each would be
        // listed and drawn twice.
        cells.clear();
        orbs.Settle();
    }
    walk();
    if (TheFontManager)
        TheFontManager->ResetFont();

    // Pass 2: glyphs.
    CellTextWriter glyphs(dc, 0.74 * 0.75 * g.fontSize * (showOrbs ? 1 : 2), true, kSmallestGlyph);
    for (const GridCell& cell : cells) {
        dc.SetTextColour(AdjustDrawColour(set.Record(cell.aspect).Colour));
        // The glyph moves up by a fifth of the cell to make way for the orb, but its room is still
        // reckoned from the cell's middle.
        glyphs.Write(cell.x, showOrbs ? cell.y - 0.2 * g.ch : cell.y,
                     DrawnGlyphs(AspectGlyphOf(cell.aspect)),
                     cellRoom(cell.x, cell.y, top, showOrbs ? glyphOrbSplit : bottom));
    }
    if (TheFontManager)
        TheFontManager->ResetFont();
    return cells;
}

namespace {

// Puts back what a grid changes for its length: the device scales and the
// aspect set.
class GridStateGuard {
  public:
    GridStateGuard()
        : deviceScale_(CurrentPageDevice.DeviceScale), penScale_(CurrentPageDevice.PenScale)
    {
    }
    // Runs on the early returns of DrawGridPage too. The aspect set is reset only if this grid
    // replaced it, so a set that was already in use is left alone.
    ~GridStateGuard()
    {
        if (TheFontManager)
            TheFontManager->ResetFont();
        if (tempAspects_)
            TheAspectManager.ResetAspectFile(false);
        CurrentPageDevice.DeviceScale = deviceScale_;
        CurrentPageDevice.PenScale = penScale_;
    }
    void TempAspects(const std::string& file)
    {
        TheAspectManager.SetTempAspects(file, true);
        tempAspects_ = true;
    }
    // A copy would put the scales and the aspect set back a second time, perhaps in the middle of
    // a grid.
    GridStateGuard(const GridStateGuard&) = delete;
    GridStateGuard& operator=(const GridStateGuard&) = delete;

  private:
    float deviceScale_;
    float penScale_;
    bool tempAspects_ = false;
};

// Writes the label of point p centred on (x, y) in the label font, made
// smaller where its ink would be wider than `room` pixels (two-letter
// labels such as "AC" and "MC" in narrow cells).
void WriteLabel(DrawContext& dc, int p, double x, double y, double size, bool bold, double room)
{
    std::string glyph = TheGlyphSet ? TheGlyphSet->Point(static_cast<std::int16_t>(p)) : "";
    double labelSize = size;
    if (p > 50) {
        // Padding must go before the length is counted: "AC " is a two-letter label and gets 0.75
        // of the size, not the 0.55 of three letters.
        while (!glyph.empty() && glyph.back() == ' ')
            glyph.pop_back();
        labelSize = glyph.size() <= 1   ? size
                    : glyph.size() == 2 ? size * 0.75
                    : glyph.size() == 3 ? size * 0.55
                                        : size * 0.4;
    }
    const QString text = DrawnGlyphs(glyph);
    int half = SymbolFont(dc, labelSize, bold);
    // Only the width is checked. Ink of 40 pixels in a room of 32 scales the font by 0.776. Unlike
    // a cell text, a label that is still too wide after four attempts is drawn all the same, since
    // an axis point without a label could not be read.
    for (int attempt = 0; attempt < 4 && TheFontManager && room > 0; ++attempt) {
        const double ink = QFontMetricsF(FontForText(ContextFont(dc.Font()), text))
                               .tightBoundingRect(text)
                               .width();
        if (ink <= room)
            break;
        labelSize *= std::max(0.3, room / ink * 0.97);
        half = SymbolFont(dc, labelSize, bold);
    }
    dc.SetTextColour(AdjustDrawColour(PointColours[static_cast<size_t>(p)]));
    WriteAt(dc, x, y, half, text);
}

} // namespace

// Returns a record of what was drawn: the charts, the points on each axis and the pixel bounds of
// the cells. If an axis has too few points the record comes back without bounds and nothing is
// drawn.
GridLayoutRecord DrawGridPage(DrawContext& dc, const PageObject& object,
                              const std::vector<int>& chartList, bool halfGrid,
                              const GridOptions& options)
{
    GridLayoutRecord layout;
    layout.NumCharts = object.NumCharts;
    layout.FullGrid = !halfGrid;
    const int charts = std::clamp<int>(object.NumCharts, 1, 2);
    for (int k = 1; k <= charts; ++k)
        layout.ChartNums[static_cast<size_t>(k)] = object.ChartNum(static_cast<std::int16_t>(k));

    const PageDevice& device = CurrentPageDevice;
    const auto width = static_cast<float>(device.Width);
    const auto height = static_cast<float>(device.Height);
    // w and h are half the object's size and x0, y0 its centre, so the grid's edges lie at x0 - w
    // and x0 + w.
    double w = RoundEven(width * object.Length(1) / 2.0);
    double h = RoundEven(height * object.Length(2) / 2.0);
    double x0 = RoundEven(width * object.Origin(1) + static_cast<float>(device.Left) + w);
    double y0 = RoundEven(height * object.Origin(2) + static_cast<float>(device.Top) + h);
    // The grid starts from the largest square inside the object, around the same centre. The tests
    // below then shift that centre, not the size, to bring the square onto the page: with the left
    // edge at 0 and w = 100, a centre at 80 moves to 100.
    w = h = std::min(w, h);
    if (x0 - w < device.Left)
        x0 = w + device.Left;
    if (x0 + w > device.Left + device.Width)
        x0 = device.Left + device.Width - w;
    if (y0 - h < device.Top)
        y0 = h + device.Top;
    if (y0 + h > device.Top + device.Height)
        y0 = device.Top + device.Height - h;
    const bool printer = dc.Traits().ShowsPrintProgress;
    if (printer && options.printStatus)
        options.printStatus("Drawing grid frame...");

    // Has to exist before the scales and the aspect set are changed further down, as it saves the
    // present values here.
    GridStateGuard guard;
    const DrawStateGuard state(dc);
    dc.SetTextAlign(taCenter | taTop);
    // The object's chart number is an index into chartList; at() throws if the list has no such
    // entry.
    const int slot1 = chartList.at(static_cast<size_t>(object.ChartNum(1)));
    int slot2 = slot1;
    // The second chart turned for superimposition, on a copy.
    std::optional<TempChartSlot> turned;
    if (charts == 2) {
        slot2 = chartList.at(static_cast<size_t>(object.ChartNum(2)));
        const double angle = ModReal(
            ChartRotationAngle(ChartSlot(slot2), ChartSlot(slot1), options.superimposition), 360);
        if (angle != 0) {
            turned.emplace("grid");
            // If no temporary slot can be had, slot2 stays on the chart as it is and the grid is
            // drawn without the turn.
            if (*turned) {
                ChartSlot(turned->number()) = TurnedChartCopy(ChartSlot(slot2), angle);
                slot2 = turned->number();
            }
        }
    }
    // Must follow the superimposition, so that the filter is prepared for the slots that are
    // really compared.
    const AspectFilterPrep prep = PrepareAspectFilter(options.filter, slot1, slot2);

    // The points of each axis, from the chart's own point file, the one the
    // object names, or the displayed points.
    PointSelection selection = DisplayedPoints;
    std::string lastLoaded;
    const int axisSlots[] = {0, slot1, slot2};
    std::vector<int> axis[3];
    for (int k = 1; k <= 2; ++k) {
        const CalcChartSlot& chart = ChartSlot(axisSlots[k]);
        std::string file = chart.PointFile;
        const std::string& named = object.PointsFile(static_cast<std::int16_t>(k));
        if (!named.empty()) {
            // A file named by the object for this axis wins over the chart's own.
            file = named;
            layout.PointsFiles[static_cast<size_t>(k)] = named;
        }
        // An empty name on the first axis equals lastLoaded, so the displayed points stay. On the
        // second axis an empty name after a named file does differ, and the general point file is
        // read instead.
        if (file != lastLoaded) {
            std::int16_t result = 0;
            ReadPointFile(options.pointsFolder + (file.empty() ? options.generalPointFile : file) +
                              ".pts",
                          selection, false, result);
            lastLoaded = file;
        }
        const int column = SelectionColumnOf(chart);
        // The flags and counts are shared program state, so this axis is cleared of the previous
        // grid's points before it is filled.
        AspectChartPointCounts[static_cast<size_t>(k)] = 0;
        for (int p = 1; p <= kMaxPoints; ++p)
            AspectChartPoints[static_cast<size_t>(p)][static_cast<size_t>(k)] = false;
        for (int n = 1; n <= PointCount; ++n) {
            const int p = PointInPlanetOrder(n);
            if (p < 1 || p > kMaxPoints)
                continue;
            // A negative longitude excludes a point even if it is selected.
            const bool on =
                selection.Selected(p, column) && chart.Longitude[static_cast<size_t>(p)] >= 0;
            AspectChartPoints[static_cast<size_t>(p)][static_cast<size_t>(k)] = on;
            if (on) {
                ++AspectChartPointCounts[static_cast<size_t>(k)];
                axis[k].push_back(p);
            }
        }
    }
    for (int k = 1; k <= 2; ++k)
        for (int p : axis[k])
            layout.AxisPoints[static_cast<size_t>(k)].push_back(static_cast<std::int16_t>(p));
    const int n1 = static_cast<int>(axis[1].size());
    const int n2 = static_cast<int>(axis[2].size());
    layout.Columns = static_cast<std::int16_t>(n1);
    layout.Rows = static_cast<std::int16_t>(n2);
    const bool half = halfGrid && object.NumCharts < 2;
    // The half grid needs two points to have a pair. Leaving here comes before the aspect set is
    // touched.
    if (n1 < 1 || n2 < 1 || (half && n1 < 2))
        return layout;

    // The set is swapped only if the object names a different one, and the layout records the file
    // in that case alone.
    if (!object.AspectsFile.empty() && object.AspectsFile != TheAspectManager.AspectFile()) {
        guard.TempAspects(object.AspectsFile);
        layout.AspectsFile = object.AspectsFile;
    }

    const int n = std::max(n1, n2);
    // Two cells more than the longer axis: with h = 300 and 10 points a cell is 50 pixels, which
    // gives a font of 33.75 points at 96 pixels per inch.
    const double cell = RoundEven(2 * h / (n + 2));
    const double dpi = device.DevicePixelsPerInch > 0 ? device.DevicePixelsPerInch : 96;
    const double f = cell * 0.9 * 72 / dpi;
    CurrentPageDevice.DeviceScale = static_cast<float>(dpi / 96);
    const DeviceTraits& traits = dc.Traits();
    CurrentPageDevice.PenScale =
        traits.FixedPenWidths ? 1.0f : CurrentPageDevice.DeviceScale * traits.GridPenShare;
    const double labelSize = 0.85 * f;
    const bool boldLabels = traits.BoldGlyphs;

    GridCellLayout cells;
    cells.halfGrid = half;
    cells.slot1 = slot1;
    cells.slot2 = slot2;
    cells.numCharts = object.NumCharts;
    cells.fontSize = f;
    cells.columnPoints = axis[1];
    cells.rowPoints = axis[2];
    const PenSpec framePen = SolidPen(AdjustDrawColour(kBlack), ScaledPenWidth(1));

    if (half) {
        // The arcs need a second text column, so the grid is widened while its cell height stays
        // the same.
        if (options.showAnglesInGrid)
            w = RoundEven(1.8 * w);
        layout.Columns = static_cast<std::int16_t>(n1 + 1);
        const double cw = 2 * w / (n1 + 2);
        const double ch = 2 * h / (n1 + 2);
        const double left = x0 - w;
        // The triangle starts two cell heights below the top of the square and ends at its bottom.
        // With 10 points and h = 300, ch is 50, top is y0 - 200 and H is 500.
        const double top = RoundEven(y0 - h + 2 * ch);
        const double W = RoundEven(2 * w - cw);
        const double H = RoundEven(2 * h - 2 * ch);
        layout.Left = RoundEven(left + cw);
        layout.Width = static_cast<std::int32_t>(W);
        layout.Top = RoundEven(top + ch);
        layout.Height = static_cast<std::int32_t>(H);
        {
            const SelectedPen pen(dc, framePen);
            const SelectedBrush brush(dc, SolidBrush(device.BackgroundColour | kPaletteRelative));
            QPolygon frame;
            // The slanted edge runs from two cells along the top to the last row, leaving room for
            // the labels that stand on the diagonal.
            frame << QPoint(RoundEven(left), RoundEven(top))
                  << QPoint(RoundEven(left + 2 * cw), RoundEven(top))
                  << QPoint(RoundEven(left + W), RoundEven(top + H - ch))
                  << QPoint(RoundEven(left + W), RoundEven(top + H))
                  << QPoint(RoundEven(left), RoundEven(top + H))
                  << QPoint(RoundEven(left), RoundEven(top));
            dc.Polygon(frame);
            for (int l = 1; l <= n1; ++l) {
                const double y = top + (n1 - l + 1) * ch;
                // A line k cells below the top reaches k + 1 columns, to close the cell that holds
                // the diagonal label. The bottom line, l = 1, stops at n1 columns, where the frame
                // already ends.
                const int e = l == 1 ? 1 : 2;
                dc.Line(QPoint(RoundEven(left + cw), RoundEven(y)),
                        QPoint(RoundEven(left + (n1 - l + e) * cw), RoundEven(y)));
            }
            for (int l = 1; l <= n1; ++l) {
                const double x = left + l * cw;
                // A vertical line starts one row higher than its number so that it also borders
                // the diagonal label. The first one, beside the label column, starts at the first
                // row line.
                const int d = l == 1 ? 0 : 1;
                dc.Line(QPoint(RoundEven(x), RoundEven(top + (l - d) * ch)),
                        QPoint(RoundEven(x), RoundEven(top + H)));
            }
        }
        dc.SetBackMode(bkTransparent);
        // The column labels step down the diagonal, each on top of its own column.
        for (int i = 1; i <= n1; ++i)
            WriteLabel(dc, axis[1][static_cast<size_t>(i - 1)], left + 1.5 * cw + (i - 1) * cw,
                       top + 0.5 * ch + (i - 1) * ch, labelSize, boldLabels, kLabelRoom * cw);
        // The row labels start with the second point, matching the rows DrawGridCells fills.
        for (int j = 1; j < n1; ++j)
            WriteLabel(dc, axis[1][static_cast<size_t>(j)], left + 0.5 * cw,
                       top + 1.5 * ch + (j - 1) * ch, labelSize, boldLabels, kLabelRoom * cw);
        cells.left = left;
        cells.top = top;
        cells.cw = cw;
        cells.ch = ch;
    } else {
        // One extra column and row hold the labels. Width and height are divided separately, so
        // with 4 columns and 2 rows the square is split into 5 by 3 and the cells are wider or
        // narrower than they are high.
        const double cw = 2 * w / (n1 + 1);
        const double ch = 2 * h / (n2 + 1);
        const double left = x0 - w;
        const double top = y0 - h;
        layout.Left = RoundEven(left + cw);
        layout.Width = RoundEven(2 * w - cw);
        layout.Top = RoundEven(top + ch);
        layout.Height = RoundEven(2 * h - ch);
        {
            const SelectedPen pen(dc, framePen);
            const SelectedBrush brush(dc, SolidBrush(device.BackgroundColour | kPaletteRelative));
            dc.Rectangle({RoundEven(left + cw), RoundEven(top + ch), RoundEven(left + 2 * w + 1),
                          RoundEven(top + 2 * h + 1)});
            for (int l = 1; l <= n1 + 1; ++l) {
                const double x = left + cw + (l - 1) * cw;
                dc.Line(QPoint(RoundEven(x), RoundEven(top + ch)),
                        QPoint(RoundEven(x), RoundEven(top + 2 * h)));
            }
            for (int l = 1; l <= n2 + 1; ++l) {
                const double y = top + ch + (l - 1) * ch;
                dc.Line(QPoint(RoundEven(left + cw), RoundEven(y)),
                        QPoint(RoundEven(left + 2 * w), RoundEven(y)));
            }
            // With one chart the diagonal divides the filtered aspects below it from the
            // unfiltered ones above.
            if (object.NumCharts < 2)
                dc.Line(QPoint(RoundEven(left + cw), RoundEven(top + ch)),
                        QPoint(RoundEven(left + 2 * w), RoundEven(top + 2 * h)));
        }
        dc.SetBackMode(bkTransparent);
        for (int i = 1; i <= n1; ++i)
            WriteLabel(dc, axis[1][static_cast<size_t>(i - 1)], left + 1.5 * cw + (i - 1) * cw,
                       top + 0.5 * ch, labelSize, boldLabels, kLabelRoom * cw);
        for (int j = 1; j <= n2; ++j)
            WriteLabel(dc, axis[2][static_cast<size_t>(j - 1)], left + 0.5 * cw,
                       top + 1.5 * ch + (j - 1) * ch, labelSize, boldLabels, kLabelRoom * cw);
        cells.left = left;
        cells.top = top;
        cells.cw = cw;
        cells.ch = ch;
    }
    if (TheFontManager)
        TheFontManager->ResetFont();
    if (printer && options.printStatus)
        options.printStatus("Drawing aspects...");
    // Comes after frame and labels, whose filled background would otherwise cover the cell texts.
    DrawGridCells(dc, cells, prep, options);
    return layout;
}

} // namespace zn

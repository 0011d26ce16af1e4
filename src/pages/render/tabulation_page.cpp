// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/render/tabulation_page.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/settings/page_settings.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/model/page_class.h"
#include "pages/model/page_format.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_classes.h"
#include "pages/output/page_output.h"
#include "pages/render/page_renderer.h"
#include "pages/tables/dignity_tables.h"
#include "pages/tables/extra_body_aspects.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/table_columns.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/table_objects.h"

namespace zn {

namespace {

// Links drawn under the painter's translation, handed on in its own
// coordinates.
class OffsetLinks : public PageTableLinkSink {
  public:
    // The sink is borrowed, not owned, and may be null, in which case both calls below do nothing.
    // The offset is the translation in force on the painter, so adding it turns drawing
    // coordinates back into those of the caller.
    OffsetLinks(PageTableLinkSink* to, QPointF offset) : to_(to), offset_(offset) {}
    void ClearLinks() override
    {
        if (to_)
            to_->ClearLinks();
    }
    void AddLink(int left, int right, int top, int bottom, int row, int column) override
    {
        if (!to_)
            return;
        // Link edges are whole pixels, so the offset is rounded once for each axis and added to
        // both edges. That keeps a link's width and height unchanged, which rounding each edge
        // separately would not ensure.
        const int dx = static_cast<int>(std::lround(offset_.x()));
        const int dy = static_cast<int>(std::lround(offset_.y()));
        to_->AddLink(left + dx, right + dx, top + dy, bottom + dy, row, column);
    }

  private:
    PageTableLinkSink* to_;
    QPointF offset_;
};

double Whole(double v)
{
    // Follows the current rounding mode, which by default sends halves to the even neighbour: 2.5
    // gives 2 and 3.5 gives 4.
    return std::nearbyint(v);
}

QColor ToQColor(std::int32_t rgb)
{
    // Red is in the lowest byte, then green, then blue, so 0x0000FF is pure red. The result is
    // fully opaque.
    return {rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF};
}

// Object types drawn as chart information, as positions lists, and not at
// all.
bool IsChartInformation(int type)
{
    return type == 4 || type == 5 || type == 38 || type == 67;
}

// The report window gives the midpoint trees a page of their own, with room
// below a page object's share: a third more lines, so that a crowded
// chart's trees are cut less often.
constexpr int kTabulationTreeLines = 141;

// Both the measuring and the drawn object take their tree lines from here. If the two differed,
// the box would no longer fit the lines drawn in it.
int TabulationTextLines(const PageObjectClass& kind)
{
    return kind.ObjectType == 29 ? kTabulationTreeLines : kind.DefaultTextLines;
}

// The number of blocks standing side by side in an object of this type. It divides the text lines
// among the blocks when sizing, multiplies the width, and is handed to the drawn object as its
// horizontal blocks.
int BlocksOf(int type)
{
    switch (type) {
    case 19:
    case 39:
    case 40:
    case 53:
    case 70:
        return 2;
    case 29:
    case 85:
        return 4;
    default:
        return 1;
    }
}

// The sum of the widths of a flexible list's columns; 0 without columns.
int ColumnWidths(const PageReportItem& item, int objectType)
{
    int width = 0;
    // The column codes of type 27 are looked up in the aspect table's columns, and those of other
    // types in the point table's, so the same code can mean a different width.
    for (const std::uint8_t code : PageReportColumns(item))
        width += objectType == 27 ? AspectTableColumn(code).width : PointTableColumn(code).width;
    return width;
}

} // namespace

// Works in pixels, except for y, which is the object's top as a fraction of the area's height. The
// size comes from the line counts if there are any, otherwise from the ratio alone, and is then
// shrunk in proportion to fit. xPixels must be above zero.
void SizeTabulationObject(const TabulationObjectMeasure& m, double xPixels, double yPixels,
                          double y, double& width, double& height)
{
    // The pixels left from the object's top to the bottom of the area. At y = 1 nothing is left
    // and both sizes come out as 0.
    const double room = Whole(yPixels - yPixels * y);
    const int lines = m.FixedLines + m.TextLines;
    const double ratio = m.YRatio > 0 ? m.YRatio : 1.0;
    if (lines >= 1) {
        const int blocks = std::max(1, m.Blocks);
        // A block holds its share of the text lines under all the fixed
        // lines, as a page object's block lines are counted.
        const int blockLines =
            static_cast<int>(std::floor(static_cast<double>(m.TextLines) / blocks - 0.01)) + 1 +
            m.FixedLines;
        // The share of text lines is rounded up, with 0.01 taken off first so that an exact
        // division gains no extra line. With 2 blocks, 24 text lines give 12 and 25 give 13. With
        // 2 fixed lines and 20 pixels a line, the 24 lines make a height of 14 * 20 = 280.
        height = m.LinePixels * blockLines;
        // Each block is as wide as a single block holding all the lines would be, so splitting the
        // text lowers the object without narrowing its blocks. In the same example at ratio 1 the
        // width is 20 * 26 * 2 = 1040.
        width = m.LinePixels * lines / ratio * blocks;
    } else if (room / xPixels >= ratio) {
        // Without lines the object takes the largest size of its ratio that fits. In an area 800
        // wide with 600 left below and ratio 1, 600 / 800 is under 1, so the height decides and
        // the object is 600 by 600.
        width = xPixels;
        height = Whole(xPixels * ratio);
    } else {
        height = room;
        width = room / ratio;
    }
    // Height is limited first and width second. The second step can only lower the height further,
    // so the first limit still holds after it.
    if (height > room && height > 0) {
        width = Whole(width * room / height);
        height = room;
    }
    if (width > xPixels && width > 0) {
        height = Whole(height * xPixels / width);
        width = xPixels;
    }
    width = Whole(width);
    height = Whole(height);
}

// Turns pixel sizes into fractions of the area and finds the left edge. Here x names the right
// edge for alignment 1, the centre for alignment 2 and the left edge otherwise.
TabulationPlacement PlaceTabulationObject(double width, double height, double xPixels,
                                          double yPixels, double x, double y,
                                          std::int16_t alignment)
{
    TabulationPlacement p;
    p.LengthX = width / xPixels;
    p.LengthY = height / yPixels;
    p.OriginY = y;
    switch (alignment) {
    case 1:
        // An x of zero or less stands for the area's own right edge here, and for its middle in
        // the next case. An object 200 wide in 800 has length 0.25, so it starts at 0.75 here and
        // at 0.375 when centred.
        p.OriginX = x <= 0 ? 1 - p.LengthX : x - p.LengthX;
        break;
    case 2:
        p.OriginX = x <= 0 ? (1 - p.LengthX) / 2 : x - p.LengthX / 2;
        break;
    default:
        p.OriginX = x;
        break;
    }
    return p;
}

// Places the items in list order, since an item may hang on the rectangle of an earlier one. The
// result has one rectangle for each item at the same index, in the coordinates of the area
// including its own offset.
std::vector<QRectF> LayoutTabulation(const PageReportEntry& entry, const QRectF& area,
                                     const TabulationMeasurer& measure)
{
    const double xPixels = area.width();
    const double yPixels = area.height();
    std::vector<QRectF> rects;
    rects.reserve(entry.Items.size());
    for (const PageReportItem& item : entry.Items) {
        // References count from 1. Zero, the item itself and items further down the list give
        // null, because only finished rectangles are in the list, and the item then keeps its
        // plain position.
        auto earlier = [&](int n) -> const QRectF* {
            return n >= 1 && n <= static_cast<int>(rects.size())
                       ? &rects[static_cast<std::size_t>(n) - 1]
                       : nullptr;
        };
        double y = item.Y;
        // With an item above, Y becomes the gap below that item's bottom edge instead of the
        // distance from the top of the area.
        if (const QRectF* above = earlier(item.ItemAbove))
            y += (above->bottom() - area.top()) / yPixels;
        double x = item.X;
        // X is likewise an offset from the anchor's left edge (0), right edge (1) or middle (other
        // values). For an anchor from 100 to 300 in an area 1000 wide these add 0.1, 0.3 or 0.2.
        if (const QRectF* anchor = earlier(item.XAnchorItem)) {
            const double left = anchor->left() - area.left();
            const double right = anchor->right() - area.left();
            x += item.XAnchorEdge == 0   ? left / xPixels
                 : item.XAnchorEdge == 1 ? right / xPixels
                                         : (left + (right - left) * 0.5) / xPixels;
        }
        double width = 0;
        double height = 0;
        // Sizing has to wait until y is final, since the room below the item limits its height.
        SizeTabulationObject(measure(item), xPixels, yPixels, y, width, height);
        const TabulationPlacement p =
            PlaceTabulationObject(width, height, xPixels, yPixels, x, y, item.Alignment);
        rects.emplace_back(area.left() + p.OriginX * xPixels, area.top() + p.OriginY * yPixels,
                           p.LengthX * xPixels, p.LengthY * yPixels);
    }
    return rects;
}

TabulationObjectMeasure MeasureTabulationItem(const PageReportItem& item, double letterHeight)
{
    const PageObjectClassPtr& kind = PageObjectKindOf(item.ClassId);
    TabulationObjectMeasure m;
    m.FixedLines = kind->DefaultFixedLines;
    m.TextLines = kind->ObjectType == 19 ? 24 : kind->DefaultTextLines;
    m.Blocks = BlocksOf(kind->ObjectType);
    m.YRatio = kind->DefaultYRatio;
    // A tree's five columns (glyph, connector, glyph, orb, aspect) need
    // twice the width a block of the kind's ratio gives them.
    // The extra lines make a tree's block taller, not wider.
    if (kind->ObjectType == 29) {
        // The ratio grows with the lines to cancel their effect on the width. If 100 lines became
        // 150, the ratio would be multiplied by 0.75, and 150 / 0.75 is 200: twice the former
        // width, whatever the number of added lines.
        m.TextLines = TabulationTextLines(*kind);
        m.YRatio = m.YRatio / 2 * (m.FixedLines + m.TextLines) /
                   (kind->DefaultFixedLines + kind->DefaultTextLines);
    }
    // The hours' "Time", "Hr" and "Dy" headings fill their columns at the
    // kind's ratio and touch the rules: a block three quarters as wide
    // again gives them room.
    if (kind->ObjectType == 70)
        m.YRatio /= 1.75;
    // Four pixels are added to the letter height for the distance from one line to the next.
    m.LinePixels = letterHeight + 4;
    // An item with its own columns takes its width from them, replacing any ratio set above. At
    // the kind's default line counts a block is a third of a line height wide for each unit of
    // column width: 60 units at 20 pixels a line give 400. A sum of 0 leaves the ratio alone.
    if (item.Columns[0] != 0) {
        const int width = ColumnWidths(item, kind->ObjectType);
        if (width > 0)
            m.YRatio = 3.0 * (kind->DefaultFixedLines + kind->DefaultTextLines) / width;
    }
    return m;
}

std::string TabulationNoteText(std::int16_t classId)
{
    const PageObjectClassPtr& kind = PageObjectKindOf(classId);
    return kind->FullName + ": could not be drawn";
}

namespace {

void DrawNote(QPainter& painter, const QRectF& rect, std::int16_t classId,
              const TabulationDrawing& drawing, const QFont& font)
{
    painter.save();
    const QColor ink = ToQColor(drawing.TextColour);
    // A pen of width 0 stays one pixel wide under any scaling of the painter. The half pixel inset
    // below keeps the frame's line inside the rectangle.
    painter.setPen(QPen(ink, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setFont(font);
    painter.drawText(rect.adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap,
                     QString::fromStdString(TabulationNoteText(classId)));
    painter.restore();
}

// Draws an object whose routine is installed through the page drawing: a
// one-object page the size of the area, on the painter's device.
} // namespace

DeviceCaps LogicalCaps(const QPaintDevice& device)
{
    DeviceCaps caps = CapsOfPaintDevice(device);
    // An image or pixmap of a device pixel ratio tells its size in device
    // pixels, but the painter on it paints in logical ones.
    const double ratio = device.devicePixelRatioF();
    // An image 2000 pixels wide at ratio 2 is reported as 1000. Other kinds of device keep their
    // figures as they are.
    if (ratio > 1 &&
        (device.devType() == QInternal::Image || device.devType() == QInternal::Pixmap)) {
        caps.HorzRes = static_cast<int>(std::lround(caps.HorzRes / ratio));
        caps.VertRes = static_cast<int>(std::lround(caps.VertRes / ratio));
    }
    return caps;
}

namespace {

// Returns false when no routine is installed for the type or when drawing throws a standard
// exception, and the caller then draws the note in the same rectangle.
bool DrawInstalledObject(QPainter& painter, const QRectF& area, const QRectF& rect,
                         const PageReportItem& item, const TabulationDrawing& drawing)
{
    const PageObjectClassPtr& kind = PageObjectKindOf(item.ClassId);
    const int type = kind->ObjectType;
    PageObjectPainters& painters = InstalledPagePainters();
    if (IsChartInformation(type) ? !painters.DrawChartDetails : !TableObjectRoutineInstalled(type))
        return false;

    auto format = std::make_shared<PageFormat>();
    format->YRatio = 1;
    format->NoTextYRatio = 1;
    format->SetAllMargins(0);
    // The page sizes are 16-bit, so the area is held between 1 and 32767 before the conversion.
    format->XPixels = static_cast<std::int16_t>(std::clamp(area.width(), 1.0, 32767.0));
    format->YPixels = static_cast<std::int16_t>(std::clamp(area.height(), 1.0, 32767.0));
    format->LogPixels = 96;
    format->ForPrinter = drawing.Printer;
    auto object = std::make_shared<PageObject>();
    object->ObjectClassID = item.ClassId;
    // The setter counts columns from 1, while the item's array starts at 0.
    for (std::int16_t c = 1; c <= 64; ++c)
        object->SetPL_Columns(c, item.Columns[static_cast<std::size_t>(c) - 1]);
    // Origins and lengths are fractions of the area, measured from its corner. The translation
    // below puts the page's zero point on that same corner, so the object lands on its rectangle.
    object->SetOrigin(1, static_cast<float>((rect.left() - area.left()) / area.width()));
    object->SetOrigin(2, static_cast<float>((rect.top() - area.top()) / area.height()));
    object->SetLength(1, static_cast<float>(rect.width() / area.width()));
    object->SetLength(2, static_cast<float>(rect.height() / area.height()));
    object->NumCharts = 1;
    object->TextLines = static_cast<std::int16_t>(TabulationTextLines(*kind));
    object->HorzBlocks = static_cast<std::int16_t>(BlocksOf(type));
    // The kind's ratio describes one block. With the blocks side by side the whole object is that
    // many times wider, so a ratio of 2 over 4 blocks becomes 0.5.
    object->YRatio = kind->DefaultYRatio / static_cast<float>(BlocksOf(type));
    object->FrameType = 2;
    object->Rulerships = drawing.Rulerships;
    // Types 68 and 69 use 30 whatever modulus the caller asks for.
    object->Modulus = type == 68 || type == 69 ? 30.0F : drawing.Modulus;
    object->Orb = static_cast<float>(drawing.Orb);
    object->FontSize = 9;
    object->Weighted = true;
    object->TitleOn = true;
    object->UserCaption = "User Caption";
    object->Zodiac = 0;
    for (std::int16_t c = 1; c <= 5; ++c)
        object->SetChartNum(c, c);
    format->SetNumObjects(0, false);
    format->AddObject(object);
    PageClass page;
    page.NumCharts = 1;

    painter.save();
    painter.translate(area.topLeft());
    const std::unique_ptr<PainterDrawContext> made =
        drawing.MakeContext
            ? drawing.MakeContext(painter)
            : std::make_unique<PainterDrawContext>(painter, LogicalCaps(*painter.device()));
    PainterDrawContext& dc = *made;
    dc.PreparePainter();
    PageTarget target;
    target.Context = &dc;
    bool drawn = true;
    try {
        const std::int32_t kindOfDevice = drawing.Printer ? pdkPrinter : pdkScreen;
        std::unique_ptr<PageOutput> output =
            BeginPageOutput(kindOfDevice, 2, target, *format, {}, PageOutputOptions{});
        // Chart information goes straight to its own painter, with a flag that is set for type 67
        // alone. The other types need the table context built below.
        if (IsChartInformation(type)) {
            painters.DrawChartDetails(output->Dc(), *object, drawing.ChartSlot, {}, 0, type == 67,
                                      drawing.Settings);
        } else {
            TableObjectContext context;
            context.Dc = &output->Dc();
            // The slot stands at index 1, in line with chart numbers that count from 1.
            context.Slots = {0, drawing.ChartSlot};
            context.Page = &page;
            context.Format = &output->Format();
            context.Settings = drawing.Settings;
            // The adapter lives only in this block, which is long enough because the table is
            // rendered before it ends. Without a sink from the caller the context gets null rather
            // than an adapter with nowhere to send links.
            OffsetLinks links(drawing.Links, area.topLeft());
            context.Links = drawing.Links ? &links : nullptr;
            RenderTableObject(context, *object);
        }
        EndPageOutput(*output, true);
    } catch (const std::exception&) {
        drawn = false;
    }
    // Reached after an exception too. The translation must be undone before the caller draws a
    // note or the next object, as both use rectangles in the untranslated coordinates.
    painter.restore();
    return drawn;
}

} // namespace

// Entries count from 1, and one outside the list paints nothing and returns no rectangles. All
// items are laid out before the first is painted.
std::vector<QRectF> DrawTabulation(QPainter& painter, int entry, const QRectF& area,
                                   const TabulationDrawing& drawing)
{
    if (entry < 1 || entry > static_cast<int>(PageReportList.size()))
        return {};
    const PageReportEntry& e = PageReportList[static_cast<std::size_t>(entry) - 1];
    QFont font = FontForLogicalName("Default");
    font.setPointSizeF(9);
    // Measured for the painter's device, so the line height follows the resolution being drawn on.
    const double letter = QFontMetricsF(font, painter.device()).height();
    const std::vector<QRectF> rects =
        LayoutTabulation(e, area, [letter, &drawing](const PageReportItem& item) {
            TabulationObjectMeasure m = MeasureTabulationItem(item, letter);
            // The extra body aspects take the rows their chart needs.
            const PageObjectClassPtr& kind = PageObjectKindOf(item.ClassId);
            const int type = kind->ObjectType;
            if ((type >= 34 && type <= 36) || type == 59) {
                PageObject object;
                object.ObjectClassID = item.ClassId;
                object.NumCharts = 1;
                object.TextLines = kind->DefaultTextLines;
                object.Rulerships = drawing.Rulerships;
                // The row count replaces the kind's, but the ratio stays, so more rows make the
                // object wider as well as taller until it meets the area's limits.
                m.TextLines = ExtraBodyAspectRows(drawing.ChartSlot, object, drawing.Settings);
            } else if (type == 30) {
                // The scores take three rows for each almuten type of the
                // file, more than the kind's lines.
                PageObject object;
                object.ObjectClassID = item.ClassId;
                object.NumCharts = 1;
                object.TitleOn = true;
                std::int16_t rows = 0;
                // Run here only for the row count it leaves in rows. The tables are cleared
                // straight afterwards, so that measuring leaves nothing behind for the drawing
                // pass. The count can raise the lines but not lower them.
                DrawDignityScoresTable(drawing.ChartSlot, 1, object, drawing.Settings.calc, rows,
                                       true);
                ClearPageTables();
                if (rows > m.TextLines)
                    m.TextLines = rows;
            }
            return m;
        });
    for (std::size_t i = 0; i < e.Items.size(); ++i) {
        const PageReportItem& item = e.Items[i];
        const int type = PageObjectKindOf(item.ClassId)->ObjectType;
        // Types 0 and 6 are not drawn and get no note, yet they keep their rectangles, so indices
        // still match the items and others can be anchored to them.
        if (type == 0 || type == 6)
            continue;
        if (!DrawInstalledObject(painter, area, rects[i], item, drawing))
            DrawNote(painter, rects[i], item.ClassId, drawing, font);
    }
    return rects;
}

} // namespace zn

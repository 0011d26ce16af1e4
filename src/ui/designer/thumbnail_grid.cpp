// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/designer/thumbnail_grid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <optional>
#include <utility>

#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/qt_text.h"
#include "pages/pictures/page_preview.h"
#include "ui/designer/page_browser_model.h"

namespace zn {

// Paints the model's visible cells and turns mouse events into model commands. The state lives in
// model_: its grid geometry, selectedItem, hotItem and drag flags are read afresh by the handlers,
// so the grid must be laid out before a paint shows more than white. Presses, drops and double
// clicks change the model through actions_.run, while hover writes hotItem directly. A drag runs
// from mousePressEvent through mouseMoveEvent, which sets the cursor, to mouseReleaseEvent, which
// drops.
ThumbnailGridView::ThumbnailGridView(GridActions actions, PageBrowserModel& model, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), model_(model)
{
    setObjectName("GraphicBrowser");
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held, and the hover branch of
    // mouseMoveEvent would not run.
    setMouseTracking(true);
    // Qt no longer clears the background before a paint, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    font_ = font();
    font_.setPointSizeF(8);
    bold_ = font_;
    bold_.setBold(true);
}

int ThumbnailGridView::TextHeight() const
{
    return QFontMetrics(font_).height();
}

// Centres each line by its own measured width. drawText takes a baseline, so the ascent is added
// to put the tops of the lines at 20 and 38 pixels.
void ThumbnailGridView::PaintEmptyCategory(QPainter& p)
{
    QFont big = font_;
    big.setPointSizeF(11);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::black);
    const QFontMetrics metrics(big);
    const auto [firstLine, secondLine] = model_.EmptyCategoryLines();
    const QString first = Q(firstLine);
    const QString second = Q(secondLine);
    p.drawText((width() - metrics.horizontalAdvance(first)) / 2, 20 + metrics.ascent(), first);
    p.drawText((width() - metrics.horizontalAdvance(second)) / 2, 38 + metrics.ascent(), second);
}

void ThumbnailGridView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Reset before the early returns, so that a paint without cells reports 0 previews.
    previews_ = 0;
    const ThumbnailGrid& grid = model_.grid;
    if (grid.rows < 1 || grid.columns < 1)
        return;
    if (model_.VisibleCount() == 0) {
        PaintEmptyCategory(p);
        return;
    }
    const std::vector<GridCell> cells = VisibleCells(grid, model_.VisibleCount(), height());
    // The highlight is painted in a pass of its own before the previews and captions, otherwise
    // its fill would cover them.
    for (const GridCell& cell : cells)
        if (cell.position == model_.selectedItem) {
            const GridBox box = HighlightOfCell(cell, grid.captionHeight);
            const QRect highlight(box.left, box.top, box.width, box.height);
            p.fillRect(highlight, QColor(255, 255, 204));
            p.setPen(Qt::black);
            // A one pixel outline reaches one pixel past the rectangle's width and height. Taking
            // 1 off both keeps the border inside the filled box.
            p.drawRect(highlight.adjusted(0, 0, -1, -1));
        }
    // The preview drawing may change pen, font or transform. The inner block ends the draw context
    // before restore() brings the painter's state back for the captions.
    p.save();
    {
        PainterDrawContext dc(p, CapsOfPaintDevice(*this));
        dc.PreparePainter();
        for (const GridCell& cell : cells) {
            const PageClass* design = model_.ShownDesign(cell.position);
            // A page without a format is left blank and not counted, but it still gets its caption
            // below.
            if (!design || design->NumFormats() < 1)
                continue;
            RectClass area;
            area.InitTo(cell.left, cell.top, kThumbSize, kThumbSize);
            std::optional<RectClass> at = area;
            DrawPagePreview(dc, at, *design->GetFormat(1), model_.showImages, &model_.imageCache,
                            false);
            ++previews_;
        }
    }
    p.restore();
    const QFontMetrics plain(font_);
    const QFontMetrics bold(bold_);
    // Measures with the same two fonts that draw the text, so the wrapping and centring worked out
    // from these widths match what is painted.
    const TextWidth widthOf = [&](const std::string& text, bool isBold) {
        return (isBold ? bold : plain).horizontalAdvance(Q(text));
    };
    p.setPen(Qt::black);
    for (const GridCell& cell : cells) {
        const auto lines = model_.CaptionOfCell(cell, widthOf, plain.height());
        for (const CaptionLine& line : lines) {
            p.setFont(line.bold ? bold_ : font_);
            // The line's y is its top edge, hence the ascent of the font in use.
            p.drawText(line.x, line.y + (line.bold ? bold : plain).ascent(), Q(line.text));
        }
    }
}

void ThumbnailGridView::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const QPointF at = event->position();
    // A press in a gap gives 0, which is still passed on to the model.
    const int hit = ThumbnailAt(model_.grid, static_cast<float>(at.x()), static_cast<float>(at.y()),
                                model_.VisibleCount());
    if (event->button() == Qt::LeftButton) {
        const bool modifier =
            (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
        actions_.run([&] { model_.PressThumbnail(hit, true, modifier); });
    } else if (event->button() == Qt::RightButton) {
        // The menu works on the model's hot thumbnail, so hotItem has to be set before it opens.
        model_.hotItem = hit;
        actions_.pageMenu(event->globalPosition().toPoint());
    }
}

void ThumbnailGridView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // A move event carries no single button, so the held ones are tested. While the left button is
    // down hotItem is left alone and keeps its value through a drag.
    if (!(event->buttons() & Qt::LeftButton)) {
        model_.hotItem = ThumbnailAt(model_.grid, static_cast<float>(at.x()),
                                     static_cast<float>(at.y()), model_.VisibleCount());
        setCursor(model_.hotItem > 0 ? Qt::CrossCursor : Qt::ArrowCursor);
        return;
    }
    if (!model_.dragArmed)
        return;
    bool overList = false;
    // Qt keeps sending moves to the widget where the button went down, so the point may lie
    // outside the grid, even at negative coordinates.
    const std::int16_t category = actions_.categoryAt(at.toPoint(), overList);
    if (category > 0 && category != model_.currentCategory)
        setCursor(model_.dragCopy ? Qt::DragCopyCursor : Qt::DragMoveCursor);
    else if (overList)
        setCursor(Qt::ForbiddenCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void ThumbnailGridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!model_.dragArmed)
        return;
    setCursor(Qt::ArrowCursor);
    // Releasing another button during an armed drag calls it off without a drop.
    if (event->button() != Qt::LeftButton) {
        model_.dragArmed = false;
        return;
    }
    bool overList = false;
    const std::int16_t category = actions_.categoryAt(event->position().toPoint(), overList);
    // The category is 0 when the point is on no list row. The command runs in that case too, so
    // the model learns that the drag has ended.
    actions_.run([&] { model_.DropOnCategory(category); });
}

// Qt delivers a press and a release before the double click, so the first click has already gone
// through PressThumbnail when selectedItem is tested here.
void ThumbnailGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && model_.selectedItem > 0)
        actions_.run([this] { model_.Select(); });
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/line_scroll_view.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zn {

// The page itself: shows the picture and the passing layer over it.
class LineScrollView::PageWidget : public QWidget {
  public:
    explicit PageWidget(LineScrollView& owner) : QWidget(&owner), owner_(owner)
    {
        setFocusPolicy(Qt::StrongFocus);
        // With this attribute Qt does not clear the widget before a paint, so paintEvent must
        // cover every pixel itself. The fillRect there does so, also beside and below the picture.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        // A move to a screen with another ratio need not resize the widget, so the ratio is
        // compared at each paint and the picture rebuilt before it is drawn. A forced ratio
        // ignores the screen.
        if (!owner_.geometry_.RatioForced() && devicePixelRatioF() != owner_.geometry_.Ratio())
            owner_.PageGeometryChanged();
        QPainter painter(this);
        const QImage& picture = owner_.picture_;
        const double ratio = owner_.geometry_.Ratio();
        painter.fillRect(rect(), owner_.background_);
        // The target is in logical pixels: a picture 1500 pixels wide at ratio 1.5 fills 1000 of
        // them, so each picture pixel meets one device pixel and nothing is resampled.
        painter.drawImage(QRectF(0, 0, picture.width() / ratio, picture.height() / ratio), picture);
        if (owner_.paintOverlay_) {
            painter.save();
            owner_.paintOverlay_(painter);
            painter.restore();
        }
    }
    void resizeEvent(QResizeEvent* /*event*/) override { owner_.PageGeometryChanged(); }

  private:
    LineScrollView& owner_;
};

LineScrollView::LineScrollView(QWidget* parent) : QWidget(parent)
{
    page_ = new PageWidget(*this);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setRange(0, 0);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(page_, 1, 0);
    grid->addWidget(scrollBar_, 0, 1, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    // Qt asks the filter installed last first, so a filter the owner later puts on Page() sees
    // keys and wheel before this one.
    page_->installEventFilter(this);
    // Drags of the bar, keys, wheel and SetTopLine all end in this signal, so painting and
    // TopLineChanged have a single path.
    connect(scrollBar_, &QScrollBar::valueChanged, this, &LineScrollView::ScrollValueChanged);
    setFocusProxy(page_);
}

LineScrollView::~LineScrollView() = default;

void LineScrollView::SetHeader(QWidget* header)
{
    auto* grid = static_cast<QGridLayout*>(layout());
    if (header_)
        grid->removeWidget(header_);
    header_ = header;
    if (header_) {
        // The view becomes the parent and deletes the header with itself. Changing the parent
        // hides a widget, hence the show() below.
        header_->setParent(this);
        grid->addWidget(header_, 0, 0);
        header_->show();
    }
}

QWidget* LineScrollView::Page() const
{
    return page_;
}

void LineScrollView::SetBackground(const QColor& colour)
{
    background_ = colour;
}

void LineScrollView::SetLineHeight(int logicalPixels)
{
    geometry_.SetLineHeight(logicalPixels);
    PageGeometryChanged();
}

void LineScrollView::SetDeviceLineHeight(int devicePixels)
{
    geometry_.SetDeviceLineHeight(devicePixels);
    PageGeometryChanged();
}

void LineScrollView::SetDevicePixelRatio(double ratio)
{
    geometry_.ForceRatio(ratio);
    PageGeometryChanged();
}

// Only the scroll range changes here. The picture keeps the lines already painted until Redraw or
// a scroll.
void LineScrollView::SetLineCount(int count)
{
    geometry_.SetLineCount(count);
    UpdateScrollRange();
}

void LineScrollView::SetLastLineMayReachTop(bool mayReachTop)
{
    geometry_.SetLastLineMayReachTop(mayReachTop);
    UpdateScrollRange();
}

int LineScrollView::TopLine() const
{
    return scrollBar_->value();
}

void LineScrollView::SetTopLine(int line)
{
    // An unchanged value emits no signal, so asking for the current top, or scrolling past an end
    // already reached, paints nothing.
    scrollBar_->setValue(std::clamp(line, scrollBar_->minimum(), scrollBar_->maximum()));
}

void LineScrollView::ScrollBy(int lines)
{
    SetTopLine(TopLine() + lines);
}

void LineScrollView::UpdateScrollRange()
{
    // A smaller range can lower the bar's value, which would start a scroll from inside this
    // update. With signals blocked, drawnTop_ still tells which line the picture has on top: if
    // the top was 90 and the limit falls to 40, the value is 40 and drawnTop_ stays 90 until the
    // next Redraw or scroll.
    const QSignalBlocker block(scrollBar_);
    scrollBar_->setRange(0, geometry_.MaxTop());
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(geometry_.PageStep());
}

// The order matters: the geometry gives the device size for the new picture and the limits for the
// scroll bar, which may change the top line that Redraw then paints. PageResized comes last, so
// its receivers find a finished picture.
void LineScrollView::PageGeometryChanged()
{
    const LineScrollGeometry::DeviceSize size =
        geometry_.Resize(page_->devicePixelRatioF(), page_->width(), page_->height());
    picture_ = QImage(size.width, size.height, QImage::Format_RGB32);
    UpdateScrollRange();
    Redraw(false);
    Q_EMIT PageResized();
}

void LineScrollView::Redraw(bool resetTop)
{
    if (resetTop && scrollBar_->value() != 0) {
        const QSignalBlocker block(scrollBar_);
        scrollBar_->setValue(0);
    }
    drawnTop_ = scrollBar_->value();
    // The fill also covers the strip below the last whole line, which PaintRows does not reach,
    // and the undefined pixels of a new QImage.
    picture_.fill(background_);
    PaintRows(0, geometry_.LinesPerPage());
    page_->update();
}

void LineScrollView::UpdateOverlay()
{
    page_->update();
}

void LineScrollView::PaintRows(int firstRow, int rowCount)
{
    if (rowCount <= 0)
        return;
    const int lineHeight = geometry_.DeviceLineHeight();
    const int y = firstRow * lineHeight;
    const QRect band(0, y, picture_.width(), rowCount * lineHeight);
    QPainter painter(&picture_);
    // The whole band is cleared before the line count is checked, so rows past the last line turn
    // blank instead of keeping pixels from before the scroll.
    painter.fillRect(band, background_);
    const int first = drawnTop_ + firstRow;
    const int count = std::min(rowCount, geometry_.LineCount() - first);
    if (count <= 0 || !paintLines_)
        return;
    painter.setClipRect(QRect(0, y, picture_.width(), count * lineHeight));
    paintLines_(painter, first, count, y);
}

void LineScrollView::ScrollValueChanged(int value)
{
    // The picture is moved first, so a receiver of TopLineChanged already finds it at the new top.
    ApplyScroll(value);
    Q_EMIT TopLineChanged(value);
}

void LineScrollView::ApplyScroll(int newTop)
{
    const int linesPerPage = geometry_.LinesPerPage();
    const LineScrollPlan plan = PlanLineScroll(drawnTop_, newTop, linesPerPage);
    drawnTop_ = newTop;
    if (plan.RowCount == 0)
        return;
    if (plan.Shift != 0) {
        // Move the rows that stay on the page; only whole lines move, the
        // strip below the last whole line stays empty.
        const qsizetype rowBytes = picture_.bytesPerLine();
        const int moved = std::abs(plan.Shift) * geometry_.DeviceLineHeight();
        const int kept = linesPerPage * geometry_.DeviceLineHeight() - moved;
        // If someone holds a copy of Picture(), bits() detaches first and that copy keeps its
        // pixels.
        uchar* bits = picture_.bits();
        // A positive Shift moves the kept rows up, a negative one down. Source and target can
        // overlap, which memmove allows and memcpy does not.
        if (plan.Shift > 0)
            std::memmove(bits, bits + moved * rowBytes, kept * rowBytes);
        else
            std::memmove(bits + moved * rowBytes, bits, kept * rowBytes);
    }
    PaintRows(plan.FirstRow, plan.RowCount);
    page_->update();
}

// True means the key was used and goes no further; false lets it travel on to the page. Modifiers
// are not looked at.
bool LineScrollView::HandleKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
        ScrollBy(-1);
        return true;
    case Qt::Key_Down:
        ScrollBy(1);
        return true;
    case Qt::Key_PageUp:
        ScrollBy(-scrollBar_->pageStep());
        return true;
    case Qt::Key_PageDown:
        ScrollBy(scrollBar_->pageStep());
        return true;
    case Qt::Key_Home:
        SetTopLine(0);
        return true;
    case Qt::Key_End:
        SetTopLine(scrollBar_->maximum());
        return true;
    default:
        return false;
    }
}

bool LineScrollView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == page_) {
        if (event->type() == QEvent::KeyPress)
            return HandleKey(static_cast<QKeyEvent*>(event)->key());
        if (event->type() == QEvent::Wheel) {
            // Whole notches of 120 move the system's lines per notch; the
            // rest of a fine (touchpad) move waits for the next event.
            const int notches = wheel_.Notches(static_cast<QWheelEvent*>(event)->angleDelta().y());
            // A positive notch count means towards the top, hence the minus: one notch at three
            // lines per notch calls ScrollBy(-3).
            if (notches != 0)
                ScrollBy(-notches * QApplication::wheelScrollLines());
            // The event is consumed even without a whole notch, so a parent that scrolls does not
            // move during a fine gesture.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zn

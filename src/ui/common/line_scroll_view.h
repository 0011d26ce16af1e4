// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

#include "ui/common/form_services.h"
#include "ui/common/line_scroll_model.h"

class QScrollBar;

namespace zn {

// A scrolling page of fixed-height lines beside a vertical scroll bar, for
// reports of many lines. The page keeps a picture of the lines in view at
// the screen's device pixel ratio (so text stays sharp); a scroll moves that
// picture and paints only the lines that came into view (PlanLineScroll).
// Lines count from 0; the scroll bar's value is the top line.
//
// The owner paints the lines through `paintLines` and may draw a passing
// layer (a selection box) over the picture through `paintOverlay`; mouse
// and keys reach the owner through an event filter on Page(). The page
// handles the wheel, Page Up/Down, Home/End and the arrow keys itself unless
// the filter takes them first.
class LineScrollView : public QWidget {
    Q_OBJECT
  public:
    // Paints `count` lines from `firstLine` with the first one's top at
    // device row `y`, each DeviceLineHeight() rows high. The painter works
    // in device pixels (no scaling) and is clipped to those lines; every
    // line must draw within its own rows, so that a line moved with the
    // picture looks as if painted where it is now.
    using LinePainter = std::function<void(QPainter& painter, int firstLine, int count, int y)>;
    // Paints the passing layer on the page in logical pixels.
    using OverlayPainter = std::function<void(QPainter& painter)>;

    explicit LineScrollView(QWidget* parent = nullptr);
    ~LineScrollView() override;

    // A widget shown above the page (a column header); the scroll bar spans
    // both. None by default.
    void SetHeader(QWidget* header);
    QWidget* Page() const;
    QScrollBar* ScrollBar() const { return scrollBar_; }

    void SetLinePainter(LinePainter painter) { paintLines_ = std::move(painter); }
    void SetOverlayPainter(OverlayPainter painter) { paintOverlay_ = std::move(painter); }
    void SetBackground(const QColor& colour);

    // Line height in logical pixels (the device height is it times the
    // ratio, rounded), or in device pixels directly.
    void SetLineHeight(int logicalPixels);
    void SetDeviceLineHeight(int devicePixels);
    int DeviceLineHeight() const { return geometry_.DeviceLineHeight(); }
    // The line height in logical pixels, fractional at fractional ratios.
    double LineHeight() const { return geometry_.DeviceLineHeight() / geometry_.Ratio(); }
    double DevicePixelRatio() const { return geometry_.Ratio(); }
    // Draws at this ratio instead of the screen's (offscreen renders); 0
    // follows the screen again.
    void SetDevicePixelRatio(double ratio);

    // The number of lines; the top line stays where it was, within range.
    void SetLineCount(int count);
    int LineCount() const { return geometry_.LineCount(); }
    // The last line may scroll to the top of the page (the default), or the
    // page stops with the last line at its bottom.
    void SetLastLineMayReachTop(bool mayReachTop);
    int LinesPerPage() const { return geometry_.LinesPerPage(); }
    int TopLine() const;
    // Scrolls so that `line` is on top (clamped to the range).
    void SetTopLine(int line);
    void ScrollBy(int lines);
    // The page row (from 0) of a logical y, or -1 above the page.
    int RowAt(double y) const { return geometry_.RowAt(y); }

    // Paints the whole page again; with resetTop the top line becomes 0.
    void Redraw(bool resetTop = false);
    // Paints the passing layer again (the picture stays).
    void UpdateOverlay();
    // The page as painted (device pixels, the overlay excluded).
    const QImage& Picture() const { return picture_; }

  Q_SIGNALS:
    void TopLineChanged(int top);
    // The page's size or ratio changed; the picture was painted again.
    void PageResized();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class PageWidget;
    friend class PageWidget;

    void ScrollValueChanged(int value);
    void ApplyScroll(int newTop);
    void PageGeometryChanged();
    void UpdateScrollRange();
    void PaintRows(int firstRow, int rowCount);
    bool HandleKey(int key);

    QWidget* header_ = nullptr;
    PageWidget* page_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    LinePainter paintLines_;
    OverlayPainter paintOverlay_;
    QColor background_ = Qt::white;
    QImage picture_;
    LineScrollGeometry geometry_;
    int drawnTop_ = 0;
    WheelAccumulator wheel_;
};

} // namespace zn

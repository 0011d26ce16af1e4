// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QFont>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace zn {

class PageBrowserModel;

// What the grid asks of the browser around it.
struct GridActions {
    // Runs a model command and shows what it changed.
    std::function<void(const std::function<void()>&)> run;
    // The page menu at a screen point, for the model's hot thumbnail.
    std::function<void(QPoint globalPosition)> pageMenu;
    // The category of the list row under a grid point (0 none), and whether
    // the point lies over the category list at all.
    std::function<std::int16_t(QPoint gridPoint, bool& overList)> categoryAt;
};

// The browser's grid of page previews with their captions: it paints the
// model's visible cells and hands mouse and keys to the browser.
class ThumbnailGridView : public QWidget {
    Q_OBJECT
  public:
    ThumbnailGridView(GridActions actions, PageBrowserModel& model, QWidget* parent);
    // The caption font (8 points) and its line height in pixels.
    const QFont& CaptionFont() const { return font_; }
    int TextHeight() const;
    // The number of previews drawn by the last paint.
    int LastPreviewCount() const { return previews_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void PaintEmptyCategory(class QPainter& p);
    GridActions actions_;
    PageBrowserModel& model_;
    QFont font_;
    QFont bold_;
    int previews_ = 0;
};

} // namespace zn

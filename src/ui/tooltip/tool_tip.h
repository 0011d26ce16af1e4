// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

#include "ui/tooltip/tool_tip_model.h"

namespace zn {

// The window of one tip: a balloon with rounded corners and a pointer, or a
// plain rectangle; an optional bold title with its icon above the text,
// each line of the text (lines end in CR LF or LF) on a line of its own.
class TipBalloon : public QWidget {
    Q_OBJECT
  public:
    explicit TipBalloon(QWidget* owner);
    void SetContent(const ToolTipModel::Shown& shown);
    const ToolTipModel::Shown& Content() const { return shown_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ToolTipModel::Shown shown_;
};

// A tip over a whole window: it shows when the mouse rests over the window
// for the delay time, near the mouse (or centred below the window), stays
// for the visible time and hides when the mouse leaves or clicks.
class CToolTip : public QObject {
    Q_OBJECT
  public:
    CToolTip();
    ~CToolTip() override;

    ToolTipModel& Model() { return model_; }
    const ToolTipModel& Model() const { return model_; }
    // Property writes reach a live tip as the model's rules say.
    void SetBackColor(std::int32_t colour);
    void SetTitle(const std::string& title);
    void SetForeColor(std::int32_t colour);
    void SetIcon(std::int32_t icon);
    void SetTipText(const std::string& text);

    // Replaces any tip window by a new one over `parent`; true when made.
    bool Create(QWidget* parent);
    void Destroy();
    // The tip's window, null while none exists.
    TipBalloon* Window() const { return balloon_; }
    // Shows the tip now (what resting the mouse does after the delay).
    void ShowNow();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Refresh();
    ToolTipModel model_;
    QPointer<QWidget> parent_;
    QPointer<TipBalloon> balloon_;
    QTimer delay_;
    QTimer visible_;
};

// A ready-styled note over a window's client area: black text on pale
// yellow, visible for 30 s, a title with an icon when the title is given.
// Replaces the tip held in `tip`; one tip per handle.
void CreateTooltipWindow(std::unique_ptr<CToolTip>& tip, QWidget* parentWindow,
                         const std::string& title, std::int32_t icon, const std::string& text,
                         bool balloon);
void DestroyTooltipWindow(std::unique_ptr<CToolTip>& tip);

} // namespace zn

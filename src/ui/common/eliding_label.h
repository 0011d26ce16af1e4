// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QString>

namespace zn {

// A one-line label for a path or name that may be wider than the window: it
// shows as much as fits, with "…" in the middle where text is left out, and
// the whole text as its tool tip.
class ElidingLabel : public QLabel {
  public:
    using QLabel::QLabel;
    void SetFullText(const QString& text);
    const QString& FullText() const { return full_; }
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Elide();
    QString full_;
};

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <string>

#include "ui/shell/splash_files.h"

class QPushButton;

namespace zn {

// The splash window shown while the program sets itself up: the start-up
// picture in a black outline and the version ("v 9.0.8 "). Its OK button is
// hidden unless the start was asked to wait for it.
class Initial : public QWidget {
  public:
    Initial();
    QPushButton* OKButton = nullptr;
    const QString& VersionLine() const { return versionLine_; }
    // What the OK button does before the splash closes: show the main window.
    void SetShowMainWindow(std::function<void()> show) { showMain_ = std::move(show); }
    void OKButton_Click();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The start-up picture drawn at `size` device pixels; the drawing is
    // read and drawn once per size, not at every paint.
    const QPixmap& Picture(const QSize& size, qreal ratio);

    QString versionLine_;
    QString pictureFile_;
    bool pictureFileFound_ = false;
    QPixmap picture_;
    QSize pictureSize_;
    qreal pictureRatio_ = 0;
    std::function<void()> showMain_;
};

} // namespace zn

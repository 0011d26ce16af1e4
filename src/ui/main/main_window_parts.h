// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// Pieces shared by the main window's source files: the widgets of its
// central area and the small conversions every part of it uses.

#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>
#include <string_view>

#include "pages/drawing/qt_text.h"
#include "ui/main/main_menu_table.h"

class QLineEdit;

namespace zn {

class MainMenu;

namespace main_window_parts {

constexpr std::string_view kForm = "MainMenu";

// Twips to whole pixels.
int Px(double twips);

// The current-time panel's boxes: at least the width they were given (the
// dynamic property below, in pixels), wider when their text in their font
// needs it, and tall enough for the font.
inline constexpr const char* kLeastWidthProperty = "znLeastWidth";
void FitPanelBoxToText(QLineEdit& box);
// A colour as the settings store it; system colours take the palette's.
QColor ColourOf(std::int32_t value, const QPalette& palette);

} // namespace main_window_parts

// The window's own background: the background colour, and the background
// picture over it, tiled or stretched. A right click here opens Popup1.
class MainArea : public QWidget {
  public:
    explicit MainArea(MainMenu* owner);
    QColor back;
    bool PictureShown() const { return pictureShown_; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // The picture at its own size (`size` empty) or stretched to `size`.
    QPixmap LoadPicture(const QString& file, const QSize& size);
    MainMenu* owner_;
    QString cachedFile_;
    QSize cachedSize_;
    QPixmap cached_;
    bool pictureShown_ = false;
};

// The current-settings grid: fourteen raised cells in two columns of seven.
class SettingsGrid : public QWidget {
  public:
    explicit SettingsGrid(MainMenu* owner);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    MainMenu* owner_;
};

// The picture box of the current chart's preview.
class PreviewBox : public QWidget {
  public:
    explicit PreviewBox(MainMenu* owner);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    MainMenu* owner_;
};

} // namespace zn

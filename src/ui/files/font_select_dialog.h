// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "ui/files/font_select_model.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace zn {

class FontManager;

// "Font Selection": the screen font, the printer font and the size of
// printed reports. Select takes the three choices; Cancel and Escape
// change nothing.
class FontSelectDialog : public QDialog {
  public:
    // The lists as the opener found them; the printer list is ignored
    // without a printer.
    FontSelectDialog(std::vector<std::string> screenFonts, std::vector<std::string> printerFonts,
                     FontManager& fonts, bool printerAvailable, QWidget* parent = nullptr);

    FontSelectModel& Model() { return model_; }
    QListWidget* ScreenFontList() const { return ScreenFontList_; }
    QListWidget* PrinterFontList() const { return PrinterFontList_; }
    QComboBox* Size() const { return cmbSize_; }
    QLabel* ScreenSample() const { return FontExample_; }
    QLabel* PrinterSample() const { return FontExample2_; }

    void OKButton_Click();
    void ScreenFontList_Click();
    void PrinterFontList_Click();

  private:
    FontSelectModel model_;
    FontManager& fonts_;
    QListWidget* ScreenFontList_ = nullptr;
    QListWidget* PrinterFontList_ = nullptr;
    QLabel* FontExample_ = nullptr;
    QLabel* FontExample2_ = nullptr;
    QComboBox* cmbSize_ = nullptr;
};

// The "&Fonts..." commands: the dialog over the fonts the system has (the
// printer list only when the program has a printer), modally.
void ShowFontSelectionDialog(QWidget* parent);

} // namespace zn

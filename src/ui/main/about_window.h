// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>

#include "ui/main/about_texts.h"

class QLabel;
class QPushButton;

namespace zn {

// The texts of this program, its file's date read from the file.
AboutTexts MakeAboutTexts();

// "dd mmm yyyy" of the last change of the program's own file.
std::string ProgramFileDateText();

// The about box: product name, version, the program file's date, the rights
// notice and the operating system; its picture opens the maker's web page.
class AboutScreen : public QDialog {
  public:
    explicit AboutScreen(QWidget* parent = nullptr);
    QLabel* Image1 = nullptr;
    QPushButton* Command1 = nullptr;
    const AboutTexts& Texts() const { return texts_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Image1_Click();
    AboutTexts texts_;
};

} // namespace zn

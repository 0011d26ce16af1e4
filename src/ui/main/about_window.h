// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace zn {

// The lines the about box paints, in order: product, version, program file
// date, rights notice, data credits, operating system.
struct AboutTexts {
    std::string product; // "     Zenthra v9", centred with its leading blanks
    std::string version; // "v 9.0.8"
    std::string created; // "Created:  17 Dec 2026"
    std::string rights;
    std::string licence; // the free-software licence the program is given under
    std::string credits; // the sources of the world atlas and their licences
    std::string system;
};
AboutTexts MakeAboutTexts();

// The maker's web page, used when the settings name none.
std::string DefaultWebsiteAddress();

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

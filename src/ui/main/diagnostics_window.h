// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zn {

class MainMenu;

// "Tarvel Test": the developers' diagnostics window of the Debug menu. It
// switches the glyph font strategy for this run, tries the speech output,
// reads three registry values, draws every extra-point glyph and converts
// between a calendar date and a Julian day. Nothing in it is saved.
class DiagnosticsWindow : public QWidget {
  public:
    explicit DiagnosticsWindow(MainMenu* main, QWidget* parent = nullptr);

    QListWidget* FontStrategy = nullptr;
    QCheckBox* ChkForceWebEmail = nullptr;
    QPushButton* Speak = nullptr;
    QPushButton* RegCheck = nullptr;
    QPushButton* ShowGlyphs = nullptr;
    QLineEdit* Input2 = nullptr;
    QLineEdit* InputText = nullptr;
    QLabel* Picture1 = nullptr;

    void Input2_LostFocus();
    void InputText_LostFocus();
    void ShowGlyphs_Click();
    // The lines written to the output area since it was last cleared.
    const std::vector<std::string>& OutputLines() const { return lines_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ClearOutput();
    void WriteLine(const std::string& text);
    void FontStrategy_Click();
    void Speak_Click();
    void RegCheck_Click();

    MainMenu* main_;
    QPixmap output_;
    std::vector<std::string> lines_;
    bool loading_ = false;
};

// The one diagnostics window, shown without a modal wait.
void ShowDiagnosticsWindow(MainMenu* main);

} // namespace zn

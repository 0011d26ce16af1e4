// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <functional>

#include <QMainWindow>

#include "ui/common/interps_window.h"
#include "ui/views/interps_model.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace zn {

// "Interpretations": the text of one topic of the current chart or a general
// topic, chosen by info type and up to three item lists. Modeless and single;
// a wheel click or Interps > View shows it through the InterpsWindow seam.
class InterpsView : public QMainWindow {
  public:
    explicit InterpsView(QWidget* parent = nullptr);

    // Takes over InterpSelection, shows the window (restored when
    // minimised) and the chosen topic.
    void ShowInterps();

    const InterpsModel& model() const { return model_; }
    QComboBox* itemList(int i) const { return itemName_[static_cast<std::size_t>(i - 1)]; }
    QAction* infoAction(int i) const { return infoType_[static_cast<std::size_t>(i)]; }
    QAction* genderAction(int chart, int sex) const
    {
        return gender_[static_cast<std::size_t>(chart)][static_cast<std::size_t>(sex)];
    }
    QAction* modeChartAction() const { return modeChart_; }
    QAction* modeGeneralAction() const { return modeGeneral_; }
    QAction* speakAction() const { return speak_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenus();
    // A menu item that runs `command` on the model and shows the model
    // again, then puts the focus in the first list if asked.
    QAction* AddModelCommand(QMenu& menu, const QString& caption,
                             std::function<void(InterpsModel&)> command,
                             bool focusFirstList = false);
    void ModelToWidgets();
    void FocusFirstList();
    void ItemName_Click(int list, int index);
    void SpeakInterps_Click();
    // Takes the window off the top while a modal window asks the user.
    void OffTopWhile(const std::function<void()>& modal);
    void ShowIntPrint(bool view);
    void OpenFile_Click();
    void OptionFont_Click();
    void StoreSettings();

    InterpsModel model_;
    std::array<QComboBox*, 3> itemName_{};
    QLineEdit* titleText_ = nullptr;
    QPlainTextEdit* interpText_ = nullptr;
    std::array<QAction*, kInterpInfoTypeCount + 1> infoType_{};
    std::array<std::array<QAction*, 2>, 2> gender_{};
    std::array<QMenu*, 2> genderMenu_{};
    QAction* genderSep_ = nullptr;
    QAction* modeChart_ = nullptr;
    QAction* modeGeneral_ = nullptr;
    QAction* speak_ = nullptr;
    QAction* saveText_ = nullptr;
    QAction* viewReport_ = nullptr;
    QAction* optionTop_ = nullptr;
    QAction* optionAutoSpeak_ = nullptr;
    QMenu* rulerships_ = nullptr;
    bool updating_ = false;
};

// Opens the preferences where the word processor of the reports is chosen;
// the main window sets it.
extern std::function<void(QWidget* parent)> ShowWordProcessorOptions;

// Installs the window behind the InterpsWindow seam (created on first use).
void InstallInterpsView();

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

#include "ui/entry/returns_model.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zn {

// The advanced return window "Returns": modeless, hidden (not closed) by OK,
// Cancel and Esc, so its positions, point and options persist. It reads the
// derived-chart window on every activation and on OK, through `entry`, which
// hands over that window's model with its controls read in.
class ReturnsDialog : public QWidget, public ReturnsHost {
  public:
    ReturnsDialog(std::function<const SubsidEntryModel&()> entry, QWidget* parent);
    ~ReturnsDialog() override;

    ReturnsModel& Model() { return model_; }
    void ShowFromEntry();
    void FromModel();
    void ToModel();

    void HideWindow() override { hide(); }
    void SetBusy(bool busy) override;

    QListWidget* Planet1List = nullptr;
    QComboBox* Positions = nullptr;
    QLineEdit* Harmonic = nullptr;
    QLineEdit* NumReturns = nullptr;
    QRadioButton *OptionCurrent = nullptr, *OptionNext = nullptr, *OptionNearest = nullptr;
    QRadioButton *OptionNatalPosition = nullptr, *OptionUserPosition = nullptr;
    QCheckBox *CheckPrecessed = nullptr, *CheckConverse = nullptr;
    QGroupBox* FramePosition = nullptr;
    QPushButton *OKButton = nullptr, *CancelButton = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Run(const std::function<void()>& handler);

    std::function<const SubsidEntryModel&()> entry_;
    ReturnsModel model_;
    bool syncing_ = false;
};

} // namespace zn

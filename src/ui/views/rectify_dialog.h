// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "ui/views/rectify_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace zn {

// The form Rectify, "Rectify Assist - " and the chart's name: the date,
// clock time, MC and Ascendant of the chart shown in the chart page window
// (and, in the wide form, its latitude, longitude and the step lists),
// each with up and down steps; Apply writes them into a copy of the chart.
// The rules are RectifyModel's.
class Rectify : public QDialog {
    Q_OBJECT

  public:
    // `slot`: the chart of the chart window's selected image;
    // `showInChartWindow` puts an applied chart into that window.
    Rectify(int slot, std::function<bool(int slot)> showInChartWindow, QWidget* parent = nullptr);
    ~Rectify() override;

    RectifyModel& Model() { return model_; }
    bool Wide() const { return wide_; }

    std::array<QLineEdit*, kRectifyFields> TimMCAsc{};
    std::array<QToolButton*, kRectifyFields> UpButtons{};
    std::array<QToolButton*, kRectifyFields> DownButtons{};
    QComboBox* cmbStepTime = nullptr;
    QComboBox* cmbStepAng = nullptr;
    QCheckBox* chkTransparent = nullptr;
    QPushButton* btnOptions = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* CancelButton = nullptr;

    void btnOptions_Click();
    void btnApply_Click();
    void btnOK_Click();
    // A box left or Enter pressed in it: its text is read.
    void TimMCAsc_LostFocus(int field);
    void StepField(int field, int direction);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void ShowModel();

    RectifyModel model_;
    std::function<bool(int)> showInChartWindow_;
    std::array<QWidget*, 4> wideOnly_{};
    bool wide_ = true;
    bool reading_ = false;
};

} // namespace zn

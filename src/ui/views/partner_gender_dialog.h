// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <memory>
#include <string>

#include "calc/aspects/ashtkoot.h"
#include "ui/views/partner_gender_model.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace zn {

// The form ChartEvents, "Personal Details": one frame per chart, captioned
// with the chart's name, with a Male and a Female option; OK and Cancel.
class ChartEvents : public QDialog {
    Q_OBJECT

  public:
    explicit ChartEvents(QWidget* parent = nullptr);

    // The two chart slots, set before Run.
    int Chart1Pointer = 0;
    int Chart2Pointer = 0;
    // Shows the window modally; true with both genders chosen.
    bool Run();
    const std::string& Chart1Gender() const { return model_.Chart1Gender; }
    const std::string& Chart2Gender() const { return model_.Chart2Gender; }

    QGroupBox* Chart1 = nullptr;
    QGroupBox* Chart2 = nullptr;
    QRadioButton* optGenderM1 = nullptr;
    QRadioButton* optGenderF1 = nullptr;
    QRadioButton* optGenderM2 = nullptr;
    QRadioButton* optGenderF2 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCncl = nullptr;

    // Fills the frames and options from the two charts (the load step).
    void LoadCharts();
    void cmdOk_Click();
    void cmdCncl_Click();

  private:
    void ShowModel();
    PartnerGenderModel model_;
};

// The window behind the question of SettleAshtkootGenders.
class QtPartnerGenderAsker : public PartnerGenderAsker {
  public:
    bool Ask(int slot1, int slot2, std::string& gender1, std::string& gender2) override;
};

} // namespace zn

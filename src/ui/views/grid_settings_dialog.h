// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include "ui/views/grid_settings_model.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace zn {

// "Grid Settings", shown modal by the chart page window; a thin widget over
// GridSettingsModel.
class GridSettingsDialog : public QDialog {
    Q_OBJECT
  public:
    GridSettingsDialog(std::function<void()> redraw, QWidget* parent = nullptr);
    const GridSettingsModel& Model() const { return model_; }

    QCheckBox* chkShowAngles = nullptr;
    QRadioButton *optDMS = nullptr, *optDecimal = nullptr;
    QRadioButton *optTo180 = nullptr, *optTo360 = nullptr;
    QLabel *lblAngleIn = nullptr, *lblAngleBase = nullptr;

  protected:
    void reject() override;

  private:
    void FromModel();
    GridSettingsModel model_;
};

} // namespace zn

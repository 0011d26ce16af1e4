// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include "ui/views/midp_mod_model.h"

class QComboBox;
class QLineEdit;

namespace zn {

// "Midpoint Report Options" (frmMidpMod): the modulus and orb of the
// planets-to-midpoints report. Cancel sets MidpointReportCancelled.
class MidpModDialog : public QDialog {
  public:
    explicit MidpModDialog(QWidget* parent = nullptr);
    QComboBox* cmbModAng = nullptr;
    QLineEdit* txbOrbAng = nullptr;
    void reject() override;

  private:
    MidpModModel model_;
};

} // namespace zn

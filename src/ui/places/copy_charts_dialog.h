// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/places/copy_charts_model.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace zn {

// The copy window ("Copy Selected Places") of the place database window.
class CopyChartsDialog : public QDialog {
  public:
    explicit CopyChartsDialog(const PlaceDbModel& source, QWidget* parent = nullptr);

    CopyChartsModel& Model() { return model_; }

    QLabel* FromLabel = nullptr;
    QListWidget* File1 = nullptr;
    QPushButton *OKButton = nullptr, *btnCreate = nullptr, *CancelButton = nullptr;

    void OKButton_Click();
    void btnCreate_Click();

  private:
    void Fill();
    CopyChartsModel model_;
};

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>

#include "ui/prefs/copy_options_model.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace zn {

// The picture copy dialog ("Copy Image To..."): a thin view of
// CopyOptionsModel, made for one showing. Esc closes it as Cancel does.
class CopyOptionsDialog : public QDialog {
  public:
    explicit CopyOptionsDialog(QWidget* parent = nullptr);

    CopyOptionsModel& Model() { return model_; }

    std::array<QRadioButton*, 3> optDest{};
    std::array<QRadioButton*, 5> optType{};
    QCheckBox* chkCaptions = nullptr;
    QCheckBox* chkMonochrome = nullptr;
    QLabel* lblJPEG = nullptr;
    QLineEdit* txtQuality = nullptr;
    QScrollBar* UpDown1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FromModel();
    CopyOptionsModel model_;
    bool syncing_ = false;
};

// Opens the dialog modally over `parent` (ShowCopyOptions).
void RunCopyOptionsDialog(QWidget* parent);

} // namespace zn

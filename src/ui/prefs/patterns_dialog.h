// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include "ui/prefs/patterns_model.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace zn {

// The aspect pattern dialog ("Aspect Patterns"): a thin view of
// PatternsModel with the figure of the selected pattern in Picture1. It has
// no OK: each change of a flag is kept at once, "&Quit" closes it.
class PatternsDialog : public QDialog {
  public:
    explicit PatternsDialog(QWidget* parent = nullptr);

    PatternsModel& Model() { return model_; }

    QListWidget* lstPatterns = nullptr;
    QWidget* Picture1 = nullptr;
    QCheckBox* chkEnabled = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    void FromModel();
    void Written(bool ok);
    PatternsModel model_;
    bool syncing_ = false;
};

// Opens the dialog modally over `parent` on StartPatternIndex
// (ShowAspectPatterns).
void RunPatternsDialog(QWidget* parent);

} // namespace zn

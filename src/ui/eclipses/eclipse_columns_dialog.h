// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

#include "calc/eclipses/eclipse_columns.h"

class QListWidget;
class QPushButton;

namespace zn {

// "Choose Eclipse Columns": one entry per column of the set, selected while
// the column is shown. OK takes the selection over (none selected hides
// every column); Cancel, Escape and the close box change nothing and leave
// DialogCancelled set. "Reset Column Widths" asks the eclipse window to
// reset its column settings and shows the columns shown afterwards.
class EclipseColumnsFrm : public QDialog {
  public:
    EclipseColumnsFrm(EclipseColumnSet& columns, std::function<void()> resetAll,
                      QWidget* parent = nullptr);

    QListWidget* lstColumns = nullptr;
    QPushButton *btnOK = nullptr, *btnCancel = nullptr, *ResetAll = nullptr;

    void btnOK_Click();
    void ResetAll_Click();

  protected:
    void done(int result) override;

  private:
    void SelectShownColumns();

    EclipseColumnSet& columns_;
    std::function<void()> resetAll_;
};

// Shows the dialog modally; true when it closed with OK.
bool RunEclipseColumnsDialog(EclipseColumnSet& columns, const std::function<void()>& resetAll,
                             QWidget* parent);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QImage>

#include <functional>

#include "ui/views/dyn_info_model.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zn {

// DynInfo: "Dynamic Item Summary", the interpretation of a report line in
// Interps and the summary of its transit printed in ReportBox.
class DynInfoDialog : public QDialog {
  public:
    DynInfoDialog(DynamicReportClass& report, const DynInfoContent& content, int width,
                  QWidget* parent = nullptr);

    QPlainTextEdit* Interps = nullptr;
    QLabel* ReportBox = nullptr;
    QPushButton* OKButton = nullptr;
    // ReportBox's picture.
    const QImage& Summary() const { return summary_; }

  private:
    QImage summary_;
};

// What the dynamic events window's Info button runs: the summary of report
// line `line` in the modal box. Nothing for a line outside the report.
void ShowDynamicItemSummary(DynamicReportClass& report, int line, QWidget* parent);
class DynamicView;
// The dynamic events window's Info and View buttons: the summary box and the
// event chart of the selected event. The window's owner calls it once.
void ConnectDynamicViewCommands(DynamicView& view);

// Tests answer the box instead of a person; unset it is shown modally.
extern std::function<void(DynInfoDialog&)> DynInfoShown;

} // namespace zn

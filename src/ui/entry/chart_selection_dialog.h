// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include "platform/progress.h"
#include "ui/entry/chart_selection.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace zn {

// Several rows may stay selected (else a click keeps only the clicked row);
// cleared by OK and Cancel.
extern bool ReturnSelectMulti;
// The last use of the window ended with Cancel.
extern bool ReturnSelectCancelled;

// The "ReturnSelect" window of the searches that find several moments (the
// return, lunar phase, rising and setting and prenatal searches): the
// caller's text, one row per moment (its tab-separated fields in columns at
// the caller's tab stops), several rows selectable with Ctrl + mouse, OK and
// Cancel. A double click, or Enter on a current row, runs OK; Esc runs
// Cancel. The same window serves, modeless, as the progress window of a
// search, whose Cancel the search sees at its next step. Its width is fixed
// and its height grows from the design height up to the screen's.
class ChartSelectionDialog : public QDialog {
    Q_OBJECT

  public:
    explicit ChartSelectionDialog(QWidget* parent = nullptr);

    // Fills the window from the list (caption, label, rows, preselection).
    void Load(const ChartSelectionList& list);
    // The rows selected now, one flag per row.
    std::vector<bool> Selected() const;
    // The progress phase: shown without blocking, no rows, no prompt, OK
    // off. DialogCancelled is cleared when the phase starts.
    void ShowProgress(const std::string& caption, const std::string& text);
    void OKButton_Click();
    void CancelButton_Click();

    QLabel* LabelPrompt = nullptr;
    QLabel* LabelRet = nullptr;
    QTreeWidget* ReturnList = nullptr;
    QLabel* lblMultiSelect = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

  private:
    void ReturnList_Click();
};

// The one ReturnSelect window, created on first use and kept.
ChartSelectionDialog& SharedReturnSelect();

// The window behind ChooseChartLines.
class QtChartSelection : public ChartSelection {
  public:
    bool ChooseCharts(ChartSelectionList& list) override;
};

// The window behind the return search's choice of crossings.
class QtReturnSelection : public ReturnSelection {
  public:
    void ShowProgress(const std::string& caption, const std::string& text) override;
    bool ChooseReturns(const std::vector<std::string>& lines, std::vector<bool>& selected) override;
    void Hide() override;
};

} // namespace zn

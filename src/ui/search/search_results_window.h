// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <span>
#include <string>

#include "ui/common/control_table.h"
#include "ui/search/search_run_views.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace zn {

class PlacedControls;

// What both results windows are, top to bottom: a row of commands, the
// status line, the criteria line, the list (its keys reach the window's
// event filter) and the hint; and what they do alike: the texts a running
// search sets, Stop or Quit, the preview switch, Ctrl+A and Esc.
class SearchResultsWindow : public QWidget, public virtual SearchRunLines {
  public:
    explicit SearchResultsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {}

    // What a running search sets.
    void SetStatus(const std::string& text) override;
    void SetCriteriaLine(const std::string& text) override;
    void SetCancelCaption(const std::string& caption) override;
    void ClearRows() override;

    // A click on the list's current row: the preview, when it is on.
    virtual void ListView1_Click() = 0;
    void chkPreview_Click();
    // "&Stop" asks the search to stop; "&Quit" closes the window.
    void btnCancel_Click();
    // Selects every row in one repaint and gives the list the focus.
    void SelectAll();

    QTreeWidget* ListView1 = nullptr;
    QLabel *InfoPanel = nullptr, *lblCriteria = nullptr, *lblHint = nullptr;
    QPushButton* btnCancel = nullptr;
    QCheckBox* chkPreview = nullptr;

  protected:
    // Makes the frame; returns the commands in the table's order.
    PlacedControls BuildFrame(std::span<const ControlCell> commands);
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace zn

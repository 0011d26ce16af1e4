// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/chartfiles/chart_columns.h"
#include "ui/search/found_charts_model.h"
#include "ui/search/search_results_window.h"
#include "ui/search/search_run_views.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zn {

// The found-charts window ("Chart Search Results"): the progress and rows of
// a chart search, then preview, open, add to the chart list, copy, e-mail
// and print of the charts found. It exists once (FoundChartsWindow()).
class ChartSearch : public SearchResultsWindow {
  public:
    explicit ChartSearch(QWidget* parent = nullptr);
    ~ChartSearch() override;

    std::string CallingFormName;

    // What the chart search drives.
    void Open(const std::string& callingForm);
    void AddRow(int entryNumber, const FoundChartEntry& entry);

    // The entry numbers of the rows in list order, and of the selected rows.
    std::vector<int> RowEntries() const;
    std::vector<int> SelectedEntries() const;

    void ListView1_Click() override;
    void ListView1_DblClick();
    void ListView1_ColumnClick(int column);
    void HeaderRightClick();
    void btnCopy_Click();
    void mnuOpen_Click(int index);
    void mnuPrint_Click(int index);
    void mnuSel_Click(int index);
    void mnuEmail_Click(int index);

    // The chart file to copy into ("" when cancelled; tests hand in theirs).
    std::function<std::string()> chooseCopyTarget;

    QPushButton *btnOpen = nullptr, *btnCopy = nullptr, *btnEmail = nullptr, *btnPrint = nullptr;
    QMenu *mnuO = nullptr, *mnuP = nullptr, *mnuE = nullptr;
    QAction* mnuSel[3] = {nullptr, nullptr, nullptr};

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    void BuildColumns();
    void Refill(const std::vector<int>& order);
    void DropMenu(QPushButton* button, QMenu* menu);
    void Unload();

    ListColumnLayout columns_;
    FoundChartsSort sort_;
    bool loaded_ = false;
};

ChartSearch& FoundChartsWindow();
ChartSearch* LoadedFoundChartsWindow();

// The chart search's view of the window.
std::shared_ptr<ChartSearchView> MakeFoundChartsView();

} // namespace zn

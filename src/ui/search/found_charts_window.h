// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "ui/search/found_charts_actions.h"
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
class ChartSearch : public SearchResultsWindow, public ChartSearchView, public FoundChartsActions {
  public:
    explicit ChartSearch(QWidget* parent = nullptr);
    ~ChartSearch() override;

    // What the chart search drives.
    void Open(const std::string& callingForm) override;
    void AddRow(int entryNumber, const FoundChartEntry& entry) override;

    std::vector<int> RowEntries() const override;
    std::vector<int> SelectedEntries() const override;

    void ListView1_Click() override;
    void mnuSel_Click(int index);

    QPushButton *btnOpen = nullptr, *btnCopy = nullptr, *btnEmail = nullptr, *btnPrint = nullptr;
    QMenu *mnuO = nullptr, *mnuP = nullptr, *mnuE = nullptr;
    QAction* mnuSel[3] = {nullptr, nullptr, nullptr};

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    void DropMenu(QPushButton* button, QMenu* menu);

    // FoundChartsActions: the rows, columns and sorting of the list.
    int CurrentEntry() const override;
    std::vector<bool> SelectedRowFlags() const override;
    bool SelectedChartsOnly() const override;
    void BuildColumns() override;
    void Refill(const std::vector<int>& order) override;
    void SortRowsByColumn(int column, bool descending) override;
    int ShownColumnCount() const override;
    int ShownColumnWidth(int column) const override;
    void ShowBusy(bool busy) override;
    void HideResults() override;
    void Unload() override;

    bool loaded_ = false;
};

ChartSearch& FoundChartsWindow();
ChartSearch* LoadedFoundChartsWindow();

// The chart search's view of the window.
std::shared_ptr<ChartSearchView> MakeFoundChartsView();

} // namespace zn

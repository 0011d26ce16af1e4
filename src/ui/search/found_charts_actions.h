// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/chartfiles/chart_columns.h"
#include "ui/search/found_charts_model.h"

namespace zn {

// What the found-charts window's commands do with the charts its rows
// show, apart from the list that shows them: the window derives from this
// class and supplies its rows, its columns and the list's own sorting.
class FoundChartsActions {
  public:
    FoundChartsActions();
    virtual ~FoundChartsActions() = default;
    FoundChartsActions(const FoundChartsActions&) = delete;
    FoundChartsActions& operator=(const FoundChartsActions&) = delete;

    std::string CallingFormName;

    // The entry numbers of the rows in list order, and of the selected rows.
    virtual std::vector<int> RowEntries() const = 0;
    virtual std::vector<int> SelectedEntries() const = 0;

    void ListView1_DblClick();
    void ListView1_ColumnClick(int column);
    void HeaderRightClick();
    void btnCopy_Click();
    void mnuOpen_Click(int index);
    void mnuPrint_Click(int index);
    void mnuEmail_Click(int index);

    // The chart file to copy into ("" when cancelled; tests hand in theirs).
    std::function<std::string()> chooseCopyTarget;

  protected:
    // The preview of the found chart of an entry number, when there is one.
    void PreviewFoundChart(int entryNumber);
    // The stored columns as the window opens, the list's columns made from
    // them and the sort begun again; returns whether the preview was on.
    bool LoadListSettings();
    // As the window closes: the preview switch and the columns with their
    // widths as shown are stored, and the preview closes when it was on.
    void StoreListSettings(bool preview);

    // The entry number of the current row (0 none), and which rows are
    // selected, in list order.
    virtual int CurrentEntry() const = 0;
    virtual std::vector<bool> SelectedRowFlags() const = 0;
    // "&Selected Charts Only" of the print menu is checked.
    virtual bool SelectedChartsOnly() const = 0;
    // The list's columns made again from columns_, and its rows from the
    // entry numbers in that order.
    virtual void BuildColumns() = 0;
    virtual void Refill(const std::vector<int>& order) = 0;
    // The list sorted by the texts of a column (0-based).
    virtual void SortRowsByColumn(int column, bool descending) = 0;
    // The columns the list shows and the width of one (0-based), pixels.
    virtual int ShownColumnCount() const = 0;
    virtual int ShownColumnWidth(int column) const = 0;
    // The wait pointer while the charts are read and written.
    virtual void ShowBusy(bool busy) = 0;
    virtual void HideResults() = 0;
    virtual void Unload() = 0;

    ListColumnLayout columns_;
    FoundChartsSort sort_;
};

} // namespace zn

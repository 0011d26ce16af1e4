// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "core/records/chart_record.h"

namespace zn {

// "Chart Selection" (frmChartSel): the calculated charts of the main list,
// one of which goes into the window that opened it: "A" the chart page
// window (chart 1 of its selected chart window), "B" the report window (the
// report's chart). With "&Auto Apply" a click applies at once. Each caller
// keeps its own settings: section "Form frmChartSel" + caller.

// The caller letter, set before the window loads.
extern std::string ChartSelCaller;
extern const char* const kChartSelForm;

// What applying reaches in the calling windows.
class ChartSelHost {
  public:
    virtual ~ChartSelHost() = default;
    // The chart page window's selected list row (0-based), -1 none.
    virtual int PageListIndex() = 0;
    virtual std::string PageListText(int row) = 0;
    virtual void SetPageListText(int row, const std::string& text) = 0;
    virtual void RedrawChartWindow() = 0;
    // The report window builds its report again.
    virtual void ReDisplayReport() = 0;
};

class ChartSelModel {
  public:
    explicit ChartSelModel(ChartSelHost* host) : host_(host) {}

    bool AutoApply = true;
    bool Transparent = false;
    // The selected row of the list (the main list's row order), -1 none.
    int SelectedRow = -1;

    void Form_Load();
    void Form_Unload();
    // Puts the selected row's chart into the caller's window.
    void Apply();
    void lvCharts_Click(int row);
    // "&OK": applies unless Auto Apply already did.
    void btnSelect_Click();
    // "Toggle Chart &Zodiac" (0) / "Toggle Lunar &Node" (1) of the selected
    // row's chart: recalculated in place, written back, applied.
    void mnuToggle_Click(int index);
    // "Edit Chart &Events..." of the selected row's chart: the life events
    // editor works on a copy (false: cancelled, nothing changes); the edited
    // events are kept in the slot and written back to the chart file and the
    // retained charts where the chart is kept.
    using EventsEditor = std::function<bool(EventList& events, const std::string& chartName)>;
    void mnuEditEvents_Click(const EventsEditor& editor);
    // "Copy && Edit Chart..." (copy) and "Edit Chart..." of the selected
    // row's chart through the chart entry window; a chart edited in place is
    // applied again. Without a chart or an editor nothing happens.
    using ChartEditor = std::function<void(int slot, bool copy)>;
    void mnuEditChart_Click(const ChartEditor& editChart, bool copy);
    // "Edit Chart &Comments..." of the selected row's chart.
    void mnuEditComments_Click(const std::function<void(int chartId)>& editComments) const;
    // The chart id of the selected row, 0 none.
    int SelectedChartId() const;

  private:
    ChartSelHost* host_;
};

// The life events of the chart in the slot through the editor; accepted
// changes go into the slot, its saved chart and its retained copy.
void EditChartSlotEvents(int slot, const ChartSelModel::EventsEditor& editor);

} // namespace zn

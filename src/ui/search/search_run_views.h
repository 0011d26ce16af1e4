// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/records/found_chart_entry.h"

namespace zn {

// The found-charts window as a chart search run shows it: its calling form,
// information panel, criteria label, Stop/Quit caption and rows (each row
// keeps its entry's number, 1-based).
class ChartSearchView {
  public:
    virtual ~ChartSearchView() = default;
    virtual void Open(const std::string& callingForm) = 0;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetCriteriaLine(const std::string& text) = 0;
    virtual void SetCancelCaption(const std::string& caption) = 0;
    virtual void ClearRows() = 0;
    virtual void AddRow(int entryNumber, const FoundChartEntry& entry) = 0;
};

// A stand-in that records what a run showed (tests).
class RecordingChartSearchView : public ChartSearchView {
  public:
    void Open(const std::string& form) override { callingForm = form, ++opened; }
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void SetCriteriaLine(const std::string& text) override { criteriaLine = text; }
    void SetCancelCaption(const std::string& text) override { cancelCaption = text; }
    void ClearRows() override { rows.clear(); }
    void AddRow(int number, const FoundChartEntry&) override { rows.push_back(number); }
    std::string callingForm, criteriaLine, cancelCaption;
    std::vector<std::string> statuses;
    std::vector<int> rows;
    int opened = 0;
};

// The electional results window: status line, criteria line, Stop/Quit
// caption, its rows (key, event text and the date, time, zone and moment
// texts) and the sort by the hidden moment column when the run ends.
class ElectionalResultsView {
  public:
    virtual ~ElectionalResultsView() = default;
    virtual void Open(const std::vector<std::string>& columns) = 0;
    virtual bool Visible() = 0;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetCriteriaLine(const std::string& text) = 0;
    virtual void SetCancelCaption(const std::string& caption) = 0;
    virtual void ClearRows() = 0;
    virtual void AddRow(const std::string& key, const std::vector<std::string>& texts) = 0;
    // Sorted by the moment column ascending, the first row selected.
    virtual void SortByMoment() = 0;
};

// A stand-in that records what a run showed (tests).
class RecordingElectionalResultsView : public ElectionalResultsView {
  public:
    struct Row {
        std::string key;
        std::vector<std::string> texts;
    };
    void Open(const std::vector<std::string>& cols) override { columns = cols, visible = true; }
    bool Visible() override { return visible; }
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void SetCriteriaLine(const std::string& text) override { criteriaLine = text; }
    void SetCancelCaption(const std::string& text) override { cancelCaption = text; }
    void ClearRows() override { rows.clear(); }
    void AddRow(const std::string& key, const std::vector<std::string>& texts) override
    {
        rows.push_back({key, texts});
    }
    void SortByMoment() override { ++sorted; }
    std::vector<std::string> columns, statuses;
    std::string criteriaLine, cancelCaption;
    std::vector<Row> rows;
    bool visible = false;
    int sorted = 0;
};

} // namespace zn

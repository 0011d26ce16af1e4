// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/records/found_chart_entry.h"

namespace zn {

// What both results windows show while a search runs: the status line, the
// criteria line and the Stop/Quit caption, and the rows cleared. A virtual
// base of both views, so that the results window that writes these once is
// the one of either view.
class SearchRunLines {
  public:
    virtual ~SearchRunLines() = default;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetCriteriaLine(const std::string& text) = 0;
    virtual void SetCancelCaption(const std::string& caption) = 0;
    virtual void ClearRows() = 0;
};

// The found-charts window as a chart search run shows it: its calling form,
// its lines and rows (each row keeps its entry's number, 1-based).
class ChartSearchView : public virtual SearchRunLines {
  public:
    virtual void Open(const std::string& callingForm) = 0;
    virtual void AddRow(int entryNumber, const FoundChartEntry& entry) = 0;
};

// The view a chart search holds from start-up: each call goes to the window
// that `window` makes on first use.
class ChartSearchViewRelay : public ChartSearchView {
  public:
    explicit ChartSearchViewRelay(std::function<ChartSearchView&()> window)
        : window_(std::move(window))
    {
    }
    void Open(const std::string& callingForm) override { window_().Open(callingForm); }
    void SetStatus(const std::string& text) override { window_().SetStatus(text); }
    void SetCriteriaLine(const std::string& text) override { window_().SetCriteriaLine(text); }
    void SetCancelCaption(const std::string& caption) override
    {
        window_().SetCancelCaption(caption);
    }
    void ClearRows() override { window_().ClearRows(); }
    void AddRow(int entryNumber, const FoundChartEntry& entry) override
    {
        window_().AddRow(entryNumber, entry);
    }

  private:
    std::function<ChartSearchView&()> window_;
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

// The electional results window: its lines, its rows (key, event text and
// the date, time, zone and moment texts) and the sort by the hidden moment
// column when the run ends.
class ElectionalResultsView : public virtual SearchRunLines {
  public:
    virtual void Open(const std::vector<std::string>& columns) = 0;
    virtual bool Visible() = 0;
    virtual void AddRow(const std::string& key, const std::vector<std::string>& texts) = 0;
    // Sorted by the moment column ascending, the first row selected.
    virtual void SortByMoment() = 0;
};

// The view an electional search holds from start-up: each call goes to the
// window that `window` makes on first use; `loaded` is that window, or
// nullptr before it is made (which is not visible).
class ElectionalResultsViewRelay : public ElectionalResultsView {
  public:
    ElectionalResultsViewRelay(std::function<ElectionalResultsView&()> window,
                               std::function<ElectionalResultsView*()> loaded)
        : window_(std::move(window)), loaded_(std::move(loaded))
    {
    }
    void Open(const std::vector<std::string>& columns) override { window_().Open(columns); }
    bool Visible() override
    {
        ElectionalResultsView* window = loaded_();
        return window && window->Visible();
    }
    void SetStatus(const std::string& text) override { window_().SetStatus(text); }
    void SetCriteriaLine(const std::string& text) override { window_().SetCriteriaLine(text); }
    void SetCancelCaption(const std::string& caption) override
    {
        window_().SetCancelCaption(caption);
    }
    void ClearRows() override { window_().ClearRows(); }
    void AddRow(const std::string& key, const std::vector<std::string>& texts) override
    {
        window_().AddRow(key, texts);
    }
    void SortByMoment() override { window_().SortByMoment(); }

  private:
    std::function<ElectionalResultsView&()> window_;
    std::function<ElectionalResultsView*()> loaded_;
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

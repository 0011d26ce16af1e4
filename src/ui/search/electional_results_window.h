// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "ui/search/electional_results_actions.h"
#include "ui/search/search_results_window.h"
#include "ui/search/search_run_views.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace zn {

// The electional results window ("Electional Search Results"): the status,
// criteria and found moments of an electional search, and the commands on
// them (open, animate, refine, copy, preview). It exists once
// (ElectionalResultsWindow()).
class ElectionalSearch : public SearchResultsWindow,
                         public ElectionalResultsView,
                         public ElectionalResultsActions {
  public:
    explicit ElectionalSearch(QWidget* parent = nullptr);
    ~ElectionalSearch() override;

    // What the electional search drives.
    void Open(const std::vector<std::string>& columns) override;
    bool Visible() override { return isVisible(); }
    void AddRow(const std::string& key, const std::vector<std::string>& texts) override;
    void SortByMoment() override;

    std::vector<int> RowEvents() const override;
    std::vector<int> SelectedEvents() const override;

    void ListView1_Click() override;
    void chkDial_Click();

    QPushButton *btnOpen = nullptr, *btnAnimate = nullptr, *btnRefine = nullptr, *btnCopy = nullptr;
    QCheckBox* chkDial = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    void Load();

    // ElectionalResultsActions: the list's position, texts and the editor.
    int CurrentPosition() const override;
    std::string StatusLine() const override;
    std::string CriteriaLine() const override;
    void UnloadCriteriaEditor() override;
    void RefineInCriteriaEditor(const RefinedPeriodTexts& period) override;
    void CloseResults() override;

    bool loaded_ = false;
};

ElectionalSearch& ElectionalResultsWindow();
ElectionalSearch* LoadedElectionalResults();

// The electional search's view of the window, installed at start-up.
std::shared_ptr<ElectionalResultsView> MakeElectionalResultsView();

} // namespace zn

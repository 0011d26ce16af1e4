// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/common/chart_list_form.h"
#include "ui/entry/multi_wheel_model.h"

class QLabel;
class QListWidget;
class QPushButton;
class QHBoxLayout;

namespace zn {

// "Multi-Wheel Chart Selection" (MultiWheel): a thin widget over
// MultiWheelModel. Loaded once and kept: View, Quit, Escape and the close box
// hide it, so its rows and ids stay until an opener prepares it again. Its
// chart list is one of the mirrors of the main chart list.
class MultiWheelWindow : public ChartListForm, private MultiWheelServiceRelay {
  public:
    explicit MultiWheelWindow(QWidget* parent);
    ~MultiWheelWindow() override;

    MultiWheelModel& Model() { return model_; }
    // What View, Reports and Print reach outside the window (the page
    // display, the interpretation, the report window, printing, the task
    // list run); installed by the main window, spies in tests.
    using MultiWheelServiceRelay::SetServices;
    // The main window's selected rows (0-based), read on activation.
    std::function<std::vector<int>()> mainSelection;

    // The openers' preparation; false (with a message) for a page the window
    // cannot take.
    bool Prepare(const std::string& caption, const std::vector<std::string>& placements);
    // Chooses the chart for the current placement as a click on its row of
    // the chart list does (a chart not listed: nothing).
    void ChooseChart(int chartId);
    // Shows the prepared window: modeless, or modal returning once it hides.
    void ShowPrepared(bool modal);
    // Task mode (TaskRunning on): the base charts of one replay pass, one
    // line per base chart. Modal; OK hides it and hands the chosen ids to
    // `runPass` before this returns; Cancel runs nothing.
    void ChooseForTask(const std::string& caption, const std::vector<std::string>& lines,
                       std::function<void(const std::vector<std::int16_t>&)> runPass);
    void FromModel();

    QListWidget* WheelList = nullptr;
    QLabel* Window = nullptr;
    QPushButton *OKButton = nullptr, *PrintButton = nullptr, *ReportButton = nullptr,
                *CancelButton = nullptr, *ClearButton = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Run(const std::function<void()>& handler);
    // MultiWheelServiceRelay
    void HideRelayWindow() override;
    void RepaintRelayWindow() override;
    MultiWheelModel model_;
    QHBoxLayout* buttonRow_ = nullptr;
    std::function<void()> endModal_;
    bool syncing_ = false;
};

} // namespace zn

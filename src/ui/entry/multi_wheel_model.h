// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zn {

// The rules of "MultiWheel" (Multi-Wheel Chart Selection): one calculated
// chart for every chart placement of a page (or of a two-chart report)
// before it is drawn, interpreted or run. The chart ids go into
// MultiWheelCharts (1..12) and their number is MultiWheelChartCount, both of
// the page renderer; MultiWheelAltMode is the synastry interpretation mode.

// Report-writer collection mode and its answer; the Ashtkoot reports listed
// in the report window. The window is in task mode while TaskRunning (of
// the task list) is on: it then chooses the base charts of one replay pass.
extern bool MultiWheelPickOnly, MultiWheelPicked, AshtkootReportsListed;
// The page the View button draws.
extern std::string MultiWheelPageFile;

// What the buttons reach; the window installs the real services, the tests
// spies.
class MultiWheelServices {
  public:
    virtual ~MultiWheelServices() = default;
    // Page display: the page with MultiWheelCharts in a chart window.
    virtual void ViewPage(const std::string& pageFile) = 0;
    // Synastry interpretation of chart 1 with chart 2.
    virtual void Interpret(int slot1, int slot2) = 0;
    // Task mode: one replay pass with the chosen chart ids, in placement
    // order.
    virtual void RunTaskPass(const std::vector<std::int16_t>& /*charts*/) {}
    // The report window for chart 1 (with chart 2, 0 none); in Ashtkoot mode
    // listing only the two Ashtkoot reports.
    virtual void ShowReports(int slot1, int slot2, bool ashtkoot) = 0;
    virtual void Print() = 0;
    virtual void Hide() = 0;
    // The male (true) or female partner of the Ashtkoot reports.
    virtual void SetAshtkootPartner(int slot, bool male) = 0;
};

// The window's side of the services: each passes on to the services
// installed (none: nothing, but the Ashtkoot partner is kept in the
// program's own state), a task pass to the opener's pass. The window hides
// itself before the services hide theirs, and is drawn again after printing.
class MultiWheelServiceRelay : public MultiWheelServices {
  public:
    void SetServices(MultiWheelServices* services) { services_ = services; }
    void ViewPage(const std::string& pageFile) override;
    void Interpret(int slot1, int slot2) override;
    void RunTaskPass(const std::vector<std::int16_t>& charts) override;
    void ShowReports(int slot1, int slot2, bool ashtkoot) override;
    void Print() override;
    void Hide() override;
    void SetAshtkootPartner(int slot, bool male) override;

  protected:
    virtual void HideRelayWindow() = 0;
    virtual void RepaintRelayWindow() = 0;
    // The opener's pass while a task chooses its charts.
    std::function<void(const std::vector<std::int16_t>&)> taskPass_;

  private:
    MultiWheelServices* services_ = nullptr;
};

class MultiWheelModel {
  public:
    explicit MultiWheelModel(MultiWheelServices* services) : services_(services) {}

    // The openers' preparation: caption, one row per placement, ids cleared,
    // buttons off. More than 12 placements are refused with a message.
    bool Prepare(const std::string& caption, const std::vector<std::string>& placements);
    // Activation: in Ashtkoot mode with no charts yet, the main window's
    // selected rows (0-based) fill the placements in order.
    void Form_Activate(const std::vector<int>& mainSelection = {});
    bool Ashtkoot() const;

    void ChartList_Click(int row);
    void WheelList_Click(int row);
    void ClearButton_Click();
    void OKButton_Click();
    void ReportButton_Click();
    void PrintButton_Click();
    void CancelButton_Click();
    // Escape only hides; the close box runs Quit.
    void Form_KeyEscape();
    void Form_QueryUnload() { CancelButton_Click(); }

    std::string Caption;
    std::vector<std::string> WheelList;
    int WheelIndex = -1;
    int ChartIndex = -1;
    bool ViewEnabled = false, PrintEnabled = false, ReportsEnabled = false;
    bool PrinterAvailable = true;
    std::string OKCaption() const;
    // Reports and Print are hidden while the window only collects charts.
    bool ReportAndPrintVisible() const;
    // Reports stands left of View, and right of it in Ashtkoot mode (where
    // the reports are the point).
    bool ReportsBeforeView() const { return !Ashtkoot(); }
    // The row of buttons by object name: Clear, the first of Reports and
    // View, Print, the other, Quit.
    std::array<const char*, 5> ButtonRowOrder() const;
    // The chart last clicked: its details and, shown apart, its settings.
    std::vector<std::string> Details;
    std::string SettingsDetails;
    // The details as the window shows them, in HTML: a line each, the
    // settings in italics after them.
    std::string DetailsHtml() const;

  private:
    void UpdateButtons();
    MultiWheelServices* services_;
};

// The window's buttons whose click is one step of its model, by object
// name; `busy` shows the wait cursor for the step (drawing or reporting).
struct MultiWheelCommand {
    const char* name;
    void (MultiWheelModel::*click)();
    bool busy = false;
};
std::span<const MultiWheelCommand> MultiWheelCommands();

} // namespace zn

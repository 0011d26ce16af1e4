// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/dynamic/dynamic_setups.h"
#include "core/records/date_time_record.h"
#include "core/time/date_rule.h"
#include "ui/entry/dynamic_entry_fields.h"
#include "ui/entry/dynamic_file_grid.h"

namespace zn {

// A control name with its index: ("chkEph", 2) -> "chkEph2".
std::string Indexed(const char* name, int n);

// The dynamic entry window ("DynamicEntry"): the user sets up a dynamic
// report (mode 0) or a graphic ephemeris (mode 1) of one chart and starts it,
// keeps named setups of it, or queues it for printing. The mode is the
// engine's DynamicState.DynamicEntryMode, set by the opener; the window's
// choices land in the engine's settings (DynamicState) and request blocks.
// This model holds every control's state by control name; the widget mirrors
// it. It is the engine's entry form (DynamicSetupForm).

// Set by the astro-calendar when it opens: the next activation refills the
// Saved Selections list.
extern bool SetupListReload;

// One list control: entries with their item data, and the chosen entry.
struct DynamicEntryList {
    std::vector<std::pair<std::string, double>> items;
    int index = -1;

    void Clear()
    {
        items.clear();
        index = -1;
    }
    void Add(const std::string& text, double itemData) { items.emplace_back(text, itemData); }
    int Count() const { return static_cast<int>(items.size()); }
    std::string Text() const;
    double ItemData() const; // 0 without a chosen entry
    // Chooses the entry with that item data; false (choice kept) when none.
    bool SelectByItemData(double itemData);
};

struct DynamicEntryControl {
    bool enabled = true;
    bool visible = true;
    std::string caption;
};

// What the window does that the model cannot.
class DynamicEntryHost {
  public:
    virtual ~DynamicEntryHost() = default;
    virtual void HideWindow() = 0;
    virtual void FocusControl(const std::string& control) = 0;
    virtual bool WindowVisible() const = 0;
    // The one-value input dialog: the text entered, "" when cancelled.
    virtual std::string AskText(const std::string& caption, const std::string& prompt,
                                const std::string& proposed) = 0;
    // The main window: its current row (0-based, -1 none), making a row its
    // only selected and current chart, and redrawing the current chart.
    virtual int MainCurrentRow() { return -1; }
    virtual void SelectMainRow(int row) { (void)row; }
    virtual void RefreshCurrentChart() {}
    virtual void Repaint() {}
};

// The window's side of the main window: the links its opener hands in
// (none: no row, nothing selected or redrawn).
class DynamicEntryMainLinks : public DynamicEntryHost {
  public:
    // The main window: its current row, making a row its current chart, and
    // redrawing the current chart.
    std::function<int()> mainCurrentRow;
    std::function<void(int row)> selectMainRow;
    std::function<void()> refreshCurrentChart;

    int MainCurrentRow() override;
    void SelectMainRow(int row) override;
    void RefreshCurrentChart() override;
};

// The runs behind "&View": the report through CalcDynamic, the ephemeris
// through CalculateEphemerisRun, with the window's charts (radix row and
// alternate radix row of the main list, 0-based).
class DynamicEntryRunner {
  public:
    virtual ~DynamicEntryRunner() = default;
    virtual void RunReport(int radixRow, int positionRow, bool merge) = 0;
    virtual void RunEphemeris(int radixRow, int positionRow) = 0;
};

// What a queued dynamic job carries: the window's parameters copied at once.
struct DynamicQueueParameters {
    std::string startDate;
    std::string period;
    bool optionDay = false, optionMonth = false, optionYear = false;
    std::string place, country, zone, longitude, latitude;
    int mode = 0;
    int progressionMethod = 1;
    int directionType = 1;
    bool autoDST = false;
    int setupIndex = 0; // the chosen Saved Selections position, 1-based (0 none)
    std::string modulusText;
    int primaryRateKey = 1;
    int primaryType = 1;
    int primaryMethod = 1;
    bool converse = false;
    std::array<std::string, kDynamicPointFileCount> fileNames;
    std::array<std::int16_t, kDynamicSwitchCount + 1> typeFlags{};
};

struct DynamicQueueJob {
    std::string jobType; // "Transits" or "Ephemeris"
    std::array<std::int16_t, 13> chartIds{};
    int number1 = 0, number2 = 0;
    int copies = 1;
    bool includeDynamic = true;
    DynamicQueueParameters dynamic;
};

// The print queue as this window uses it.
class DynamicPrintQueue {
  public:
    virtual ~DynamicPrintQueue() = default;
    virtual std::string QueueDescription() const = 0;
    virtual void AddToQueue(const DynamicQueueJob& job) = 0;
};

// The date rules of the task automation: a rule's date from its base date,
// and the rule dialog (false when cancelled).
class DynamicDateRules {
  public:
    virtual ~DynamicDateRules() = default;
    virtual DateTimeRecord Evaluate(const DateRuleRecord& rule, const DateTimeRecord& base) = 0;
    virtual bool Edit(DateRuleRecord& rule) = 0;
};

// The text a box of the window holds once the user leaves it: the start
// date, a latitude or longitude in its standard form, a zone read with the
// window's longitude and start date at noon; the other boxes as typed.
std::string LeftDynamicBoxText(const std::string& name, const std::string& text,
                               const std::string& longitude, const std::string& date);

// The rules of "Date &Options...": a chart-relative rule is previewed on
// `preview` (the window's chosen chart, or the present moment before a
// choice), which `edit` hands to the rule dialog it shows.
using DateRuleEditing = std::function<bool(DateRule& rule, const DateTimeRecord& preview)>;
std::unique_ptr<DynamicDateRules> MakeDialogDateRules(DateRuleEditing edit,
                                                      const DateTimeRecord& preview);

class DynamicEntryModel : public DynamicSetupForm {
  public:
    DynamicEntryModel(DynamicEntryHost* host, DynamicEntryRunner* runner);
    void SetRunner(DynamicEntryRunner* runner) { runner_ = runner; }
    // Without a queue "&Queue..." says the queue is not in this version.
    void SetPrintQueue(DynamicPrintQueue* queue) { queue_ = queue; }
    // Without rules a rule gives the date typed and "Date &Options..." says
    // the rules are not in this version.
    void SetDateRules(DynamicDateRules* rules) { rules_ = rules; }

    // DynamicEntryFields / DynamicSetupForm by control name.
    std::string Text(const std::string& control) const override;
    bool Option(const std::string& control) const override;
    int Check(const std::string& control) const override;
    bool Enabled(const std::string& control) const override;
    double ItemData(const std::string& control) const override;
    void Focus(const std::string& control) override;
    void SetText(const std::string& control, const std::string& text) override;
    void SetOption(const std::string& control, bool on) override;
    void SetCheck(const std::string& control, int value) override;
    bool Visible(const std::string& control) const override;
    bool FormVisible() const override;
    void TogglePlls() override;
    void SetListIndex(const std::string& control, int index) override;
    void SelectByItemData(const std::string& control, double itemData) override;
    void SetRateCode(int code) override { mnuMult_Click(code); }
    DateRuleRecord DateRule() const override { return dateRule_; }
    void SetDateRule(const DateRuleRecord& rule) override { dateRule_ = rule; }

    DynamicEntryControl& C(const std::string& name) { return controls_[name]; }
    std::string Caption(const std::string& name) const;
    DynamicEntryList& List(const std::string& name) { return lists_[name]; }
    const DynamicEntryList& List(const std::string& name) const;
    // The list controls: cmbProgs, cmbDirns, cmbDirMethod, cmbEphemType,
    // ModAng (its entries; the text is Text("ModAng")), SetupList (item data
    // the record number).
    static const std::vector<std::string>& ListNames();

    int Mode() const;
    std::string WindowCaption;
    int HelpContext = 0;
    // The chart lists: rows of the main list (row i is ChartListIds[i + 1]).
    int ChartRows() const;
    int ChartIndex = -1;
    int AltRadixIndex = -1;
    bool AltRadixGrey = false;
    std::vector<std::string> Summary;
    int RateCode = 0; // btnMultiplier's tag: 0..5
    std::string UserPointsLabel;
    std::array<bool, kDynamicFileSlots + 1> SlotEnabled{};
    bool SettingsReady = false;
    int SetupListMode = -1;
    DateTimeRecord DynamicBaseDate;

    // The form's life.
    void Form_Load();
    void Form_Activate();
    void ResetSettingsFile() { SetupListMode = -1; }
    // The caller's door: mode and caption, then the window is shown.
    void PrepareForMode(int mode);

    void FillMethodLists();
    void ChartList_Click();
    void AltRadix_Focus(bool gotFocus);
    void OptionNatal_Click();
    void OptionReloc_Click();
    void NowButton_Click();
    void btnDate_Click();
    void ApplyDateRule();
    void PeriodUnit_Click(const std::string& option);
    // A double-click on a unit: steps the start date (forward with Shift).
    void PeriodUnit_DblClick(const std::string& option, bool shift);
    void cmbDirns_Click();
    void cmbDirMethod_Click();
    void mnuMult_Click(int index);
    void CheckDyn_Click(int index);
    void chkMerge_Click() {}
    void optEphem_Click(int index);
    void cmbEphemType_Click();
    void ModAng_LostFocus();
    void chkEph_Click(int index);
    void labelUDP_Click();
    // A click on the option button or check box of that object name.
    void Toggle_Click(const std::string& name);
    // Takes what the option button (option) or check box of that object
    // name shows. An option shown off is switched off only when the model
    // had it on: the model decides which option of a group is on.
    void TakeToggle(const std::string& name, bool option, bool checked);
    void CancelButton_Click();
    void OKButton_Click();
    void QueueButton_Click();
    // The window's parameters as a queued job copies them.
    DynamicQueueParameters QueueParametersNow() const;
    void FinancialImport_Click();
    void TimeMap_Click();

    // The file grid.
    void RefreshSelectionState();
    void picPoints_MouseDown(int grid, bool leftButton, int y, const DynamicGridLayout& layout);
    // Opens the file manager on a slot's kind and keeps the file chosen.
    void OpenFileSlot(int slot);
    std::string SlotFile(int slot) const;

    // Saved selections.
    void FillSetupList();
    void SetupList_Click();
    void SetupButton_Click();
    void SetupList_KeyDown(int keyCode);

    static std::string MultiplierCaption(int code);
    // "30°00′" ... for the modulus list and box.
    static std::string ModulusEntryText(double degrees);

  private:
    void SelectRememberedSetup();
    void FillPlaceFromChart();
    void SetOptionGroup(const std::vector<std::string>& group, const std::string& on);
    bool ParseStartDate(int& day, int& month, int& year, int& style, bool messages);
    void TakeListSettings();
    DynamicEntryHost* host_;
    DynamicEntryRunner* runner_;
    DynamicPrintQueue* queue_ = nullptr;
    DynamicDateRules* rules_ = nullptr;
    std::map<std::string, DynamicEntryControl> controls_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, bool> options_;
    std::map<std::string, int> checks_;
    std::map<std::string, DynamicEntryList> lists_;
    DateRuleRecord dateRule_;
    int loadedSetup_ = -1; // the Saved Selections entry whose values the window holds
};

} // namespace zn

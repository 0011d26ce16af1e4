// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "calc/derived/subsidiary_request.h"
#include "core/records/chart_record.h"
#include "ui/entry/chart_entry_form.h"

namespace zn {

// The derived-chart window ("SubsidEntry"): one window for every chart made
// from a calculated chart. The main window's command sets SubsidChartGroup,
// Setup() dresses the window for that group (caption, frames, fields, the
// method list), the base chart list picks the charts, OK and Apply fill
// SubsidiaryRequest and have the charts calculated.

// The group the window is prepared for: the chart class of its kinds, one of
// 2, 4, 5, 6, 8, 9, 10, 14, 16.
extern std::int16_t SubsidChartGroup;
// The row last chosen in each group (by chart class 1..18; element 0 unused).
extern std::array<std::int16_t, 19> SubsidLastMethod;
// The life event last chosen (1-based; 0 none).
extern std::int16_t SubsidLastEvent;

// Settings file section of the rows last chosen; key "<class>SubsidType".
extern const char* const kSubsidMethodSection;
void SaveSelectedMethods();
void RestoreSelectedMethods();

// The group captions ("Transits, Progressions & Directions" ...); empty for
// a number that is no group.
std::string SubsidGroupCaption(int group);

// The text a field of the window holds once the user leaves it: a date, a
// time or a coordinate in its standard form, a zone read with the window's
// longitude, date and time (one that does not read as the field shows it);
// the other fields as typed.
std::string LeftSubsidFieldText(ChartEntryField field, const std::string& text,
                                const std::string& longitude, const std::string& date,
                                const std::string& time);

struct SubsidMethodRow {
    std::string text;
    int itemData = 0; // group 2 the method code, 8 and 16 the type, 9 the point
};

// The rows of a group's method list, as Setup() fills them.
std::vector<SubsidMethodRow> SubsidMethodRows(int group);
// The chart type a group 6 and group 16 row stands for.
int SubsidRowChartType(int group, int row);

// What the window does that the model cannot.
class SubsidEntryHost {
  public:
    virtual ~SubsidEntryHost() = default;
    virtual void HideWindow() = 0;
    // Puts the focus on the named control ("ReturnNumber", "ChartList", ...).
    virtual void FocusControl(const std::string& control) = 0;
    virtual void SetBusy(bool busy) = 0;
    // The advanced return window, modeless.
    virtual void ShowReturns() = 0;
    // The life events of the chart, edited modal on a working copy; false
    // when the editor was cancelled.
    virtual bool EditLifeEvents(EventList& events, const std::string& chartName) = 0;
    // Lets pending window events run.
    virtual void ProcessEvents() = 0;
    // Repaint after a visibility change.
    virtual void Repaint() = 0;
};

// The calculation behind OK and Apply. The window's command takes the
// settings snapshot once (Begin) and hands it down to every chart of the run;
// the tests install a recording stand-in.
class SubsidiaryCalculator {
  public:
    virtual ~SubsidiaryCalculator() = default;
    virtual void Begin() {}
    virtual bool CheckBase(int slot, int chartClass, int chartType, std::string& text) = 0;
    // The charts of the request from the base slot (0: none); returns the
    // slot of the last chart made, 0 when none was.
    virtual int Calc(int baseSlot, const SubsidiaryRequestRecord& request) = 0;
    virtual int CalcCombined(const std::vector<std::int16_t>& ids, int count,
                             const std::string& title1, const std::string& title2,
                             const SubsidiaryRequestRecord& request) = 0;
    // Whether the user's actions are being recorded as a task, and a step.
    virtual bool TaskRecording() { return false; }
    virtual void RecordTaskStep(const SubsidiaryRequestRecord& /*request*/, std::int16_t /*baseId*/,
                                std::int16_t /*nextId*/)
    {
    }
    // True when the last return selection of the run was cancelled.
    virtual bool ReturnSelectCancelled() { return false; }
};

struct SubsidControl {
    bool enabled = true;
    bool visible = true;
    std::string caption;
};

class SubsidEntryModel : public ChartEntryForm {
  public:
    SubsidEntryModel(SubsidEntryHost* host, SubsidiaryCalculator* calculator);
    void SetCalculator(SubsidiaryCalculator* calculator) { calculator_ = calculator; }
    SubsidiaryCalculator* Calculator() const { return calculator_; }

    // ChartEntryForm: ChartName is the event description box.
    std::string FormName() const override { return "SubsidEntry"; }
    bool HasField(ChartEntryField field) const override;
    std::string Text(ChartEntryField field) const override;
    void SetText(ChartEntryField field, const std::string& text) override;
    int ListIndex(ChartEntryField) const override { return -1; }
    void SetListIndex(ChartEntryField, int) override {}
    std::vector<int> ChartTypeItems() const override { return {}; }
    void FocusField(ChartEntryField field) override;

    // Control states by control name ("ChartTime", "FrameHarmonic", ...): a
    // name never set is enabled and visible with no caption.
    SubsidControl& C(const std::string& name) { return controls_[name]; }
    bool Enabled(const std::string& name) const;
    bool Visible(const std::string& name) const;
    std::string Caption(const std::string& name) const;

    std::string WindowCaption;
    int HelpTopic = 0;

    std::vector<SubsidMethodRow> MethodRows;
    int MethodIndex = -1;
    // The base chart list: one flag per row of the main list (row i is
    // ChartListIds[i + 1]); the current row, -1 none.
    std::vector<bool> ChartSelected;
    int ChartIndex = -1;
    // The arc transform pairs: text and item data 100 x first + second.
    std::vector<SubsidMethodRow> Pairs;
    int PairIndex = -1;
    std::vector<std::string> EventItems;
    // The base chart summary and whether it is greyed (a refused base).
    std::vector<std::string> Summary;
    bool SummaryGrey = false;

    bool OptionNatal = false, OptionReloc = true;
    bool OptionCurrent = false, OptionNearest = true, OptionNext = false;
    bool OptionMale = true, OptionFemale = false;
    bool CheckConverse = false, CheckPrecessed = false;
    std::string ReturnNumber = "1";
    std::string ChartTit1, ChartTit2;
    int MultiplierCode = 0; // 0..5: x1, x2, x0.5, x-1, x-2, x-0.5

    bool UserKey = true;
    bool WindowActivated = false;
    bool SelectingForCombine = false;
    bool EventMomentFixed = false;

    // Dressing for SubsidChartGroup (run before every show).
    void Setup();
    void Form_Load();
    // Activation: the first after a show resets the chart selection. The
    // main window's selection (rows 0-based) is copied in the combined group.
    void Form_Activate(const std::vector<int>& mainSelection = {});

    void MethodList_Click();
    void ChartList_Click();
    void NowButton_Click();
    void OptionNatal_Click();
    void OptionReloc_Click();
    void cmbEventName_Click(int index);
    void btnEvents_Click();
    // Typing a new clock time: the moment is no longer a fixed life event.
    void ChartTime_Typed(const std::string& text);
    void mnuMult_Click(int index);
    void ReturnNumber_LostFocus();
    void Spin1_Click(int step);
    void CancelButton_Click();
    void OKButton_Click() { CreateSubsidiaryCharts(false); }
    void ApplyButton_Click() { CreateSubsidiaryCharts(true); }
    void CreateSubsidiaryCharts(bool keepOpen);

    void SetFrameEventState(bool enable);
    void SetFrameEventDateTimeState(bool enable);
    void SetFrameEventLocationState(bool enable);

    // "x1" .. "x-0.5" for the multiplier code.
    static std::string MultiplierCaption(int code);
    // The row's item data, -1 without a row.
    int MethodItemData() const;

  private:
    // The date and time texts the Now button wrote last: while the fields
    // still hold them, a new location zone gives the present moment again.
    std::string nowDate_, nowTime_;
    // The date and time texts a base chart's moment filled in last.
    std::string baseDate_, baseTime_;
    bool MomentIsNow() const;
    void KeepNowInZone();
    int ChartRows() const;
    void EnableFields(const std::vector<const char*>& names, bool enable);
    void FillFromBaseChart(bool withMoment, bool withPlace);
    void ShiftEventTime(double hours);
    void RebuildPairs(int slot);
    // Whether ReturnNumber holds a value the group's request can carry; a bad
    // value is reported and focused.
    bool CheckReturnNumber();
    bool FillGroupRequest(bool keepOpen, bool& vedicFirst, int& vedicType, bool& stop);
    // FillGroupRequest's two groups that ask the user.
    bool FillProgressedRequest();
    bool FillVedicRequest(bool& vedicFirst, int& vedicType);
    void CreateCombinedChart(bool keepOpen);

    SubsidEntryHost* host_;
    SubsidiaryCalculator* calculator_;
    std::map<std::string, SubsidControl> controls_;
    std::map<ChartEntryField, std::string> texts_;
};

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/records/chart_record.h"
#include "ui/entry/chart_entry_form.h"

namespace zn {

// The chart entry window's rules ("New Chart Data Entry" / "Edit Chart
// Data"): name, date, time, place, country, zone, latitude and longitude with
// the shared field checks and the automatic atlas look-up, the chart kind,
// event type, rating, source, house system, zodiac and coordinates; OK
// calculates the chart into the calculated chart list and lists it, or
// recalculates the chart being edited in its own slot.

// 0 while the window makes a new chart, else the slot whose chart it edits
// in place (the chart keeps its slot and id). Set by the opener.
extern std::int16_t EditChartSlot;

// What the window does that the model cannot: the widget implements it, the
// tests record it.
class ChartEntryHost {
  public:
    virtual ~ChartEntryHost() = default;
    virtual bool WindowVisible() const = 0;
    virtual void HideWindow() = 0;
    virtual void FocusField(ChartEntryField field) = 0;
    // "Lookup successful" for about a second.
    virtual void ShowLookupSuccess() = 0;
    // The busy (hourglass) pointer on and off.
    virtual void SetBusy(bool busy) = 0;
    // The life events editor, modal, on a working copy of the events; false
    // when it was cancelled.
    virtual bool EditLifeEvents(EventList& events, const std::string& chartName) = 0;
    // The chart database window, hidden when a chart it opened for editing
    // was added as a new one.
    virtual void HideChartDatabase() = 0;
    // The window to show after OK (LaunchAndThenShowForm).
    virtual void ShowNextForm() = 0;
};

class ChartEntryModel : public ChartEntryForm {
  public:
    explicit ChartEntryModel(ChartEntryHost* host = nullptr);

    // ChartEntryForm. SetText is a program change of a box: a changed date,
    // time, place or country makes a look-up due, a changed zone cancels it.
    std::string FormName() const override { return "ChartEntry"; }
    bool HasField(ChartEntryField) const override { return true; }
    std::string Text(ChartEntryField field) const override;
    void SetText(ChartEntryField field, const std::string& text) override;
    int ListIndex(ChartEntryField field) const override;
    void SetListIndex(ChartEntryField field, int index) override;
    std::vector<int> ChartTypeItems() const override { return ChartTypeData; }
    void FocusField(ChartEntryField field) override;

    // Typing in a box: as SetText; typing in the place box also drops the
    // chosen list item.
    void TypeText(ChartEntryField field, const std::string& text);

    // The lists, filled at load: captions, and for the chart types the item
    // data (class x 1000 + type).
    std::vector<std::string> ChartTypeList, EventTypeList, RatingList, HouseList, ZodiacList,
        CoordsList;
    std::vector<int> ChartTypeData;
    // The "Placename" drop-down list: favourite, then recent places.
    std::vector<std::string> PlaceList;

    std::string Caption;
    bool CheckAuto = true;       // "&Auto Lookup"
    bool ReplaceVisible = false; // "Replace Chart in &File"
    bool ReplaceChecked = false;
    bool ApplyEnabled = true; // "OK &More"
    std::string CommentLabel; // n + " Chars"
    std::string EventsLabel;  // n + " Events"

    // Form state.
    bool LookupPending = false;
    bool NameChanged = false;
    bool RefreshOnActivate = false;
    // The chosen item of the place list, -1 while the typed text is none.
    int PlaceIndex = -1;
    bool LookupFound = false;
    bool NowApplied = false;
    std::string CountryAtPlaceExit;
    bool HasNextForm = false;
    // The chart file and record a chart opened from the chart database came
    // from: "Replace Chart in File" writes the chart back there.
    std::string ReplaceFile;
    std::int32_t ReplaceRecord = 0;
    // The birth data that record held when it was read: the record is
    // replaced only while it still holds them.
    ChartDetails ReplaceDetails;
    std::string LookupWarningText, LookupWarningTitle;

    void Form_Load();
    void Form_Activate();
    void SetCaptionNew();
    // The window's fields for each way of showing it: a new chart, a copy or
    // an edit of the chart in a slot, a chart of a chart file (replacing its
    // record there when the user ticks Replace), and a new chart of a
    // client's birth data with its place looked up.
    void PrepareNew();
    void PrepareCopyOf(int slot);
    void PrepareEdit(int slot);
    void PrepareDatabaseEdit(const ChartRecord& record, const std::string& comment,
                             const EventList& events, const std::string& path, std::int32_t n,
                             bool replaceVisible);
    void PrepareNewFromClient(const std::string& name, int eventType, const std::string& time,
                              const std::string& date, const std::string& country,
                              const std::string& place);
    void SetCaptionEdit();
    void AddChartType(int chartClass, int chartType);

    // Focus handlers; `to` is the name of the control receiving the focus.
    void ChartName_GotFocus();
    void ChartName_LostFocus(const std::string& to);
    void ChartDate_GotFocus();
    void ChartDate_LostFocus(const std::string& to);
    void ChartTime_LostFocus(const std::string& to);
    void Latitude_LostFocus(const std::string& to);
    void Longitude_LostFocus(const std::string& to);
    void TimezoneEntry_LostFocus(const std::string& to);
    void Placename_GotFocus();
    void Placename_LostFocus(const std::string& to);
    void Country_LostFocus(const std::string& to);
    // The same by field: the handler of the field that took or lost the
    // focus (none for the fields without one).
    void Field_GotFocus(ChartEntryField field);
    void Field_LostFocus(ChartEntryField field, const std::string& to);
    // Choosing item `index` (from 0) of the place list.
    void Placename_Click(int index);

    void NowButton_Click();
    // Spinner 0, 1 or 2 (first, second part of the date, year), +1 or -1.
    void udDate_Click(int index, int step);
    void btnEvents_Click();
    void btnRestore_Click();
    void SaveButton_Click();
    void OK_Command_Click() { AcceptChartEntry(true); }
    void btnApply_Click();
    void CancelButton_Click();
    void AcceptChartEntry(bool closeAfter);

    // The chart entry window's look-up of its place (LookupPlaceOnForm):
    // true and the five place boxes filled when found.
    bool LookupPlace();

  private:
    void RecomputeZone();
    void RefillPlaceList();
    void UpdateCountLabels();
    std::map<ChartEntryField, std::string> texts_;
    std::map<ChartEntryField, int> indexes_;
    ChartEntryHost* host_;
    // The place that the last automatic look-up did not find, with the
    // coordinates the boxes held then (they belong to an earlier place).
    struct UnfoundPlace {
        bool set = false;
        std::string place, country, latitude, longitude;
    } unfound_;
};

} // namespace zn

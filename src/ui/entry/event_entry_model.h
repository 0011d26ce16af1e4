// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/records/chart_record.h"
#include "ui/entry/chart_entry_form.h"

namespace zn {

// The life events editor ("Life Events", form "EventEntry") without its
// widgets: a working copy of CurrentEventList, the current event, and the
// eight detail boxes of the shared entry fields (ChartName .. Latitude). The
// caller fills CurrentEventList and sets EventEditUnchanged true; an
// accepted list that differs from it is copied back and the flag cleared.
class EventEntryModel : public ChartEntryForm {
  public:
    // ChartEntryForm over the detail boxes.
    std::string FormName() const override { return "EventEntry"; }
    bool HasField(ChartEntryField field) const override;
    std::string Text(ChartEntryField field) const override;
    void SetText(ChartEntryField field, const std::string& text) override;
    int ListIndex(ChartEntryField) const override { return -1; }
    void SetListIndex(ChartEntryField, int) override {}
    std::vector<int> ChartTypeItems() const override { return {}; }
    void FocusField(ChartEntryField field) override { Focus = field; }

    // Load: the list from CurrentEventList with its last event selected.
    void Load();
    void SetChartName(const std::string& name);
    // Selects event n when 1 <= n <= count; otherwise nothing.
    void SetEventPointer(int n);
    // The working list shown again with event `select` current (below 1: the
    // first; nothing current in an empty list).
    void ShowList(const EventList& list, int select);
    // A line chosen (event number, 0 none): the current event's boxes are
    // stored first.
    void ListClick(int number);
    // One line per event: date text, a tab, the trimmed description.
    std::vector<std::string> Lines() const;

    // The boxes into the current event (not its description): false, with
    // the parser's message shown, when a box does not read.
    bool StoreForm();
    // Leaving the description box (`to` is the control getting the focus):
    // a blank description is refused ("Error in Description") and the focus
    // kept; otherwise it and the boxes are stored.
    bool ChartName_LostFocus(const std::string& to);
    // Leaving the date or time box: rewritten in the standard form; the
    // description follows a changed date ("Transits ...", "Event of ...")
    // and is stored with it.
    void ChartDate_LostFocus(const std::string& to);
    void ChartTime_LostFocus(const std::string& to);
    // A date up-down button: unit 0 days, 1 months, 2 years; step +1 or -1.
    void udDate_Click(int unit, int step);
    // The present moment (seconds only with NowButtonGiveSecs) and the
    // description "[No Description]", stored in the event.
    void NowButton_Click(const DateTimeRecord& now);
    // The memo box changed: stored in the current event; without one the
    // text is ignored.
    void Memo_Change(const std::string& text);
    std::string CurrentMemo() const;

    // Add New: the first event at the default place and the present moment,
    // a later one a copy of the last with "[No Description]" and no memo.
    void btnAdd_Click(const DateTimeRecord& now);
    // Delete the current event; the previous one becomes current.
    void btnDel_Click();
    // Sort by universal time, the current event following.
    void btnSort_Click();
    // Appends every chart of the chart file as an event (its details and
    // comment), then sorts; false when the file does not open.
    bool ImportEvents(const std::string& path);
    // Appends the events as event charts after the charts of the file, each
    // memo its comment, and reports the count; a file of the oldest kind is
    // refused (read only). False when nothing was exported.
    bool ExportEvents(const std::string& path);

    // OK: true when the window may close (the working list copied back and
    // EventEditUnchanged cleared when it differs).
    void Accept();
    // Quit: asks whether to keep changes the working list holds.
    void Unload();

    bool DetailsEnabled() const { return Current > 0; }
    bool ExportEnabled() const { return Working.Count() > 0; }

    EventList Working;
    int Current = 0;
    std::string Caption = "Life Events";
    ChartEntryField Focus = ChartEntryField::ChartName;

  private:
    void StoreDescription();
    std::map<ChartEntryField, std::string> texts_;
};

// The chart file Import events reads (import) or Export writes, chosen in
// the file manager under its caption; empty when the user chose none.
std::string ChooseEventsChartFile(bool import);

} // namespace zn

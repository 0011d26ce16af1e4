// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/event_entry_model.h"

#include <algorithm>

#include "calc/chart/coordinates.h"
#include "core/messages/messages.h"
#include "core/settings/calc_settings.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "data/chartfiles/chart_comparisons.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_names.h"
#include "data/chartfiles/record_comments.h"
#include "data/places/place_lists.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "ui/database/chart_db_services.h"
#include "ui/database/chart_saving.h"
#include "ui/entry/chart_form_transfer.h"
#include "ui/places/place_fields_model.h"

namespace zn {

namespace {

using F = ChartEntryField;

// The model edits a working copy of the event list, with one current event numbered from 1 and 0
// for none. The boxes' texts are held apart from the events: StoreForm parses them into the
// current event, and ListClick fills them from the newly chosen one. Adding, deleting, sorting and
// importing change a copy of the list and pass it to ShowList, which makes it the working list and
// picks the current event. CurrentEventList is written only by Accept, or by Unload when the user
// keeps the changes.
constexpr const char* kNoDescription = "[No Description]";

// An open chart file, closed when done.
struct EventFile {
    explicit EventFile(const std::string& path)
    {
        // The open call also fills in the record count. The kind is a global, so it is copied at
        // once, before another open can change it. A number of 0 means the file did not open.
        number = OpenChartFile(path, count);
        kind = CurrentChartFileKind;
    }
    ~EventFile()
    {
        if (number != 0)
            CloseChartFile(kind, number);
    }
    // A copy would close the same file number a second time.
    EventFile(const EventFile&) = delete;
    EventFile& operator=(const EventFile&) = delete;
    int number = 0;
    int kind = 0;
    std::int32_t count = 0;
};

} // namespace

// The shared form routines are told which of their fields exist here; the list index and chart
// type parts of the form are stubbed out in the class.
bool EventEntryModel::HasField(ChartEntryField field) const
{
    switch (field) {
    case F::ChartName:
    case F::ChartDate:
    case F::ChartTime:
    case F::Placename:
    case F::Country:
    case F::TimezoneEntry:
    case F::Longitude:
    case F::Latitude:
        return true;
    default:
        return false;
    }
}

std::string EventEntryModel::Text(ChartEntryField field) const
{
    // A field never set reads as empty, and looking it up adds no entry.
    auto it = texts_.find(field);
    return it == texts_.end() ? std::string() : it->second;
}

void EventEntryModel::SetText(ChartEntryField field, const std::string& text)
{
    texts_[field] = text;
}

void EventEntryModel::Load()
{
    // Passing the count selects the last event, or none when the list is empty.
    ShowList(CurrentEventList, CurrentEventList.Count());
}

void EventEntryModel::SetChartName(const std::string& name)
{
    Caption = "Life Events - " + TrimBlanks(StripAtNull(name));
}

void EventEntryModel::SetEventPointer(int n)
{
    if (n >= 1 && n <= Working.Count())
        ListClick(n);
}

void EventEntryModel::ShowList(const EventList& list, int select)
{
    Working = list;
    // No event is current while the list is swapped. Otherwise ListClick would store the old boxes
    // into whichever event now has that number.
    Current = 0;
    if (Working.Count() == 0) {
        ListClick(0);
        return;
    }
    // The empty list has to be handled first, since clamp needs its lower bound not above the
    // upper. With 3 events, 0 selects 1 and 5 selects 3.
    ListClick(std::clamp(select, 1, Working.Count()));
}

void EventEntryModel::ListClick(int number)
{
    // The result is ignored: when a box does not read, the selection still moves and the old event
    // keeps its previous details.
    if (Current > 0)
        StoreForm();
    Current = number >= 1 && number <= Working.Count() ? number : 0;
    if (Current > 0)
        ShowChartDetailsInForm(*this, Working.At(Current).Details);
}

std::vector<std::string> EventEntryModel::Lines() const
{
    std::vector<std::string> lines;
    // The lines follow the order of the events, so a row in the list maps directly to an event
    // number.
    for (const EventRecord& e : Working.Events)
        lines.push_back(TrimTrailingBlanks(ChartNameAndDate(e.Details, "\t")));
    return lines;
}

bool EventEntryModel::StoreForm()
{
    // Having nothing to store counts as success, which lets Add and Import go on with an empty
    // list.
    if (Current < 1)
        return true;
    // The boxes are parsed into a fresh record, so a failure leaves the event as it was.
    ChartDetails details;
    int failed = 0;
    ReadChartDetailsFromForm(*this, details, failed);
    if (failed != 0)
        return false;
    ChartDetails& event = Working.At(Current).Details;
    // The description is stored only by StoreDescription, so the event's own name is carried over
    // the parsed one.
    details.Name = event.Name;
    event = details;
    return true;
}

void EventEntryModel::StoreDescription()
{
    if (Current < 1)
        return;
    const std::string text = TrimBlanks(Text(F::ChartName));
    // A blank text leaves the old description in place, and a long one is cut to ChartNameChars.
    if (!text.empty())
        Working.At(Current).Details.Name = text.substr(0, ChartNameChars);
}

bool EventEntryModel::ChartName_LostFocus(const std::string& to)
{
    // Leaving for Cancel skips the check, so a blank description cannot hold the user back from
    // quitting.
    if (to == "CancelButton" || Current < 1)
        return true;
    if (TrimTrailingBlanks(Text(F::ChartName)).empty()) {
        ShowMessage("Description must not be blank. Please enter a description.", msg::Critical,
                    "Error in Description");
        FocusField(F::ChartName);
        return false;
    }
    StoreDescription();
    // The description is already stored at this point, so a box that does not read costs only the
    // other boxes' values.
    return StoreForm();
}

void EventEntryModel::ChartDate_LostFocus(const std::string& to)
{
    if (SkipsFieldCheck(PlaceFieldKind::Date, to))
        return;
    std::string text = Text(F::ChartDate);
    // The text is rewritten in place when it reads. When it does not, the box keeps what was typed
    // and the window is asked to return the focus.
    if (!LeaveDateField(text)) {
        FocusField(F::ChartDate);
        return;
    }
    SetText(F::ChartDate, text);
    SetText(F::ChartName, MakeEventChartName(TrimBlanks(Text(F::ChartName)), text));
    // A zone that depends on the moment is worked out again from the new date and the time in its
    // box.
    if (ZoneFollowsMoment(Text(F::TimezoneEntry), ZoneFieldStyle::Entry))
        SetText(F::TimezoneEntry, LeaveZoneField({Text(F::TimezoneEntry), Text(F::Longitude), text,
                                                  Text(F::ChartTime)},
                                                 ZoneFieldStyle::Entry)
                                      .text);
    // Two calls are needed because StoreForm leaves the description alone.
    StoreDescription();
    StoreForm();
}

void EventEntryModel::ChartTime_LostFocus(const std::string& to)
{
    if (SkipsFieldCheck(PlaceFieldKind::Time, to))
        return;
    std::string text = Text(F::ChartTime);
    if (!LeaveTimeField(text)) {
        FocusField(F::ChartTime);
        return;
    }
    SetText(F::ChartTime, text);
    // The counterpart of the date's rule, with the new time and the date in its box. The
    // description does not depend on the time and is not remade.
    if (ZoneFollowsMoment(Text(F::TimezoneEntry), ZoneFieldStyle::Entry))
        SetText(F::TimezoneEntry, LeaveZoneField({Text(F::TimezoneEntry), Text(F::Longitude),
                                                  Text(F::ChartDate), text},
                                                 ZoneFieldStyle::Entry)
                                      .text);
    StoreForm();
}

void EventEntryModel::udDate_Click(int unit, int step)
{
    TextBoxState dateBox{Text(F::ChartDate)};
    TextBoxState nameBox{Text(F::ChartName)};
    // The step works on copies of both boxes and may change the description along with the date,
    // so both are written back before storing.
    StepDateField(dateBox, nameBox, unit, step, MakeEventChartName);
    SetText(F::ChartDate, dateBox.text);
    SetText(F::ChartName, nameBox.text);
    StoreDescription();
    StoreForm();
}

void EventEntryModel::NowButton_Click(const DateTimeRecord& now)
{
    DateTimeRecord moment = now;
    // Without the setting, 10:15:42 is entered as 10:15:00.
    if (!ProgramSettings.NowButtonGiveSecs)
        moment.second = 0;
    SetText(F::ChartTime, TimeRecordText(moment));
    SetText(F::ChartDate, DateRecordText(moment));
    // The old description belonged to the old moment, so it is replaced.
    SetText(F::ChartName, kNoDescription);
    StoreDescription();
    StoreForm();
}

void EventEntryModel::Memo_Change(const std::string& text)
{
    // The memo bypasses the box texts and needs no parsing, so it is stored as it is typed.
    if (Current > 0)
        Working.At(Current).Text = text;
}

std::string EventEntryModel::CurrentMemo() const
{
    return Current > 0 ? Working.At(Current).Text : std::string();
}

void EventEntryModel::btnAdd_Click(const DateTimeRecord& now)
{
    // If a box does not read, nothing is added and the user's text stays for correction.
    if (!StoreForm())
        return;
    EventList list = Working;
    EventRecord event;
    if (list.Count() == 0) {
        const PlaceEntry& place = DefaultPlace;
        event.Details.DateTime = now;
        event.Details.Place = place.placeName;
        event.Details.Country = place.country;
        event.Details.Latitude = place.latitude;
        event.Details.Longitude = place.longitude;
        event.Details.Zone = place.zone;
    } else {
        // Only the details are copied from the last event, so the new one starts without a memo.
        event.Details = list.At(list.Count()).Details;
    }
    event.Details.Name = kNoDescription;
    list.Events.push_back(event);
    Current = 0;
    ShowList(list, list.Count());
    FocusField(F::ChartName);
}

void EventEntryModel::btnDel_Click()
{
    if (Current < 1)
        return;
    const int deleted = Current;
    EventList list = Working;
    // Event 3 is at index 2, and event 2 becomes current afterwards. Deleting event 1 asks for 0,
    // which ShowList turns into the new first event, or none if the list is now empty.
    list.Events.erase(list.Events.begin() + (deleted - 1));
    Current = 0;
    ShowList(list, deleted - 1);
}

void EventEntryModel::btnSort_Click()
{
    // Sorting goes ahead even when the boxes do not read; the event is then placed by its last
    // stored date.
    StoreForm();
    EventList list = Working;
    // Passed to the sort by reference, so that the same event can be selected at its new position.
    int selected = Current;
    SortEventsByDate(list, selected);
    Current = 0;
    ShowList(list, selected);
}

namespace {

// The file manager's chart file kind, and its sub-kinds for the import and
// export captions ("Import Events From...", "Export Events To...").
constexpr std::int16_t kEventsChartFileChoice = 14;
constexpr std::int16_t kImportEventsCaption = 2;
constexpr std::int16_t kExportEventsCaption = 3;

} // namespace

std::string ChooseEventsChartFile(bool import)
{
    // The file manager leaves its result in a global, so it is read straight after the call.
    OpenFileManagerFor(kEventsChartFileChoice, "",
                       import ? kImportEventsCaption : kExportEventsCaption);
    return FileManagerChoice;
}

bool EventEntryModel::ImportEvents(const std::string& path)
{
    if (!StoreForm())
        return false;
    EventList list = Working;
    {
        // The inner block closes the file before the sorting and showing begin.
        EventFile file(path);
        if (file.number == 0)
            return false;
        for (std::int32_t n = 1; n <= file.count; ++n) {
            ChartRecord chart;
            // A record that cannot be read is skipped, and the rest are still imported.
            if (!ReadChartFileRecord(file.kind, file.number, n, chart))
                continue;
            EventRecord event;
            event.Details = chart.Details;
            // A link of 0 means the chart has no comment to fetch.
            if (chart.CommentLink != 0)
                event.Text = RecordComment(file.kind, file.number, path, n, chart.CommentLink);
            list.Events.push_back(event);
        }
    }
    int selected = Current;
    SortEventsByDate(list, selected);
    Current = 0;
    ShowList(list, selected);
    return true;
}

bool EventEntryModel::ExportEvents(const std::string& path)
{
    if (!StoreForm())
        return false;
    EventFile file(path);
    if (file.number == 0)
        return false;
    if (file.kind == ChartFileV12) {
        ShowMessage("Events cannot be exported to this chart file: files of its old kind are read "
                    "only.\r\n\r\n" +
                        path,
                    msg::Exclamation, "Zenthra");
        return false;
    }
    // The settings common to the exported charts are filled in once, and each event's record
    // starts as a copy of this one.
    ChartRecord chart;
    chart.ChartClass = ChartClassNatal;
    chart.ChartType = ChartTypeChart;
    chart.EventType = EventTypeEvent;
    chart.Zodiac = static_cast<std::uint8_t>(ProgramSettings.Ayanamsa);
    chart.HouseSystem =
        static_cast<std::uint8_t>(DefaultHouseSystemFor(ProgramSettings.Ayanamsa, CalcOptions()));
    chart.UserSVP = static_cast<float>(ProgramSettings.UserSVP);
    chart.Coordinates = CoordinatesGeocentric;
    int exported = 0;
    for (int i = 1; i <= Working.Count(); ++i) {
        const EventRecord& event = Working.At(i);
        ChartRecord record = chart;
        record.Details = event.Details;
        record.BaseDetails = event.Details;
        // The base details repeat the event's but carry no name.
        record.BaseDetails.Name.clear();
        // The count is the one from opening the file, so i alone moves the position: a file of 10
        // charts takes 3 events as records 11, 12 and 13. The first failed write ends the export.
        if (!WriteRecordWithComment(file.kind, file.number, path, file.count + i, 0, record,
                                    event.Text, CurrentChartSaveServices().OstrelPositions()))
            break;
        ++exported;
    }
    // The number is of records actually written, so after a failure it is lower than the number of
    // events, and may be 0.
    ShowMessage(std::to_string(exported) + " events were exported to file: " + FileNameOf(path),
                msg::Information, "Zenthra");
    return exported > 0;
}

void EventEntryModel::Accept()
{
    StoreForm();
    // Compared before the copy below, which would make the two lists equal.
    const bool changed = !SameEventList(Working, CurrentEventList);
    CurrentEventList = Working;
    // With no change the flag keeps the value the caller gave it.
    if (changed)
        EventEditUnchanged = false;
}

void EventEntryModel::Unload()
{
    // Equal lists end the edit without a question.
    if (SameEventList(Working, CurrentEventList)) {
        EventEditUnchanged = true;
        return;
    }
    const int answer = ShowMessage("Events have been edited. Do you wish to save your "
                                   "changes?\r\n\r\nChoose YES to save your changes.\r\nChoose NO "
                                   "to quit without saving.",
                                   msg::YesNo + msg::Question, "Zenthra");
    if (answer == msg::Yes) {
        CurrentEventList = Working;
        EventEditUnchanged = false;
    } else {
        // The working copy is simply abandoned; CurrentEventList still holds the list the caller
        // put there.
        EventEditUnchanged = true;
    }
}

} // namespace zn

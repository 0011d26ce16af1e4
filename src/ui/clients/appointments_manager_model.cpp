// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/appointments_manager_model.h"

#include <algorithm>
#include <cstdio>

#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/text/trim.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "data/clients/client_list.h"
#include "data/clients/invoice_settings.h"
#include "data/clients/practice_files.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "ui/clients/practice_services.h"

namespace zn {

namespace {

// Keeps the appointment window's state: the rows, the chosen appointment, its details as shown and
// as typed, and the edit in progress. UpdateAppointmentList rebuilds the rows from the shared
// appointment list for the current range and calendar day, then SelectAppointment and
// ShowAppointment reload the details. Typed values stay in the model until Save_Click writes them
// to the record. Changed marks unsaved typing, which ConfirmDropEdits asks about.
// CurrentAppointmentID is 0 for a new appointment, and SelectedRow holds an appointment ID, not a
// row position, with 0 when no listed row is chosen.
constexpr const char* kUndoQuestion =
    "Appointment Details have changed.  Are you sure you want to undo?";

CalendarDate DateOf(const KVDateTimeClass& d)
{
    return {d.Year(), d.Month(), d.Day()};
}

// The client date-time pattern "YYYY/MM/d hh:mm:ss AM" that the appointment
// reads back on every locale.
std::string ClientDateTimeText(const CalendarDate& date, int hour, int minute, int second)
{
    char text[64];
    // Hour 0 and hour 12 both show as 12, told apart by AM and PM. 13:05 on 5 March 2024 becomes
    // "2024/03/5 01:05:00 PM", with the day unpadded as the pattern has it.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    std::snprintf(text, sizeof text, "%04d/%02d/%d %02d:%02d:%02d %s", date.year, date.month,
                  date.day, hour12, minute, second, hour < 12 ? "AM" : "PM");
    return text;
}

} // namespace

// The forced update at the end must come after Calendar and RangeIndex are set: it reads both, and
// through ShowAppointment it also moves PickerDate to today, which the first ClearAppointment took
// from the old calendar day.
void AppointmentsManagerModel::Load()
{
    ClearAppointment();
    Changed = false;
    CurrentAppointmentID = 0;
    CurrentClientID = 0;
    ClientLabelPicking = false;
    SetEditMode(false);
    ListedYear = ListedMonth = ListedDay = 0;
    const LocalTime today = CurrentClock().Today();
    Calendar = {today.year, today.month, today.day};
    RangeIndex = arDay;
    UpdateAppointmentList(true);
}

void AppointmentsManagerModel::SetClient(std::int32_t clientId)
{
    // An ID with no client leaves the current choice, the label and Changed as they were.
    const ClientRecord client = Clients().ClientByID(clientId);
    if (!client)
        return;
    CurrentClientID = clientId;
    ClientLabel = client->FullName();
    ClientLabelPicking = false;
    Changed = true;
}

// Only shown text changes, so Changed is left alone and the rows keep their places.
void AppointmentsManagerModel::RefreshClientName(std::int32_t clientId)
{
    const ClientRecord client = Clients().ClientByID(clientId);
    if (!client)
        return;
    const std::string name = client->FullName();
    if (clientId == CurrentClientID)
        ClientLabel = name;
    for (AppointmentRowData& row : Rows)
        if (row.clientId == clientId)
            row.client = name;
}

AppointmentRef AppointmentsManagerModel::SelectedAppointment() const
{
    if (CurrentAppointmentID == 0)
        return nullptr;
    return AppointmentList().AppointmentByID(CurrentAppointmentID);
}

void AppointmentsManagerModel::MatchDateRangeToAppt(std::int32_t appointmentId)
{
    const AppointmentRef a = AppointmentList().AppointmentByID(appointmentId);
    if (!a || !a->ADate())
        return;
    const CalendarDate date = DateOf(*a->ADate());
    // The day range always moves to the appointment's day, the month range only when the month
    // differs; upcoming and previous stay put. With the calendar on 3 May, an appointment on 20
    // May of that year moves the day range but not the month range.
    if (RangeIndex == arDay ||
        (RangeIndex == arMonth && (date.year != Calendar.year || date.month != Calendar.month))) {
        Calendar = date;
        // The rows follow the calendar as they do when the user moves it.
        UpdateAppointmentList(false);
    }
}

// ClearAppointment comes first because it would wipe the label that SetClient writes. Changed and
// an ID of 0 in edit mode make SetCalendar treat this as a booking being typed, which moves with
// the day clicked.
void AppointmentsManagerModel::CreateAppointmentFor(std::int32_t clientId)
{
    ClearAppointment();
    CurrentAppointmentID = 0;
    Changed = true;
    SelectedRow = 0;
    SetEditMode(true);
    SetClient(clientId);
}

void AppointmentsManagerModel::UpdateAppointmentList(bool force, bool keepEdits)
{
    // Without force, the rows are kept while they still fit the calendar. For the month range a
    // change of day makes no difference; the upcoming and previous ranges are cut at the day, so
    // there it does. A change of range is not noticed here and needs force.
    if (!force && Calendar.year == ListedYear && Calendar.month == ListedMonth &&
        (RangeIndex == arMonth || Calendar.day == ListedDay))
        return;
    Rows.clear();
    ListedYear = Calendar.year;
    ListedMonth = Calendar.month;
    ListedDay = Calendar.day;
    AppointmentListClass& list = AppointmentList();
    for (int i = 1; i <= list.Count(); ++i) {
        const AppointmentRef a = list.Appointment(i);
        if (!a || a->ID <= 0 || !a->ADate())
            continue;
        const KVDateTimeClass& d = *a->ADate();
        bool matches = false;
        switch (RangeIndex) {
        case arDay:
            // -1 fills the parts of the date and time that the range does not compare.
            matches = d.Matches(Calendar.year, Calendar.month, Calendar.day, -1, -1, -1);
            break;
        case arMonth:
            matches = d.Matches(Calendar.year, Calendar.month, -1, -1, -1, -1);
            break;
        case arUpcoming:
            matches = d.IsOnOrAfter(Calendar.year, Calendar.month, Calendar.day, -1, -1, -1);
            break;
        case arPrevious:
            // The exact negation of the upcoming test, so a dated appointment falls in one of the
            // two ranges and never in both.
            matches = !d.IsOnOrAfter(Calendar.year, Calendar.month, Calendar.day, -1, -1, -1);
            break;
        default:
            break;
        }
        if (matches)
            AddAppointmentRow(*a);
    }
    // A rebuild drops the sort chosen by a header click. Previous appointments start with the
    // latest.
    SortColumn = ascSortTime;
    SortAscending = RangeIndex != arPrevious;
    SortRows();
    if (keepEdits && Changed) {
        // Another window rebuilt the rows: the details being edited stay,
        // only the row selection follows.
        const bool listed = std::any_of(Rows.begin(), Rows.end(), [this](const auto& r) {
            return r.id == CurrentAppointmentID;
        });
        SelectedRow = CurrentAppointmentID > 0 && listed ? CurrentAppointmentID : 0;
        return;
    }
    // Reloads the details from the record and overwrites anything typed, so unsaved edits must be
    // settled before this point.
    SelectAppointment(CurrentAppointmentID);
}

void AppointmentsManagerModel::AddAppointmentRow(const AppointmentClass& a)
{
    // An appointment whose client is not found gets no row, though ShowAppointment can still show
    // it, as "<Missing Client>".
    const ClientRecord client = Clients().ClientByID(a.ClientID);
    if (!client)
        return;
    AppointmentRowData row;
    row.id = a.ID;
    row.clientId = a.ClientID;
    row.time = RangeIndex == arDay ? a.ADate()->LocalTimeString(false)
                                   : a.ADate()->LocalDateTimeString(false);
    row.client = client->FullName();
    // Kept apart from the shown time, which does not sort as text: "10:00" comes before "9:00".
    row.sortKey = a.ADate()->SortKeyString();
    Rows.push_back(std::move(row));
}

void AppointmentsManagerModel::SortRows()
{
    const auto key = [this](const AppointmentRowData& r) -> const std::string& {
        return SortColumn == ascClient ? r.client : r.sortKey;
    };
    // Stable, so rows with equal keys keep their order: sorting by client after time leaves each
    // client's rows in time order. The descending case swaps the operands instead of negating the
    // result, because a comparison that is true for equal items breaks the rules of
    // std::stable_sort.
    std::stable_sort(Rows.begin(), Rows.end(), [&](const auto& a, const auto& b) {
        return SortAscending ? key(a) < key(b) : key(b) < key(a);
    });
}

void AppointmentsManagerModel::HeaderClicked(int column)
{
    const int chosen = column == ascClient ? ascClient : ascSortTime;
    if (chosen == SortColumn) {
        SortAscending = !SortAscending;
    } else {
        SortColumn = chosen;
        SortAscending = true;
    }
    SortRows();
}

void AppointmentsManagerModel::SelectAppointment(std::int32_t appointmentId)
{
    CurrentAppointmentID = appointmentId;
    // SelectedRow stays 0 when the appointment is not among the present rows. Its details are
    // still shown, but Delete, Receipt, Email Reminder, Timer and Recorder, which test
    // SelectedRow, then do nothing.
    SelectedRow = 0;
    if (appointmentId > 0)
        for (const AppointmentRowData& row : Rows)
            if (row.id == appointmentId) {
                SelectedRow = appointmentId;
                break;
            }
    ShowAppointment();
    if (Links.clientListShown && Links.clientListShown() && CurrentAppointmentID > 0)
        if (const AppointmentRef a = SelectedAppointment())
            if (Links.selectClientInList)
                Links.selectClientInList(a->ClientID);
}

void AppointmentsManagerModel::ShowAppointment()
{
    // Clearing first keeps a previous appointment's values from showing where this one has no date
    // or no duration. With no record to show, the method stops after this and leaves
    // CurrentClientID and Changed to the caller.
    ClearAppointment();
    const AppointmentRef a = CurrentAppointmentID > 0
                                 ? AppointmentList().AppointmentByID(CurrentAppointmentID)
                                 : nullptr;
    if (!a)
        return;
    CurrentClientID = a->ClientID;
    const ClientRecord client = Clients().ClientByID(a->ClientID);
    ClientLabel = client ? client->FullName() : "<Missing Client>";
    if (a->ADate()) {
        PickerDate = DateOf(*a->ADate());
        DateLabel = a->ADate()->LocalDateString();
        TimeText = TimeLabel = a->ADate()->LocalTimeString(false);
    }
    if (a->Duration > 0)
        DurationText = DurationLabel = a->DurationString(false);
    Notes = a->Notes;
    Changed = false;
}

// Empties the shown and typed values only; the IDs, Changed and the edit mode are the caller's to
// set. PickerDate takes the calendar day, so a new appointment starts on the day in view.
void AppointmentsManagerModel::ClearAppointment()
{
    ClientLabel.clear();
    PickerDate = Calendar;
    DateLabel.clear();
    TimeText.clear();
    TimeLabel.clear();
    DurationText.clear();
    DurationLabel.clear();
    Notes.clear();
}

void AppointmentsManagerModel::SetEditMode(bool editing)
{
    Editing = editing;
}

// Only asks: after a yes, Changed is still set and the caller has to clear it.
bool AppointmentsManagerModel::ConfirmDropEdits()
{
    if (!Changed)
        return true;
    return PracticeMessage(kUndoQuestion, msg::YesNo, "Confirm Undo") == msg::Yes;
}

bool AppointmentsManagerModel::RowClicked(std::int32_t appointmentId)
{
    // A second click on the chosen row must not reload it, or typed edits would be lost without a
    // question.
    if (appointmentId == CurrentAppointmentID && SelectedRow == appointmentId)
        return true;
    if (!ConfirmDropEdits())
        return false;
    Changed = false;
    SelectAppointment(appointmentId);
    return true;
}

bool AppointmentsManagerModel::SetRange(int index)
{
    if (index == RangeIndex)
        return true;
    if (!ConfirmDropEdits())
        return false;
    Changed = false;
    RangeIndex = index;
    // Forced, because the calendar has not moved and the update would otherwise keep the old
    // range's rows.
    UpdateAppointmentList(true);
    return true;
}

bool AppointmentsManagerModel::SetCalendar(const CalendarDate& date)
{
    if (date == Calendar)
        return true;
    // A new booking being typed moves to the day clicked: nothing typed is
    // lost and nothing is asked.
    if (Editing && CurrentAppointmentID == 0 && Changed) {
        Calendar = date;
        PickerDate = date;
        UpdateAppointmentList(false, true);
        return true;
    }
    // The same test as at the start of UpdateAppointmentList, and the two must agree. Moving from
    // 3 to 20 May in the month range keeps the rows, so there is nothing to ask and the edits
    // stay.
    const bool rebuilds = !(date.year == ListedYear && date.month == ListedMonth &&
                            (RangeIndex == arMonth || date.day == ListedDay));
    if (rebuilds && !ConfirmDropEdits())
        return false;
    if (rebuilds)
        Changed = false;
    Calendar = date;
    UpdateAppointmentList(false);
    return true;
}

void AppointmentsManagerModel::AppointmentStoredElsewhere(std::int32_t appointmentId)
{
    // The rows are rebuilt either way; the stored appointment is selected only when no typing
    // would be overwritten.
    UpdateAppointmentList(true, true);
    if (!Changed)
        SelectAppointment(appointmentId);
}

void AppointmentsManagerModel::DetailEdited()
{
    Changed = true;
}

bool AppointmentsManagerModel::TimeBoxLeft()
{
    const std::string text = TrimBlanksAndTabs(TimeText);
    // An empty time is accepted; Save_Click uses noon for it in a new appointment.
    if (text.empty())
        return true;
    int hour = 0, minute = 0, second = 0;
    VbBool error = VbFalse;
    ParseClockTime(text, hour, minute, second, error, true);
    if (error)
        return false;
    TimeText = FormatTimeText(hour, minute, second);
    return true;
}

void AppointmentsManagerModel::New_Click()
{
    if (!ConfirmDropEdits())
        return;
    ClearAppointment();
    CurrentAppointmentID = 0;
    CurrentClientID = 0;
    ClientLabelPicking = false;
    Changed = false;
    SelectedRow = 0;
    SetEditMode(true);
}

void AppointmentsManagerModel::Edit_Click()
{
    // With no appointment chosen the ID is 0, and Save_Click then takes the path for a new
    // appointment.
    SetEditMode(true);
}

void AppointmentsManagerModel::Client_Click()
{
    if (Editing) {
        // -1 marks a pick in progress. SetClient replaces it with the chosen ID, Undo_Click ends
        // it, and a new appointment cannot be saved while it stands.
        CurrentClientID = -1;
        if (Links.showClientListForPick)
            Links.showClientListForPick();
        ClientLabel = "<Select from Client List>";
        ClientLabelPicking = true;
        return;
    }
    if (CurrentClientID > 0 && Links.openClientDetails)
        Links.openClientDetails(CurrentClientID);
}

std::string AppointmentsManagerModel::LongDate(const CalendarDate& date) const
{
    if (Links.longDate)
        return Links.longDate(date);
    KVDateTimeClass d;
    d.SetDate(date.year, date.month, date.day);
    return d.LocalDateString();
}

void AppointmentsManagerModel::Save_Click()
{
    AppointmentListClass& list = AppointmentList();
    AppointmentRef a;
    const std::string timeText = TrimBlanksAndTabs(TimeText);
    int hour = 0, minute = 0, second = 0;
    // Time and notes are checked before any record is created or altered, so stopping at a
    // question leaves the list as it was.
    if (!timeText.empty()) {
        VbBool error = VbFalse;
        ParseClockTime(timeText, hour, minute, second, error, true);
        if (error)
            return;
    }
    const std::vector<std::string> unstorable = UnstorableCharacters(Notes);
    if (!unstorable.empty()) {
        std::string names;
        for (const std::string& c : unstorable)
            names += (names.empty() ? "" : " ") + c;
        if (PracticeMessage("The appointment file cannot hold these characters of the notes: " +
                                names + "\r\n\r\nThey would be stored as \"?\". Save anyway?",
                            msg::YesNo | msg::Exclamation, "Characters Not Stored") != msg::Yes)
            return;
    }
    if (CurrentAppointmentID == 0) {
        const ClientRecord client =
            CurrentClientID > 0 ? Clients().ClientByID(CurrentClientID) : nullptr;
        if (!client) {
            PracticeMessage("Please select a client for this new appointment.", msg::OKOnly);
            return;
        }
        const std::string shown = timeText.empty() ? "12:00 PM" : timeText;
        if (PracticeMessage("Add a new appointment for " + client->FullName() + " on " +
                                LongDate(PickerDate) + " at " + shown + "?",
                            msg::YesNo, "New Appointment - confirmation") != msg::Yes)
            return;
        // Matches the "12:00 PM" that the question has just shown.
        if (timeText.empty())
            hour = 12;
        // Created only after the confirmation, so a no leaves no blank record behind.
        a = list.NewAppointment();
        CurrentAppointmentID = a->ID;
        a->SetCreatedTime("");
    } else {
        a = list.AppointmentByID(CurrentAppointmentID);
        if (!a || !Clients().ClientByID(CurrentClientID))
            return;
        if (PracticeMessage("Do you want to save your changes to this appointment?", msg::YesNo,
                            "Modify Appointment") != msg::Yes)
            return;
    }
    a->ClientID = CurrentClientID;
    a->SetDurationFromString(DurationText);
    a->Notes = CutToFileWidth(Notes, kAppointmentNotesWidth);
    a->SetModifiedTime("");
    a->SetAppointmentTime(ClientDateTimeText(PickerDate, hour, minute, second));
    list.SaveAppointments();
    Changed = false;
    UpdateAppointmentList(true);
    // Moves the calendar to the saved day if needed: a booking made on 3 May for 10 May would
    // otherwise have no row in the day range. The last SelectAppointment then finds the row.
    MatchDateRangeToAppt(a->ID);
    if (Links.refreshDetailsHistory)
        Links.refreshDetailsHistory();
    SetEditMode(false);
    SelectAppointment(a->ID);
}

void AppointmentsManagerModel::Undo_Click()
{
    if (!ConfirmDropEdits())
        return;
    if (CurrentClientID < 0) {
        // The pick ends with the editing.
        CurrentClientID = 0;
        ClientLabelPicking = false;
    }
    // The edits never touched the record, so showing it again restores the old values and the
    // client.
    if (CurrentAppointmentID != 0)
        ShowAppointment();
    else
        ClearAppointment();
    Changed = false;
    SetEditMode(false);
}

void AppointmentsManagerModel::Delete_Click()
{
    // Works from the chosen row, not from CurrentAppointmentID, so only a listed appointment can
    // be deleted.
    const auto row = std::find_if(Rows.begin(), Rows.end(),
                                  [this](const auto& r) { return r.id == SelectedRow; });
    if (SelectedRow == 0 || row == Rows.end())
        return;
    const std::int32_t id = row->id;
    if (PracticeMessage("Do you want to delete the appointment of " + row->client + "?", msg::YesNo,
                        "Delete - confirmation") != msg::Yes)
        return;
    AppointmentListClass& list = AppointmentList();
    list.DeleteAppointment(id);
    list.SaveAppointments();
    // Nothing is current any more: Edit then Save starts a new appointment.
    CurrentAppointmentID = 0;
    Changed = false;
    UpdateAppointmentList(true);
    if (Links.refreshDetailsHistory)
        Links.refreshDetailsHistory();
}

std::string AppointmentsManagerModel::ReceiptPath()
{
    // One fixed name, so each receipt goes to the same path as the one before.
    return ViewedReportsFolder() + "TemporaryReceipt.rtf";
}

void AppointmentsManagerModel::Receipt_Click()
{
    if (SelectedRow == 0)
        return;
    const ReceiptContext context = Links.receiptContext ? Links.receiptContext() : ReceiptContext{};
    // An empty text is how a receipt that cannot be made is reported.
    const std::string text = GenerateRtfReceipt(Settings(), SelectedRow, context);
    if (text.empty()) {
        ShowMessage("Unable to generate a receipt for this appointment", msg::Critical,
                    "Broken Appointment");
        return;
    }
    const std::string path = ReceiptPath();
    std::string error;
    if (!WritePrivateFile(path, text, error)) {
        ShowMessage("Unable to generate a new receipt: " + error, msg::Critical, "Cannot Display");
        return;
    }
    if (Links.showReceipt && !Links.showReceipt(path))
        ShowMessage("The receipt was written to " + path + " but could not be shown.",
                    msg::Exclamation, "Cannot Display");
}

std::string AppointmentsManagerModel::ReminderText(const std::string& fullName,
                                                   const AppointmentClass& a)
{
    const std::string when =
        a.ADate() ? a.ADate()->LocalDateString() + " at " + a.ADate()->LocalTimeString(false) : "";
    return "Dear " + fullName +
           ",\r\n\r\n Please find below the details of your appointment: " + "\r\n\r\n" + when +
           ".\r\n\r\nBest regards,";
}

void AppointmentsManagerModel::EmailReminder_Click()
{
    if (SelectedRow == 0)
        return;
    const AppointmentRef a = SelectedAppointment();
    if (!a)
        return;
    const ClientRecord client = Clients().ClientByID(a->ClientID);
    if (!client)
        return;
    if (client->Email.empty()) {
        PracticeMessage("Cannot send email to this client - Email address is missing", msg::OKOnly);
        return;
    }
    CurrentPracticeServices().SendEmail("Meeting Reminder", ReminderText(client->FullName(), *a),
                                        "", client->Email);
}

void AppointmentsManagerModel::Timer_Click()
{
    if (SelectedRow != 0 && Links.launchTimer)
        Links.launchTimer(SelectedRow);
}

void AppointmentsManagerModel::Recorder_Click()
{
    if (SelectedRow != 0 && Links.launchRecorder)
        Links.launchRecorder(SelectedRow);
}

bool AppointmentsManagerModel::ShowAppointmentFromElsewhere(std::int32_t appointmentId)
{
    if (appointmentId != CurrentAppointmentID && !ConfirmDropEdits())
        return false;
    Changed = false;
    // Selecting comes first: if the calendar then moves, the rebuild selects CurrentAppointmentID
    // again and can now find its row.
    SelectAppointment(appointmentId);
    MatchDateRangeToAppt(appointmentId);
    return true;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/client_details_model.h"

#include <algorithm>
#include <cctype>

#include "core/basic/vb.h"
#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "data/clients/appointment_list.h"
#include "data/clients/practice_files.h"
#include "platform/message_service.h"
#include "ui/clients/client_list_model.h"
#include "ui/clients/practice_services.h"

namespace zn {

namespace {

// Holds the texts of one client's form and carries them between the user and the client list,
// without touching a widget. Records come in through LoadClientData and ShowRecord, edits through
// EditBox and EditTitle; a save runs from SaveClientDetails through CopyFormInfoTo to the client
// list. ClientID and Changed steer the commands: with ClientID 0 a save creates a record, and
// questions about unsaved edits depend on Changed. The appointment history is rebuilt from the
// shared appointment list for the current ClientID.
constexpr const char* kClearQuestion = "Client data has changed. Clear form and lose your changes?";

} // namespace

void ClientDetailsModel::EditTitle(const std::string& text)
{
    Title = text;
    if (!Loading)
        Changed = true;
}

void ClientDetailsModel::EditBox(int index, const std::string& text)
{
    // at() throws std::out_of_range for an index outside 0 to 21; a negative one becomes a huge
    // size_t and throws as well.
    Box.at(static_cast<size_t>(index)) = text;
    if (!Loading)
        Changed = true;
}

std::string ClientDetailsModel::ClientDisplayName() const
{
    const std::string& first = Box[cbFirstname];
    const std::string& last = Box[cbLastname];
    if (!first.empty())
        return last.empty() ? first : first + " " + last;
    // The company name counts only when both name boxes are empty. If it is empty too, the result
    // is empty, which the save paths treat as "no name".
    return last.empty() ? Box[cbCompanyName] : last;
}

void ClientDetailsModel::Clear()
{
    ClientID = 0;
    Loading = true;
    Title.clear();
    for (std::string& box : Box)
        box.clear();
    Loading = false;
    Changed = false;
}

bool ClientDetailsModel::NewClient_Click()
{
    if (Changed && PracticeMessage(kClearQuestion, msg::YesNo, "Clear Form") != msg::Yes)
        return false;
    Clear();
    return true;
}

void ClientDetailsModel::ShowRecord(const ClientRecordClass& c)
{
    Loading = true;
    Title = c.Title;
    Box[cbFirstname] = c.Firstname;
    Box[cbLastname] = c.Lastname;
    Box[cbAddress1] = c.Address1;
    Box[cbAddress2] = c.Address2;
    Box[cbCity] = c.City;
    Box[cbState] = c.State;
    Box[cbZip] = c.Zip;
    Box[cbCountry] = c.Country;
    Box[cbPhoneHome] = c.PhoneHome;
    Box[cbPhoneWork] = c.PhoneWork;
    Box[cbCell] = c.Cell;
    Box[cbFax] = c.Fax;
    Box[cbEmail] = c.Email;
    Box[cbWebsite] = c.Website;
    Box[cbSkype] = c.SkypeAddress;
    Box[cbBirthplace] = c.Birthplace;
    Box[cbBirthcountry] = c.Birthcountry;
    Box[cbReferredBy] = c.ReferredBy;
    Box[cbCompanyName] = c.CompanyName;
    Box[cbNotes] = c.Notes;
    // A record without a birthday must empty both boxes, or the previous client's date and time
    // would stay and be saved into this one.
    if (const KVDateTime& birthday = c.Birthday()) {
        Box[cbBirthDate] = birthday->LocalDateString();
        Box[cbBirthTime] = birthday->LocalTimeString(false);
    } else {
        Box[cbBirthDate].clear();
        Box[cbBirthTime].clear();
    }
    // The boxes now equal the record, so nothing is unsaved and Save and Undo go back to disabled.
    Loading = false;
    Changed = false;
}

void ClientDetailsModel::LoadClientData(std::int32_t id, bool force, bool askAboutEdits)
{
    // Undo passes the current id with force set, because without it this test would turn the
    // reload into a no-op.
    if (!force && id == ClientID)
        return;
    if (askAboutEdits && Changed &&
        PracticeMessage(kClearQuestion, msg::YesNo, "Clear Form") != msg::Yes)
        return;
    const ClientRecord client = Clients().ClientByID(id);
    if (!client) {
        // The id was not found. When NewClient_Click goes ahead, Clear sets ClientID back to 0, so
        // the refresh below leaves an empty history.
        ClientID = id;
        if (!NewClient_Click())
            return;
        RefreshAppointmentList();
        return;
    }
    ClientID = id;
    ShowRecord(*client);
    RefreshAppointmentList();
}

void ClientDetailsModel::Save_Click()
{
    // The name is tested before the question because the question quotes it. A company name alone
    // is enough.
    const std::string name = ClientDisplayName();
    if (name.empty()) {
        PracticeMessage("Error: Information not saved, we need a name for the client.",
                        msg::OKOnly);
        return;
    }
    const std::string question = ClientID != 0 ? "Save changes to client " + name + "?"
                                               : "Add a new client named " + name + "?";
    if (PracticeMessage(question, msg::YesNo, "Confirmation") == msg::Yes)
        SaveClientDetails();
}

bool ClientDetailsModel::SaveClientDetails()
{
    // Collects each unstorable character once, in the order first met. The title is joined to
    // every box text, so its characters turn up in all 22 passes and the find keeps them from
    // being listed again.
    std::vector<std::string> unstorable;
    for (const std::string& text : Box)
        for (const std::string& c : UnstorableCharacters(text + Title))
            if (std::find(unstorable.begin(), unstorable.end(), c) == unstorable.end())
                unstorable.push_back(c);
    if (!unstorable.empty()) {
        std::string list;
        for (const std::string& c : unstorable)
            list += (list.empty() ? "" : " ") + c;
        // Asked before a record is created or written, so refusing leaves the client list,
        // ClientID and Changed as they were.
        if (PracticeMessage("The client file cannot hold these characters: " + list +
                                "\r\n\r\nThey would be stored as \"?\". Save anyway?",
                            msg::YesNo | msg::Exclamation, "Characters Not Stored") != msg::Yes)
            return false;
    }
    ClientListClass& clients = Clients();
    ClientRecord record;
    bool creating = false;
    if (ClientID != 0) {
        // The record can be gone from the list by now; the save then fails with the edits still
        // marked as unsaved.
        record = clients.ClientByID(ClientID);
        if (!record)
            return false;
    } else {
        record = clients.NewClient();
        // From here on the form belongs to the new record: ClientSaved gets its id, and the next
        // save updates it instead of adding a second client.
        ClientID = record->ID;
        creating = true;
    }
    CopyFormInfoTo(*record, creating);
    // The file is written before ClientSaved runs, so whatever refreshes in response finds the
    // record already updated.
    clients.SaveClients();
    if (ClientSaved)
        ClientSaved(ClientID);
    PracticeServices& services = CurrentPracticeServices();
    if (services.AppointmentsShown() && services.HasSelectedAppointment())
        services.RefreshClientName(ClientID);
    Changed = false;
    return true;
}

void ClientDetailsModel::CopyFormInfoTo(ClientRecordClass& r, bool creating)
{
    // Strips on the way into the record only; Box keeps the text as typed.
    const auto t = [this](int box) { return StripAtNull(Box[static_cast<size_t>(box)]); };
    r.Title = StripAtNull(Title);
    r.Firstname = t(cbFirstname);
    r.Lastname = t(cbLastname);
    r.Address1 = t(cbAddress1);
    r.Address2 = t(cbAddress2);
    r.City = t(cbCity);
    r.State = t(cbState);
    r.Zip = t(cbZip);
    r.Country = t(cbCountry);
    r.PhoneHome = t(cbPhoneHome);
    r.PhoneWork = t(cbPhoneWork);
    r.Cell = t(cbCell);
    r.Fax = t(cbFax);
    r.Email = t(cbEmail);
    r.Website = t(cbWebsite);
    r.SkypeAddress = t(cbSkype);
    r.Birthplace = t(cbBirthplace);
    r.Birthcountry = t(cbBirthcountry);
    r.ReferredBy = t(cbReferredBy);
    r.CompanyName = t(cbCompanyName);
    r.Notes = t(cbNotes);
    r.SetModifiedTime("");
    // The date box alone decides. A time typed without a date is not stored, and emptying the date
    // of an existing client removes the birthday.
    if (!t(cbBirthDate).empty())
        r.SetBirthday(ComposeDateTimeString(Box[cbBirthDate], Box[cbBirthTime]));
    else
        r.ClearBirthday();
    // The form has no boxes for the rate and category, so they are set only on a new record; doing
    // it on every save would wipe an existing client's values.
    if (creating) {
        r.RateID = 0;
        r.CategoryID = 0;
        r.SetCreatedTime("");
    }
    Changed = false;
}

bool ClientDetailsModel::ConfirmSaveBeforeAction()
{
    if (!Changed)
        return true;
    if (PracticeMessage("Save Client Changes?", msg::OKCancel, "Create Natal Chart") != msg::OK)
        return false;
    if (ClientDisplayName().empty()) {
        PracticeMessage("Error: Information not saved, we need a name for the client.",
                        msg::OKOnly);
        return false;
    }
    SaveClientDetails();
    // SaveClientDetails clears Changed only when it gets as far as writing the record, so a
    // refused character warning or a missing record leaves it set and stops the action.
    return !Changed;
}

int ClientDetailsModel::EventTypeOfTitle(const std::string& title)
{
    // Exact, case-sensitive matches: "Dr." or a typed "mr." gives -1.
    if (title == "Mr.")
        return 1;
    if (title == "Miss" || title == "Ms." || title == "Mrs.")
        return 2;
    return -1;
}

void ClientDetailsModel::CreateNatalChart_Click()
{
    if (!ConfirmSaveBeforeAction())
        return;
    // An untouched blank form passes the check above, since nothing is unsaved, but has no client
    // yet; it is caught here.
    if (ClientID == 0) {
        PracticeMessage("Please fill in client data before clicking to create natal chart",
                        msg::Information, "Create Chart");
        return;
    }
    NatalChartRequest request;
    request.name = ClientDisplayName();
    request.eventType = EventTypeOfTitle(Title);
    request.time = Box[cbBirthTime];
    request.date = Box[cbBirthDate];
    request.country = Box[cbBirthcountry];
    request.place = Box[cbBirthplace];
    CurrentPracticeServices().NewNatalChart(request);
}

void ClientDetailsModel::CreateAppointment_Click()
{
    if (!ConfirmSaveBeforeAction())
        return;
    if (ClientID == 0) {
        PracticeMessage("Please fill in client data before clicking to create an appointment",
                        msg::Information, "Create Appointment");
        return;
    }
    CurrentPracticeServices().CreateAppointmentFor(ClientID);
}

void ClientDetailsModel::BirthDate_LostFocus()
{
    std::string& box = Box[cbBirthDate];
    // Leaving an empty box must not reach EditBox, which would mark the client as changed.
    if (box.empty())
        return;
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    ParseDate(box, day, month, year, error, style, true, 1, 0);
    // An unreadable date empties the box; a readable one is replaced by its formatted text. Going
    // through EditBox makes the rewrite count as an edit.
    EditBox(cbBirthDate, error != VbFalse ? std::string() : FormatDateText(day, month, year, 0));
}

void ClientDetailsModel::BirthTime_LostFocus()
{
    std::string& box = Box[cbBirthTime];
    if (box.empty())
        return;
    int hour = 0, minute = 0, second = 0;
    VbBool error = VbFalse;
    ParseClockTime(box, hour, minute, second, error, true);
    // Same rule as for the date: an unreadable time becomes empty instead of staying as typed.
    EditBox(cbBirthTime, error != VbFalse ? std::string() : FormatTimeText(hour, minute, second));
}

bool ClientDetailsModel::QueryClose()
{
    return !Changed || PracticeMessage("Client data has changed. Close form and lose your changes?",
                                       msg::YesNo, "Close Client Details Form") == msg::Yes;
}

void ClientDetailsModel::RefreshAppointmentList()
{
    History.clear();
    if (ClientID > 0) {
        AppointmentListClass& list = AppointmentList();
        // Appointment() counts from 1, so the last index is Count() itself. Empty entries are
        // skipped.
        for (int i = 1; i <= list.Count(); ++i) {
            const AppointmentRef a = list.Appointment(i);
            if (!a || a->ClientID != ClientID)
                continue;
            HistoryRow row;
            row.id = a->ID;
            // Without a date, cells 0 and 3 stay empty, and an empty key sorts before the dated
            // rows in ascending order.
            if (const KVDateTime& when = a->ADate()) {
                row.cells[0] = when->LocalDateTimeString(false);
                row.cells[3] = when->SortKeyString();
            }
            row.cells[1] = a->DurationString(false);
            row.cells[2] = StripAtNull(a->Notes);
            History.push_back(row);
        }
    }
    // Each rebuild goes back to date order, dropping a column the user had picked.
    HistorySortColumn = 3;
    HistoryAscending = true;
    SortHistory();
}

void ClientDetailsModel::HistoryHeaderClicked(int column)
{
    // The Date column shows local date text, so its clicks sort by the hidden key in column 3.
    // Right after a refresh, a click on Date finds 3 already active and turns the order to
    // descending; a click on Notes gives 2, ascending.
    const int wanted = column == 0 ? 3 : column;
    if (wanted == HistorySortColumn) {
        HistoryAscending = !HistoryAscending;
    } else {
        HistorySortColumn = wanted;
        HistoryAscending = true;
    }
    SortHistory();
}

void ClientDetailsModel::SortHistory()
{
    // HistorySortColumn is public and indexes an array of four, so it is clamped: 7 becomes 3 and
    // -1 becomes 0.
    const size_t column = static_cast<size_t>(std::clamp(HistorySortColumn, 0, 3));
    // Cells are compared as lower-cased text. Descending swaps the operands instead of negating
    // the result, which keeps the ordering strict, as the sort requires, and leaves equal rows in
    // their earlier order either way.
    std::stable_sort(History.begin(), History.end(), [&](const HistoryRow& a, const HistoryRow& b) {
        const std::string x = LowerCaseAscii(a.cells[column]), y = LowerCaseAscii(b.cells[column]);
        return HistoryAscending ? x < y : y < x;
    });
}

} // namespace zn

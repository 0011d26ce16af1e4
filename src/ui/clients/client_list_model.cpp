// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/client_list_model.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "core/basic/vb.h"
#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"
#include "core/time/date_input.h"
#include "data/clients/appointment_list.h"
#include "data/clients/practice_files.h"
#include "platform/message_service.h"
#include "ui/clients/practice_services.h"

namespace zn {

namespace {

// Holds the client list's logic that needs no widgets: it builds name and date texts, turns client
// records into rows, decides the sort order, and words and runs the delete, email and export
// commands. The functions keep no state of their own and work on the shared client list, a delete
// on the appointment list as well. ConfirmClientDelete has to come before
// DeleteClientsAndAppointments, which asks nothing itself. FormatDateString and
// ComposeDateTimeString both build on the two pattern helpers, so their texts have the same shape.
std::string TimePattern(int hour, int minute, int second)
{
    const bool pm = hour >= 12;
    int twelve = hour % 12;
    // Hours 0 and 12 both leave a remainder of 0 and must read as 12: hour 0 gives "12:00:00 AM",
    // hour 12 "12:00:00 PM".
    if (twelve == 0)
        twelve = 12;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d %s", twelve, minute, second, pm ? "PM" : "AM");
    return text;
}

std::string DatePattern(int year, int month, int day)
{
    char text[32];
    // The sign is written apart from the digits because "%04d" counts a minus in its width: -44
    // would give "-044" instead of "-0044".
    std::snprintf(text, sizeof text, "%s%04d/%02d/%d", year < 0 ? "-" : "", std::abs(year), month,
                  day);
    return text;
}

} // namespace

void SplitName(const std::string& FullName, std::string& Firstname, std::string& Lastname,
               bool OverwriteExisting)
{
    const std::string text = StripAtNull(FullName);
    const size_t blank = text.rfind(' ');
    if (blank != std::string::npos) {
        // Each half is decided on its own. With "Ann" already in Firstname, an empty Lastname and
        // no OverwriteExisting, just the last name is filled.
        if (Firstname.empty() || OverwriteExisting)
            Firstname = StripAtNull(text.substr(0, blank));
        if (Lastname.empty() || OverwriteExisting)
            Lastname = StripAtNull(text.substr(blank + 1));
    } else if (Firstname.empty() || OverwriteExisting) {
        Firstname = text;
    }
}

std::string FormatDateString(int Year, int Month, int Day, int Hour, int Minute, int Second)
{
    return DatePattern(Year, Month, Day) + " " + TimePattern(Hour, Minute, Second);
}

std::string ComposeDateTimeString(const std::string& DateText, const std::string& TimeText)
{
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    ParseDate(DateText, day, month, year, error, style, false, 1, 0);
    // Day, month and year are used only after this check; the same error variable then serves the
    // time.
    if (error != VbFalse)
        return {};
    std::string time = "12:00:00 AM";
    if (!StripAtNull(TimeText).empty()) {
        int hour = 0, minute = 0, second = 0;
        ParseClockTime(TimeText, hour, minute, second, error, false);
        if (error != VbFalse)
            return {};
        time = TimePattern(hour, minute, second);
    }
    return DatePattern(year, month, day) + " " + time;
}

ClientRow ClientRowOf(const ClientRecordClass& client)
{
    ClientRow row;
    row.id = client.ID;
    row.cells[0] = client.Lastname;
    row.cells[1] = client.Firstname;
    // Without a birthday both cells stay empty, so in ascending order these clients come before
    // the dated ones.
    if (const KVDateTime& birthday = client.Birthday()) {
        row.cells[2] = birthday->LocalDateString();
        row.cells[3] = birthday->SortKeyDateString();
    }
    return row;
}

std::string ClientCountLabel(int rows)
{
    return "Clients (" + std::to_string(rows) + ")";
}

void PressClientRow(PracticeServices& services, std::int32_t clientId, bool& handBack)
{
    if (clientId != 0 && services.AppointmentsShown() && services.AwaitingClient()) {
        services.SetClient(clientId);
        handBack = true;
    }
    // This test stands outside the first one so that a flag set earlier also works on a press with
    // id 0. Clearing it keeps the next press from raising the manager again.
    if (handBack) {
        services.ActivateAppointments();
        handBack = false;
    }
}

void ClientSort::HeaderClicked(int subItem)
{
    // The mapping comes before the comparison: after a birthday click the column is 3, and a
    // second click on 2 must equal it to flip the order.
    const int wanted = subItem == 2 ? 3 : subItem;
    if (wanted == column) {
        ascending = !ascending;
    } else {
        column = wanted;
        ascending = true;
    }
}

bool ClientSort::Before(const ClientRow& a, const ClientRow& b) const
{
    const int index = std::clamp(column, 0, 3);
    const std::string x = LowerCaseAscii(a.cells[index]), y = LowerCaseAscii(b.cells[index]);
    // Descending swaps the operands instead of negating the result, so that equal rows come before
    // each other in neither order, as sorting algorithms require.
    return ascending ? x < y : y < x;
}

std::string DeleteQuestion(int count, const std::string& fullName)
{
    const std::string object =
        count == 1 ? "client " + fullName : "the " + std::to_string(count) + " selected clients";
    return "Do you want to DELETE forever " + object +
           " from your client list (along with all associated appointments)?";
}

std::string EmailRecipients(const std::vector<std::int32_t>& selectedIds,
                            const ClientListClass& clients)
{
    std::string recipients;
    // Ids without a client are skipped like clients without an address, so the result can be empty
    // for a selection that is not.
    for (std::int32_t id : selectedIds)
        if (const ClientRecord client = clients.ClientByID(id); client && !client->Email.empty())
            recipients += "BCC:" + client->Email + ";";
    return recipients;
}

void DeleteClientsAndAppointments(const std::vector<std::int32_t>& ids)
{
    ClientListClass& clients = Clients();
    AppointmentListClass& appointments = AppointmentList();
    for (std::int32_t id : ids) {
        clients.DeleteClient(id);
        appointments.DeleteClientAppointments(id);
    }
    // Saving waits until the loop has changed both lists for every id. It also runs when ids is
    // empty.
    SaveClientsAndAppointments(clients, appointments);
}

std::string NoRecipientsMessage(bool noneSelected)
{
    return noneSelected ? "No clients selected" : "No selected clients have email addresses.";
}

SaveDialogRequest ClientExportRequest()
{
    SaveDialogRequest request;
    request.title = "Export to CSV";
    request.fileName = "ZNContacts.csv";
    request.defaultExtension = "csv";
    request.filter = "CSV or Text files|*.txt;*.csv";
    request.flags = 2105350;
    return request;
}

bool ConfirmClientDelete(const std::vector<std::int32_t>& selectedIds)
{
    if (selectedIds.empty()) {
        PracticeMessage("Delete: No clients are selected", msg::Information, "Delete Clients");
        return false;
    }
    // The check above guarantees that back() has an element. The name matters just for a single
    // selection, where the last id is the sole one.
    const ClientRecord last = zn::Clients().ClientByID(selectedIds.back());
    const std::string question = DeleteQuestion(static_cast<int>(selectedIds.size()),
                                                last ? last->FullName() : std::string());
    return PracticeMessage(question, msg::YesNo, "DELETE - confirmation") == msg::Yes;
}

void EmailSelectedClients(const std::vector<std::int32_t>& selectedIds)
{
    const std::string recipients = EmailRecipients(selectedIds, zn::Clients());
    if (!recipients.empty()) {
        CurrentPracticeServices().SendEmail("", "Dear customers,", "", recipients);
        return;
    }
    PracticeMessage(NoRecipientsMessage(selectedIds.empty()), msg::Information, "Email Clients");
}

void ExportClientList(const std::string& chosen)
{
    std::string error;
    if (!zn::Clients().ExportToCSV(chosen, true, error))
        PracticeMessage("Error exporting to file " + chosen, msg::Exclamation, "File Export Error");
}

std::vector<ClientRow> ClientListRows()
{
    std::vector<ClientRow> rows;
    ClientListClass& clients = zn::Clients();
    // Clients are numbered from 1 up to and including Count(). Empty records are skipped, so there
    // can be fewer rows than Count().
    for (int i = 1; i <= clients.Count(); ++i)
        if (const ClientRecord client = clients.Client(i))
            rows.push_back(ClientRowOf(*client));
    return rows;
}

} // namespace zn

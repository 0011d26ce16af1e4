// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/file_kinds.h"
#include "data/clients/client_list.h"

namespace zn {

// The rules of the client list window ("frmClients"), without widgets.

// A full name split at its last blank: everything before it is the first
// name, the last word the last name ("Mary Ann Smith": "Mary Ann", "Smith").
// A single word is a first name; the last name is then left alone. Without
// OverwriteExisting a field that already holds text is not changed.
void SplitName(const std::string& FullName, std::string& Firstname, std::string& Lastname,
               bool OverwriteExisting);

// The client date-time text: "YYYY/MM/d hh:mm:ss AM" with "/", ":" and
// "AM"/"PM" on every locale, so that the date-time value reads it back
// under any locale: 7 March 1985 14:05 is "1985/03/7 02:05:00 PM". A year
// before the common era is led by "-" ("-0044/03/15 12:00:00 PM").
std::string FormatDateString(int Year, int Month, int Day, int Hour, int Minute, int Second);
// The typed date and time as a client date-time text: the date as the date
// reader takes it (a missing second part 1, a missing year this year), an
// empty time midnight ("12:00:00 AM"). Empty when the date, or a time that
// is given, cannot be read; no message.
std::string ComposeDateTimeString(const std::string& DateText, const std::string& TimeText);

// One row of the list: last name, first name, the birthday as the user
// reads it, and its hidden sort key (zero-padded and sign-aware, so that
// years below 1000 and before the common era sort right).
struct ClientRow {
    std::int32_t id = 0;
    std::string cells[4];
};
ClientRow ClientRowOf(const ClientRecordClass& client);
// The rows of every client of the client file, in its order.
std::vector<ClientRow> ClientListRows();

// "Clients (12)".
std::string ClientCountLabel(int rows);

class PracticeServices;
// A press on a row (the client's id; 0 off the rows) while the appointment
// manager waits for a client hands the client over. The manager then comes
// to the front, as it does when `handBack` was set before.
void PressClientRow(PracticeServices& services, std::int32_t clientId, bool& handBack);

// The sort of the list: a header click sorts on its column (the birthday
// on its hidden key), ascending; a second click on the same column flips
// the order. Texts compare without regard to case.
struct ClientSort {
    int column = 0;
    bool ascending = true;
    void HeaderClicked(int subItem);
    bool Before(const ClientRow& a, const ClientRow& b) const;
};

// "Do you want to DELETE forever client Anna Berg from your client list
// (along with all associated appointments)?", or "the 3 selected clients".
std::string DeleteQuestion(int count, const std::string& fullName);

// The recipient list of the selected clients with an address, each as a
// blind copy ("BCC:a@b;BCC:c@d;"), in the order given.
std::string EmailRecipients(const std::vector<std::int32_t>& selectedIds,
                            const ClientListClass& clients);

// The delete of the selected clients with their appointments, both files
// saved once: what the window runs after the user said Yes.
// Why Email sends nothing: no client is selected, or none of them has an
// address.
std::string NoRecipientsMessage(bool noneSelected);

// The question for the file the list is exported to.
SaveDialogRequest ClientExportRequest();

void DeleteClientsAndAppointments(const std::vector<std::int32_t>& ids);

// Delete's question: a message when no client is selected, else whether the
// user says Yes to deleting them.
bool ConfirmClientDelete(const std::vector<std::int32_t>& selectedIds);
// Email: a message to the selected clients with an address, or why there is
// none.
void EmailSelectedClients(const std::vector<std::int32_t>& selectedIds);
// Writes the list to the chosen file, with a message when it cannot.
void ExportClientList(const std::string& chosen);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/clients/client_list.h"

namespace zn {

// The boxes of the client details window, by their number.
enum ClientBox : int {
    cbFirstname = 0,
    cbLastname = 1,
    cbAddress1 = 2,
    cbAddress2 = 3,
    cbCity = 4,
    cbState = 5,
    cbZip = 6,
    cbCountry = 7,
    cbPhoneHome = 8,
    cbPhoneWork = 9,
    cbCell = 10,
    cbFax = 11,
    cbEmail = 12,
    cbWebsite = 13,
    cbSkype = 14,
    cbBirthDate = 15,
    cbBirthTime = 16,
    cbBirthplace = 17,
    cbBirthcountry = 18,
    cbReferredBy = 19,
    cbCompanyName = 20,
    cbNotes = 21,
};
constexpr int kClientBoxCount = 22;

// One row of the appointment history: date, duration, notes and the hidden
// sort key of the date; the appointment's id.
struct HistoryRow {
    std::int32_t id = 0;
    std::string cells[4];
};

// The rules of the client details window ("frmClientDetails"), without
// widgets: one client at a time (ClientID 0: a new client not yet saved),
// with a changed flag set by every edit while the window is not filling
// its own boxes. Questions and notices go through the plain message box.
class ClientDetailsModel {
  public:
    std::int32_t ClientID = 0;
    bool Changed = false;
    bool Loading = false;
    std::string Title;
    std::array<std::string, kClientBoxCount> Box;

    // After a save: the client list window's row of the client (when that
    // window is shown), and whatever else follows a saved client.
    std::function<void(std::int32_t clientId)> ClientSaved;

    // An edit of the title or a box (while not loading: changed).
    void EditTitle(const std::string& text);
    void EditBox(int index, const std::string& text);

    // "Anna Berg", "Anna", "Berg", the company name, or empty; from the raw
    // box texts.
    std::string ClientDisplayName() const;

    // The buttons.
    bool SaveEnabled() const { return Changed; }
    std::string SaveCaption() const { return ClientID != 0 ? "Save Changes" : "Save Client"; }
    bool UndoEnabled() const { return Changed; }

    // A blank new client without asking.
    void Clear();
    // "New Client": asks before unsaved edits are lost; false when the user
    // keeps them.
    bool NewClient_Click();
    // Shows a client (nothing when it is the one shown, unless forced); a
    // missing client gives the "New Client" flow. With askAboutEdits (a
    // different client chosen in the client list) unsaved edits are kept
    // when the user says No to the "Clear form" question.
    void LoadClientData(std::int32_t id, bool force, bool askAboutEdits = false);
    void UndoChanges_Click() { LoadClientData(ClientID, true); }
    // "Save Changes"/"Save Client": the name test, the question, the save.
    void Save_Click();
    // Saves the boxes into the client list and writes the client file. A
    // character that the client file cannot hold is named first and the
    // user confirms or abandons: false when nothing was saved.
    bool SaveClientDetails();
    // Every box into the record (trimmed); the birthday from the date and
    // time boxes (a date alone is midnight; no date, no birthday).
    void CopyFormInfoTo(ClientRecordClass& record, bool creating);
    // Before "Create Natal Chart" and "Create Appointment": true when there
    // is nothing unsaved or the user saved it (the name test included).
    bool ConfirmSaveBeforeAction();
    void CreateNatalChart_Click();
    void CreateAppointment_Click();

    // The date and time boxes checked and rewritten when they lose the focus.
    void BirthDate_LostFocus();
    void BirthTime_LostFocus();

    // True when the window may close from its close box.
    bool QueryClose();

    // The history of the shown client, sorted.
    std::vector<HistoryRow> History;
    int HistorySortColumn = 3;
    bool HistoryAscending = true;
    void RefreshAppointmentList();
    void HistoryHeaderClicked(int column);
    void SortHistory();
    // The natal chart's event type for a title: 1 "Mr.", 2 "Miss", "Ms.",
    // "Mrs."; -1 (kept) for any other.
    static int EventTypeOfTitle(const std::string& title);

  private:
    void ShowRecord(const ClientRecordClass& record);
};

} // namespace zn

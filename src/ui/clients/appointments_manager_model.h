// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/clients/appointment_list.h"
#include "reports/text/receipt.h"

namespace zn {

struct CalendarDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const CalendarDate&) const = default;
};

// The entries of the range box, by index.
enum AppointmentRange { arDay, arMonth, arUpcoming, arPrevious };

// One row of the appointment list.
struct AppointmentRowData {
    std::int32_t id = 0;
    std::int32_t clientId = 0;
    std::string time, client, sortKey;
};

// The list's sort key columns.
enum AppointmentSortColumn { ascTime = 0, ascClient = 1, ascSortTime = 2 };

// What the manager asks of the other windows and the desktop; the window
// fills these in, tests record them. An empty function does nothing.
struct AppointmentsManagerLinks {
    std::function<bool()> clientListShown;
    std::function<void(std::int32_t clientId)> selectClientInList;
    std::function<void()> showClientListForPick;
    std::function<void(std::int32_t clientId)> openClientDetails;
    std::function<void()> refreshDetailsHistory;
    std::function<void(std::int32_t appointmentId)> launchTimer;
    std::function<void(std::int32_t appointmentId)> launchRecorder;
    // Shows a written receipt; false when it could not be shown.
    std::function<bool(const std::string& path)> showReceipt;
    std::function<ReceiptContext()> receiptContext;
    // The date picker's date in the system's long date form.
    std::function<std::string(const CalendarDate&)> longDate;
};

// The appointments manager without its window: the listed range and date,
// the rows, the details of the current appointment and the commands on
// them. Filling the details by program never sets the changed flag; only
// DetailEdited (the user's edits) and a handed-over client do.
class AppointmentsManagerModel {
  public:
    AppointmentsManagerLinks Links;

    int RangeIndex = arDay;
    CalendarDate Calendar;
    std::vector<AppointmentRowData> Rows;
    std::int32_t SelectedRow = 0; // the id of the selected row; 0 none
    int SortColumn = ascSortTime;
    bool SortAscending = true;
    int ListedYear = 0, ListedMonth = 0, ListedDay = 0;

    std::int32_t CurrentAppointmentID = 0;
    std::int32_t CurrentClientID = 0; // -1: a pick in the client list is awaited
    bool Changed = false;
    bool Editing = false;

    // The details.
    std::string ClientLabel;
    bool ClientLabelPicking = false; // bold red while a pick is awaited
    CalendarDate PickerDate;
    std::string DateLabel, TimeText, TimeLabel, DurationText, DurationLabel, Notes;

    // Enabled states.
    bool SaveEnabled() const { return Changed; }
    bool AppointmentButtonsEnabled() const { return CurrentAppointmentID > 0; }
    bool ClientButtonEnabled() const { return CurrentClientID > 0 || Editing; }

    // Opening: today's appointments, nothing selected, view mode.
    void Load();

    bool AwaitingClient() const { return CurrentClientID < 0; }
    void SetClient(std::int32_t clientId);
    void RefreshClientName(std::int32_t clientId);
    AppointmentRef SelectedAppointment() const;
    void MatchDateRangeToAppt(std::int32_t appointmentId);
    void CreateAppointmentFor(std::int32_t clientId);
    // Rebuilds the rows (unless forced only when the calendar moved to
    // another listed date). With keepEdits the details being edited stay.
    void UpdateAppointmentList(bool force, bool keepEdits = false);
    void SelectAppointment(std::int32_t appointmentId);
    // One appointment asked for by another window: asks first when other
    // details are being edited (false when the user keeps them), then
    // selects it and lists its range.
    bool ShowAppointmentFromElsewhere(std::int32_t appointmentId);
    void ClearAppointment();
    void ShowAppointment();
    void SetEditMode(bool editing);

    // The user's actions. Those that would drop edits ask first and give
    // false when the user keeps them.
    bool ConfirmDropEdits();
    bool RowClicked(std::int32_t appointmentId);
    bool SetRange(int index);
    bool SetCalendar(const CalendarDate& date);
    bool CanClose() { return ConfirmDropEdits(); }
    // An appointment changed by another window (a stored length): the rows
    // are rebuilt, and it is shown unless other details are being edited.
    void AppointmentStoredElsewhere(std::int32_t appointmentId);
    void DetailEdited();
    // The time box lost the focus: false when its text is no clock time
    // (after the parser's message); an accepted time is rewritten.
    bool TimeBoxLeft();
    void HeaderClicked(int column);

    void New_Click();
    void Edit_Click();
    void Client_Click();
    void Save_Click();
    void Undo_Click();
    void Delete_Click();
    void Receipt_Click();
    void EmailReminder_Click();
    void Timer_Click();
    void Recorder_Click();

    // The reminder's text for a client and an appointment.
    static std::string ReminderText(const std::string& fullName, const AppointmentClass& a);
    // Where the receipt is written.
    static std::string ReceiptPath();

  private:
    void AddAppointmentRow(const AppointmentClass& a);
    void SortRows();
    void RefreshActionButtons() {}
    std::string LongDate(const CalendarDate& date) const;
};

} // namespace zn

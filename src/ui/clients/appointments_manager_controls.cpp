// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/appointments_manager_controls.h"

namespace zn {

namespace {

// Holds the fixed tables from which the appointment window's controls are laid out and its buttons
// wired. Two grids share the button table: one for the actions on an appointment, one for the
// Cancel and Save of an edit. In the detail tables the grid field carries an AppointmentDetailRow
// instead. The accessors hand out spans over these static arrays, so callers own nothing and the
// views stay valid while the program runs.
constexpr int kAppointmentActionsGrid = 0;
constexpr int kAppointmentEditGrid = 1;

ControlCell AppointmentButton(const char* name, const char* text, int grid, int row, int column)
{
    return {.name = name,
            .kind = ControlKind::Button,
            .text = text,
            .row = row,
            .column = column,
            .grid = grid};
}

constexpr int kA = kAppointmentActionsGrid;
constexpr int kE = kAppointmentEditGrid;

// The order of the entries is the keyboard order; row and column only place the button. The helper
// is not constexpr, so the table may be filled only at program start, and static initialisers in
// other files cannot count on it.
const ControlCell kAppointmentActionButtons[] = {
    AppointmentButton("btnNew", "New Appt", kA, 0, 0),
    AppointmentButton("btnEdit", "Edit Appt", kA, 0, 1),
    AppointmentButton("btnAppointmentDelete", "Delete Appt", kA, 0, 2),
    AppointmentButton("btnEmailReminder", "Email Reminder", kA, 1, 0),
    AppointmentButton("btnTimer", "Session Timer", kA, 1, 1),
    AppointmentButton("btnAppointmentReceipt", "Create Receipt", kA, 1, 2),
    AppointmentButton("btnRecorder", "Session Recorder", kA, 2, 1),
    AppointmentButton("btnUndo", "Cancel", kE, 0, 0),
    AppointmentButton("btnSave", "Save", kE, 0, 1),
};

// A shown value or a box; the values and boxes share their row equally.
ControlCell AppointmentDetail(const char* name, ControlKind kind, int row, int stretch = 1,
                              const char* text = "")
{
    // The row index goes into grid, not into row, which keeps its default.
    return {.name = name, .kind = kind, .text = text, .grid = row, .stretch = stretch};
}

const ControlCell kAppointmentClientAndDay[] = {
    AppointmentDetail("lblClient", ControlKind::Label, adrClient),
    AppointmentDetail("btnClient", ControlKind::Button, adrClient, 0, "Client Details"),
    AppointmentDetail("lblDate", ControlKind::Label, adrDate),
};

const ControlCell kAppointmentTimeAndLength[] = {
    AppointmentDetail("lblTime", ControlKind::Label, adrTime),
    AppointmentDetail("txbAppointmentTime", ControlKind::LineEdit, adrTime),
    AppointmentDetail("lblDuration", ControlKind::Label, adrLength),
    AppointmentDetail("txbDuration", ControlKind::LineEdit, adrLength),
};

ControlCell AppointmentCaption(const char* text, int row)
{
    // The captions lie together in one grid, so here the enum value is the row itself.
    return {.name = "", .kind = ControlKind::Label, .text = text, .row = row};
}

const ControlCell kAppointmentDetailCaptions[] = {
    AppointmentCaption("Client:", adrClient),
    AppointmentCaption("Date:", adrDate),
    AppointmentCaption("Time:", adrTime),
    AppointmentCaption("Length:", adrLength),
};

using M = AppointmentsManagerModel;

// Each name must match a button's name in kAppointmentActionButtons letter for letter, as the name
// is the only link between the two tables.
const AppointmentAction kAppointmentActions[] = {
    {"btnNew", &M::New_Click},
    {"btnEdit", &M::Edit_Click},
    {"btnAppointmentDelete", &M::Delete_Click},
    {"btnEmailReminder", &M::EmailReminder_Click},
    {"btnTimer", &M::Timer_Click},
    {"btnAppointmentReceipt", &M::Receipt_Click},
    {"btnRecorder", &M::Recorder_Click},
    {"btnUndo", &M::Undo_Click},
    {"btnSave", &M::Save_Click},
};

} // namespace

std::span<const ControlCell> AppointmentActionButtons()
{
    return kAppointmentActionButtons;
}

std::span<const ControlCell> AppointmentClientAndDay()
{
    return kAppointmentClientAndDay;
}

std::span<const ControlCell> AppointmentTimeAndLength()
{
    return kAppointmentTimeAndLength;
}

std::span<const ControlCell> AppointmentDetailCaptions()
{
    return kAppointmentDetailCaptions;
}

std::span<const AppointmentAction> AppointmentActions()
{
    return kAppointmentActions;
}

} // namespace zn

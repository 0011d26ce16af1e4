// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <span>

#include "ui/clients/appointments_manager_model.h"
#include "ui/common/control_table.h"

namespace zn {

// The appointment manager's action buttons: those on a chosen appointment
// (grid 0, "Appointment Actions") and the Cancel and Save of an edit
// (grid 1, shown in its place while editing), in their keyboard order.
std::span<const ControlCell> AppointmentActionButtons();

// The rows of the appointment's details, by the index the tables below give
// as a cell's grid.
enum AppointmentDetailRow {
    adrClient,
    adrDate,
    adrTime,
    adrLength,
    adrRowCount,
};
// The client's name with its button and the day as the list shows it,
// placed in their rows before the window adds the date box to the day's.
std::span<const ControlCell> AppointmentClientAndDay();
// The time and length, shown and as typed.
std::span<const ControlCell> AppointmentTimeAndLength();
// The captions of the rows, in the details' grid.
std::span<const ControlCell> AppointmentDetailCaptions();

// What each action button does to the model, by the button's object name.
struct AppointmentAction {
    const char* name;
    void (AppointmentsManagerModel::*action)();
};
std::span<const AppointmentAction> AppointmentActions();

// The ranges the list offers, by AppointmentsManagerModel::RangeIndex.
inline constexpr std::array<const char*, 4> kAppointmentRangeCaptions = {
    "Day's Appointments", "Month's Appointments", "Upcoming Appointments", "Previous Appointments"};

} // namespace zn

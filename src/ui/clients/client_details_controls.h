// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

namespace zn {

// A line box of the client details and the label of its row.
struct ClientBoxLabel {
    int box; // the model's box (cbFirstname, ...)
    const char* label;
};

// The contact column and the birth column, in keyboard order.
std::span<const ClientBoxLabel> ClientContactBoxes();
std::span<const ClientBoxLabel> ClientBirthBoxes();

class ClientDetailsModel;

// What the window shows again after a command: the client's boxes, the
// boxes and the appointment history, or only the buttons.
enum class ClientDetailsRefresh { Boxes, BoxesAndHistory, Buttons };

// A button of the window's bottom row: its object name, its text, the model
// command it runs and what is shown again after it.
struct ClientDetailsCommand {
    const char* name;
    const char* text;
    void (*run)(ClientDetailsModel& model);
    ClientDetailsRefresh refresh;
};
// New Client, Undo Changes, Save Client, Create Natal Chart and Create
// Appointment, in their keyboard order.
std::span<const ClientDetailsCommand> ClientDetailsCommands();

} // namespace zn

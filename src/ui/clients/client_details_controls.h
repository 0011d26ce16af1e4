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

} // namespace zn

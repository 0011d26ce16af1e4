// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <span>

#include "ui/clients/invoice_prefs_model.h"

namespace zn {

// A line box of the receipt settings: its object name, the label of its
// row and the note under it (nullptr: none).
struct InvoiceBoxLabel {
    InvoicePrefsBox box;
    const char* name;
    const char* label;
    const char* note;
};

// The boxes in keyboard order.
std::span<const InvoiceBoxLabel> InvoiceBoxLabels();

// The choices of whom a receipt is made out to, by InvoicePrefsModel's
// Option.
inline constexpr std::array<const char*, kInvoiceNameOptionCount> kInvoiceNameCaptions = {
    "Both", "Company Name", "Client Name"};

inline constexpr char kInvoiceKeywordNote[] =
    "Keyword list: The keywords _date_, _weekday_, _time_, and _name_ will be replaced with the "
    "appropriate appointment data in the title and bottom lines when generating the receipt.";

} // namespace zn

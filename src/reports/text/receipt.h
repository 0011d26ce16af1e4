// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "reports/interpretations/rtf_text.h"

namespace zn {

class InvoiceSettingsClass;

// What the receipt takes from the program and the system, handed in by its
// caller: the six compliments lines of the settings (the astrologer's own
// block), the system's currency format (used when the settings hold no
// currency symbol), the user's decimal separator, today's date in the
// system's short date format, and the paper size in twips.
struct ReceiptContext {
    std::array<std::string, 6> compliments;
    std::function<std::string(double)> currencyFormat;
    std::string decimalSeparator = ".";
    std::string today;
    int paperWidth = kA4WidthTwips;
    int paperHeight = kA4HeightTwips;
};

// The receipt of one appointment of the one appointment list as a Rich Text
// document (also when reports are plain text): the main and second titles,
// the date of the receipt, the astrologer's lines beside the client's name
// and address, the session row (length and price at the hourly rate), the
// tax row (when the tax rate is not 0; a negative rate gives a tax of 0) and
// the total, then the two closing texts. Every text is escaped for RTF; the
// currency symbol is put in literally. Amounts are rounded to 2 decimals
// (halves to even) and written "##0.00" behind the symbol. Empty when the
// appointment or its client does not exist.
std::string GenerateRtfReceipt(const InvoiceSettingsClass& settings, std::int32_t ApptID,
                               const ReceiptContext& context);

// An amount as the receipt writes it: symbol + "##0.00" with the decimal
// separator, or the system's currency format when the symbol is empty.
std::string ReceiptAmountText(double amount, const std::string& symbol,
                              const ReceiptContext& context);

} // namespace zn

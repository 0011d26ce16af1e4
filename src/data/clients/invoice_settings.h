// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// The astrologer's receipt settings, kept in the section "Appointment" of
// the main settings file (keys and defaults in core/files/settings_names.h).
// The title texts and the closing texts may hold the placeholders
// "_weekday_", "_date_", "_time_" and "_name_" (any letter case).
class InvoiceSettingsClass {
  public:
    InvoiceSettingsClass();

    std::string CurrencySymbol; // before every amount; empty: the system's currency format
    std::string CurrencyName;   // stored and edited, not printed
    float HourlyRate = 60;
    float TaxRate = 15; // percent; 0: no tax row
    std::string Title1, Title2, BottomLeft, BottomRight;
    std::string Column1, Column2, Column3, RowHourly, RowTax;
    std::int32_t NameType = 3; // 1 the client's name, 2 the company's, 3 both

    // Every field from the settings file, each with its default (a missing
    // key); numbers read leniently, NameType as a 16-bit number.
    void ReadFromIni();
    // Every field to the settings file; false when it cannot be written.
    bool SaveToIni() const;
};

// The program's one receipt settings object: read from the settings file on
// the first request, the same object afterwards.
InvoiceSettingsClass& Settings();

} // namespace zn

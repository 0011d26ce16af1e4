// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zn {

class InvoiceSettingsClass;

// The boxes of the receipt settings window, in the window's order.
enum InvoicePrefsBox {
    ipCurrencySymbol,
    ipCurrencyName,
    ipRate,
    ipTaxRate,
    ipTitle1,
    ipTitle2,
    ipColumn1,
    ipRowHourly,
    ipRowTax,
    ipColumn2,
    ipColumn3,
    ipBottomLeft,
    ipBottomRight,
    kInvoicePrefsBoxCount
};

// The options of "Receipt made out to", top to bottom, and the NameType
// each stands for (the receipt reads 1 the client's name, 2 the company's,
// 3 both).
enum InvoiceNameOption { ioBoth, ioCompany, ioClient, kInvoiceNameOptionCount };
int NameTypeOfOption(int option);
// The option of a stored NameType; one outside 1..3 shows "Both".
int OptionOfNameType(std::int32_t nameType);

// "60.00" and "15." with the user's decimal separator.
std::string FormatHourlyRate(float rate, const std::string& decimalSeparator);
std::string FormatTaxRate(float rate, const std::string& decimalSeparator);
// A number typed with the user's decimal separator or '.', as every number
// box of the program takes them (blanks around it allowed); false for any
// other text, also for one with two marks ("1.234,5": no thousands
// separators).
bool ReadLocaleNumber(const std::string& text, const std::string& decimalSeparator, float& value);

// What the window edits, without the window: the texts of the boxes, the
// set option and the changed flag.
class InvoicePrefsModel {
  public:
    explicit InvoicePrefsModel(std::string decimalSeparator = ".")
        : separator_(std::move(decimalSeparator))
    {
    }

    std::array<std::string, kInvoicePrefsBoxCount> Box;
    int Option = ioBoth;
    bool SettingsChanged = false;

    void LoadFrom(const InvoiceSettingsClass& settings);
    // Writes every box into the settings and the settings file. A rate or a
    // tax rate that is no number (a blank tax rate is 0) refuses with a
    // message naming the field, and nothing is changed or written.
    bool ApplyTo(InvoiceSettingsClass& settings);

  private:
    std::string separator_;
};

} // namespace zn

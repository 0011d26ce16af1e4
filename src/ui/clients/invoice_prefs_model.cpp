// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/invoice_prefs_model.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/text/trim.h"
#include "data/clients/invoice_settings.h"
#include "data/clients/practice_files.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// Turns receipt settings into box texts and back. LoadFrom fills Box and Option, writing the two
// rates with the user's decimal separator; ApplyTo parses both rates before it touches the
// settings object, then copies everything and saves. Both directions use the same separator_. The
// helper here serves the two formatters: it swaps the first '.' for the separator and returns a
// text without one unchanged.
std::string WithSeparator(std::string text, const std::string& separator)
{
    const size_t dot = text.find('.');
    if (dot != std::string::npos)
        text.replace(dot, 1, separator);
    return text;
}

} // namespace

// The two numberings run in opposite order: option 0 (both) gives 3, 1 (company) gives 2 and 2
// (client) gives 1. An option out of range counts as both.
int NameTypeOfOption(int option)
{
    switch (option) {
    case ioClient:
        return 1;
    case ioCompany:
        return 2;
    default:
        return 3;
    }
}

// Whatever number is stored, the result is a valid option; the settings window relies on this when
// it indexes its radio buttons.
int OptionOfNameType(std::int32_t nameType)
{
    switch (nameType) {
    case 1:
        return ioClient;
    case 2:
        return ioCompany;
    default:
        return ioBoth;
    }
}

std::string FormatHourlyRate(float rate, const std::string& decimalSeparator)
{
    // The longest finite float takes 39 digits, a sign, the point and two decimals: 43 characters
    // and the NUL.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(rate));
    return WithSeparator(text, decimalSeparator);
}

std::string FormatTaxRate(float rate, const std::string& decimalSeparator)
{
    // At most two decimals, trailing zeros dropped, the separator kept.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(rate));
    std::string s = text;
    // The point stops the loop, so zeros before it survive: "10.00" becomes "10.", "8.50" becomes
    // "8.5" and "0.00" becomes "0.".
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    return WithSeparator(s, decimalSeparator);
}

// Rewrites the separator as '.', checks each character, then converts. value is written only on
// success.
bool ReadLocaleNumber(const std::string& text, const std::string& decimalSeparator, float& value)
{
    std::string s = TrimBlanksAndTabs(text);
    if (s.empty())
        return false;
    if (!decimalSeparator.empty() && decimalSeparator != ".") {
        const size_t at = s.find(decimalSeparator);
        // With a comma as separator, "12,5" becomes "12.5". Only the first mark is replaced, so in
        // "1,2,3" the second comma remains and the loop below refuses it.
        if (at != std::string::npos) {
            if (s.find('.') != std::string::npos)
                return false;
            s.replace(at, decimalSeparator.size(), ".");
        }
    }
    // Lets through digits, points and a leading sign only. That shuts out exponents, hexadecimal,
    // "inf" and "nan", which strtod would accept.
    size_t digits = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (!((c == '-' || c == '+') && i == 0) && c != '.')
            return false;
    }
    // Refuses "-" and "." for want of a digit, and "1.2.3" because its first and last points
    // differ. ".5" and "5." pass.
    if (digits == 0 || s.find('.') != s.rfind('.'))
        return false;
    const double number = std::strtod(s.c_str(), nullptr);
    // A very long row of digits can overflow to infinity in strtod; the bound lies just under the
    // largest float, so the cast below stays finite.
    if (!std::isfinite(number) || std::fabs(number) > 3.0e38)
        return false;
    value = static_cast<float>(number);
    return true;
}

void InvoicePrefsModel::LoadFrom(const InvoiceSettingsClass& s)
{
    Box[ipCurrencySymbol] = s.CurrencySymbol;
    Box[ipCurrencyName] = s.CurrencyName;
    Box[ipRate] = FormatHourlyRate(s.HourlyRate, separator_);
    Box[ipTaxRate] = FormatTaxRate(s.TaxRate, separator_);
    Box[ipTitle1] = s.Title1;
    Box[ipTitle2] = s.Title2;
    Box[ipColumn1] = s.Column1;
    Box[ipRowHourly] = s.RowHourly;
    Box[ipRowTax] = s.RowTax;
    Box[ipColumn2] = s.Column2;
    Box[ipColumn3] = s.Column3;
    Box[ipBottomLeft] = s.BottomLeft;
    Box[ipBottomRight] = s.BottomRight;
    Option = OptionOfNameType(s.NameType);
    SettingsChanged = false;
}

bool InvoicePrefsModel::ApplyTo(InvoiceSettingsClass& s)
{
    // Both rates are read into locals first, so a refusal leaves the settings object untouched.
    float rate = 0;
    if (!ReadLocaleNumber(Box[ipRate], separator_, rate)) {
        PracticeMessage("Your Hourly Rate is not a number: \"" + Box[ipRate] +
                            "\". The settings were not saved.",
                        msg::OKOnly | msg::Exclamation, "Receipt Settings");
        return false;
    }
    float tax = 0;
    // A blank tax rate skips the parse and keeps tax at 0. The hourly rate has no such exception:
    // a blank one is refused.
    if (!TrimBlanksAndTabs(Box[ipTaxRate]).empty() &&
        !ReadLocaleNumber(Box[ipTaxRate], separator_, tax)) {
        PracticeMessage("Tax rate (%) is not a number: \"" + Box[ipTaxRate] +
                            "\". Leave it blank to omit the tax entry. The settings were not "
                            "saved.",
                        msg::OKOnly | msg::Exclamation, "Receipt Settings");
        return false;
    }
    s.HourlyRate = rate;
    s.TaxRate = tax;
    s.CurrencySymbol = Box[ipCurrencySymbol];
    s.CurrencyName = Box[ipCurrencyName];
    s.Title1 = Box[ipTitle1];
    s.Title2 = Box[ipTitle2];
    s.Column1 = Box[ipColumn1];
    s.Column2 = Box[ipColumn2];
    s.Column3 = Box[ipColumn3];
    s.RowHourly = Box[ipRowHourly];
    s.RowTax = Box[ipRowTax];
    s.BottomLeft = Box[ipBottomLeft];
    s.BottomRight = Box[ipBottomRight];
    s.NameType = NameTypeOfOption(Option);
    // The settings object already holds the new values here. If the write fails, SettingsChanged
    // keeps its value, so the window's Save stays enabled for another try.
    if (!s.SaveToIni()) {
        PracticeMessage("The receipt settings could not be written to the settings file.",
                        msg::OKOnly | msg::Critical, "Receipt Settings");
        return false;
    }
    SettingsChanged = false;
    return true;
}

} // namespace zn

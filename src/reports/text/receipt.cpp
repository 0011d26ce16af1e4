// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/receipt.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/basic/vb.h"
#include "data/clients/appointment_list.h"
#include "data/clients/client_list.h"
#include "data/clients/invoice_settings.h"

namespace zn {

namespace {

// Builds the receipt of one appointment as a string of RTF. GenerateRtfReceipt looks up the
// appointment and then its client, collects the two address columns, works out price, tax and
// total, and appends everything to the document in printing order. The helpers above it expand
// placeholders, drop blank lines and escape text for RTF. The two row prefixes open a table row
// with three cells, so the code that follows a prefix must write three \cell marks and then \row.
constexpr const char* kBlockRow =
    "\\trowd \\trqc\\trgaph108\\trrh280\\trleft36 \\clbrdrl\\cellx4000 "
    "\\cellx6000 \\cellx9000 \\pard \\intbl ";
// Differs from kBlockRow in the second cell edge, 6200 instead of 6000, which makes the middle
// column 2200 twips wide instead of 2000.
constexpr const char* kPriceRow =
    "\\trowd \\trqc\\trgaph108\\trrh280\\trleft36 \\clbrdrl\\cellx4000 "
    "\\cellx6200 \\cellx9000 \\pard \\intbl ";

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Every occurrence of `placeholder` (letter case ignored) replaced.
void ReplaceAnyCase(std::string& text, const std::string& placeholder, const std::string& value)
{
    // The search runs on a lowered copy, so the placeholder must be passed in lower case and must
    // not be empty. Both strings get the same replacement to keep their offsets equal; Lower
    // changes bytes in place and never the length.
    std::string lower = Lower(text);
    size_t at = 0;
    while ((at = lower.find(placeholder, at)) != std::string::npos) {
        text.replace(at, placeholder.size(), value);
        lower.replace(at, placeholder.size(), Lower(value));
        // Continues behind the inserted value, so a value that contains the placeholder itself is
        // not expanded again. In "On _Date_" with "5 May" the match is at 3 and the search goes on
        // at 8.
        at += value.size();
    }
}

// Holds references, so it must not outlive the appointment and client that GenerateRtfReceipt
// keeps for the whole call.
struct ReceiptParties {
    const AppointmentClass& appointment;
    const ClientRecordClass& client;
};

std::string ExpandReceiptPlaceholders(std::string text, const ReceiptParties& parties)
{
    const KVDateTime& when = parties.appointment.ADate();
    // Without an appointment date the three date placeholders are replaced by nothing rather than
    // left standing in the text.
    ReplaceAnyCase(text, "_weekday_", when ? when->WeekdayString() : std::string());
    ReplaceAnyCase(text, "_date_", when ? when->LocalDateString() : std::string());
    ReplaceAnyCase(text, "_time_", when ? when->LocalTimeString(false) : std::string());
    // The name goes in last, so a client name that happens to contain "_date_" is printed as it
    // is.
    ReplaceAnyCase(text, "_name_", parties.client.FullName());
    return text;
}

void AddReceiptLine(std::vector<std::string>& block, const std::string& text)
{
    // Empty lines and lines of blanks are left out, so later lines move up. The city line relies
    // on this: with city, state and zip all empty it is just two blanks.
    if (std::any_of(text.begin(), text.end(), [](char c) { return c != ' '; }))
        block.push_back(text);
}

std::string Escaped(const std::string& text)
{
    return RtfEscape(text, true);
}

std::string Line(const std::vector<std::string>& block, size_t i)
{
    // The shorter column gives empty cells once its lines run out.
    return i < block.size() ? Escaped(block[i]) : std::string();
}

} // namespace

std::string ReceiptAmountText(double amount, const std::string& symbol,
                              const ReceiptContext& context)
{
    // With neither a symbol nor a currency format the code goes on below and writes the bare
    // number.
    if (symbol.empty() && context.currencyFormat)
        return context.currencyFormat(amount);
    char digits[64];
    // to_chars ignores the locale and writes a point, which is then exchanged for the user's
    // separator: 1234.5 with "$" and "," becomes "$1234,50", with no grouping of thousands.
    const auto written = std::to_chars(digits, digits + sizeof digits, Round(amount, 2),
                                       std::chars_format::fixed, 2);
    std::string text(digits, written.ptr);
    if (const size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, context.decimalSeparator);
    return symbol + text;
}

std::string GenerateRtfReceipt(const InvoiceSettingsClass& settings, std::int32_t ApptID,
                               const ReceiptContext& context)
{
    const AppointmentRef appointment = AppointmentList().AppointmentByID(ApptID);
    if (!appointment)
        return {};
    const ClientRecord client = Clients().ClientByID(appointment->ClientID);
    if (!client)
        return {};
    const ReceiptParties parties{*appointment, *client};
    // Placeholders are expanded before escaping, so braces or backslashes in a client's name are
    // escaped as well.
    const auto expanded = [&](const std::string& text) {
        return Escaped(ExpandReceiptPlaceholders(text, parties));
    };

    std::vector<std::string> left, right;
    for (const std::string& line : context.compliments)
        AddReceiptLine(left, line);
    const std::string name = client->ClientName();
    // NameType 1 prints the name, 2 the company and 3 both, company first. When one of the two is
    // empty the other is printed whatever the type.
    if (name.empty() || settings.NameType == 2 || settings.NameType == 3)
        AddReceiptLine(right, client->CompanyName);
    if (client->CompanyName.empty() || settings.NameType == 1 || settings.NameType == 3)
        AddReceiptLine(right, name);
    AddReceiptLine(right, client->Address1);
    AddReceiptLine(right, client->Address2);
    AddReceiptLine(right, client->City + " " + client->State + " " + client->Zip);
    AddReceiptLine(right, client->Country);
    AddReceiptLine(right, client->Email);

    const std::int64_t length = appointment->Duration;
    // The duration is in seconds: 5400 at a rate of 80 gives 1.5 * 80 = 120.00. A tax rate of 7.5
    // then adds 9.00 for a total of 129.00.
    const auto price = static_cast<float>(Round(length / 3600.0 * settings.HourlyRate, 2));
    float tax = 0;
    if (settings.TaxRate > 0)
        tax = static_cast<float>(Round(static_cast<double>(price) * settings.TaxRate / 100, 2));
    // Adds the amounts already rounded, so the total agrees with the rows printed above it.
    const auto total = static_cast<float>(Round(static_cast<double>(tax) + price, 2));
    const auto amount = [&](float value) {
        return Escaped(ReceiptAmountText(value, settings.CurrencySymbol, context));
    };
    // Seconds beyond the last full minute are cut from the text but still count in the price; 5400
    // reads "1 hour 30 min".
    const std::string session =
        std::to_string(length / 3600) + " hour " + std::to_string((length % 3600) / 60) + " min";

    const std::string lb = RtfLineBreak(true);
    std::string out = RtfDocumentHeader(12, true, context.paperWidth, context.paperHeight);
    out += RtfCentredParagraph(true) + RtfUnderline(RtfBold(expanded(settings.Title1), true), true);
    out += lb;
    out += RtfBold(expanded(settings.Title2), true) + lb + RtfPlainParagraph(true) + lb;
    out += "\\qr " + RtfItalic("Date of invoice: " + Escaped(context.today), true) + lb;
    out += "\\pard \\par ";
    // Runs to the longer column. The middle cell stays empty as a gap between the two blocks.
    for (size_t i = 0; i < std::max(left.size(), right.size()); ++i)
        out += kBlockRow + Line(left, i) + " \\cell \\pard \\intbl  " + " \\cell \\pard \\intbl " +
               "\\qr " + Line(right, i) + " \\cell \\pard \\intbl  \\row ";
    out += "\\pard \\par ";
    // The std::string is needed because two character pointers cannot be joined with +.
    out += kPriceRow + std::string("{\\b ") + Escaped(settings.Column1) + "}" +
           " \\cell \\pard \\intbl  " + "{\\b " + Escaped(settings.Column2) +
           "}\\cell \\pard \\intbl " + "\\qr " + "{\\b " + Escaped(settings.Column3) + "}" +
           " \\cell \\pard \\intbl  \\row ";
    out += kPriceRow + Escaped(settings.RowHourly) + " \\cell \\pard \\intbl  " + session +
           " \\cell \\pard \\intbl " + "\\qr " + amount(price) + " \\cell \\pard \\intbl  \\row ";
    if (settings.TaxRate != 0) {
        // The label shows a whole percentage while the tax uses the exact rate, so 7.5 is labelled
        // 8%. The clamp keeps the value inside the range of a 32-bit long, beyond which lround has
        // no defined result.
        const long percent = std::lround(std::clamp<double>(settings.TaxRate, -1e9, 1e9));
        out += kPriceRow + Escaped(settings.RowTax) + " (" + std::to_string(percent) + "%" +
               ") \\cell \\pard \\intbl   \\cell \\pard \\intbl " + "\\qr " + amount(tax) +
               " \\cell \\pard \\intbl  \\row ";
    }
    out += kPriceRow + std::string(" ") +
           " \\cell \\pard \\intbl  {\\qr\\b TOTAL} \\cell \\pard "
           "\\intbl " +
           "\\qr{\\b " + amount(total) + "} \\cell \\pard \\intbl  \\row ";
    out += "\\pard ";
    for (int i = 0; i < 5; ++i)
        out += lb;
    out += expanded(settings.BottomLeft);
    out += lb + lb + expanded(settings.BottomRight) + "\\pard ";
    out += RtfDocumentEnd(true);
    return out;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/records/aligned_chart_details.h"

#include <cstdint>
#include <cstring>

#include "platform/codepage.h"

namespace zn {

namespace {

// Writes the low byte first by shifting, so the layout does not depend on the machine's byte
// order: 1.0 is 3F800000 and is stored as 00 00 80 3F.
void PutSingle(std::string& b, std::size_t at, float v)
{
    std::uint32_t u = 0;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xff);
}

float GetSingle(std::string_view b, std::size_t at)
{
    std::uint32_t u = 0;
    // Starts at the highest byte, so each shift makes room for the next lower one and undoes
    // PutSingle.
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
    float v = 0;
    std::memcpy(&v, &u, 4);
    return v;
}

void PutText(std::string& b, std::size_t at, std::string_view utf8, std::size_t width)
{
    // Converted before it is measured, because width counts Windows-1252 bytes; cutting the UTF-8
    // text could split a character.
    std::string bytes = Utf8ToCp1252(utf8);
    // Cuts a long text as well as padding a short one. The replacement is then exactly width
    // bytes, so b keeps its length and later offsets stay valid.
    bytes.resize(width, ' ');
    b.replace(at, width, bytes);
}

std::string GetText(std::string_view b, std::size_t at, std::size_t width)
{
    std::string_view field = b.substr(at, width);
    // The NUL cut comes before the trimming, so blanks in front of the NUL go as well. Blanks
    // inside the text stay, and an all-blank field gives an empty string.
    const std::size_t nul = field.find('\0');
    if (nul != std::string_view::npos)
        field = field.substr(0, nul);
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = field.find_last_not_of(' ');
    return Cp1252ToUtf8(field.substr(first, last - first + 1));
}

} // namespace

std::string EncodeAlignedChartDetails(const ChartDetails& d)
{
    // Starting from zeros settles the filler bytes, which no later line touches; the abbreviation,
    // for one, ends at 116 and the calendar byte follows at 120.
    std::string b(kAlignedChartDetailsBytes, '\0');
    PutText(b, 0, d.Name, ChartNameChars);
    PutText(b, 52, d.Place, ChartPlaceChars);
    PutText(b, 72, d.Country, ChartCountryChars);
    PutSingle(b, 92, d.Longitude);
    PutSingle(b, 96, d.Latitude);
    const DateTimeRecord& t = d.DateTime;
    // The unsigned form splits negative years cleanly too: 1990 is 07C6 and is stored as C6 07,
    // while -1 becomes FF FF.
    const auto year = static_cast<std::uint16_t>(t.year);
    b[100] = static_cast<char>(year & 0xff);
    b[101] = static_cast<char>(year >> 8);
    b[102] = static_cast<char>(t.month);
    b[103] = static_cast<char>(t.day);
    b[104] = static_cast<char>(t.hour);
    b[105] = static_cast<char>(t.minute);
    b[106] = static_cast<char>(t.second);
    b[107] = static_cast<char>(t.reserved);
    PutSingle(b, 108, d.Zone.hours);
    PutText(b, 112, d.Zone.abbreviation, ZoneAbbreviationChars);
    b[120] = static_cast<char>(d.CalendarStyle);
    return b;
}

ChartDetails DecodeAlignedChartDetails(std::string_view b)
{
    ChartDetails d;
    // Checked before any read, since the fixed offsets below are not tested one by one. Extra
    // bytes at the end are ignored.
    if (b.size() < static_cast<std::size_t>(kAlignedChartDetailsBytes))
        return d;
    // Unsigned, so a byte of 80 or more is not sign-extended and cannot spoil the other half of
    // the year.
    auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(b[at]); };
    d.Name = GetText(b, 0, ChartNameChars);
    d.Place = GetText(b, 52, ChartPlaceChars);
    d.Country = GetText(b, 72, ChartCountryChars);
    d.Longitude = GetSingle(b, 92);
    d.Latitude = GetSingle(b, 96);
    // Cast back to 16 bits signed, so FF FF reads as -1 again and not as 65535.
    d.DateTime.year = static_cast<std::int16_t>(byte(100) | (byte(101) << 8));
    d.DateTime.month = byte(102);
    d.DateTime.day = byte(103);
    d.DateTime.hour = byte(104);
    d.DateTime.minute = byte(105);
    d.DateTime.second = byte(106);
    d.DateTime.reserved = byte(107);
    d.Zone.hours = GetSingle(b, 108);
    // The abbreviation keeps its padding, as the zone records everywhere do.
    d.Zone.abbreviation = Cp1252ToUtf8(b.substr(112, ZoneAbbreviationChars));
    d.CalendarStyle = byte(120);
    return d;
}

} // namespace zn

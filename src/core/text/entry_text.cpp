// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/entry_text.h"

#include <charconv>
#include <climits>

namespace zn {

// Takes typed text apart for parsers: it upper-cases, splits at blanks, tests for digits and reads
// a number from the front. The functions share no state and compare plain byte ranges, so the
// locale plays no part. The number readers give 0 when no number is found, which a caller cannot
// tell from a typed 0.
std::string UpperCp1252(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        // Plain char may be signed, which would make bytes from 0x80 up compare as negative.
        const auto b = static_cast<unsigned char>(c);
        // Capitals lie 0x20 lower (0xE4 to 0xC4); 0xF7 is the division sign and has none.
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
            c = static_cast<char>(b - 0x20);
        else if (b == 0x9A || b == 0x9C || b == 0x9E) // š œ ž
            c = static_cast<char>(b - 0x10);
        else if (b == 0xFF) // ÿ
            c = static_cast<char>(0x9F);
    }
    return result;
}

std::vector<std::string> SplitRuns(std::string_view text)
{
    std::vector<std::string> runs;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        // Blanks at the end of the text leave i equal to start, so no empty run is added.
        if (i > start)
            runs.emplace_back(text.substr(start, i - start));
    }
    return runs;
}

bool AllDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

double LeadingDecimal(std::string_view text)
{
    std::size_t i = 0;
    // std::from_chars accepts no leading plus sign, so it is stepped over here.
    if (i < text.size() && text[i] == '+')
        ++i;
    const std::size_t start = i;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && !point)
            point = true;
        else if (text[i] < '0' || text[i] > '9')
            break;
    }
    double value = 0;
    std::from_chars(text.data() + start, text.data() + i, value); // "" or "." leave 0
    return value;
}

long long LeadingInteger(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping after each digit keeps the next multiplication from overflowing; a negative
        // text therefore stops at -INT_MAX.
        if (value > INT_MAX) {
            value = INT_MAX;
            break;
        }
    }
    return negative ? -value : value;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/planet_order.h"

#include <cctype>

#include "core/tables/vocabulary.h"
#include "core/text/name_text.h"
#include "core/values/chart_points.h"
#include "platform/program_state.h"

namespace zn {

// Keeps one shared table of which point stands at which display position, converts it to and from
// a setting text, and makes point labels. Parsing and writing cover only the points in use, so
// PointCount must be set before either; the lookups read whatever the table holds then.
std::array<int16_t, 101> PlanetOrderTable{};

namespace {

// The leading digits of a two-character piece, after leading blanks; none
// gives 0.
int LeadingNumber(const std::string& piece)
{
    int value = 0;
    size_t first = piece.find_first_not_of(' ');
    for (char c : piece.substr(first == std::string::npos ? piece.size() : first)) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// PointCount clamped to 0..100, so that loops up to it stay inside the 101 elements.
int CountInUse()
{
    return PointCount < 0 ? 0 : (PointCount > 100 ? 100 : PointCount);
}

} // namespace

void ParsePlanetOrder(const std::string& text)
{
    const int count = CountInUse();
    if (static_cast<int>(text.size()) != 2 * count)
        return;
    std::array<bool, 101> used{};
    bool valid = true;
    for (int i = 1; i <= count; ++i) {
        // With PointCount 3, "030102" gives 3, 1, 2, while "030302" repeats 3 and so ends with all
        // three positions 0.
        int n = LeadingNumber(text.substr(std::size_t{2} * static_cast<std::size_t>(i - 1), 2));
        if (n < 1 || n > count || used[n])
            valid = false;
        else
            used[n] = true;
        PlanetOrderTable[i] = static_cast<int16_t>(n);
    }
    if (!valid)
        for (int i = 1; i <= count; ++i)
            PlanetOrderTable[i] = 0;
}

std::string PlanetOrderText()
{
    std::string text;
    for (int i = 1; i <= CountInUse(); ++i) {
        std::string number = std::to_string(PlanetOrderTable[i]);
        // The parser takes two characters per position, so 7 has to be written as "07".
        if (number.size() < 2)
            number.insert(0, 2 - number.size(), '0');
        text += number;
    }
    return text;
}

std::string PointLabel(int n)
{
    if (n >= 1 && n <= CountInUse()) {
        std::string label = PointAbbreviations[n];
        while (!label.empty() && label.back() == ' ')
            label.pop_back();
        return label;
    }
    if (n >= 101 && n <= 112)
        return OrdinalText(static_cast<double>(n - 100));
    return "-";
}

int PointInPlanetOrder(int n, const std::array<std::int16_t, 101>& order)
{
    // The range test also guards the index below: 0 and negative positions come back unchanged.
    if (order[1] <= 0 || n > 50 || n < 1)
        return n;
    return order[static_cast<size_t>(n)];
}

int PointInPlanetOrder(int n)
{
    return PointInPlanetOrder(n, PlanetOrderTable);
}

ZN_PROGRAM_STATE_RESET(kResetCore + 14, PlanetOrderTable, [] { PlanetOrderTable = {}; });

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/time/firdaria.h"

#include <algorithm>

namespace zn {

// Builds a time-lord table in which main periods follow one another in a fixed ruler order and a
// planet's period is cut into seven equal parts. CalcFirdariaPeriods decodes an order string,
// chosen by day or night birth and variant, into point numbers, takes the lengths from
// FirdariaYears and repeats the nine rulers until the requested number of entries exists.
std::string FirdariaTitle(int variant)
{
    switch (variant) {
    case 0:
        return "FIRDARIA (Al Biruni/Schoener)";
    case 1:
        return "FIRDARIA (Nodal Variation)";
    default:
        return {};
    }
}

namespace {

// Years of a main period by its ruler's point number (75 in all).
int FirdariaYears(int ruler)
{
    switch (ruler) {
    case 3:
        return 10; // Sun
    case 1:
        return 9; // Moon
    case 5:
        return 13; // Mercury
    case 6:
        return 8; // Venus
    case 7:
        return 7; // Mars
    case 8:
        return 12; // Jupiter
    case 9:
        return 11; // Saturn
    case 20:
        return 3; // North Node
    case 21:
        return 2; // South Node
    default:
        return 0;
    }
}

std::vector<int> TwoDigitCodes(const std::string& text)
{
    std::vector<int> codes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        codes.push_back((text[i] - '0') * 10 + (text[i + 1] - '0'));
    return codes;
}

} // namespace

std::vector<FirdariaPeriod> CalcFirdariaPeriods(int variant, bool dayBirth, int count, double base)
{
    static const char* const dayOrder = "030605010908072021";
    static const char* const nightOrders[2] = {"010908070306052021", "010908072021030605"};
    std::vector<FirdariaPeriod> periods;
    if ((variant != 0 && variant != 1) || count <= 0)
        return periods;
    // The variant check above keeps this index into nightOrders within bounds.
    const std::vector<int> rulers = TwoDigitCodes(dayBirth ? dayOrder : nightOrders[variant]);
    std::vector<int> planets;
    for (int code : rulers)
        if (code < 20)
            planets.push_back(code);

    constexpr double yearDays = 365.24219907;
    double acc = base, previous = 0;
    int s = 0;
    for (int main = 0;; ++main) {
        const int ruler = rulers[main % 9];
        const bool node = ruler >= 20;
        const double length = FirdariaYears(ruler) * yearDays;
        // A planet is its own first sub-ruler and the others follow in order, wrapping round: by
        // day ruler 1 sits at index 3, which gives 1, 9, 8, 7, 3, 6, 5.
        if (!node)
            s = static_cast<int>(std::find(planets.begin(), planets.end(), ruler) -
                                 planets.begin());
        for (int k = 1; k <= 7; ++k) {
            // The outer loop ends only here, so the list may stop partway through a main period.
            if (static_cast<int>(periods.size()) >= count)
                return periods;
            FirdariaPeriod p;
            p.ruler = ruler;
            if (node) {
                p.subRuler = ruler;
            } else {
                p.subRuler = planets[s % 7];
                s = (s % 7) + 1;
            }
            // acc moves to the new main period's start once, and later parts count from there: the
            // second part of a 10-year period starts 3652.42 / 7 = 521.77 days in.
            if (k == 1) {
                acc += previous;
                p.start = acc;
            } else {
                p.start = (k - 1) * length / 7 + acc;
            }
            periods.push_back(p);
            if (node)
                break;
        }
        previous = length;
    }
}

} // namespace zn

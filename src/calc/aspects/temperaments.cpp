// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/temperaments.h"

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_matrix.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/text/entry_text.h"
#include "core/values/circle_divisions.h"
#include "core/values/zodiac_text.h"
#include "platform/program_state.h"

namespace zn {

// Holds empty strings until InitQualityPatterns runs and again after ResetTemperaments; a row
// built at such a time would get blank marks instead of a pattern with its commas.
std::array<std::string, 10> QualityPatterns;
// Shared result of the last CalcTemperamentFactors call. A new call writes over rows 1 to 8, so a
// caller comparing two charts must copy the first chart's rows before asking for the second.
std::array<TemperamentRow, 9> TemperamentRows;

namespace {

// Moon's phase octants 1..8: hot and wet to the first quarter, hot and dry to
// the Full Moon, cold and dry to the third quarter, cold and wet to New Moon.
constexpr int kPhasePatterns[] = {0, 7, 7, 5, 5, 6, 6, 8, 8};

int SignOf(double longitude)
{
    int sign = 0, degree = 0, minute = 0;
    SplitZodiacPosition(longitude, sign, degree, minute);
    return sign;
}

// Copies the marks out of QualityPatterns, so the patterns must be filled before this is called.
TemperamentRow SignRow(const std::string& label, int sign)
{
    return {label, std::to_string(sign), SignNames.at(static_cast<std::size_t>(sign)),
            QualityPatterns[static_cast<std::size_t>(ElementPatternOfSign(sign))]};
}

// Keeps empty parts: "3|5|8" gives three strings, and an empty text gives one empty string.
std::vector<std::string> SplitBar(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        // When there is no further bar, bar - start is a huge unsigned count, which substr cuts
        // down to the rest of the text.
        parts.push_back(text.substr(start, bar - start));
        if (bar == std::string::npos)
            return parts;
        start = bar + 1;
    }
}

} // namespace

void InitQualityPatterns()
{
    QualityPatterns = {",,,",   "X,,,",  ",X,,",  ",,X,",  ",,,X",
                       "X,,,X", ",X,,X", "X,,X,", ",X,X,", "X,X,X,X"};
}

void BuildTemperamentTables()
{
    InitQualityPatterns();
}

int ElementPatternOfSign(int sign)
{
    // Elements repeat every four signs: sign 1 gives pattern 5, sign 10 leaves 2 and gives 6, and
    // sign 12 leaves 0, which is raised to 4 and gives 8.
    int element = sign % 4;
    if (element == 0)
        element = 4;
    return element + 4;
}

// Compares the chart with itself and stores a hit under its point number, so the caller can read
// the entries in an order of its own.
std::array<std::string, 51> MoonAspectsForTemperament(int slot)
{
    std::array<std::string, 51> entries;
    const CalcChartSlot& s = ChartSlot(slot);
    const int column = OrbColumnByChartClass(s.Chart.ChartClass);
    for (int point : {ptSun, ptMercury, ptVenus, ptMars}) {
        std::int16_t aspect = 0;
        float orb = 0;
        bool applying = false;
        GetChartAspect(slot, slot, ptMoon, point, aspect, column, true, orb, applying);
        if (aspect >= 1 && aspect <= 5)
            entries[static_cast<std::size_t>(point)] = std::to_string(aspect) + "|" +
                                                       std::to_string(point) + "|" +
                                                       std::to_string(SignOf(s.Longitude[point]));
    }
    return entries;
}

void CalcTemperamentFactors(int slot, TemperamentSummary& summary, int rulership)
{
    // Has to come before the first SignRow call, which reads the patterns.
    BuildTemperamentTables();
    LoadRulershipTables();
    const CalcChartSlot& s = ChartSlot(slot);

    const int ascSign = SignOf(s.Longitude[ptAscendant]);
    TemperamentRows[1] = SignRow("Sign Of Ascendant", ascSign);
    summary[0] = static_cast<std::uint8_t>(ascSign);

    // The first index is the rulership system and the second the sign. The point number found is
    // then used to look up that ruler's own longitude for row 2.
    const int ruler =
        SignRulers.at(static_cast<std::size_t>(rulership)).at(static_cast<std::size_t>(ascSign));
    summary[1] = static_cast<std::uint8_t>(ruler);
    const int rulerSign = SignOf(s.Longitude.at(static_cast<std::size_t>(ruler)));
    TemperamentRows[2] = SignRow(
        "Ruler of As. in (" + SignNames.at(static_cast<std::size_t>(rulerSign)) + ")", rulerSign);

    const int moonSign = SignOf(s.Longitude[ptMoon]);
    TemperamentRows[3] = SignRow("Sign Of Moon", moonSign);
    summary[2] = summary[3] = static_cast<std::uint8_t>(moonSign);

    const int phase = LunarPhaseOctant(s.Longitude[ptMoon], s.Longitude[ptSun]);
    // Phase 4, for example, takes pattern 5, hot and dry. Entry 0 of the phase table only fills
    // the place before octant 1.
    TemperamentRows[4] = {"Phase of Moon", "1", LunarPhaseNames.at(static_cast<std::size_t>(phase)),
                          QualityPatterns[static_cast<std::size_t>(kPhasePatterns[phase])]};

    const std::array<std::string, 51> aspects = MoonAspectsForTemperament(slot);
    // Order of rows 5 to 8, which differs from the order in which the aspects were looked up.
    const int rowPoints[] = {ptMercury, ptMars, ptVenus, ptSun};
    for (int k = 0; k < 4; ++k) {
        const int point = rowPoints[k];
        TemperamentRow& row = TemperamentRows[5 + static_cast<std::size_t>(k)];
        const std::string entry = TrimBlanks(aspects[static_cast<std::size_t>(point)]);
        if (entry.empty()) {
            // Emptied explicitly, or the row would still show an aspect of the chart calculated
            // before.
            row = {};
            continue;
        }
        const std::vector<std::string> parts = SplitBar(entry);
        // Part 2 is the sign of the aspected point, not of the Moon: "3|5|8" marks the row with
        // sign 8, cold and wet.
        const int sign = std::stoi(parts.at(2));
        row = SignRow("1|" + parts.at(0) + "|" + std::to_string(point), sign);
    }
}

std::string TemperamentText(int hot, int wet, int cold, int dry)
{
    if (hot == cold && wet == dry)
        return "All Balanced";
    // Strict comparisons settle a tie in one pair: hot 2, cold 2, wet 1, dry 3 is not cold but
    // dry, so kind 1 and quality pair 5.
    const bool isCold = cold > hot;
    const bool isDry = dry > wet;
    // Temperament names 1..4: Choleric, Melancholy, Sanguine, Phlegmatic;
    // quality pairs 5..8 in the same order.
    const int kind = isCold ? (isDry ? 2 : 4) : (isDry ? 1 : 3);
    return TemperamentNames.at(static_cast<std::size_t>(kind)) + " - " +
           QualityNames.at(4 + static_cast<std::size_t>(kind));
}

void ResetTemperaments()
{
    QualityPatterns = {};
    TemperamentRows = {};
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 9, Temperaments, ResetTemperaments);

} // namespace zn

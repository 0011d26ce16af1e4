// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zn {

// Zodiacal releasing: life divided into sign periods on four levels from
// the moment of a chart, level 1 from the sign of the Lot of Fortune, of
// the Lot of Spirit or a fixed sign. Each period of a level is divided into
// periods of the next level that begin with its own sign; only the
// selected period of a level is divided further. Julian days in the chart
// moment's time scale (UT + Delta T), lengths in days.

// One period: sign 1..12, start and end, and whether its sign was taken as
// the opposite one (the loosing of the bond, shown " (L)").
struct ReleasingPeriod {
    std::int16_t Sign = 0;
    double StartJD = 0;
    double EndJD = 0;
    bool LoosingOfBond = false;
};

// The setting of the start: main settings file, this section and key.
inline constexpr const char* kReleasingSection = "Zodiacal Releasing";
inline constexpr const char* kReleasingStartKey = "StartSign";

constexpr int kReleasingLevels = 4;
constexpr int kMaxReleasingPeriods = 100;
// Start kinds.
enum ReleasingStartKind : std::int32_t { rsFortune = 1, rsSpirit = 2, rsFixedSign = 3 };

// The module's state for the whole run of the program: the period lengths,
// the periods of each level (1-based), the selection, the start.
struct ZodiacalReleasingState {
    // [sign 1..12][level 1..4]
    std::array<std::array<double, kReleasingLevels + 1>, 13> PeriodDays{};
    std::array<std::array<ReleasingPeriod, kMaxReleasingPeriods + 1>, kReleasingLevels + 1>
        Periods{};
    std::array<std::int16_t, kReleasingLevels + 1> Count{};
    std::array<std::int16_t, kReleasingLevels + 1> Selected{};
    std::int32_t StartKind = rsSpirit;
    std::int16_t FixedSign = 1;
    // True: each drawing selects on every level the period that holds the
    // target; false: the user's selections stay.
    bool AutoSelect = false;
    std::int16_t ChartSlot = 0;
    double TargetJD = 0;
    // The target date as the report window's box holds it ("" none); read
    // without messages while a page is drawn.
    std::string TargetText;
};
extern ZodiacalReleasingState ZodiacalReleasing;

// The start-up: the start from the "StartSign" text (an unknown text gives
// Spirit and Aries) and the period lengths. The caller writes the setting
// back as ReleasingStartText(0).
void InitZodiacalReleasing(const std::string& startSign);
// "Fortune", "Spirit" or the sign's name for kind 1, 2, 3 (0: the stored
// kind; sign 0: the stored fixed sign); "" for another kind.
std::string ReleasingStartText(std::int32_t kind = 0, std::int16_t sign = 0);
// Recognises "Fortune", "Spirit" or a sign name (exactly); anything else
// gives Spirit and false. The caller writes ReleasingStartText(0) as the
// setting.
bool SetReleasingStart(const std::string& text);
void ResetReleasingSelection();
// A click on the date cell of table column `column`, row `row`.
void SelectReleasingPeriod(int column, int row);

// The start sign 1..12 of the chart in slot `slot`.
int ComputeReleasingStartSign(int slot);
bool ApplyLoosingOfBond(std::int16_t& sign);
void GenerateReleasingPeriods(int level, int sign, double start, double end, bool select);
bool ExpandReleasingLevel(int level, bool select);
// The target of a drawing: 50 years after the chart moment j, or the date
// of `text` at the chart's time of day; an unreadable text is ignored
// (nothing is shown while a page is drawn).
double ReleasingTarget(double j, const std::string& text);
// The periods of a drawing of the chart in `slot`: the target, the start
// sign, level 1 over 150 years and the levels below the selections.
void PrepareReleasingPeriods(int slot);
// The local date of a period's start ("date, hh:mm" with the time).
std::string ReleasingDateText(double jd, bool withTime);

void ResetZodiacalReleasing();

} // namespace zn

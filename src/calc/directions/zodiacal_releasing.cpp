// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/directions/zodiacal_releasing.h"

#include <cmath>
#include <cstddef>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/tables/vocabulary.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "platform/program_state.h"

namespace zn {

// Builds the nested sign periods of a chart in one shared state object. InitZodiacalReleasing must
// fill the period lengths first; PrepareReleasingPeriods then sets the target and start sign,
// generates level 1 and expands each lower level from the period selected above it.
// SelectReleasingPeriod and ResetReleasingSelection only change the selection state, which takes
// effect at the next PrepareReleasingPeriods.
ZodiacalReleasingState ZodiacalReleasing;

namespace {

// Both spans use a year of 365.24219907 days, whereas the period lengths below are built from
// years of 360 days.
constexpr double kFiftyYears = 18262.1099535;
constexpr double kHundredFiftyYears = 54786.3298605;
// Years of each sign's level-1 period, Aries to Pisces.
constexpr std::array<int, 13> kSignYears = {0, 15, 8, 20, 25, 19, 20, 8, 15, 12, 27, 30, 12};

// Levels and periods count from 1, entry 0 being a spare; at() throws for an index beyond the
// arrays.
ReleasingPeriod& Period(int level, int i)
{
    return ZodiacalReleasing.Periods.at(At(level)).at(At(i));
}

} // namespace

void InitZodiacalReleasing(const std::string& startSign)
{
    ZodiacalReleasingState& z = ZodiacalReleasing;
    // A failed call already leaves the kind at Spirit but does not touch FixedSign, so the sign is
    // set here as well.
    if (!SetReleasingStart(startSign)) {
        z.StartKind = rsSpirit;
        z.FixedSign = 1;
    }
    for (int s = 1; s <= 12; ++s) {
        // Aries has 15 * 360 = 5400 days on level 1, then 450, 37.5 and 3.125 days on levels 2 to
        // 4.
        z.PeriodDays[At(s)][1] = kSignYears.at(At(s)) * 360.0;
        for (int level = 2; level <= kReleasingLevels; ++level)
            z.PeriodDays[At(s)][At(level)] = z.PeriodDays[At(s)][At(level - 1)] / 12;
    }
}

std::string ReleasingStartText(std::int32_t kind, std::int16_t sign)
{
    if (kind == 0)
        kind = ZodiacalReleasing.StartKind;
    switch (kind) {
    case rsFortune:
        return "Fortune";
    case rsSpirit:
        return "Spirit";
    case rsFixedSign: {
        const int s = sign == 0 ? ZodiacalReleasing.FixedSign : sign;
        return s >= 1 && s <= 12 ? SignNames.at(At(s)) : std::string();
    }
    default:
        return {};
    }
}

bool SetReleasingStart(const std::string& text)
{
    ZodiacalReleasingState& z = ZodiacalReleasing;
    // Zero marks "not recognised yet" during the tests below and is replaced before the function
    // returns.
    z.StartKind = 0;
    if (text == "Fortune") {
        z.StartKind = rsFortune;
    } else if (text == "Spirit") {
        z.StartKind = rsSpirit;
    } else {
        for (int s = 1; s <= 12; ++s)
            if (!text.empty() && text == SignNames.at(At(s))) {
                z.FixedSign = static_cast<std::int16_t>(s);
                z.StartKind = rsFixedSign;
                break;
            }
    }
    if (z.StartKind != 0)
        return true;
    z.StartKind = rsSpirit;
    return false;
}

void ResetReleasingSelection()
{
    ZodiacalReleasing.AutoSelect = true;
}

void SelectReleasingPeriod(int column, int row)
{
    ZodiacalReleasingState& z = ZodiacalReleasing;
    // Each level owns two table columns: 2 and 3 give level 1, 8 and 9 give level 4.
    const int level = (column - 2) / 2 + 1;
    if (level < 1 || level > kReleasingLevels)
        return;
    // Row 3 is period 1. The number is not checked against Count here; ExpandReleasingLevel
    // refuses one outside the list.
    z.Selected[At(level)] = static_cast<std::int16_t>(row - 2);
    // The level just below keeps its count because the next preparation rebuilds it from the new
    // selection. Deeper levels have no selected parent any more, so they are emptied.
    for (int k = level + 1; k <= kReleasingLevels; ++k) {
        z.Selected[At(k)] = 0;
        if (k >= level + 2)
            z.Count[At(k)] = 0;
    }
    z.AutoSelect = false;
}

int ComputeReleasingStartSign(int slot)
{
    const ZodiacalReleasingState& z = ZodiacalReleasing;
    if (z.StartKind == rsFixedSign)
        return z.FixedSign;
    const CalcChartSlot& chart = ChartSlot(slot);
    const double sun = chart.Longitude[ptSun];
    const double asc = chart.Longitude[ptAscendant];
    const double d = sun - chart.Longitude[ptMoon];
    double fortune = 0, spirit = 0;
    // The Sun above the horizon (a day chart); exactly 180 from the
    // Ascendant counts as below.
    if (Norm360(sun - asc) > 180) {
        // With the Sun at 300, the Moon at 350 and the Ascendant at 100, d is -50, which puts
        // fortune at 150 and spirit at 50.
        fortune = Norm360(asc - d);
        spirit = Norm360(asc + d);
    } else {
        fortune = Norm360(asc + d);
        spirit = Norm360(asc - d);
    }
    // Rounded to whole degrees for this comparison only: 29.7 becomes 30 and counts with the next
    // sign.
    const long f = std::lround(std::nearbyint(fortune)) / 30;
    const long s = std::lround(std::nearbyint(spirit)) / 30;
    // When both lots share a sign, a start from Spirit moves one sign on, for example from 50 to
    // 80. A start from Fortune stays.
    if (f == s && z.StartKind == rsSpirit)
        return SignOfLongitude(spirit + 30);
    return SignOfLongitude(z.StartKind == rsFortune ? fortune : spirit);
}

bool ApplyLoosingOfBond(std::int16_t& sign)
{
    if (sign == 1 || sign == 2 || sign == 7 || sign == 8)
        return false;
    sign = static_cast<std::int16_t>(sign <= 6 ? sign + 6 : sign - 6);
    return true;
}

void GenerateReleasingPeriods(int level, int sign, double start, double end, bool select)
{
    ZodiacalReleasingState& z = ZodiacalReleasing;
    // A target before the first period lies in none of them; without this test the first period
    // would be chosen, since its end is later.
    if (start > z.TargetJD)
        select = false;
    auto days = [&](int s) { return z.PeriodDays[At(s)][At(level)]; };
    auto chooseIfHeld = [&](int i) {
        // Periods come in time order, so the first one ending after the target holds it. A target
        // exactly on a boundary belongs to the later period. Clearing select keeps later periods
        // from replacing the choice.
        if (select && Period(level, i).EndJD > z.TargetJD) {
            z.Selected[At(level)] = static_cast<std::int16_t>(i);
            select = false;
        }
    };
    ReleasingPeriod& first = Period(level, 1);
    first = {static_cast<std::int16_t>(sign), start, start + days(sign), false};
    chooseIfHeld(1);
    int count = 1;
    std::int16_t s = static_cast<std::int16_t>(sign);
    int n = 12;
    // Each period has a length of at least a day and a half, so the bound
    // of 100 periods also bounds the loop.
    while (end > Period(level, count).EndJD && count < kMaxReleasingPeriods) {
        const int i = count + 1;
        s = static_cast<std::int16_t>(s % 12 + 1);
        bool loosing = false;
        // Twelve steps lead back to the sign the round began with, so the 13th period is the first
        // that can be switched: a list starting in sign 3 continues with 9, then 10. Signs that
        // ApplyLoosingOfBond leaves alone simply repeat.
        if (--n == 0) {
            loosing = ApplyLoosingOfBond(s);
            n = 12;
        }
        const double from = Period(level, count).EndJD;
        Period(level, i) = {s, from, from + days(s), loosing};
        chooseIfHeld(i);
        count = i;
    }
    // Entries beyond the count still hold periods of earlier runs, so readers must stop at Count.
    z.Count[At(level)] = static_cast<std::int16_t>(count);
}

bool ExpandReleasingLevel(int level, bool select)
{
    const ZodiacalReleasingState& z = ZodiacalReleasing;
    const int parent = level - 1;
    if (parent < 1)
        return false;
    const int p = z.Selected[At(parent)];
    if (p < 1 || p > z.Count[At(parent)])
        return false;
    const ReleasingPeriod& period = Period(parent, p);
    GenerateReleasingPeriods(level, period.Sign, period.StartJD, period.EndJD, select);
    return true;
}

double ReleasingTarget(double j, const std::string& text)
{
    double target = j + kFiftyYears;
    if (text.empty())
        return target;
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    ParseDate(text, day, month, year, error, style, false, 1, 0);
    // Julian days change at noon, so half a day is taken off to get the fraction since midnight: a
    // j ending in .25 leaves .75, which is 18:00.
    if (error == VbFalse)
        target = JulianDayOfDate(day, month, year) + ((j - 0.5) - Fix(j - 0.5));
    return target;
}

void PrepareReleasingPeriods(int slot)
{
    ZodiacalReleasingState& z = ZodiacalReleasing;
    z.ChartSlot = static_cast<std::int16_t>(slot);
    const double j = ChartSlot(slot).EphemerisJulianDay;
    // The target has to be known before any periods are generated, because automatic selection
    // compares against it.
    z.TargetJD = ReleasingTarget(j, z.TargetText);
    const int sign = ComputeReleasingStartSign(slot);
    if (z.AutoSelect) {
        z.Selected.fill(0);
        z.Count.fill(0);
    }
    GenerateReleasingPeriods(1, sign, j, j + kHundredFiftyYears, z.AutoSelect);
    // Each level needs the selection of the one above, so the order is fixed and the first level
    // without a valid parent ends the work.
    for (int level = 2; level <= kReleasingLevels; ++level)
        if (!ExpandReleasingLevel(level, z.AutoSelect))
            break;
}

std::string ReleasingDateText(double jd, bool withTime)
{
    const int slot = ZodiacalReleasing.ChartSlot;
    const float zone =
        slot >= 1 && slot <= kChartSlots ? ChartSlot(slot).Chart.Details.Zone.hours : 0.0f;
    // Worked in double precision and cut to the minute, so a start at a
    // whole minute shows that minute and not the one before.
    const DateTimeRecord t = LocalDateTimeOfJulianDay(jd, zone, 0);
    std::string text = FormatDateText(t.day, t.month, t.year);
    if (withTime)
        text += ", " + FormatTimeText(t.hour, t.minute, 0);
    return text;
}

// This also clears the period lengths, so InitZodiacalReleasing must run again before periods are
// generated.
void ResetZodiacalReleasing()
{
    ZodiacalReleasing = ZodiacalReleasingState{};
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 25, ZodiacalReleasing, ResetZodiacalReleasing);

} // namespace zn

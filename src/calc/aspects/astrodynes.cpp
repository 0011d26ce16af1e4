// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/astrodynes.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/tables/vocabulary.h"
#include "core/text/sorting.h"
#include "core/values/zodiac_text.h"

namespace zn {

// The tables below stay zeroed until InitAstrodyneTables runs, and the AspectId of row 1 here
// doubles as the mark that they are filled.
std::array<AstrodyneOrbRecord, 10> AstrodyneOrbs{};
std::array<std::array<float, 2>, 13> HousePowerRanges{};
std::array<SignDignityRecord, 13> SignDignities{};
std::array<std::string, 24> AstrodyneLabels;

namespace {

// Narrows each value to a byte, so point numbers must stay within 0..255. A 0 for a point means
// the sign has none in that role.
SignDignityRecord MakeAstrodyneRecord(int count, int ruler1, int ruler2, int exalted, int degree,
                                      int minor)
{
    return {static_cast<std::uint8_t>(count),  static_cast<std::uint8_t>(ruler1),
            static_cast<std::uint8_t>(ruler2), static_cast<std::uint8_t>(exalted),
            static_cast<std::uint8_t>(degree), static_cast<std::uint8_t>(minor)};
}

// Planet class 0 for the Moon, the Sun and Mercury, 1 for the others.
int PlanetClass(int point)
{
    return (point == ptMoon || point == ptSun || point == ptMercury) ? 0 : 1;
}

// The range check protects the code that uses the house as an index into HousePowerRanges and the
// house sums, where 0 would silently hit the unused element.
int HouseOf(const CalcChartSlot& slot, int point)
{
    const int house = slot.PointHouse.at(static_cast<std::size_t>(point));
    if (house < 1 || house > 12)
        throw VbError(VbError::SubscriptOutOfRange);
    return house;
}

// 0 angular, 1 succedent, 2 cadent.
int HouseClass(const CalcChartSlot& slot, int point)
{
    return (HouseOf(slot, point) - 1) % 3;
}

// The orb columns come in pairs per house class, PlanetClass 0 first. Venus in house 5 has house
// class 1 and planet class 1, so column 3, which is 8 degrees in the trine row.
float PointOrb(const CalcChartSlot& slot, int point, const AstrodyneOrbRecord& record)
{
    const int column = HouseClass(slot, point) * 2 + PlanetClass(point);
    return record.Orbs[static_cast<std::size_t>(column)];
}

// Reads the table without filling it, so InitAstrodyneTables must have run; CalcAstrodynes sees to
// that.
bool IsExaltedIn(int sign, int point)
{
    return SignDignities[static_cast<std::size_t>(sign)].ExaltedPoint == point;
}

int NextSign(int sign)
{
    return sign % 12 + 1;
}

} // namespace

void InitAstrodyneTables()
{
    // Makes repeated calls cheap, so the functions that read these tables can call this first
    // without caring who ran before them.
    if (AstrodyneOrbs[1].AspectId != 0)
        return;
    // Rows stand in order of rising angle, and AspectPower takes the first that fits, so their
    // order decides which aspect wins where two orbs overlap.
    AstrodyneOrbs[1] = {1, 0, {15, 12, 13, 10, 11, 8}};
    AstrodyneOrbs[2] = {8, 30, {4, 3, 3, 2, 2, 1}};
    AstrodyneOrbs[3] = {6, 45, {6, 5, 5, 4, 4, 3}};
    AstrodyneOrbs[4] = {5, 60, {8, 7, 7, 6, 6, 5}};
    AstrodyneOrbs[5] = {4, 90, {12, 10, 10, 8, 8, 6}};
    AstrodyneOrbs[6] = {3, 120, {12, 10, 10, 8, 8, 6}};
    AstrodyneOrbs[7] = {7, 135, {6, 5, 5, 4, 4, 3}};
    AstrodyneOrbs[8] = {9, 150, {4, 3, 3, 2, 2, 1}};
    AstrodyneOrbs[9] = {2, 180, {15, 12, 13, 10, 11, 8}};

    HousePowerRanges = {{{0, 0},
                         {13, 15},
                         {8, 8.5f},
                         {7.5f, 8},
                         {12, 14},
                         {7, 7.5f},
                         {6.5f, 7},
                         {12.5f, 14.5f},
                         {10, 10.9f},
                         {9.3f, 10},
                         {13, 15},
                         {10.9f, 11.9f},
                         {8.6f, 9.3f}}};

    // The arguments are the ruler count, two rulers, exalted point, its degree and the minor
    // dignity point. Signs 8, 11 and 12 have two rulers, and addRulers divides a share by that
    // count.
    SignDignities[1] = MakeAstrodyneRecord(1, ptMars, 0, ptSun, 19, ptPluto);
    SignDignities[2] = MakeAstrodyneRecord(1, ptVenus, 0, ptMoon, 3, ptJupiter);
    SignDignities[3] = MakeAstrodyneRecord(1, ptMercury, 0, ptUranus, 7, 0);
    SignDignities[4] = MakeAstrodyneRecord(1, ptMoon, 0, ptJupiter, 15, ptNeptune);
    SignDignities[5] = MakeAstrodyneRecord(1, ptSun, 0, ptPluto, 17, ptMars);
    SignDignities[6] = MakeAstrodyneRecord(1, ptMercury, 0, 0, 0, ptSaturn);
    SignDignities[7] = MakeAstrodyneRecord(1, ptVenus, 0, ptSaturn, 21, ptUranus);
    SignDignities[8] = MakeAstrodyneRecord(2, ptPluto, ptMars, 0, 0, ptMercury);
    SignDignities[9] = MakeAstrodyneRecord(1, ptJupiter, 0, ptNeptune, 18, ptSun);
    SignDignities[10] = MakeAstrodyneRecord(1, ptSaturn, 0, ptMars, 28, 0);
    SignDignities[11] = MakeAstrodyneRecord(2, ptUranus, ptSaturn, ptMercury, 15, ptVenus);
    SignDignities[12] = MakeAstrodyneRecord(2, ptNeptune, ptJupiter, ptVenus, 27, ptMoon);

    // The labels run in the order of the group arrays in AstrodyneResult: elements 1..4, qualities
    // 5..7, polarities 8..9, house types 10..12, house groups 13..16, blocks 17..19, hemispheres
    // 20..21, sides 22..23. The vocabulary names are copied once, so ElementNames, ModeNames and
    // HouseKindNames must be filled before the first call.
    for (int k = 1; k <= 4; ++k)
        AstrodyneLabels[static_cast<std::size_t>(k)] = ElementNames[static_cast<std::size_t>(k)];
    for (std::size_t k = 1; k <= 3; ++k)
        AstrodyneLabels[4 + k] = ModeNames[k];
    AstrodyneLabels[8] = "Masculine";
    AstrodyneLabels[9] = "Feminine";
    for (std::size_t k = 1; k <= 3; ++k)
        AstrodyneLabels[9 + k] = HouseKindNames[k];
    const char* rest[] = {"Vitality",  "Success", "Relating", "Intuition", "Private", "Friendship",
                          "Community", "Below",   "Above",    "East",      "West"};
    for (std::size_t k = 0; k < 11; ++k)
        AstrodyneLabels[13 + k] = rest[k];
}

bool IsAstrodynePoint(int point)
{
    // The range test relies on Mercury to Pluto having consecutive point numbers.
    return point == ptMoon || point == ptSun || (point >= ptMercury && point <= ptPluto) ||
           point == ptAscendant || point == ptMC;
}

void AspectPower(int slot, int point1, int point2, std::int16_t& aspect, float& power)
{
    InitAstrodyneTables();
    const CalcChartSlot& s = ChartSlot(slot);
    // The difference is centred on 0 before its sign is dropped, so longitudes 350 and 10 are 20
    // degrees apart, not 340, and the result can be compared with table angles of 0..180.
    const double separation =
        std::fabs(ModCentered(s.Longitude[point2] - s.Longitude[point1], 360));
    // The first fit wins even when a later row is closer. With an angular Sun and a separation of
    // 131, the trine fits (gap 11, orb 12) and gives power 1, though the sesquisquare row has a
    // gap of only 4.
    for (int k = 1; k <= 9; ++k) {
        const AstrodyneOrbRecord& record = AstrodyneOrbs[static_cast<std::size_t>(k)];
        const double gap = std::fabs(record.Angle - separation);
        const float orb = std::max(PointOrb(s, point1, record), PointOrb(s, point2, record));
        if (gap < orb) {
            aspect = record.AspectId;
            power = static_cast<float>(orb - gap);
            return;
        }
    }
    // Both outputs are cleared when nothing fits, and CalcAstrodynes takes aspect 0 as "no
    // aspect".
    aspect = 0;
    power = 0;
}

void ParallelPower(int slot, int point1, int point2, std::int16_t& aspect, float& power)
{
    const CalcChartSlot& s = ChartSlot(slot);
    // Dropping the signs makes north and south equal, so +20 and -19.6 have a gap of 0.4 just as
    // +20 and +19.6 do.
    const double gap =
        std::fabs(std::fabs(s.Declination[point1]) - std::fabs(s.Declination[point2]));
    // A gap of exactly 1 passes this test and is reported as a parallel with power 0.
    if (gap > 1.0) {
        aspect = 0;
        power = 0;
        return;
    }
    // The lower class is the more angular one. It may come from one point and the fast base from
    // the other: with a gap of 0.4, the Moon in house 3 and Saturn in house 1 give 0.6 x 15 = 9.
    const int houseClass = std::min(HouseClass(s, point1), HouseClass(s, point2));
    const bool fast = PlanetClass(point1) == 0 || PlanetClass(point2) == 0;
    static constexpr float kFastBase[] = {15, 13, 11};
    static constexpr float kOtherBase[] = {12, 10, 8};
    const float base = fast ? kFastBase[houseClass] : kOtherBase[houseClass];
    aspect = kAstrodyneParallel;
    power = static_cast<float>((1 - gap) * base);
}

// Works on the AspectNumber values. Conjunction, quincunx and the parallel fall to 0, so their
// harmony comes from the planet factors alone.
int AspectNature(int aspect)
{
    switch (aspect) {
    case 3:
    case 5:
    case 8:
        return 1;
    case 2:
    case 4:
    case 6:
    case 7:
        return -1;
    default:
        return 0;
    }
}

float PlanetHarmonyFactor(int point)
{
    switch (point) {
    case ptVenus:
        return 0.25f;
    case ptMars:
        return -0.25f;
    case ptJupiter:
        return 0.5f;
    case ptSaturn:
        return -0.5f;
    default:
        return 0;
    }
}

// The nature and both planet factors add up before scaling: a trine of Venus and Jupiter with
// power 10 gives 10 x (1 + 0.25 + 0.5) = 17.5, while a conjunction of the Sun and Moon gives 0.
float AspectHarmony(int point1, int point2, int aspect, float power)
{
    return power * (static_cast<float>(AspectNature(aspect)) + PlanetHarmonyFactor(point1) +
                    PlanetHarmonyFactor(point2));
}

bool IsRulerOfSign(int sign, int point)
{
    InitAstrodyneTables();
    const SignDignityRecord& r = SignDignities.at(static_cast<std::size_t>(sign));
    // The count is tested first so that the 0 in an unused Ruler2 is never taken for a ruler.
    return (r.RulerCount >= 1 && r.Ruler1 == point) || (r.RulerCount >= 2 && r.Ruler2 == point);
}

float SignDignityScore(int slot, int point)
{
    InitAstrodyneTables();
    const double longitude = ChartSlot(slot).Longitude[point];
    const int sign = DisplayedSignOf(longitude);
    // The sign six further on: 1 gives 7, and 7 gives 12 % 12 + 1 = 1.
    const int opposite = (sign + 5) % 12 + 1;
    // Whole degrees counted from 0, so the Sun at 19.5 in sign 1 has degree 19, which matches its
    // exaltation degree and scores 4.
    const int degree = static_cast<int>(Int(ModReal(longitude, 30)));
    const SignDignityRecord& own = SignDignities[static_cast<std::size_t>(sign)];
    const SignDignityRecord& far = SignDignities[static_cast<std::size_t>(opposite)];
    float score = 0;
    if (own.MinorDignityPoint == point)
        score = 1;
    else if (far.MinorDignityPoint == point)
        score = -1;
    if (IsRulerOfSign(sign, point))
        score = 2;
    else if (IsRulerOfSign(opposite, point))
        score = -2;
    if (own.ExaltedPoint == point)
        score = degree == own.ExaltationDegree ? 4 : 3;
    else if (far.ExaltedPoint == point)
        score = degree == far.ExaltationDegree ? -4 : -3;
    return score;
}

// Works in stages that depend on each other: point sums from aspects, parallels, receptions, house
// place and dignity; then the sort orders; then house and sign sums from the occupants and rulers;
// last the groups of signs and houses. The result is cleared first, so nothing of an earlier chart
// remains.
void CalcAstrodynes(int slot, AstrodyneResult& result)
{
    result = AstrodyneResult{};
    InitAstrodyneTables();
    const CalcChartSlot& s = ChartSlot(slot);
    AstrodyneResult& r = result;

    for (int d = 1; d <= kFixedPoints; ++d) {
        // Set before the skip below, so that PointOrder holds every point number once; points that
        // don't count keep power 0 in the sort.
        r.PointOrder[static_cast<std::size_t>(d)] = static_cast<std::int16_t>(d);
        if (!IsAstrodynePoint(d))
            continue;
        // Starting above d visits each pair once. By the end of this inner loop d has met the
        // lower points in earlier rounds and the higher ones now, so its pair sums are complete.
        for (int o = d + 1; o <= kFixedPoints; ++o) {
            if (!IsAstrodynePoint(o))
                continue;
            std::int16_t aspect = 0;
            float power = 0;
            AspectPower(slot, d, o, aspect, power);
            // Tells the parallel step whether this pair already has a list entry, so that an
            // aspect and a parallel between the same points share one.
            bool entered = false;
            if (aspect != 0) {
                r.PointPower[d] += power;
                r.PointPower[o] += power;
                const float h = AspectHarmony(d, o, aspect, power);
                r.PointHarmony[d] += h;
                r.PointHarmony[o] += h;
                r.AspectList.push_back({static_cast<std::int16_t>(d), static_cast<std::int16_t>(o),
                                        aspect, 0, power, h});
                ++r.AspectCount;
                entered = true;
            }
            std::int16_t parallel = 0;
            float parallelPower = 0;
            ParallelPower(slot, d, o, parallel, parallelPower);
            if (parallel != 0) {
                r.PointPower[d] += parallelPower;
                r.PointPower[o] += parallelPower;
                const float h = AspectHarmony(d, o, kAstrodyneParallel, parallelPower);
                r.PointHarmony[d] += h;
                r.PointHarmony[o] += h;
                if (!entered) {
                    r.AspectList.push_back(
                        {static_cast<std::int16_t>(d), static_cast<std::int16_t>(o), 0, 0, 0, 0});
                    ++r.AspectCount;
                }
                // The last entry belongs to this pair in both cases: either the aspect step has
                // just added it or the lines above did.
                AstrodyneAspect& entry = r.AspectList.back();
                entry.ParallelId = kAstrodyneParallel;
                entry.Power += parallelPower;
                entry.Harmony += h;
            }
            // Mutual reception: each point stands in a sign the other rules or is exalted in. The
            // Moon in sign 2 and Venus in sign 4 qualify and gain 5 each. It changes harmony only
            // and makes no list entry.
            const int sd = DisplayedSignOf(s.Longitude[d]);
            const int so = DisplayedSignOf(s.Longitude[o]);
            if ((IsRulerOfSign(sd, o) || IsExaltedIn(sd, o)) &&
                (IsRulerOfSign(so, d) || IsExaltedIn(so, d))) {
                r.PointHarmony[d] += 5;
                r.PointHarmony[o] += 5;
            }
        }
        const int h = HouseOf(s, d);
        const int next = h % 12 + 1;
        // The part of the house already passed, 0 at the cusp and nearing 1 at the next one. Both
        // differences are taken modulo 360 so that a house across 0 degrees works.
        const double fraction =
            ModReal(s.Longitude[d] - s.Cusps[h], 360) / ModReal(s.Cusps[next] - s.Cusps[h], 360);
        const auto& range = HousePowerRanges[static_cast<std::size_t>(h)];
        // Power falls evenly from the cusp value to the end value: a quarter of the way through
        // house 1 it is 15 - 2 x 0.25 = 14.5.
        r.PointPower[d] += static_cast<float>(range[1] - (range[1] - range[0]) * fraction);
        r.PointHarmony[d] += SignDignityScore(slot, d);
        // The totals can be taken here because later rounds of the outer loop no longer change d.
        r.TotalPointPower += r.PointPower[d];
        r.TotalPointHarmony += r.PointHarmony[d];
    }

    SortIndexBySingles(std::span<const float>(r.PointPower), r.PointOrder, kFixedPoints, VbTrue, 1);
    // One element more than the count, because AspectList starts with an unused element and its
    // entries are numbered from 1.
    r.AspectPowerOrder.assign(static_cast<std::size_t>(r.AspectCount) + 1, 0);
    r.AspectHarmonyOrder.assign(static_cast<std::size_t>(r.AspectCount) + 1, 0);
    // The sort reads plain float arrays, so both values are copied out of the list under the same
    // numbers.
    std::vector<float> powers(static_cast<std::size_t>(r.AspectCount) + 1, 0);
    std::vector<float> harmonies(powers.size(), 0);
    for (int k = 1; k <= r.AspectCount; ++k) {
        r.AspectPowerOrder[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k);
        r.AspectHarmonyOrder[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k);
        powers[static_cast<std::size_t>(k)] = r.AspectList[static_cast<std::size_t>(k)].Power;
        harmonies[static_cast<std::size_t>(k)] = r.AspectList[static_cast<std::size_t>(k)].Harmony;
    }
    SortIndexBySingles(powers, r.AspectPowerOrder, r.AspectCount, VbTrue, 1);
    SortIndexBySingles(harmonies, r.AspectHarmonyOrder, r.AspectCount, VbTrue, 1);

    // Needs the finished point sums, so it can't be merged into the loop above, where higher
    // points are still incomplete. Each point gives its full sums to its house and its sign.
    for (int p = 1; p <= kFixedPoints; ++p) {
        if (!IsAstrodynePoint(p))
            continue;
        const int house = HouseOf(s, p);
        const int sign = DisplayedSignOf(s.Longitude[p]);
        r.HousePower[house] += r.PointPower[p];
        r.HouseHarmony[house] += r.PointHarmony[p];
        r.SignPower[sign] += r.PointPower[p];
        r.SignHarmony[sign] += r.PointHarmony[p];
    }

    // Gives a share of the rulers' power and harmony to both the house and the sign, divided among
    // the rulers. For sign 8 with Pluto at 20, Mars at 10 and share 0.5, that is 5 + 2.5 = 7.5 to
    // each.
    auto addRulers = [&](int house, int sign, float share) {
        const SignDignityRecord& rec = SignDignities[static_cast<std::size_t>(sign)];
        const int rulers[] = {rec.Ruler1, rec.Ruler2};
        for (int k = 0; k < rec.RulerCount; ++k) {
            const int ruler = rulers[k];
            const auto count = static_cast<float>(rec.RulerCount);
            const float power = r.PointPower[ruler] * share / count;
            const float harmony = r.PointHarmony[ruler] * share / count;
            r.HousePower[house] += power;
            r.SignPower[sign] += power;
            r.HouseHarmony[house] += harmony;
            r.SignHarmony[sign] += harmony;
        }
    };
    for (int c = 1; c <= 12; ++c) {
        const int sign = DisplayedSignOf(s.Cusps[c]);
        addRulers(c, sign, 0.5f);
        const int following = DisplayedSignOf(s.Cusps[c % 12 + 1]);
        // Signs lying wholly between two cusps count at a quarter instead of a half: cusps in
        // signs 1 and 3 bring in sign 2. Without this test, two cusps in one sign would send the
        // loop through the other eleven.
        if (following != sign)
            for (int t = NextSign(sign); t != following; t = NextSign(t))
                addRulers(c, t, 0.25f);
        // House c is final here, since addRulers writes only to the house it is given. Sign sums
        // may still grow in later rounds, so they are sorted after the loop.
        r.TotalHousePower += r.HousePower[c];
        r.TotalHouseHarmony += r.HouseHarmony[c];
    }

    for (int k = 1; k <= 12; ++k) {
        r.HouseOrder[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k);
        r.SignOrder[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k);
    }
    SortIndexBySingles(std::span<const float>(r.HousePower), r.HouseOrder, 12, VbTrue, 1);
    SortIndexBySingles(std::span<const float>(r.SignPower), r.SignOrder, 12, VbTrue, 1);

    // Remainders pick the groups: sign 5 gives element 4 % 4 + 1 = 1, quality 4 % 3 + 1 = 2 and,
    // being odd, polarity 1.
    for (int e = 1; e <= 12; ++e) {
        const float power = r.SignPower[e], harmony = r.SignHarmony[e];
        r.ElementPower[(e - 1) % 4 + 1] += power;
        r.ElementHarmony[(e - 1) % 4 + 1] += harmony;
        r.QualityPower[(e - 1) % 3 + 1] += power;
        r.QualityHarmony[(e - 1) % 3 + 1] += harmony;
        r.PolarityPower[e % 2 == 1 ? 1 : 2] += power;
        r.PolarityHarmony[e % 2 == 1 ? 1 : 2] += harmony;
    }
    for (int f = 1; f <= 12; ++f) {
        const float power = r.HousePower[f], harmony = r.HouseHarmony[f];
        r.HouseTypePower[(f - 1) % 3 + 1] += power;
        r.HouseTypeHarmony[(f - 1) % 3 + 1] += harmony;
        r.HouseGroupPower[(f - 1) % 4 + 1] += power;
        r.HouseGroupHarmony[(f - 1) % 4 + 1] += harmony;
        // Taking the house modulo 12 turns 12 into 0, so houses 12, 1, 2 and 3 share block 1;
        // house 4 gives 4 / 4 + 1 = 2.
        r.HouseBlockPower[(f % 12) / 4 + 1] += power;
        r.HouseBlockHarmony[(f % 12) / 4 + 1] += harmony;
        r.HemispherePower[(f - 1) / 6 + 1] += power;
        r.HemisphereHarmony[(f - 1) / 6 + 1] += harmony;
        // Adding 2 moves house 10 to 0, so houses 10 to 3 give side 1, and house 4 gives 6 / 6 + 1
        // = 2.
        r.SidePower[((f + 2) % 12) / 6 + 1] += power;
        r.SideHarmony[((f + 2) % 12) / 6 + 1] += harmony;
    }
}

} // namespace zn

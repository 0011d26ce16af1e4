// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/hyleg.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "calc/aspects/aspect_files.h"
#include "calc/aspects/aspect_finding.h"
#include "calc/chart/angles.h"
#include "calc/chart/house_systems.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "platform/paths.h"
#include "reports/text/dignity_calculation.h"
#include "reports/text/report_charts.h"

namespace zn {

namespace {

// Picks the hyleg of a chart: a light, another point or a prenatal syzygy that passes tests of
// house, sign and ruler aspect. CalcHylegAndDayRulers reads the dignity tables, shifts the house
// cusps and settles the Part of Fortune, then walks the candidates of its method in order until
// one holds. Methods 0 and 1 send candidates through HylegRulerAspect, while method 2 goes by
// house and then by almuten score. The chart slot is shared state, so the Part of Fortune is
// changed only under FortuneGuard, and a candidate under test sits in a temporary slot.
bool IsDayChart(const CalcChartSlot& chart)
{
    return ModReal(chart.Longitude[ptSun] - chart.Longitude[ptAscendant], 360) > 180;
}

// Puts the chart's Part of Fortune back however the call ends.
class FortuneGuard {
  public:
    // Saves the value on construction, so the guard has to exist before the Part of Fortune is
    // overwritten.
    explicit FortuneGuard(CalcChartSlot& chart) : chart_(chart), saved_(chart.Longitude[ptFortune])
    {
    }
    ~FortuneGuard() { chart_.Longitude[ptFortune] = saved_; }
    FortuneGuard(const FortuneGuard&) = delete;
    FortuneGuard& operator=(const FortuneGuard&) = delete;

  private:
    CalcChartSlot& chart_;
    double saved_;
};

// The cusps of the house tests: the definition's house system (the chart's
// own below 1 or when equal), each moved back by its kind's offset.
std::array<double, 13> HylegCusps(int slot, int tempSlot, const AlmutenType& definition)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    CalcChartSlot& temp = ChartSlot(tempSlot);
    const int system = definition.HouseSystem;
    // With no other system asked for, the chart's cusps serve as they are; only a different system
    // needs the houses calculated again, and that happens in the temporary slot so the chart keeps
    // its own.
    if (system < 1 || system == chart.Chart.HouseSystem) {
        temp.Cusps = chart.Cusps;
    } else {
        CopyChartSlot(slot, tempSlot, false, false);
        CalcHouses(temp, chart.RAMC, chart.Obliquity, chart.LatitudeUsed, system,
                   chart.ZodiacOffset);
    }
    std::array<double, 13> cusps = temp.Cusps;
    for (int k = 1; k <= 12; ++k) {
        // The index runs 1, 2, 3 and repeats: cusps 1, 4, 7, 10 take offset 1, cusps 2, 5, 8, 11
        // offset 2, the rest offset 3. A cusp at 3 degrees with an offset of 5 moves to 358, so a
        // point shortly before the cusp already counts in that house.
        const float offset = definition.CuspOffsets[static_cast<std::size_t>((k - 1) % 3 + 1)];
        cusps[static_cast<std::size_t>(k)] =
            ModReal(cusps[static_cast<std::size_t>(k)] - offset, 360);
    }
    return cusps;
}

bool InHouses(double longitude, const std::array<double, 13>& cusps,
              std::initializer_list<int> houses)
{
    const int house = HouseOfLongitude(longitude, cusps);
    return std::find(houses.begin(), houses.end(), house) != houses.end();
}

// The set of the ruler test: "hyleg.asp" of the user's Aspects folder, else
// of the program folder, else the current set.
AspectSet HylegAspectSet()
{
    for (int folder : {fpAspects, fpProgram}) {
        const std::string path =
            ResolveCaseInsensitive(FolderPaths[static_cast<std::size_t>(folder)] + "hyleg.asp");
        // A fresh copy for each folder, so nothing from a failed read carries over to the next
        // try. The result starts at -1 and only a 0 from the reader accepts the set.
        AspectSet set = CurrentAspectSet;
        std::int16_t result = -1;
        ReadAspectFile(path, false, false, set, result);
        if (result == 0)
            return set;
    }
    return CurrentAspectSet;
}

// The negative codes and 0 are not point numbers and must be caught before the name table is
// indexed.
std::string HylegName(int point)
{
    switch (point) {
    case -2:
        return "Prenatal FM";
    case -1:
        return "Prenatal NM";
    case 0:
        return "None";
    default:
        return TrimTrailingBlanks(PointLongNames[static_cast<std::size_t>(point)]);
    }
}

} // namespace

bool PointInOddSign(int slot, int point)
{
    return SignOfLongitude(ChartSlot(slot).Longitude[static_cast<std::size_t>(point)]) % 2 == 1;
}

// Gathers the seven rulers of the longitude, puts the longitude into a temporary slot as point 1,
// and tests each ruler in the chart against it until one aspect is found. The sect comes from the
// chart, not from the candidate.
bool HylegRulerAspect(int slot, double longitude, const AlmutenType& definition,
                      const DignityTables& tables, int excludedPoint, const AspectSet& set)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    const bool day = IsDayChart(chart);
    const int offset = definition.DegreeOffset;
    const int sign = DignitySign(longitude, offset);
    const auto& signBytes = tables.rulers.sign[static_cast<std::size_t>(sign)];
    const auto& trip = tables.triplicities[static_cast<std::size_t>(DignityElement(sign))];
    const auto& degree = tables.degrees[static_cast<std::size_t>(DignityDegreeNumber(longitude))];
    const int scheme = definition.TriplicityScheme;
    const int column = definition.TermScheme == 0 ? 0 : definition.TermScheme == 1 ? 1 : 2;
    // Byte (role - 1) * 3 + scheme: the sect's role first, then the other.
    const int inSect = day ? scheme : 3 + scheme;
    const int outOfSect = day ? 3 + scheme : scheme;
    const int participating = 6 + scheme;
    const int face = 5 + DignityDecan(longitude, offset);
    // The order must match the definition's Weights 1..7, since one index m serves both; entry 0
    // is a filler.
    const std::array<int, 8> rulers{
        0,
        signBytes[0],
        signBytes[2],
        trip[static_cast<std::size_t>(inSect)],
        trip[static_cast<std::size_t>(outOfSect)],
        trip[static_cast<std::size_t>(participating)],
        degree[static_cast<std::size_t>(column)],
        signBytes[static_cast<std::size_t>(face)],
    };

    const TempChartSlot temp("HylegRulerAspect");
    // Without a free slot the answer is the same as for no aspect.
    if (!temp)
        return false;
    PointRecord candidate;
    candidate.longitude = longitude;
    SetPointRecord(temp.slot(), 1, candidate);
    for (int m = 1; m <= 7; ++m) {
        const int r = rulers[static_cast<std::size_t>(m)];
        // The range check also protects the longitude lookup below. An excludedPoint of 0 bars
        // nothing more, because r below 1 is dropped anyway.
        if (r == ptNorthNode || r == ptSouthNode || r == excludedPoint || r < 1 || r > kMaxPoints ||
            definition.Weights[static_cast<std::size_t>(m)] == 0)
            continue;
        // A ruler whose own position failed aspects nothing.
        if (chart.Longitude[static_cast<std::size_t>(r)] < 0)
            continue;
        AspectTest test;
        test.point1 = 1;
        test.point2 = r;
        test.column = ocNatal;
        AspectFound found;
        GetChartAspectInSet(set, temp.number(), slot, test, found);
        if (found.aspect > 0)
            return true;
    }
    return false;
}

HylegResult CalcHylegAndDayRulers(int slot, int method, const AlmutenType& definition,
                                  const AlmutenType& nightDefinition,
                                  const ReportSettings& settings)
{
    HylegResult result;
    result.label = definition.Label;
    DignityTables tables;
    if (!ReadDignityFiles(definition.RulershipNumber, tables))
        return result;
    // Held to the end of the call, while HylegRulerAspect takes a second slot of its own for each
    // candidate.
    const TempChartSlot temp("CalcHylegAndDayRulers");
    if (!temp)
        return result;

    CalcChartSlot& chart = ChartSlot(slot);
    const std::array<double, 13> cusps = HylegCusps(slot, temp.number(), definition);
    const bool day = IsDayChart(chart);
    const double asc = chart.Longitude[ptAscendant];
    const double sun = chart.Longitude[ptSun];
    const double moon = chart.Longitude[ptMoon];

    // Must stand before the assignment below, which writes into the chart itself.
    const FortuneGuard fortune(chart);
    const bool dayFormulaAlways = definition.FortuneDayFormula != 0;
    // When formula and setting agree, the chart's value is used as it is. For a night chart with
    // Ascendant 100, Sun 150 and Moon 200, the night formula gives 50 and the day formula 150.
    if (dayFormulaAlways != settings.calc.dayPartOnly)
        chart.Longitude[ptFortune] = !dayFormulaAlways && !day ? ModReal(asc + sun - moon, 360)
                                                               : ModReal(asc + moon - sun, 360);
    const bool waxing = ModReal(moon - sun, 360) <= 180;

    int hyleg = 0;
    double syzygyMoon = 0;
    if (method == 0 || method == 1) {
        const AspectSet set = HylegAspectSet();
        const auto passes = [&](double longitude, int excluded) {
            return HylegRulerAspect(slot, longitude, definition, tables, excluded, set);
        };
        // A light is excluded as its own ruler, or it could pass by meeting itself at distance 0.
        const auto lightPasses = [&](int point) {
            return method == 0 || passes(chart.Longitude[static_cast<std::size_t>(point)], point);
        };
        // Fills syzygyMoon as a side effect; the result reads it only when the syzygy is chosen.
        const auto syzygyPasses = [&](double elongation) {
            double jd = 0;
            return FindChartLunarPhase(slot, elongation, -1, settings.calc, syzygyMoon, jd) &&
                   passes(syzygyMoon, 0);
        };
        // Houses 1, 10 and 11 suit the Sun in any sign, houses 7, 8 and 9 only in an odd one.
        const bool sunPlaced = InHouses(sun, cusps, {1, 10, 11}) ||
                               (PointInOddSign(slot, ptSun) && InHouses(sun, cusps, {7, 8, 9}));
        // A light that is well placed but fails the ruler test in method 1 falls through to the
        // next candidate. If the whole chain fails, hyleg stays 0.
        if (sunPlaced && lightPasses(ptSun))
            hyleg = ptSun;
        else if (!PointInOddSign(slot, ptMoon) && !InHouses(moon, cusps, {3, 6, 9, 12}) &&
                 lightPasses(ptMoon))
            hyleg = ptMoon;
        else if (waxing) {
            if (passes(asc, 0))
                hyleg = ptAscendant;
            else if (passes(chart.Longitude[ptFortune], 0))
                hyleg = ptFortune;
            else if (syzygyPasses(0))
                hyleg = -1;
        } else {
            if (passes(chart.Longitude[ptFortune], 0))
                hyleg = ptFortune;
            else if (passes(asc, 0))
                hyleg = ptAscendant;
            else if (syzygyPasses(180))
                hyleg = -2;
        }
    } else if (method == 2) {
        const int first = day ? ptSun : ptMoon;
        const int second = day ? ptMoon : ptSun;
        const std::initializer_list<int> places{1, 7, 9, 10, 11};
        if (InHouses(chart.Longitude[static_cast<std::size_t>(first)], cusps, places)) {
            hyleg = first;
        } else if (InHouses(chart.Longitude[static_cast<std::size_t>(second)], cusps, places)) {
            hyleg = second;
        } else {
            const AlmutenResult almutens =
                ChartAlmutens(slot, day ? definition : nightDefinition, settings.calc);
            const int top = almutens.Ranking[1];
            // The top of the ranking counts only as a fixed point with a score of at least 1;
            // otherwise the Moon's phase decides, so method 2 always names a point.
            if (top >= 1 && top <= kFixedPoints &&
                almutens.Scores[static_cast<std::size_t>(top)] >= 1)
                hyleg = top;
            else
                hyleg = waxing ? ptAscendant : ptFortune;
        }
    }

    result.point = static_cast<std::int16_t>(hyleg);
    // Read while the guard is still alive, so a Part of Fortune result carries the longitude of
    // the definition's formula, not the restored one.
    result.longitude = hyleg < 0   ? syzygyMoon
                       : hyleg > 0 ? chart.Longitude[static_cast<std::size_t>(hyleg)]
                                   : 0;
    result.name = HylegName(hyleg);
    result.completed = true;
    return result;
}

} // namespace zn

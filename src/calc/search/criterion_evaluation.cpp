// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/criterion_evaluation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/aspects/aspect_files.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/search/aspect_conditions.h"
#include "calc/search/condition_expression.h"
#include "calc/search/search_state.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/values/chart_points.h"
#include "core/values/midpoints.h"
#include "core/values/zodiac_text.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// Decides whether a chart meets a list of search criteria. PrepareSearch has to run first: it
// works out which points, houses and extra values the list needs, loads the shared
// SearchPointSelection and SearchAspectSet, and finds the radix chart's slot.
// TestChartAgainstCriteria then calculates each chart into a temporary slot, tests the criteria
// through TestType and joins the results with EvaluateConditionExpression. A test that can't be
// made throws, and the public functions turn that into "no match". This counter holds how many
// charts were put up for calculation.
std::int64_t ChartsCalculated = 0;

// A chart's test ends as not matching.
struct CriterionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Names from a criteria file are appended to a folder path, so one with a separator or ".." could
// lead out of that folder. An ordinary name with two dots in a row, such as "a..b", is refused
// too.
bool IsBareFileName(const std::string& name)
{
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// Codes 0 to 4 run from "less than" to "greater than"; an unknown code matches nothing. Code 2 is
// exact equality of doubles, with no tolerance.
bool Compare(double v, double target, std::int32_t comparison)
{
    switch (comparison) {
    case 0:
        return v < target;
    case 1:
        return v <= target;
    case 2:
        return v == target;
    case 3:
        return v >= target;
    case 4:
        return v > target;
    default:
        return false;
    }
}

// Groups repeat through the zodiac every 4, 3 or 2 signs. Sign 5 gives (5 - 1) % 4 + 1 = 1 and so
// matches code 101, and (5 - 1) % 3 + 1 = 2 and so matches code 202. The codes are those
// SignCodeText puts into words.
bool SignMatches(int s, std::int16_t code)
{
    const int n = code % 100;
    switch (code / 100) {
    case 0:
        return s == n;
    case 1:
        return (s - 1) % 4 + 1 == n;
    case 2:
        return (s - 1) % 3 + 1 == n;
    case 3:
        return (s - 1) % 2 + 1 == n;
    default:
        return false;
    }
}

bool HouseMatches(int h, std::int16_t code)
{
    const int n = code % 100;
    switch (code / 100) {
    case 0:
        return h == n;
    case 1:
        return (h - 1) % 3 + 1 == n;
    case 2:
        // Member 1 is houses 1 to 6 and member 2 houses 7 to 12. The second condition is needed
        // because the first alone would treat any other member like 2.
        return (n == 1) == (h < 7) && (n == 1 || n == 2);
    default:
        return false;
    }
}

double QuantityOf(const CalcChartSlot& chart, int slot, const OperandEntry& e, int quantity)
{
    // Longitude comes from the entry itself, so it also works for operands that aren't a numbered
    // point. The other quantities are read by point number and are 0 without one.
    if (quantity == 0)
        return e.Longitude;
    const int p = e.PointNumber;
    if (p <= 0)
        return 0;
    switch (quantity) {
    case 1:
        return chart.LongitudeSpeed[p];
    case 2:
        return chart.Latitude[p];
    case 3:
        return chart.LatitudeSpeed[p];
    case 4:
        return chart.RightAscension[p];
    case 6:
        return chart.Declination[p];
    case 5:
    case 7: {
        const double eps = chart.Obliquity * DegToRadFactor;
        double alpha = 0, alphaSpeed = 0, delta = 0, deltaSpeed = 0;
        // The two speeds are worked out here from ecliptic position and motion. ZodiacOffset is
        // taken off first because the equatorial conversion needs longitude counted from the
        // equinox; without that, a chart with an offset would give wrong speeds.
        EclipticToEquatorialSpeeds(chart.Longitude[p] - chart.ZodiacOffset, chart.LongitudeSpeed[p],
                                   chart.Latitude[p], chart.LatitudeSpeed[p], std::sin(eps),
                                   std::cos(eps), alpha, alphaSpeed, delta, deltaSpeed);
        return quantity == 5 ? alphaSpeed : deltaSpeed;
    }
    case 8:
    case 9: {
        double azimuth = 0, altitude = 0;
        AzimuthAltitude(ChartSlot(slot), p, azimuth, altitude);
        return quantity == 8 ? azimuth : altitude;
    }
    default:
        return 0;
    }
}

bool TextFieldMatches(const std::string& chartText, const SearchCriterion& c)
{
    // Both sides are put in capitals, so the match ignores case for ASCII letters.
    const std::string t = UpperCaseAscii(chartText);
    const std::string x = UpperCaseAscii(c.Text);
    switch (c.TextMatch) {
    case 0:
        return t.find(x) != std::string::npos;
    case 1:
        return t.compare(0, x.size(), x) == 0 && t.size() >= x.size();
    case 2:
        // Looks for the text as a whole word, bounded by blanks or the ends of the field;
        // punctuation doesn't count as a boundary. Searching on from at + 1 matters: "ann" in
        // "Joanne Ann" fails at position 2 inside the first word, then matches at position 7.
        for (size_t at = t.find(x); at != std::string::npos; at = t.find(x, at + 1)) {
            const bool starts = at == 0 || t[at - 1] == ' ';
            const size_t end = at + x.size();
            const bool ends = end == t.size() || t[end] == ' ';
            if (starts && ends)
                return true;
        }
        return false;
    default:
        return false;
    }
}

bool ChartFieldMatches(const ChartRecord& record, const ChartFieldInputs& inputs,
                       const SearchCriterion& c, const SearchContext& context)
{
    const int f = c.Point1;
    // Throwing instead of returning false keeps Negate from turning an untestable field into a
    // match.
    if (f < 0 || f > 18)
        throw CriterionError("field");
    const int kind = ChartListColumns[static_cast<size_t>(f) + 1].kind;
    if (kind == 0) {
        std::string text;
        // File name, folder and comment belong to the list entry, not the chart record, so they
        // come from inputs. Other text fields need the fieldText service and can't be tested
        // without it.
        if (f == 13)
            text = inputs.fileName;
        else if (f == 14)
            text = inputs.folder;
        else if (f == 17)
            text = inputs.comment;
        else if (context.services.fieldText)
            text = context.services.fieldText(f, record, inputs.comment);
        else
            throw CriterionError("field text");
        return TextFieldMatches(text, c);
    }
    const DateTimeRecord& d = record.Details.DateTime;
    double v = 0;
    double target = c.Value;
    if (kind == 2) {
        auto dateNumber = [](const DateRecord& r) {
            // Packs a date into one number that compares by year, then month, then day: 15 March
            // 2000 becomes 20000315.
            const double n = std::abs(r.year) * 10000.0 + r.month * 100 + r.day;
            return r.year < 0 ? -n : n;
        };
        target = dateNumber(c.DateValue);
        v = dateNumber(d);
    } else if (kind == 3) {
        // Both times become hours by the same arithmetic, 13:30:00 giving 13.5, so equal clock
        // times also pass the exact comparison.
        target = c.TimeValue.hour + c.TimeValue.minute / 60.0 + c.TimeValue.second / 3600.0;
        v = d.hour + d.minute / 60.0 + d.second / 3600.0;
    } else {
        v = ChartFieldValue(f, record, inputs);
    }
    return Compare(v, target, c.Comparison);
}

bool SkyMatches(int slot, const SearchCriterion& c, const SearchContext& context)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    const double moon = chart.Longitude[ptMoon];
    const double sun = chart.Longitude[ptSun];
    const double asc = chart.Longitude[ptAscendant];
    switch (c.Point1) {
    case 0:
    case 1: {
        if (!context.services.moonVoidOfCourse)
            throw CriterionError("void of course");
        bool isVoid = false;
        // Condition 0 follows the method chosen in the options, while condition 1 uses method 2
        // whatever the options say.
        const int method = c.Point1 == 0 ? context.options.VoidOfCourseType : 2;
        // A failed calculation throws, so it isn't taken for "not void" and a negated criterion
        // doesn't match by mistake.
        if (!context.services.moonVoidOfCourse(slot, method, isVoid))
            throw CriterionError("void of course");
        return isVoid;
    }
    case 2:
        // True while the Moon is 0 to 180 degrees ahead of the Sun, the waxing half. Moon 10 and
        // Sun 350 differ by -340, which wraps to 20 and matches.
        return ModReal(moon - sun, 360) <= 180;
    case 3:
        return chart.LongitudeSpeed[ptMoon] >= 13.176389;
    case 4:
        // Covers longitudes from 195 up to but not including 225; shifting by the start lets a
        // single comparison do.
        return ModReal(moon - 195, 360) < 30;
    case 5: {
        // True within 3 degrees of either end of a sign: 2 and 28 match, 15 doesn't. Rounding to
        // float first makes a value a hair below 3 count as 3, which is outside.
        const float x = static_cast<float>(ModReal(asc, 30));
        return x < 3 || x > 27;
    }
    case 6:
        // The Sun lies less than 180 degrees behind the Ascendant, which is the half of the zodiac
        // above the horizon: Ascendant 100 and Sun 80 give 20, a day chart.
        return ModReal(asc - sun, 360) < 180;
    default:
        return false;
    }
}

std::vector<OperandEntry> ResolveIn(int slot, std::int16_t code, const SearchContext& context)
{
    return ResolvePointOperand(slot, code, 0, context);
}

double MidpointOfPair(int slot, std::int16_t pair, const SearchContext& context)
{
    std::int16_t a = 0, b = 0;
    UnpackPointPair(pair, PointCount, a, b);
    const auto first = ResolveIn(slot, a, context);
    const auto second = ResolveIn(slot, b, context);
    // A midpoint needs both points, so a code that resolves to nothing makes the criterion
    // untestable. Only the first entry of each operand is used.
    if (first.empty() || second.empty())
        throw CriterionError("midpoint");
    return MidpointLongitude(first[0].Longitude, second[0].Longitude);
}

// Tests one criterion by its Type. value receives a result number only from the types that have
// one, and negationApplied tells the caller that an aspect test has already dealt with Negate. The
// criterion isn't const because the midpoint test may fill in its Modulus.
bool TestType(const ChartRecord& record, int slot, int radixSlot, const ChartFieldInputs& inputs,
              SearchCriterion& c, const SearchContext& context, double& value,
              bool& negationApplied)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    switch (c.Type) {
    case sctInSign:
        // An operand may resolve to several entries; one that fits is enough. The loops for
        // houses, phases and quantities follow the same rule.
        for (const auto& e : ResolvePointOperand(slot, c.Point1, c.Modifier1, context))
            if (SignMatches(SignOfLongitude(e.Longitude), c.Operand))
                return true;
        return false;
    case sctInHouse:
        for (const auto& e : ResolvePointOperand(slot, c.Point1, c.Modifier1, context)) {
            int h = 0;
            // With OfRadix, the chart's point is placed among the radix chart's cusps, so the
            // house stored with the point doesn't apply. Entries without a point number have no
            // stored house and are placed by longitude.
            if (c.OfRadix != 0)
                h = HouseOfLongitude(e.Longitude, ChartSlot(radixSlot).Cusps);
            else if (e.PointNumber > 0)
                h = chart.PointHouse[e.PointNumber];
            else
                h = HouseOfLongitude(e.Longitude, chart.Cusps);
            if (HouseMatches(h, c.Operand))
                return true;
        }
        return false;
    case sctPhase: {
        std::int16_t phase = 0, divisions = 0;
        PhaseOfCode(c.Operand, phase, divisions);
        const auto first = ResolvePointOperand(slot, c.Point1, c.Modifier1, context);
        const auto second = ResolvePointOperand(slot, c.Point2, c.Modifier2, context);
        for (const auto& e1 : first)
            for (const auto& e2 : second) {
                // The second operand is resolved in the tested chart; with OfRadix, its longitude
                // is then taken from the radix chart under the same point number.
                const double l2 = c.OfRadix != 0 && e2.PointNumber > 0
                                      ? ChartSlot(radixSlot).Longitude[e2.PointNumber]
                                      : e2.Longitude;
                const double d = ModReal(e1.Longitude - l2, 360);
                // Cuts the circle into equal parts numbered from 1. With 8 divisions and a
                // distance of 100 degrees, floor(800 / 360) + 1 gives phase 3.
                if (static_cast<int>(std::floor(divisions * d / 360)) + 1 == phase)
                    return true;
            }
        return false;
    }
    case sctQuantity: {
        const auto entries = ResolvePointOperand(slot, c.Point1, c.Modifier1, context);
        if (c.Operand < 0 || c.Operand > 9)
            return false;
        bool matched = false;
        for (const auto& e : entries) {
            const double v = QuantityOf(chart, slot, e, c.Operand);
            if (Compare(v, c.Value, c.Comparison))
                matched = true;
            // Reports the distance from the wanted value, but only for "equal" and a single entry,
            // where there is just one distance to give. Angles are wrapped: 359 against 1 gives
            // -2, not 358. It is set whether or not the entry matched.
            if (c.Comparison == 2 && entries.size() == 1)
                value = IsAngularQuantity(c.Operand) ? Norm180(v - c.Value) : v - c.Value;
        }
        return matched;
    }
    case sctChartField:
        return ChartFieldMatches(record, inputs, c, context);
    case sctSky:
        return SkyMatches(slot, c, context);
    case sctIsPoint: {
        const auto first = ResolvePointOperand(slot, c.Point1, c.Modifier1, context);
        const auto second = ResolvePointOperand(slot, c.Point2, 0, context);
        for (const auto& e1 : first)
            for (const auto& e2 : second)
                if (e1.PointNumber == e2.PointNumber)
                    return true;
        return false;
    }
    case sctMidpoint: {
        // A zero modulus can't reduce an angle, so it is taken as the full circle. The change
        // stays in the criterion for later charts.
        if (c.Modulus == 0)
            c.Modulus = 360;
        const double m1 = MidpointOfPair(slot, c.Point1, context);
        const double m2 = MidpointOfPair(c.OfRadix != 0 ? radixSlot : slot, c.Point2, context);
        // Distance to the nearest multiple of the modulus: midpoints 10 and 101 with modulus 90
        // differ by 91, which reduces to 1 and lies inside an orb of 1.5. A distance equal to the
        // orb doesn't match.
        return std::abs(ModCentered(m2 - m1, c.Modulus)) < c.Orb;
    }
    case sctAspect:
        return AspectBetweenPointsMatches(slot, radixSlot, c, context, value, negationApplied);
    case sctAtPosition:
        return AspectToDegreeMatches(slot, c, context, value, negationApplied);
    case sctPattern:
        return AspectPatternMatches(slot, c);
    case sctDignity:
        return DignityMatches(slot, c, context);
    case sctShape:
        return ShapeMatches(slot, c, context);
    default:
        return false;
    }
}

} // namespace

// Widens the range of points to calculate so that it takes in one operand. It only moves the ends
// outwards, so calls for several criteria add up. Cusp codes, 101 and up, ask for houses instead
// of a point.
void ExtendPointRange(SearchCriteria& criteria, std::int16_t code, std::int32_t modifier)
{
    if (code / 100 == 0) {
        criteria.FirstPoint = std::min(criteria.FirstPoint, code);
        criteria.LastPoint = std::max(criteria.LastPoint, code);
        if (code == ptFortune)
            criteria.FirstPoint = 1;
    } else if (code / 100 == 1) {
        criteria.NeedHouses = true;
    }
    // Under these modifiers the operand may turn out to be a different point from the one in the
    // code, so points 1 to 12 are brought in as well. Code 110 with modifier 3 therefore sets
    // NeedHouses and a range of at least 1 to 12.
    if (modifier >= 1 && modifier <= 5) {
        criteria.FirstPoint = 1;
        criteria.LastPoint = std::max<std::int16_t>(criteria.LastPoint, 12);
    }
}

void PrepareCalcNeeds(SearchCriteria& criteria, const SearchContext& context)
{
    criteria.NeedPositions = criteria.NeedExtraCalc = criteria.NeedHouses = false;
    criteria.NeedComments = criteria.HasPattern = criteria.UseRadix = false;
    // Starts as a reversed, empty range so that the first point sets both ends: code 7 turns 50..1
    // into 7..7. The flags are cleared above for the same reason, as the record may hold the needs
    // of an earlier search.
    criteria.FirstPoint = 50;
    criteria.LastPoint = 1;
    auto positions = [&] { criteria.NeedPositions = true; };
    for (int i = 1; i <= criteria.Count; ++i) {
        const SearchCriterion* p = CriterionAt(criteria, i);
        if (p == nullptr)
            break;
        const SearchCriterion& c = *p;
        if (c.OfRadix != 0)
            criteria.UseRadix = true;
        switch (c.Type) {
        case sctPattern: {
            criteria.HasPattern = true;
            positions();
            // The point file must be read before the loop below, which takes its range from the
            // points selected in it. A name that isn't bare leaves the shared selection as it was.
            if (IsBareFileName(criteria.PointFile)) {
                std::int16_t result = 0;
                ReadPointFile(context.options.pointFolder + criteria.PointFile + ".pts",
                              SearchPointSelection, true, result);
            }
            for (int point = 1; point <= PointCount; ++point)
                if (SearchPointSelection.Selected(point, 1))
                    ExtendPointRange(criteria, static_cast<std::int16_t>(point), 0);
            break;
        }
        case sctDignity:
            positions();
            // The test may involve points the criterion doesn't name, so the range is opened to
            // 1..50 before its own operand is added.
            criteria.FirstPoint = 1;
            criteria.LastPoint = 50;
            ExtendPointRange(criteria, c.Point1, c.Modifier1);
            if (c.Operand == 19)
                criteria.NeedHouses = true;
            if (c.Operand == 13 || c.Operand == 14)
                criteria.NeedExtraCalc = true;
            break;
        case sctChartField:
            if (c.Point1 == 17)
                criteria.NeedComments = true;
            break;
        case sctSky:
            positions();
            if (c.Point1 == 0 || c.Point1 == 1) {
                ExtendPointRange(criteria, ptMoon, 0);
                ExtendPointRange(criteria, ptPluto, 0);
            } else if (c.Point1 == 2) {
                ExtendPointRange(criteria, ptMoon, 0);
                ExtendPointRange(criteria, ptSun, 0);
            } else if (c.Point1 == 3 || c.Point1 == 4) {
                ExtendPointRange(criteria, ptMoon, 0);
            } else if (c.Point1 == 5 || c.Point1 == 6) {
                ExtendPointRange(criteria, ptSun, 0);
            }
            break;
        case sctIsPoint:
            positions();
            criteria.FirstPoint = 1;
            criteria.LastPoint = 50;
            ExtendPointRange(criteria, c.Point1, c.Modifier1);
            ExtendPointRange(criteria, c.Point2, 0);
            break;
        case sctShape:
            positions();
            criteria.FirstPoint = 1;
            criteria.LastPoint = 12;
            break;
        case sctMidpoint: {
            positions();
            std::int16_t a = 0, b = 0;
            UnpackPointPair(c.Point1, PointCount, a, b);
            ExtendPointRange(criteria, a, 0);
            ExtendPointRange(criteria, b, 0);
            // With OfRadix, the second pair is read from the radix chart's slot, so its points
            // needn't be calculated for each tested chart.
            if (c.OfRadix == 0) {
                UnpackPointPair(c.Point2, PointCount, a, b);
                ExtendPointRange(criteria, a, 0);
                ExtendPointRange(criteria, b, 0);
            }
            break;
        }
        case sctInSign:
        case sctAspect:
        case sctInHouse:
        case sctAtPosition:
        case sctPhase:
        case sctQuantity:
            positions();
            ExtendPointRange(criteria, c.Point1, c.Modifier1);
            // The second point is needed here only when it belongs to the tested chart and not to
            // the radix chart.
            if ((c.Type == sctAspect || c.Type == sctPhase) && c.OfRadix == 0)
                ExtendPointRange(criteria, c.Point2, c.Modifier2);
            if ((c.Type == sctAspect || c.Type == sctPhase) && c.Operand > 24)
                criteria.NeedExtraCalc = true;
            // Quantities 4 to 9 are the equatorial and horizontal ones in QuantityOf, from right
            // ascension to altitude, which go beyond ecliptic positions.
            if (c.Type == sctQuantity && c.Operand >= 4 && c.Operand <= 9)
                criteria.NeedExtraCalc = true;
            // Houses of the radix chart use the cusps in its own slot, so the tested chart can do
            // without them.
            if (c.Type == sctInHouse && c.OfRadix == 0)
                criteria.NeedHouses = true;
            break;
        default:
            break;
        }
    }
}

// Readies the criteria and the shared search state for a run over many charts. False means that
// the aspect or point file name isn't bare; that file is then not read, but the rest is still
// prepared.
bool PrepareSearch(SearchCriteria& criteria, const SearchContext& context,
                   const std::function<int(int chartId)>& radixSlotOfId)
{
    const bool bare = IsBareFileName(criteria.AspectFile) && IsBareFileName(criteria.PointFile);
    // Must come before the radix slot is looked up, because it is what sets UseRadix.
    PrepareCalcNeeds(criteria, context);
    const std::string aspectName = TrimBlanks(criteria.AspectFile);
    // Without a usable name, SearchAspectSet keeps the aspects it already holds.
    if (!aspectName.empty() && IsBareFileName(aspectName)) {
        std::int16_t result = 0;
        ReadAspectFile(context.options.aspectFolder + aspectName + ".asp", true, false,
                       SearchAspectSet, result);
    }
    // Slot 0 stands for "no radix chart", so a slot from an earlier search can't linger.
    criteria.RadixSlot = 0;
    if (criteria.UseRadix && radixSlotOfId)
        criteria.RadixSlot = static_cast<std::int16_t>(radixSlotOfId(criteria.RadixChartId));
    return bare;
}

// Serves the numeric columns only; text, dates and times are handled in ChartFieldMatches before
// it gets here. Any other field gives 0.
double ChartFieldValue(int field, const ChartRecord& record, const ChartFieldInputs& inputs)
{
    switch (field) {
    case 4:
        return record.Details.Zone.hours;
    case 7:
        return record.Details.Latitude;
    case 8:
        return record.Details.Longitude;
    case 9:
        return record.Coordinates;
    case 10:
        return record.Zodiac;
    case 11:
        return record.HouseSystem;
    case 15:
        return inputs.chartNumber;
    case 16:
        return DaysToNextAnniversary(record.Details.DateTime, inputs.today);
    default:
        return 0;
    }
}

namespace {

// The criterion's truth; throws when it cannot be tested.
bool EvaluateOrThrow(const ChartRecord& record, int slot, int radixSlot,
                     const ChartFieldInputs& inputs, SearchCriterion& criterion,
                     const SearchContext& context, double& value)
{
    // Set before the test so that types without a result number report "none" and not a leftover
    // from the caller.
    value = kNoResultValue;
    bool negationApplied = false;
    const bool r =
        TestType(record, slot, radixSlot, inputs, criterion, context, value, negationApplied);
    // Negation is applied exactly once: either the aspect test did it itself and said so, or it
    // happens here.
    return criterion.Negate != 0 && !negationApplied ? !r : r;
}

} // namespace

// Tests a single criterion on a chart already in its slot. A criterion that can't be tested gives
// false even when negated, because the exception passes over the negation step.
bool EvaluateCriterion(const ChartRecord& record, int slot, int radixSlot,
                       const ChartFieldInputs& inputs, SearchCriterion& criterion,
                       const SearchContext& context, double& value)
{
    try {
        return EvaluateOrThrow(record, slot, radixSlot, inputs, criterion, context, value);
    } catch (const std::exception&) {
        value = kNoResultValue;
        return false;
    }
}

bool TestChartAgainstCriteria(const ChartRecord& record, int radixSlot,
                              const ChartFieldInputs& inputs, SearchCriteria& criteria,
                              const SearchContext& context)
{
    TempChartSlot temp("search");
    if (!temp)
        return false;
    try {
        // Lists that ask only about chart fields skip the calculation, which makes them much
        // cheaper to run.
        if (criteria.NeedPositions) {
            ++ChartsCalculated;
            CalcChartSlot& chart = temp.slot();
            // Radix charts are calculated here, limited to the range and extras the list needs.
            // Other kinds depend on the calcDerivedChart service; without it, or when it fails,
            // the chart doesn't match. Both kinds have been counted by then.
            if (IsRadixChartKind(record.ChartClass, record.ChartType)) {
                CalcChartIntoSlot(record, chart, temp.number(), criteria.FirstPoint,
                                  criteria.LastPoint, criteria.NeedExtraCalc, criteria.NeedHouses,
                                  context.options.calc);
            } else if (!context.services.calcDerivedChart ||
                       !context.services.calcDerivedChart(record, temp.number())) {
                return false;
            }
        }
        const int n = criteria.Count;
        // One element more than the number of criteria, because the expression is numbered from 1
        // and element 0 stays unused.
        std::vector<std::int16_t> truths(static_cast<size_t>(n + 1)),
            marks(static_cast<size_t>(n + 1)), joiners(static_cast<size_t>(n + 1));
        for (int i = 1; i <= n; ++i) {
            SearchCriterion* c = i <= static_cast<int>(criteria.Criteria.size())
                                     ? &criteria.Criteria[static_cast<size_t>(i - 1)]
                                     : nullptr;
            // A Count larger than the list makes the chart fail instead of testing only part of
            // the condition.
            if (c == nullptr)
                return false;
            double value = 0;
            marks[static_cast<size_t>(i)] = c->Brackets;
            joiners[static_cast<size_t>(i)] = c->AndWithPrevious;
            // Truth is stored as -1 or 0. Each criterion is tested even if an earlier one settles
            // the outcome, so one that throws rejects the chart even when it is joined by OR.
            truths[static_cast<size_t>(i)] =
                EvaluateOrThrow(record, temp.number(), radixSlot, inputs, *c, context, value) ? -1
                                                                                              : 0;
        }
        // An empty list matches no chart.
        if (n < 1)
            return false;
        return EvaluateConditionExpression(truths, marks, joiners, 1, n) != 0;
    } catch (const std::exception&) {
        return false;
    }
}

std::int64_t SearchChartsCalculated()
{
    return ChartsCalculated;
}

// Sets the counter back to zero whenever the program state is reset, so counts don't carry over.
ZN_PROGRAM_STATE_RESET(kResetCalc + 42, SearchEvaluation, [] { ChartsCalculated = 0; });

} // namespace zn

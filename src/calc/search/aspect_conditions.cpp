// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/aspect_conditions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_patterns.h"
#include "calc/aspects/chart_shapes.h"
#include "calc/aspects/pattern_finding.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/search/search_state.h"
#include "core/basic/numeric.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// Decides whether a calculated chart in a slot meets one search criterion: an aspect between
// points or to a fixed degree, an aspect pattern, a dignity or a chart shape. Point operands are
// resolved to lists of entries, and the first entry or pair that fits ends the test with true.
// Aspects are judged by FindAspect against SearchAspectSet, and an entry that is only a longitude
// is first placed in a temporary chart slot. Dignity tables stay loaded between calls until
// another set is wanted or the program state is reset.
struct LoadedDignityTables {
    DignityTables tables;
    int set = 0;
    bool loaded = false;
};
// Shared by all calls of DignityMatches, so a search over many charts does not read the tables
// again for each one.
LoadedDignityTables Dignities;

void RequireSlot(int slot, const char* what)
{
    if (slot < 1 || slot > kChartSlots)
        throw std::runtime_error(what);
}

bool InUse(int n)
{
    // The range is checked before the record is read, so 0 (no aspect) and numbers beyond the set
    // answer false.
    return n >= 1 && n <= SearchAspectSet.Count && SearchAspectSet.Record(n).Enabled;
}

// Gives a point a longitude and nothing else. The other values are zeroed so that nothing from an
// earlier use of the slot enters the aspect test, and the zero speed makes the point stand still.
void SetBarePoint(CalcChartSlot& t, int point, double longitude)
{
    t.Longitude[point] = longitude;
    t.Latitude[point] = 0;
    t.LongitudeSpeed[point] = 0;
    t.LatitudeSpeed[point] = 0;
    t.Declination[point] = 0;
    t.Distance[point] = 0;
    t.DistanceSpeed[point] = 0;
}

// n is the aspect's number in the set, 0 when none was found.
struct Found {
    int n = 0;
    double orb = 0;
    bool applying = false;
    bool partile = false;
};

Found FindAspect(int slot1, int point1, int slot2, int point2, int code, double offset,
                 bool includeDisabled)
{
    const AspectSet& set = SearchAspectSet;
    Found f;
    // The last two aspects of the set take a route of their own: with 12 aspects, codes 11 and 12.
    // The second test keeps code 0 out when the set holds one aspect. offset and includeDisabled
    // play no part here.
    if (code >= set.Count - 1 && code >= 1) {
        std::int16_t aspect = 0;
        float distance = 0;
        bool applying = false;
        GetAspectByOrbModeInSet(set, slot1, slot2, point1, point2, aspect, ocNatal, false, distance,
                                applying, true, false);
        f.n = aspect;
        f.orb = distance;
        f.applying = applying;
        // This call reports no exactness, so the flag is set by hand.
        f.partile = true;
        return f;
    }
    AspectTest test;
    test.sameChart = slot1 == slot2;
    test.point1 = point1;
    test.point2 = point2;
    test.includeDisabled = includeDisabled;
    test.offset = offset;
    AspectFound found;
    GetChartAspectInSet(set, slot1, slot2, test, found);
    f.n = found.aspect;
    f.orb = found.signedOrb;
    f.applying = found.applying;
    f.partile = found.exact;
    return f;
}

} // namespace

bool IsSoftAspect(int n)
{
    // Numbers are places in the aspect set, so reordering its first seven entries would change
    // what counts as soft or hard. 0 is neither.
    return n == 1 || n == 3 || n == 5;
}

bool IsHardAspect(int n)
{
    return n == 2 || n == 4 || n == 6 || n == 7;
}

bool AspectBetweenPointsMatches(int slot, int radixSlot, const SearchCriterion& c,
                                const SearchContext& context, double& value, bool& negationApplied)
{
    const auto first = ResolvePointOperand(slot, c.Point1, c.Modifier1, context);
    const auto second = ResolvePointOperand(slot, c.Point2, c.Modifier2, context);
    const int code = c.Operand;
    // The radix slot is checked only for criteria that use it, so a search without a radix may
    // pass any number.
    if (c.OfRadix != 0 || code == kRadixAngle)
        RequireSlot(radixSlot, "radix chart");
    const int secondSlot = c.OfRadix != 0 ? radixSlot : slot;
    for (const auto& e1 : first) {
        for (const auto& e2 : second) {
            int s1 = slot, p1 = e1.PointNumber, s2 = secondSlot, p2 = e2.PointNumber;
            TempChartSlot temp("aspect");
            // Point number 0 means an entry that is a longitude only. It needs a chart to stand
            // in, since FindAspect works on slots and point numbers.
            if (p1 == 0 || p2 == 0) {
                if (!temp)
                    throw std::runtime_error("no temporary slot");
                if (p1 == 0) {
                    SetBarePoint(temp.slot(), 5, e1.Longitude);
                    s1 = temp.number();
                    p1 = 5;
                }
                if (p2 == 0) {
                    // The second entry takes place 6 because the first may already hold 5 in the
                    // same temporary slot.
                    SetBarePoint(temp.slot(), 6, e2.Longitude);
                    s2 = temp.number();
                    p2 = 6;
                }
            }
            double a = 0;
            if (code == kRadixAngle)
                a = ModReal(ChartSlot(radixSlot).Longitude[p1] - ChartSlot(radixSlot).Longitude[p2],
                            360);
            // Disabled aspects are included in this search, which is why the branches for any and
            // for no aspect must ask InUse as well.
            const Found f = FindAspect(s1, p1, s2, p2, code, a, true);
            bool h = false;
            if (c.Negate != 0 && code == kAnyAspect) {
                h = f.n == 0 || !InUse(f.n);
                // Tells the caller that the negation is already worked into the answer. Other
                // negated operands leave the flag alone.
                negationApplied = true;
            } else if (code == kAnyAspect) {
                h = f.n >= 1 && InUse(f.n);
            } else if (code == kAnySoftAspect) {
                h = IsSoftAspect(f.n);
            } else if (code == kAnyHardAspect) {
                h = IsHardAspect(f.n);
            } else if (code == kNoAspect) {
                h = f.n == 0 || !InUse(f.n);
            } else if (code == kRadixAngle) {
                h = f.n == 1;
            } else {
                h = code >= 0 && f.n == code;
            }
            if (h && AspectModeMatches(c.AspectMode, f.applying, f.partile)) {
                // The orb is reported only when a single pair was possible; with lists it would
                // belong to whichever pair happened to match first. Otherwise value stays
                // unchanged.
                if (first.size() == 1 && second.size() == 1)
                    value = f.orb;
                return true;
            }
        }
    }
    return false;
}

bool AspectToDegreeMatches(int slot, const SearchCriterion& c, const SearchContext& context,
                           double& value, bool& negationApplied)
{
    const int code = c.Operand;
    const int count = SearchAspectSet.Count;
    // The last two aspects of the set, which FindAspect sends along its other route, do not match
    // a degree.
    if (code >= 1 && code >= count - 1)
        return false;
    TempChartSlot temp("position");
    if (!temp)
        throw std::runtime_error("no temporary slot");
    const auto entries = ResolvePointOperand(slot, c.Point1, c.Modifier1, context);
    for (const auto& e : entries) {
        // The degree stands at 5, or at 6 when the point tested is itself 5, so the two never
        // share a point number.
        const int q = e.PointNumber == 5 ? 6 : 5;
        SetBarePoint(temp.slot(), q, c.Value);
        Found f;
        if (e.PointNumber > 0) {
            f = FindAspect(slot, e.PointNumber, temp.number(), q, code, 0, false);
        } else {
            // Both sides are bare longitudes here and share the temporary slot, the degree at 5
            // and the entry at 6, so FindAspect treats them as one chart.
            SetBarePoint(temp.slot(), 5, c.Value);
            SetBarePoint(temp.slot(), 6, e.Longitude);
            f = FindAspect(temp.number(), 6, temp.number(), 5, code, 0, false);
        }
        bool h = false;
        // The mode filters soft, hard and single aspects only; the branches for any and for no
        // aspect ignore it.
        const bool modeOk = AspectModeMatches(c.AspectMode, f.applying, f.partile);
        // A plain code 0 is read the same way as a negated "any aspect", and both report the
        // negation as done.
        if ((c.Negate != 0 && code == kAnyAspect) || (c.Negate == 0 && code == 0)) {
            h = f.n == 0 || !InUse(f.n);
            negationApplied = true;
        } else if (code == kAnyAspect) {
            h = f.n >= 1 && InUse(f.n);
        } else if (code == kNoAspect) {
            h = f.n == 0 || !InUse(f.n);
        } else if (code == kAnySoftAspect) {
            h = IsSoftAspect(f.n) && modeOk;
        } else if (code == kAnyHardAspect) {
            h = IsHardAspect(f.n) && modeOk;
        } else if (code == kRadixAngle) {
            h = false;
        } else {
            h = f.n == code && modeOk;
        }
        if (h) {
            if (entries.size() == 1)
                value = f.orb;
            return true;
        }
    }
    return false;
}

bool AspectPatternMatches(int slot, const SearchCriterion& c)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    const int column = chart.Chart.Coordinates;
    // The coordinate code picks the column of the point selection, which this code reads for 1 and
    // 2 only; other values stop the search with an exception.
    if (column != 1 && column != 2)
        throw std::runtime_error("coordinates");
    const std::int16_t index = FindPatternIndex(c.Point1);
    // Entry 0 of AspectPatterns is not accepted as a pattern, so an index below 1 counts as
    // unknown.
    if (index < 1 || index >= static_cast<int>(AspectPatterns.size()))
        throw std::runtime_error("pattern");
    std::vector<std::int16_t> selection(static_cast<size_t>(PointCount + 1), 0);
    // The selection is counted from 1 and uses -1 for a chosen point.
    for (int p = 1; p <= PointCount; ++p)
        selection[static_cast<size_t>(p)] = SearchPointSelection.Selected(p, column) ? -1 : 0;
    AspectMatrix matrix;
    BuildAspectMatrixInSet(SearchAspectSet, slot, slot, selection, selection, matrix, false);
    std::int16_t count = 0;
    std::vector<FoundAspectPattern> found;
    // Only the yes or no matters here; the count and the list of patterns are dropped.
    return FindAspectPattern(AspectPatterns[static_cast<size_t>(index)], matrix, false, count,
                             found);
}

bool DignityMatches(int slot, const SearchCriterion& c, const SearchContext& context)
{
    // A zero ruler for sign 1 marks tables that hold no data, so they are read again even if
    // flagged as loaded.
    if (!Dignities.loaded || Dignities.set != c.Point2 || Dignities.tables.rulers.sign[1][0] == 0) {
        DignityTables tables;
        // A reader supplied by the caller takes the place of the files.
        const bool read = context.services.readDignityTables
                              ? context.services.readDignityTables(c.Point2, tables)
                              : ReadDignityFiles(c.Point2, tables);
        if (read) {
            Dignities.tables = tables;
            Dignities.set = c.Point2;
            Dignities.loaded = true;
        }
    }
    const DignityTables& t = Dignities.tables;
    const CalcChartSlot& chart = ChartSlot(slot);
    const auto entries = ResolvePointOperand(slot, c.Point1, c.Modifier1, context);
    if (entries.empty())
        return false;
    // Sign, element, decan and degree come from the first entry alone; the loop below varies only
    // the point number and its distance from the Sun.
    const double lon = entries[0].Longitude;
    const int s = DisplayedSignOf(lon);
    // For longitude 137 in sign 5: the opposite sign is (5 + 5) % 12 + 1 = 11, the element (5 - 1)
    // % 4 + 1 = 1, the decan floor(17 / 10) + 1 = 2 and the degree 138.
    const int o = (s + 5) % 12 + 1;
    const int el = (s - 1) % 4 + 1;
    const int decan = static_cast<int>(std::floor(ModReal(lon, 30) / 10)) + 1;
    // The clamp keeps a longitude of exactly 360 from asking for degree 361.
    const int degree = std::clamp(static_cast<int>(std::floor(lon)) + 1, 1, 360);
    // Day means the Sun is above the horizon: with the Ascendant at 10 and the Sun at 280 the
    // difference is 270, more than 180.
    const bool day = ModReal(chart.Longitude[ptSun] - chart.Longitude[ptAscendant], 360) > 180;
    const auto& sign = t.rulers.sign[static_cast<size_t>(s)];
    const auto& opposite = t.rulers.sign[static_cast<size_t>(o)];
    const auto& trip = t.triplicities[static_cast<size_t>(el)];
    const auto& deg = t.degrees[static_cast<size_t>(degree)];
    for (const auto& e : entries) {
        const int p = e.PointNumber;
        const double distance = std::abs(ModCentered(chart.Longitude[ptSun] - e.Longitude, 360));
        bool ok = false;
        switch (c.Operand) {
        case 0:
            ok = p == sign[0];
            break;
        case 1:
            ok = p == sign[2];
            break;
        case 2:
            // Columns 0 to 2 of a triplicity hold the day rulers and 3 to 5 the night ones, so the
            // night column is the day column plus 3. Columns 6 and 8 are read whatever the time of
            // day.
            ok = p == trip[day ? 0 : 3];
            break;
        case 3:
            ok = p == trip[6];
            break;
        case 4:
            ok = p == trip[day ? 1 : 4];
            break;
        case 5:
            ok = p == trip[day ? 2 : 5];
            break;
        case 6:
            ok = p == trip[8];
            break;
        case 7:
            ok = p == deg[0];
            break;
        case 8:
            ok = p == deg[1];
            break;
        case 9:
            // The decan rulers sit in columns 6 to 8 of the sign's row, so decan 2 reads column 7.
            ok = p == sign[static_cast<size_t>(decan) + 5];
            break;
        case 10:
            ok = p == opposite[0];
            break;
        case 11:
            ok = p == opposite[2];
            break;
        case 12:
            // A service that was not supplied stops the search, as answering false would pass for
            // a real result.
            if (!context.services.isPeregrine)
                throw std::runtime_error("peregrine");
            ok = p >= 1 && context.services.isPeregrine(slot, p);
            break;
        case 13:
        case 14:
            if (!context.services.planetaryRuler)
                throw std::runtime_error("planetary hour");
            ok = p == context.services.planetaryRuler(slot, c.Operand == 13);
            break;
        case 15:
            // The three limits are tested separately, so they overlap: with limits of 0.3 and 8
            // degrees, a distance of 0.2 meets both.
            ok = distance < context.options.Cazimi;
            break;
        case 16:
            ok = distance < context.options.Combust;
            break;
        case 17:
            ok = distance < context.options.UnderSunsBeams;
            break;
        case 18:
            // True while the Sun is less than half a circle ahead of the point: Sun 100 and point
            // 80 give 20.
            ok = ModReal(chart.Longitude[ptSun] - e.Longitude, 360) < 180;
            break;
        case 19: {
            const int h = p >= 1 ? chart.PointHouse[static_cast<size_t>(p)] : 0;
            // The house number is used as a sign number: a point in house 4 must rule sign 4.
            ok = p >= 1 && h >= 1 && h <= 12 && p == t.rulers.sign[static_cast<size_t>(h)][0];
            break;
        }
        case 20: {
            ok = p >= 1;
            // The point passes when none of these others makes an enabled aspect with it. One such
            // aspect settles it, and the remaining turns of the loop do nothing.
            for (int q : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12}) {
                if (!ok || q == p)
                    continue;
                const Found f = FindAspect(slot, p, slot, q, 0, 0, false);
                if (InUse(f.n))
                    ok = false;
            }
            break;
        }
        default:
            ok = false;
            break;
        }
        if (ok)
            return true;
    }
    return false;
}

bool ShapeMatches(int slot, const SearchCriterion& c, const SearchContext& context)
{
    ShapeResult shape;
    ClassifyChartShape(slot, shape);
    // Both names are compared through their index in the shape list, not as written.
    if (FindShapeIndex(c.Point1) != FindShapeIndex(shape.ShapeID))
        return false;
    // Without a point operand, or for a shape that names no planets, the shape alone decides.
    if (c.Operand < 1 || shape.NumPlanets < 1)
        return true;
    const auto entries = ResolvePointOperand(slot, c.Operand, c.Modifier2, context);
    // Planets are counted from 1; the size test guards against a count larger than the list.
    for (int k = 1; k <= shape.NumPlanets && k < static_cast<int>(shape.Planets.size()); ++k)
        for (const auto& e : entries)
            if (e.PointNumber == shape.Planets[static_cast<size_t>(k)])
                return true;
    return false;
}

void ForgetSearchDignityTables()
{
    // The next DignityMatches finds nothing loaded and reads its set afresh.
    Dignities = LoadedDignityTables{};
}

// Ties the clearing to the program's state reset, so tables from before a reset are not used after
// it.
ZN_PROGRAM_STATE_RESET(kResetCalc + 43, SearchDignityTables, ForgetSearchDignityTables);

} // namespace zn

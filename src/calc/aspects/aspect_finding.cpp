// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/aspect_finding.h"

#include <cmath>
#include <cstdlib>

#include "calc/aspects/orb_spans.h"
#include "calc/chart/coordinates.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/values/great_circle.h"
#include "core/values/zodiac_text.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// Finds the aspect between two points from their positions, speeds and an aspect set and, in a
// separate routine, the parallel or contraparallel from declination or latitude. Calls by chart
// slot go through GetChartAspectInSet, which fetches the point records and passes them to
// GetAspectOfPoints; the variants that take no set use CurrentAspectSet. Both searches get their
// orb factor and kind from ChooseOrbs. The partile rule and the nodal switch come from the shared
// g_options unless a caller passes its own.
AspectTestOptions g_options;

int SignNumber(double x)
{
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

bool IsLuminary(int point)
{
    return point == ptMoon || point == ptSun;
}

// A point number without a ratio counts as 0, so with the larger-ratio rule its partner alone sets
// the orb.
float Ratio(const AspectSet& set, int point)
{
    return point >= 1 && point <= kPlanetOrbRatioCount ? set.PlanetOrbRatios[point] : 0.0f;
}

// The aspect expected from the distance in signs: conjunction, semisextile,
// sextile, square, trine, quincunx, opposition for 0..6 signs apart.
int AspectBySigns(double longitude1, double longitude2)
{
    static constexpr int kBySigns[7] = {aspConjunction, aspSemisextile, aspSextile,   aspSquare,
                                        aspTrine,       aspQuincunx,    aspOpposition};
    int s = std::abs(SignOfLongitude(longitude2) - SignOfLongitude(longitude1));
    // Signs 10 apart one way are 2 apart the other way, which gives a sextile.
    if (s > 6)
        s = 12 - s;
    return kBySigns[s];
}

struct OrbChoice {
    float factor = 0;
    OrbKind kind = okOther;
};

// Factor and kind of the orbs by orb mode. `luminaryPoint` is the point whose
// being the Moon or Sun decides the kind with unidirectional orbs.
OrbChoice ChooseOrbs(const AspectSet& set, int point1, int point2, int luminaryPoint)
{
    OrbChoice c;
    switch (set.OrbMode) {
    case omLuminaryOther:
    case omLuminaryOtherSigns:
        c.factor = 1;
        // With unidirectional orbs just one point is asked, so a Moon or Sun at the other end does
        // not widen the orb.
        if (set.Unidirectional)
            c.kind = IsLuminary(luminaryPoint) ? okLuminary : okOther;
        else
            c.kind = IsLuminary(point1) || IsLuminary(point2) ? okLuminary : okOther;
        break;
    case omPlanetRatios:
    case omPlanetRatiosSigns: {
        // The ratio modes scale the luminary orbs for every pair; the other orbs are not used.
        c.kind = okLuminary;
        const float r1 = Ratio(set, point1);
        const float r2 = Ratio(set, point2);
        // Moieties win over the unidirectional setting. Ratios 1.0 and 0.5 give 0.75 with
        // moieties, the ratio of the higher-numbered point with unidirectional orbs, and otherwise
        // the larger, 1.0.
        if (set.UseMoieties)
            c.factor = (r1 + r2) / 2;
        else if (set.Unidirectional)
            c.factor = point1 <= point2 ? r2 : r1;
        else
            c.factor = r2 > r1 ? r2 : r1;
        break;
    }
    default:
        c.factor = 0;
        c.kind = okOther;
        break;
    }
    return c;
}

// Applying means that the relative motion runs against the orb. With speeds 13 and 1 the relative
// speed is -12, so an orb of +2 is shrinking and applies. No relative motion with an orb left also
// counts as applying; when both are 0 the aspect is separating.
bool SpeedApplying(const PointRecord& a, const PointRecord& b, bool firstFixed, float signedOrb)
{
    const double relative = firstFixed ? b.longitudeSpeed : b.longitudeSpeed - a.longitudeSpeed;
    return SignNumber(relative) != SignNumber(signedOrb);
}

} // namespace

const AspectTestOptions& CurrentAspectTestOptions()
{
    return g_options;
}

// The options are copied, and the default argument of GetAspectOfPoints is looked up at each call,
// so a change takes effect with the next test.
void SetAspectTestOptions(const AspectTestOptions& options)
{
    g_options = options;
}

void GetAspectOfPoints(const AspectSet& set, const AspectTest& test, const PointRecord& record1,
                       const PointRecord& record2, AspectFound& found,
                       const AspectTestOptions& options)
{
    // Cleared before the early returns, which leave the other fields as the caller set them.
    found.aspect = 0;
    const int p1 = test.point1;
    const int p2 = test.point2;
    if (p1 == 0 || p2 == 0)
        return;
    if (test.sameChart) {
        if (p1 == p2 && !test.allowSelf)
            return;
        const bool nodes =
            (p1 == ptNorthNode && p2 == ptSouthNode) || (p1 == ptSouthNode && p2 == ptNorthNode);
        if (IsAxisPointPair(p1, p2) && !(nodes && options.NodalOpposition))
            return;
    }

    // Copies, because the offset must not reach the caller's records.
    PointRecord a = record1;
    PointRecord b = record2;
    if (test.offset != 0)
        b.longitude = Norm360(b.longitude + test.offset);

    double sep = 0;
    if (!set.TrueBody) {
        const double arc = Norm360(b.longitude - a.longitude);
        found.arc = static_cast<float>(arc);
        // An arc of 350 is a separation of 10. found.arc keeps the 350, as the side of the circle
        // is needed later for the sign of the orb.
        sep = found.arc > 180 ? 360 - found.arc : found.arc;
    } else {
        sep = AngularDistance(a.longitude, a.latitude, b.longitude, b.latitude);
        found.arc = static_cast<float>(sep);
    }

    if (set.OrbMode == omBySign) {
        const int expected = AspectBySigns(a.longitude, b.longitude);
        // The final two records are the parallel and contraparallel, which a distance in signs
        // must not select.
        if (expected >= set.Count - 1)
            return;
        const AspectRecord& r = set.Aspects[expected];
        found.signedOrb = static_cast<float>(sep - static_cast<float>(r.Angle));
        // Past 180 the separation shrinks while the arc grows, so the orb changes sign to stay
        // comparable with the relative speed. At arc 242 a trine has separation 118 and orb -2,
        // turned to +2: a growing arc is then rightly separating.
        if (found.arc > 180)
            found.signedOrb = -found.signedOrb;
        found.allowedOrb = 30;
        found.applying = SpeedApplying(a, b, test.firstFixed, found.signedOrb);
        if (r.Enabled || test.includeDisabled)
            found.aspect = static_cast<std::int16_t>(expected);
        // Sign mode ends here, before the partile rule, so `exact` is not set.
        return;
    }

    // The second point decides the luminary kind here, whereas the parallel search passes the
    // first.
    const OrbChoice orbs = ChooseOrbs(set, p1, p2, p2);
    const int last = set.Count - 2;
    for (int i = 1; i <= last; ++i) {
        // The order matters where orbs overlap, because the first candidate that passes wins.
        // Standard slots follow the table and extras follow in their own order.
        int candidate = i <= kStandardAspectSlots ? AspectOrderTable[i] : i;
        // A single wanted aspect replaces the candidate on the first pass, and the check at the
        // foot of the loop stops a second one.
        if (test.onlyAspect != 0)
            candidate = test.onlyAspect;
        if (candidate < 1 || candidate >= static_cast<int>(set.Aspects.size()))
            break;
        const AspectRecord& r = set.Aspects[candidate];
        if (r.Enabled || test.includeDisabled) {
            found.signedOrb = static_cast<float>(sep - static_cast<float>(r.Angle));
            const float orbA =
                static_cast<float>(orbs.factor * r.Orb(opApplying, orbs.kind, test.column));
            const float orbS =
                static_cast<float>(orbs.factor * r.Orb(opSeparating, orbs.kind, test.column));
            const float distance = std::fabs(found.signedOrb);
            // The direction is not known yet, so passing either orb is enough for now. With 8
            // applying and 6 separating, a distance of 7 gets in here.
            if (distance <= orbS || distance <= orbA) {
                found.aspect = static_cast<std::int16_t>(candidate);
                if (found.arc > 180)
                    found.signedOrb = -found.signedOrb;
                if (!set.TrueBody) {
                    found.applying = SpeedApplying(a, b, test.firstFixed, found.signedOrb);
                } else {
                    // One hour on: closing in counts as applying (equal too).
                    PointRecord a1 = a;
                    PointRecord b1 = b;
                    if (!test.firstFixed) {
                        a1.longitude += a.longitudeSpeed / 24;
                        a1.latitude += a.latitudeSpeed / 24;
                    }
                    b1.longitude += b.longitudeSpeed / 24;
                    b1.latitude += b.latitudeSpeed / 24;
                    const double later =
                        AngularDistance(a1.longitude, a1.latitude, b1.longitude, b1.latitude) -
                        static_cast<float>(r.Angle);
                    // Both sides are absolute, so closing in is recognised from below and from
                    // above the exact angle: 2.0 now and 1.5 in an hour is applying.
                    found.applying = std::fabs(found.signedOrb) >= std::fabs(later);
                }
                // Now the orb for the actual direction decides: the distance of 7 stands if
                // applying with 8 but fails if separating with 6, and the search goes on to the
                // next candidate.
                if ((found.applying && distance > orbA) || (!found.applying && distance > orbS))
                    found.aspect = 0;
                found.allowedOrb = found.applying ? orbA : orbS;
                if (found.aspect != 0)
                    break;
            }
        }
        if (test.onlyAspect != 0)
            break;
    }
    if (found.aspect == 0)
        return;

    // Whole degrees within the signs are compared, not the orb: 14.9 and 14.1 are partile, while
    // 14.9 and 15.0 are not, though only 0.1 apart.
    if (options.PartileType == 0)
        found.exact = static_cast<int>(Int(ModReal(a.longitude, 30))) ==
                      static_cast<int>(Int(ModReal(b.longitude, 30)));
    else if (options.PartileType == 1)
        found.exact = std::fabs(found.signedOrb) <= options.PartileOrb;

    // Checked after the search, so a dropped aspect is not replaced by another candidate.
    // Longitudes 29 and 151 are 122 apart, a trine by orb, but lie five signs apart, which calls
    // for a quincunx, so nothing is found.
    if (set.OrbMode == omLuminaryOtherSigns || set.OrbMode == omPlanetRatiosSigns) {
        if (found.aspect != AspectBySigns(a.longitude, b.longitude))
            found.aspect = 0;
    }
}

void GetChartAspectInSet(const AspectSet& set, int slot1, int slot2, AspectTest test,
                         AspectFound& found)
{
    // `test` is passed by value: a sameChart set by the caller is overruled here without changing
    // the caller's copy.
    test.sameChart = slot1 == slot2;
    const PointRecord r1 = GetPointRecord(ChartSlot(slot1), test.point1);
    const PointRecord r2 = GetPointRecord(ChartSlot(slot2), test.point2);
    GetAspectOfPoints(set, test, r1, r2, found);
}

void GetChartAspectEx(int slot1, int slot2, int point1, int point2, int column, bool firstFixed,
                      bool includeDisabled, bool allowSelf, int onlyAspect, AspectFound& found)
{
    AspectTest test;
    test.point1 = point1;
    test.point2 = point2;
    test.column = column;
    test.firstFixed = firstFixed;
    test.includeDisabled = includeDisabled;
    test.allowSelf = allowSelf;
    test.onlyAspect = onlyAspect;
    GetChartAspectInSet(CurrentAspectSet, slot1, slot2, test, found);
}

void GetChartAspect(int slot1, int slot2, int point1, int point2, std::int16_t& aspect, int column,
                    bool firstFixed, float& signedOrb, bool& applying)
{
    AspectFound found;
    // The caller's values go in first, so they come back unchanged when the test returns before
    // computing its own.
    found.signedOrb = signedOrb;
    found.applying = applying;
    GetChartAspectEx(slot1, slot2, point1, point2, column, firstFixed, false, false, 0, found);
    aspect = found.aspect;
    signedOrb = found.signedOrb;
    applying = found.applying;
}

void GetAspectByOrbModeInSet(const AspectSet& set, int slot1, int slot2, int point1, int point2,
                             std::int16_t& aspect, int column, bool firstFixed, float& distance,
                             bool& applying, bool useDeclination, bool useTrueObliquity)
{
    aspect = 0;
    if (slot1 == slot2 && (point1 == point2 || IsAxisPointPair(point1, point2)))
        return;
    // Sign mode knows no parallels; distance and applying keep the caller's values on this return
    // and the one above.
    if (set.OrbMode == omBySign)
        return;
    const OrbChoice orbs = ChooseOrbs(set, point1, point2, point1);
    const CalcChartSlot& s1 = ChartSlot(slot1);
    const CalcChartSlot& s2 = ChartSlot(slot2);
    double x1 = 0, x2 = 0, w1 = 0, w2 = 0;
    if (useDeclination) {
        const double obliquity = SwissEphObliquity(s1.Centuries, useTrueObliquity);
        x1 = s1.Declination.at(point1);
        x2 = s2.Declination.at(point2);
        // A fixed first point keeps speed 0, so the second point's motion alone decides applying.
        if (!firstFixed)
            w1 = PointDeclinationSpeed(s1, point1, obliquity);
        w2 = PointDeclinationSpeed(s2, point2, obliquity);
    } else {
        x1 = s1.Latitude.at(point1);
        x2 = s2.Latitude.at(point2);
        if (!firstFixed)
            w1 = s1.LatitudeSpeed.at(point1);
        w2 = s2.LatitudeSpeed.at(point2);
    }
    distance = static_cast<float>(std::fabs(std::fabs(x1) - std::fabs(x2)));
    int position = 0;
    // A value of 0 is a side of its own: 0 against 5 is a contraparallel, 0 against 0 a parallel.
    if (SignNumber(x1) == SignNumber(x2)) {
        position = set.Count - 1;
        applying = SignNumber(w1 - w2) != SignNumber(x1 - x2);
    } else {
        position = set.Count;
        // A contraparallel is exact when the values sum to 0, so sums replace the differences used
        // above. With 20 and -19 the sum is 1, and a negative summed speed means applying.
        applying = SignNumber(w1 + w2) != SignNumber(x1 + x2);
    }
    if (position < 1 || position >= static_cast<int>(set.Aspects.size()))
        return;
    const AspectRecord& r = set.Aspects[position];
    // The direction is already settled, so one orb is enough. A distance equal to the orb still
    // counts, and distance and applying are handed back even when no aspect results.
    const double orb = orbs.factor * r.Orb(applying ? opApplying : opSeparating, orbs.kind, column);
    if (orb >= distance && r.Enabled)
        aspect = static_cast<std::int16_t>(position);
}

void GetAspectByOrbMode(int slot1, int slot2, int point1, int point2, std::int16_t& aspect,
                        int column, bool firstFixed, float& distance, bool& applying,
                        bool useDeclination, bool useTrueObliquity)
{
    GetAspectByOrbModeInSet(CurrentAspectSet, slot1, slot2, point1, point2, aspect, column,
                            firstFixed, distance, applying, useDeclination, useTrueObliquity);
}

// A reset brings back the member defaults: partile by whole degree, a partile orb of 1.0 and no
// nodal opposition.
ZN_PROGRAM_STATE_RESET(kResetCalc + 5, AspectTestOptions, [] { SetAspectTestOptions({}); });

} // namespace zn

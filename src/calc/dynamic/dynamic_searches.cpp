// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_searches.h"

#include <cmath>

#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/dynamic/aspect_crossings.h"
#include "calc/dynamic/dynamic_iteration.h"
#include "calc/dynamic/dynamic_positions.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/values/chart_points.h"

namespace zn {

namespace {

// A slot below 1 means there is no chart to take houses from; the result is then house 0 and no
// lookup is made.
int HouseInChart(int slot, double longitude)
{
    return slot >= 1 ? HouseOfLongitudeInChart(longitude, slot) : 0;
}

// The orb column of the pass: transit orbs for transit passes, progressed
// orbs for progressions and directions.
int OrbColumnOf(const DynamicDataClass& data)
{
    return data.DynMethod() == dmProgressions || data.DynMethod() == dmDirections ? ocProgressed
                                                                                  : ocTransit;
}

// Null counts as no, so callers can pass the result of a point lookup unchecked. The kind is
// tested before the number, because another kind of point may carry the same number as the Sun or
// Moon.
bool IsLuminary(const DynamicPoint* p)
{
    return p && p->PType() == dpkChartPoint && (p->P1() == ptMoon || p->P1() == ptSun);
}

struct Orbs {
    float entering = 0;
    float leaving = 0;
};

// Entering and leaving orbs of an aspect record for a candidate whose orb
// class is decided by `decider`; 0 without EnterLeave.
Orbs OrbsFor(const AspectRecord& record, const DynamicPoint* decider, const DynamicPoint* point1,
             bool enterLeave, int column)
{
    Orbs orbs;
    if (!enterLeave)
        return orbs;
    // In ratio mode the luminary orb is the base for every point and is scaled below, so the
    // decider no longer matters. A base orb of 8 with a ratio of 0.5 gives 4.
    const bool ratios = (CurrentAspectSet.OrbMode & omPlanetRatios) != 0;
    const OrbKind kind = ratios || IsLuminary(decider) ? okLuminary : okOther;
    orbs.entering = static_cast<float>(record.Orb(opApplying, kind, column));
    orbs.leaving = static_cast<float>(record.Orb(opSeparating, kind, column));
    if (ratios) {
        // The factor stays 1 for a missing point, a point that is not a chart point, or a number
        // outside the ratio table. The range test also keeps the index below valid.
        float factor = 1;
        if (point1 && point1->PType() == dpkChartPoint && point1->P1() >= 1 &&
            point1->P1() <= kPlanetOrbRatioCount)
            factor = CurrentAspectSet.PlanetOrbRatios[static_cast<std::size_t>(point1->P1())];
        orbs.entering *= factor;
        orbs.leaving *= factor;
    }
    return orbs;
}

// Indexed by the hit kind k of the searches: 1 exact, 2 entering, 3 leaving. Element 0 only fills
// the place below the first kind.
const char* const kHitSymbols[] = {"", "X", "E", "L"};

} // namespace

int RefinementSlot(const DynamicReportClass& report)
{
    return report.RadixDynChart();
}

// Compares the separation of the two points at both ends of the step with each enabled aspect.
// FindAspectCrossings gives the candidates and a first fraction of the step, RefineHit then finds
// the moment, and only a refined hit inside the report's range is stored.
StepSearchResult SearchAspects(DynamicReportClass& report, int point1, int point2, int oldRow,
                               int newRow, const DynamicStep& step, bool enterLeave, int trTyp,
                               const DynamicDataClass& data, int& row)
{
    DynamicPointSet& set = report.PointSet();
    const DynamicPointPos* o1 = set.DynPos(oldRow, point1);
    const DynamicPointPos* o2 = set.DynPos(oldRow, point2);
    const DynamicPointPos* n1 = set.DynPos(newRow, point1);
    const DynamicPointPos* n2 = set.DynPos(newRow, point2);
    if (!o1 || !o2 || !n1 || !n2)
        throw VbError(VbError::SubscriptOutOfRange);
    // Positions are known only at the ends of the step, so after a large move the path between
    // them is no longer clear. The difference is taken the short way round: from 350 to 10 counts
    // as 20, not 340.
    if (std::fabs(Norm180(n1->Longitude - o1->Longitude)) >= 90 ||
        std::fabs(Norm180(n2->Longitude - o2->Longitude)) >= 90)
        return StepSearchResult::Done;
    // Both separations are point 1 minus point 2 on the full circle: 10 and 350 give 20, while 350
    // and 10 give 340. The order of the points must be the same in both lines.
    const double sepOld = Norm360(o1->Longitude - o2->Longitude);
    const double sepNew = Norm360(n1->Longitude - n2->Longitude);
    const bool trRetro = n1->LongTrav < 0;
    const int column = OrbColumnOf(data);
    // Without EnterLeave only the exact kind is tried, so the zero orbs from OrbsFor are never
    // searched as crossings of their own.
    const int kinds = enterLeave ? 3 : 1;
    const double jd1 = step.jd - step.length;

    // The loop runs over the enabled aspects by rank; AspectsByAngle turns the rank, counted from
    // 1, into the index of the aspect record.
    for (int i = 1; i <= EnabledAspectCount; ++i) {
        const AspectRecord& record = CurrentAspectSet.Aspects.at(
            static_cast<std::size_t>(AspectsByAngle.at(static_cast<std::size_t>(i))));
        // Point 2 decides between the luminary and the other orbs, while point 1 supplies the
        // planet ratio.
        const Orbs orbs = OrbsFor(record, set.DynP(point2), set.DynP(point1), enterLeave, column);
        AspectCrossings crossings;
        FindAspectCrossings(static_cast<float>(record.Angle), orbs.entering, orbs.leaving, sepOld,
                            sepNew, crossings);
        // One aspect can give up to three hits in a step, so a kind that is not found or not
        // refined moves on to the next one instead of ending the loop.
        for (int k = 1; k <= kinds; ++k) {
            const bool flag = k == 1   ? crossings.exact
                              : k == 2 ? crossings.entering
                                       : crossings.leaving;
            if (!flag)
                continue;
            const double fraction = k == 1   ? crossings.exactFraction
                                    : k == 2 ? crossings.enteringFraction
                                             : crossings.leavingFraction;
            DynamicIterationClass it;
            // The new separation goes before the old one here, the reverse of the order
            // FindAspectCrossings takes.
            it.InitDynToDyn(jd1, step.jd, sepNew, sepOld, point1, point2, record.Number,
                            orbs.entering, orbs.leaving, k, crossings.crossedAngle, fraction);
            const RefineResult result = it.RefineHit(set, data, RefinementSlot(report));
            // Failed means that positions could not be calculated, so the whole search ends. A
            // result that is neither Failed nor Hit drops this candidate alone.
            if (result == RefineResult::Failed)
                return StepSearchResult::Failed;
            if (result != RefineResult::Hit)
                continue;
            // The hit ratio is the part of the step that had passed at the hit. With a step of 10
            // days ending at day 100 and a ratio of 0.25, the hit is at 100 - 0.75 * 10 = 92.5.
            const double hit = step.jd - (1 - it.HitRatio()) * step.length;
            // The range is open at its start and closed at its end, so two reports whose ranges
            // adjoin do not both list a hit on the shared limit.
            if (!(report.JulDayStart() < hit && hit <= report.JulDayEnd()))
                continue;
            // Tells the caller that a hit was stored; row keeps its value otherwise. The refined
            // positions are read from the refinement row, not from the two step rows.
            row = kRefinementRow;
            const DynamicPointPos* h1 = set.DynPos2(point1);
            const DynamicPointPos* h2 = set.DynPos2(point2);
            // The sign of point 2's longitude is dropped for the house lookup only; the stored
            // longitude keeps it.
            report.StoreTransits(point1, record.Number, point2, kHitSymbols[k], h1->Longitude,
                                 trRetro, true, h2->Longitude, h2->LongTrav < 0, true,
                                 HouseInChart(report.RadixPosChart(), h1->Longitude),
                                 HouseInChart(report.RadixPosChart(), std::fabs(h2->Longitude)),
                                 hit, trTyp);
        }
    }
    return StepSearchResult::Done;
}

// Works on the difference between the two values, with point 1's value negated for the
// contraparallel, so that both aspects become a search for a change of sign. The orbs shift that
// difference, which lets entering and leaving use the same test as the exact hit.
StepSearchResult SearchParallels(DynamicReportClass& report, const ParallelValues& v, int houseSlot,
                                 const DynamicStep& step, bool enterLeave, int trTyp, int point1,
                                 int point2, const DynamicDataClass& data)
{
    DynamicPointSet& set = report.PointSet();
    const double a = v.point1Now, b = v.point1Before, c = v.point2Now, d = v.point2Before;
    const int kinds = enterLeave ? 3 : 1;
    const int column = OrbColumnOf(data);
    const double jd1 = step.jd - step.length;
    for (int pass = 1; pass <= 2; ++pass) {
        const int aspect = pass == 1 ? kParallelNumber : kContraparallelNumber;
        // With o = -1 the difference is zero when the values are opposite. Point 1 going from
        // -10.4 to -10.6 against a fixed 10.5 gives -0.1 and then 0.1, so a contraparallel lies in
        // the step.
        const double o = pass == 1 ? 1 : -1;
        const double d1 = o * b - d;
        const double d2 = o * a - c;
        if (d2 == d1)
            return StepSearchResult::Done;
        // The direction in which point 1's value, negated for the contraparallel, is moving. It
        // puts the entering orb before the exact hit and the leaving orb after it, whether the
        // value rises or falls.
        const double s = o * Sgn(a - b);
        AspectRecord record;
        GetAspectRecord(aspect, record);
        // Point 1 decides both the orb class and the ratio here, whereas SearchAspects takes the
        // class from point 2.
        const Orbs orbs = OrbsFor(record, set.DynP(point1), set.DynP(point1), enterLeave, column);
        for (int k = 1; k <= kinds; ++k) {
            // The target is the value point 1 has at the hit, and w and n are the differences
            // before and now.
            double e = 0, l = 0, target = o * c;
            double w = d1, n = d2;
            // With point 2 fixed at 10, an orb of 1 and point 1 rising from 8.8 to 9.2, the
            // differences -1.2 and -0.8 become -0.2 and 0.2. The sign changes, and the target is
            // 10 - 1 = 9.
            if (k == 2) {
                e = std::fabs(orbs.entering) * s;
                w += e;
                n += e;
                target = o * (c - e);
            } else if (k == 3) {
                // The mirror of the entering case: with the same numbers the target is 10 + 1 =
                // 11, reached after the exact parallel.
                l = std::fabs(orbs.leaving) * s;
                w -= l;
                n -= l;
                target = o * (c + l);
            }
            // Only differences of opposite sign at the two ends of the step make a candidate.
            if (Sgn(n) != -Sgn(w))
                continue;
            DynamicIterationClass it;
            it.InitParallel(trTyp, target, aspect, jd1, step.jd, w, n, point1, point2, aspect,
                            static_cast<float>(e), static_cast<float>(l), k);
            const RefineResult result = it.RefineParallel(set, data, RefinementSlot(report));
            if (result == RefineResult::Failed)
                return StepSearchResult::Failed;
            if (result != RefineResult::Hit)
                continue;
            const double hit = step.jd - (1 - it.HitRatio()) * step.length;
            if (!(report.JulDayStart() < hit && hit <= report.JulDayEnd()))
                continue;
            // The values and longitudes stored below are read from the refinement row, so that row
            // is calculated for the hit time first.
            if (CalcDynamicPositions(set, hit, data, RefinementSlot(report), kRefinementRow) !=
                DynamicPositionsResult::Done)
                return StepSearchResult::Failed;
            const DynamicPointPos* h1 = set.DynPos2(point1);
            auto value = [&](const DynamicPointPos* p) {
                return data.DoPllDec() ? p->Decl : p->Latitude;
            };
            double raPos = 0, raLongitude = 0;
            // A radix point does not move: its value comes from the caller and its longitude from
            // the radix points, or 0 when the point is missing. A dynamic point is read at the hit
            // time instead.
            if (IsRadixEventType(trTyp)) {
                raPos = v.radixValue;
                const DynamicPoint* rp = set.RP(point2);
                raLongitude = rp ? rp->Longitude() : 0;
            } else {
                const DynamicPointPos* h2 = set.DynPos2(point2);
                raPos = value(h2);
                raLongitude = h2->Longitude;
            }
            // The positions stored are declinations or latitudes; the longitudes serve only to
            // find the houses.
            report.StoreTransits(point1, aspect, point2, kHitSymbols[k], value(h1), false, false,
                                 raPos, false, false, HouseInChart(houseSlot, h1->Longitude),
                                 HouseInChart(houseSlot, std::fabs(raLongitude)), hit, trTyp);
        }
        // A parallel in the step does not end the search: with both values
        // near 0 the contraparallel often follows within the same step.
    }
    return StepSearchResult::Done;
}

// Tests all twelve boundaries against the old and new longitude and refines each one that was
// passed, so a fast point can store several ingresses in one step.
StepSearchResult SearchIngresses(DynamicReportClass& report, double oldLongitude,
                                 double newLongitude, int point1, const DynamicStep& step,
                                 int trTyp, const std::string& eventSym,
                                 const DynamicDataClass& data)
{
    const bool house = eventSym == "H";
    const int posSlot = report.RadixPosChart();
    // House cusps come from the radix position chart, so without that chart there is nothing to
    // search. Sign ingresses need no chart.
    if (house && posSlot < 1)
        return StepSearchResult::Done;
    int code = trTyp;
    // When transits are compared with transits but not with the radix, a sign ingress is stored
    // under the transit to transit code instead of the caller's.
    if (!house && data.Dynamic().Switch(dsTransitsToTransits) &&
        !data.Dynamic().Switch(dsTransitsToRadix))
        code = detTransitToTransit;
    DynamicPointSet& set = report.PointSet();
    // Every boundary the point passed in the step, in the order of its motion.
    const double travel = Norm180(newLongitude - oldLongitude);
    for (int j = 1; j <= 12; ++j) {
        const int h = travel >= 0 ? j : 13 - j;
        // Sign h starts at (h - 1) * 30 degrees, so h = 1 gives 0 and h = 4 gives 90.
        const double boundary =
            house ? ChartSlot(posSlot).Cusps[static_cast<std::size_t>(h)] : (h - 1) * 30.0;
        // Crossed when the short way from the old to the new longitude
        // passes the boundary (not the point opposite it).
        const double before = Norm180(oldLongitude - boundary);
        const double after = Norm180(newLongitude - boundary);
        // From 359 to 2, boundary 0 gives -1 and 2 and is crossed; boundary 180 gives 179 and
        // -178, a difference of 357, and is rejected. Zero counts with the positive side, so a
        // point that ends a step exactly on a boundary is not counted again in the next.
        if ((before < 0) == (after < 0) || std::fabs(after - before) >= 180)
            continue;
        DynamicIterationClass it;
        it.InitDynamicIngress(step.jd - step.length, step.jd, oldLongitude, newLongitude, point1,
                              boundary);
        const RefineResult result = it.RefineHit(set, data, RefinementSlot(report));
        if (result == RefineResult::Failed)
            return StepSearchResult::Failed;
        if (result != RefineResult::Hit)
            continue;
        const double hit = step.jd - (1 - it.HitRatio()) * step.length;
        if (!(report.JulDayStart() < hit && hit <= report.JulDayEnd()))
            continue;
        const bool backwards = after < before;
        // A house ingress takes the number of the cusp itself and no second house. A sign ingress
        // looks up the house in which the boundary falls, or 0 without a chart, and uses it for
        // both.
        const int trHouse = house ? h : HouseInChart(posSlot, boundary);
        const int raHouse = house ? 0 : trHouse;
        // The offset keeps house and sign numbers apart in the second point's field. The boundary
        // itself is stored as both positions, not the refined longitude.
        report.StoreTransits(point1, 1, h + (house ? kHouseIngressOffset : kSignIngressOffset),
                             eventSym, boundary, backwards, true, boundary, false, true, trHouse,
                             raHouse, hit, code);
    }
    return StepSearchResult::Done;
}

// The signs of the two speeds are not compared here; a station is stored only when the refinement
// reports a hit.
StepSearchResult SearchStations(DynamicReportClass& report, int point1, int oldRow, int newRow,
                                int houseSlot, const DynamicStep& step, float timeOffset, int trTyp,
                                const DynamicDataClass& data)
{
    DynamicPointSet& set = report.PointSet();
    const DynamicPointPos* before = set.DynPos(oldRow, point1);
    const DynamicPointPos* now = set.DynPos(newRow, point1);
    if (!before || !now)
        throw VbError(VbError::SubscriptOutOfRange);
    const double vNew = now->LongTrav, vOld = before->LongTrav;
    // A point without speed in either row cannot turn, so it is left out before any refinement.
    if (std::fabs(vNew) + std::fabs(vOld) == 0)
        return StepSearchResult::Done;
    DynamicIterationClass it;
    it.InitStation(step.jd - step.length, step.jd, point1, vNew);
    const RefineResult result = it.RefineHit(set, data, RefinementSlot(report));
    if (result == RefineResult::Failed)
        return StepSearchResult::Failed;
    if (result != RefineResult::Hit)
        return StepSearchResult::Done;
    // The offset is added before the range test, so the report's limits apply to the shifted time.
    const double hit = step.jd - (1 - it.HitRatio()) * step.length + timeOffset;
    if (!(report.JulDayStart() < hit && hit <= report.JulDayEnd()))
        return StepSearchResult::Done;
    const double longitude = set.DynPos2(point1)->Longitude;
    // The speed at the end of the step gives the new direction: negative means the point has
    // turned retrograde. A station has no partner, hence second point 0 and kNoSecondPosition.
    report.StoreTransits(point1, -1, 0, vNew < 0 ? "R" : "D", longitude, vNew < 0, true,
                         kNoSecondPosition, false, true, HouseInChart(houseSlot, longitude), 0, hit,
                         trTyp);
    return StepSearchResult::Done;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/radix_targets.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "calc/aspects/aspect_set.h"
#include "calc/dynamic/dynamic_events.h"
#include "calc/dynamic/dynamic_iteration.h"
#include "calc/dynamic/dynamic_searches.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/values/chart_points.h"

namespace zn {

namespace {

// Finds the moments at which a moving point reaches a longitude that forms an aspect to a radix
// point. Build turns the radix points and enabled aspects into a sorted list of target longitudes,
// and each moving point keeps an index to the first target above it. ScanRadixTargets starts at
// that index, walks in the direction of travel and stops at the first target not yet passed, so a
// step does not search the whole table. Build zeroes the indexes, so PlacePoints has to run after
// it and before the first scan.
int SignNumber(double x)
{
    return (x > 0) - (x < 0);
}

// The aspect values a table depends on, in record order.
std::vector<double> AspectValues()
{
    // The values themselves are copied, so editing the aspect set in place under the same file
    // name still changes the key and forces a rebuild. Disabled aspects contribute too, which
    // keeps the list's layout fixed.
    std::vector<double> values;
    values.push_back(CurrentAspectSet.OrbMode);
    for (int a = 1; a <= CurrentLongitudeAspectCount; ++a) {
        const AspectRecord& r = CurrentAspectSet.Record(a);
        values.push_back(r.Enabled ? 1 : 0);
        values.push_back(r.Angle);
        values.insert(values.end(), r.Orbs.begin(), r.Orbs.end());
    }
    values.insert(values.end(), CurrentAspectSet.PlanetOrbRatios.begin(),
                  CurrentAspectSet.PlanetOrbRatios.end());
    return values;
}

} // namespace

bool RadixTargetTable::Build(const DynamicPointSet& set, int firstRadix, int radixCount,
                             int orbColumn, bool enterLeave, const std::string& aspectFile,
                             int lastDynamic)
{
    RadixTargetKey key;
    key.aspectFile = aspectFile;
    key.aspectValues = AspectValues();
    key.orbColumn = orbColumn;
    key.enterLeave = enterLeave;
    key.firstRadix = firstRadix;
    key.radixCount = radixCount;
    // The longitudes are collected before the table is touched, so a missing radix point throws
    // with the old table intact.
    for (int r = firstRadix; r < firstRadix + radixCount; ++r) {
        const DynamicPoint* p = set.RP(r);
        if (!p)
            throw VbError(VbError::SubscriptOutOfRange);
        key.radixLongitudes.push_back(p->Longitude());
    }
    const bool rebuild = !built_ || !(key == key_);
    if (rebuild) {
        // Entry 0 is a placeholder that makes positions 1-based, in step with order_ and
        // sortedLongitudes_.
        targets_.assign(1, RadixTarget{});
        const bool ratios = (CurrentAspectSet.OrbMode & omPlanetRatios) != 0;
        for (int r = firstRadix; r < firstRadix + radixCount; ++r) {
            const DynamicPoint& point = *set.RP(r);
            const double p = std::fabs(point.Longitude());
            OrbKind kind = okOther;
            double factor = 1;
            if (point.PType() == dpkChartPoint) {
                if (point.P1() == ptMoon || point.P1() == ptSun)
                    kind = okLuminary;
                if (point.P1() >= 1 && point.P1() <= kPlanetOrbRatioCount)
                    factor = CurrentAspectSet.PlanetOrbRatios[static_cast<std::size_t>(point.P1())];
            }
            // The two orb schemes exclude each other: with planet ratios every point takes the
            // luminary orb scaled by its own ratio, otherwise the orb follows the point's kind and
            // the factor is 1.
            if (ratios)
                kind = okLuminary;
            else
                factor = 1;
            for (int a = 1; a <= CurrentLongitudeAspectCount; ++a) {
                const AspectRecord& record = CurrentAspectSet.Record(a);
                if (!record.Enabled)
                    continue;
                // Conjunction and opposition fall on the same longitude from either side, so one
                // pass is enough; a second would store each hit twice. Other aspects need both: a
                // square to a point at 10 gives 280 and 100.
                const int lastSide = a == aspConjunction || a == aspOpposition ? -1 : 1;
                for (int s = -1; s <= lastSide; s += 2) {
                    for (int m = enterLeave ? -1 : 0; m <= (enterLeave ? 1 : 0); ++m) {
                        double orb = 0;
                        if (m != 0) {
                            orb = m * factor * record.Orb(opApplying, kind, orbColumn);
                            // A zero orb would put both boundaries on the exact target and leave
                            // their order undefined by longitude.
                            if (orb == 0)
                                orb = m * kMinimumTargetOrb;
                        }
                        RadixTarget t;
                        // The sum can leave the circle: a sextile on the upper side of 350 with an
                        // orb of 1 gives 411, stored as 51.
                        t.longitude = Norm360(s * record.Angle + p + orb);
                        t.radixPoint = static_cast<std::int16_t>(r);
                        t.aspect = static_cast<std::int16_t>(a);
                        t.side = static_cast<std::int16_t>(m);
                        targets_.push_back(t);
                        // The size includes the placeholder, so at most 32767 targets fit, the
                        // highest position the 16-bit indexes can hold.
                        if (targets_.size() > 32768)
                            throw VbError(VbError::Overflow);
                    }
                }
            }
        }
        const int n = static_cast<int>(targets_.size()) - 1;
        order_.assign(static_cast<std::size_t>(n) + 1, 0);
        std::iota(order_.begin() + 1, order_.end(), 1);
        // Only the order is sorted. Targets at equal longitudes keep their build order, so results
        // do not vary between runs.
        std::stable_sort(order_.begin() + 1, order_.end(), [this](int x, int y) {
            return targets_[static_cast<std::size_t>(x)].longitude <
                   targets_[static_cast<std::size_t>(y)].longitude;
        });
        sortedLongitudes_.assign(static_cast<std::size_t>(n) + 1, 0);
        for (int j = 1; j <= n; ++j)
            sortedLongitudes_[static_cast<std::size_t>(j)] =
                targets_[static_cast<std::size_t>(order_[static_cast<std::size_t>(j)])].longitude;
        key_ = std::move(key);
        built_ = true;
    }
    // This happens even when the table is kept, so every Build discards the points' places.
    next_.assign(static_cast<std::size_t>(std::max(lastDynamic, 0)) + 1, 0);
    return rebuild;
}

const RadixTarget& RadixTargetTable::Sorted(int j) const
{
    return targets_.at(static_cast<std::size_t>(order_.at(static_cast<std::size_t>(j))));
}

std::int16_t RadixTargetTable::NextTargetIndex(int point) const
{
    return next_.at(static_cast<std::size_t>(point));
}

void RadixTargetTable::SetNextTargetIndex(int point, int j)
{
    next_.at(static_cast<std::size_t>(point)) = static_cast<std::int16_t>(j);
}

// A target exactly at the longitude counts as not above it. With targets at 10, 100 and 280, a
// longitude of 100 gives 3, and 300 wraps round to 1.
int RadixTargetTable::FirstAbove(double longitude) const
{
    const auto it =
        std::upper_bound(sortedLongitudes_.begin() + 1, sortedLongitudes_.end(), longitude);
    if (it == sortedLongitudes_.end())
        return 1;
    return static_cast<int>(it - sortedLongitudes_.begin());
}

void RadixTargetTable::PlacePoints(const DynamicPointSet& set, int first, int last, int row)
{
    for (int k = first; k <= last; ++k) {
        const DynamicPointPos* pos = set.DynPos(row, k);
        if (!pos)
            throw VbError(VbError::SubscriptOutOfRange);
        SetNextTargetIndex(k, FirstAbove(Norm360(std::fabs(pos->Longitude))));
    }
}

RadixScanResult ScanRadixTargets(RadixTargetTable& table, DynamicReportClass& report,
                                 const DynamicDataClass& data, const RadixScanStep& step,
                                 const bool& cancelled)
{
    const int n = table.Count();
    if (n < 1)
        return RadixScanResult::Done;
    DynamicPointSet& set = report.PointSet();
    const DynamicPointPos* before = set.DynPos(step.previousRow, step.point);
    const DynamicPointPos* now = set.DynPos(step.currentRow, step.point);
    if (!before || !now)
        throw VbError(VbError::SubscriptOutOfRange);
    const double pos1 = std::fabs(before->Longitude);
    const double pos2 = std::fabs(now->Longitude);
    // The shorter way round gives the signed travel, so going from 359 to 1 is +2, not -358.
    const double travel = Norm180(pos2 - pos1);
    if (travel == 0)
        return RadixScanResult::Done;
    const bool forward = travel > 0;
    // Adding n - 1 modulo n steps back by one without a negative operand: with n = 10, position 1
    // leads to 10.
    const int d = forward ? 1 : n - 1;
    const int k = step.point;
    auto start = [&] {
        const int next = table.NextTargetIndex(k);
        // Backward motion first meets the target just below the point, one position before the
        // index, wrapping from 1 to n.
        return forward ? next : ((next + n - 2) % n) + 1;
    };
    int j = start();
    bool replaced = false;
    for (int examined = 0;;) {
        if (cancelled)
            return RadixScanResult::Cancelled;
        const RadixTarget& target = table.Sorted(j);
        const double t = target.longitude;
        // A target counts only once the point is beyond it: from 100 to 102, 101 is passed and 103
        // is not. Landing exactly on a target also stops here; the next step finds it with q = 0.
        if (SignNumber(Norm180(pos2 - t)) != SignNumber(travel))
            break;
        const double q = Norm180(t - pos1) / travel;
        if (q < 0) {
            // The index lies behind the point (it was left stale): place the
            // point again at its previous longitude and scan from there, once.
            if (replaced || examined > 0)
                break;
            // The flag allows one new placement, so the loop cannot restart endlessly.
            replaced = true;
            table.SetNextTargetIndex(k, table.FirstAbove(Norm360(pos1)));
            j = start();
            continue;
        }
        DynamicIterationClass it;
        it.InitDynamicToRadix(step.jd1, step.jd, pos1, pos2, k, travel, t, q);
        // The speeds are per day of the step's own time only in a transit
        // pass running forward.
        if (data.TransitsUsed() && !data.ProgsUsed() && data.ZodiacMult() == 1)
            it.SetStepSpeeds(before->LongTrav, now->LongTrav);
        const RefineResult result = it.RefineHit(set, data, RefinementSlot(report));
        // The index has not moved yet, so the failed target is still the next one.
        if (result == RefineResult::Failed)
            return RadixScanResult::Failed;
        const double h = it.HitRatio();
        if (result == RefineResult::Hit && h >= 0 && h <= 1) {
            // Sides are named for forward motion. Moving backward, the point meets the upper
            // boundary first, so side 1 becomes "E" and side -1 becomes "L".
            const char* symbols = forward ? "EXL" : "LXE";
            const std::string symbol(1, symbols[target.side + 1]);
            const int aspect = CurrentAspectSet.Record(target.aspect).Number;
            StoreRadixHit(report, k, target.radixPoint, aspect, kRefinementRow, step.currentRow,
                          report.RadixPosChart(), step.jd - step.jd1, step.jd, symbol, h,
                          step.radixCode);
        }
        ++examined;
        // Forward, the index goes to the following target. Backward, the target just passed now
        // lies directly above the point, so the index is j itself and the next start takes the one
        // below.
        table.SetNextTargetIndex(k, forward ? (j % n) + 1 : j);
        if (n == 1 || examined >= n)
            break;
        j = ((j + d - 1) % n) + 1;
    }
    // Read once more, so a cancel that arrived during the last refinement is not reported as Done.
    return cancelled ? RadixScanResult::Cancelled : RadixScanResult::Done;
}

} // namespace zn

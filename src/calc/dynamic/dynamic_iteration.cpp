// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_iteration.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/aspects/aspect_set.h"
#include "calc/dynamic/aspect_crossings.h"
#include "calc/dynamic/dynamic_positions.h"
#include "calc/dynamic/fast_aspect_hit.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"

namespace zn {

namespace {
// Degrees the point may move between the two ends of a final bracket, which is under half a second
// wide. A larger difference is a jump of the position, not a passage over the target, and gives
// NoHit.
constexpr double kMaxLongitudeJump = 2.0;
// The parallel counterpart also compares longitudes of the first point, not declinations, and lets
// through all but a near reversal.
constexpr double kMaxParallelJump = 170.0;

float AspectAngle(int aspect)
{
    AspectRecord record;
    GetAspectRecord(aspect, record);
    return static_cast<float>(record.Angle);
}

// Solves y2 + n/2 * (a + b + n * c) = 0 by fixed-point steps, where a and b are the first
// differences of the three values and c the second difference. NaN input passes every test here
// and comes back as NaN, so callers must check the result.
double IterateZero3(double a, double b, double c, double y2)
{
    double n = 0;
    // Equal outer values make the first divisor zero, as n starts at 0; the middle is returned.
    if (a + b == 0)
        return n;
    for (int k = 0; k < 26; ++k) {
        const double divisor = a + b + n * c;
        if (divisor == 0)
            return 0;
        const double next = -2 * y2 / divisor;
        if (std::fabs(next - n) < 1e-6)
            return next;
        n = next;
    }
    // After 26 rounds the last n is returned although it has not settled; FastRadixHit accepts it
    // only when it lies in -1..1 and then calculates the positions there.
    return n;
}
} // namespace

// For the values -1, 1, 5 the differences are 2 and 4 and the second difference 2, so n runs
// -0.333, -0.375, -0.381 and settles near -0.382, between the first value and the middle.
double InterpolateZero3(double y1, double y2, double y3)
{
    return IterateZero3(y2 - y1, y3 - y2, y1 + y3 - 2 * y2, y2);
}

// Finds the moment on the Hermite cubic that matches the positions and speeds at both step ends,
// using Newton steps on s, the fraction of the step. It reads refPos_, so it serves the radix kind
// only, and SetStepSpeeds must have been called first.
bool DynamicIterationClass::CubicEstimate(double& t) const
{
    const double h = jd2_ - jd1_;
    if (!(h > 0))
        return false;
    // Unwrapped positions along the motion: p0 = 0, p1 = travel.
    const double p1 = fullTravel_;
    // The cubic runs over s from 0 to 1, so speeds per day are scaled to travel per whole step.
    const double m0 = speed1_ * h, m1 = speed2_ * h;
    // Wrapping keeps the distance short across 0 degrees: from 359 to a target of 1 it is 2, not
    // -358.
    const double target = Norm180(refPos_ - pos1_);
    auto p = [&](double s) {
        const double s2 = s * s, s3 = s2 * s;
        return (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * p1 + (s3 - s2) * m1;
    };
    auto dp = [&](double s) {
        const double s2 = s * s;
        return (3 * s2 - 4 * s + 1) * m0 + (-6 * s2 + 6 * s) * p1 + (3 * s2 - 2 * s) * m1;
    };
    // Newton starts at the share of the travel that reaches the target, as for even motion: a
    // target 2 degrees on in a travel of 4 starts at 0.5. Without travel it starts in the middle.
    double s = p1 != 0 ? target / p1 : 0.5;
    for (int i = 0; i < 8; ++i) {
        const double d = dp(s);
        if (d == 0 || !std::isfinite(d))
            return false;
        const double next = s - (p(s) - target) / d;
        // Leaving the step means the cubic gives no usable moment; the negated test rejects NaN as
        // well.
        if (!(next > 0 && next < 1))
            return false;
        // Stops at a hundredth of half a second. If eight rounds do not get there, the last s is
        // still used, since the caller tests the estimate with real positions.
        const bool done = std::fabs(next - s) * h < kHalfSecondDays * 0.01;
        s = next;
        if (done)
            break;
    }
    t = jd1_ + s * h;
    return true;
}

void DynamicIterationClass::InitDynamicToRadix(double jd1, double jd2, double pos1, double pos2,
                                               int point1, double fullTravel, double refPos,
                                               double hitRatio)
{
    kind_ = dikToRadix;
    jd1_ = jd1;
    jd2_ = jd2;
    pos1_ = pos1;
    pos2_ = pos2;
    point1_ = point1;
    fullTravel_ = fullTravel;
    refPos_ = refPos;
    hitRatio_ = hitRatio;
}

void DynamicIterationClass::InitParallel(int eventType, double exactRadixPos, int asp, double jd1,
                                         double jd2, double angleW, double angleN, int point1,
                                         int point2, int aspect, float eOrb, float lOrb,
                                         int hitType)
{
    // A radix parallel has a fixed target, refPos_, while a parallel of two moving points is
    // measured by their difference; Passed tells the two apart by kind_.
    if (IsRadixEventType(eventType)) {
        kind_ = dikRadixParallel;
        refPos_ = exactRadixPos;
        fullTravel_ = angleN - angleW;
    } else {
        kind_ = dikParallel;
        fullTravel_ = angleW - angleN;
    }
    if (asp == kContraparallelNumber)
        fullTravel_ = -fullTravel_;
    pos1_ = angleW;
    pos2_ = angleN;
    jd1_ = jd1;
    jd2_ = jd2;
    point1_ = point1;
    point2_ = point2;
    aspect_ = aspect;
    eOrb_ = eOrb;
    lOrb_ = lOrb;
    hitType_ = hitType;
}

void DynamicIterationClass::InitDynamicIngress(double jd1, double jd2, double pos1, double pos2,
                                               int point1, double iPos)
{
    kind_ = dikIngress;
    jd1_ = jd1;
    jd2_ = jd2;
    pos1_ = pos1;
    pos2_ = pos2;
    point1_ = point1;
    // The wrapped difference keeps the direction of motion over 0 degrees: 359 to 1 gives 2.
    // Passed and the false position rely on its sign.
    fullTravel_ = ModCentered(pos2 - pos1, 180);
    ingressPos_ = iPos;
}

void DynamicIterationClass::InitDynToDyn(double jd1, double jd2, double angleOld, double angleNow,
                                         int point1, int point2, int aspect, float eOrb, float lOrb,
                                         int hitType, double actualEXLAngle, double oldHitRatio)
{
    kind_ = dikAspect;
    jd1_ = jd1;
    jd2_ = jd2;
    pos1_ = angleOld;
    // The separation at the step's start is kept twice: pos1_ stays as it is, while refAngle_ is
    // the working reference that Passed updates between trials.
    refAngle_ = angleOld;
    pos2_ = angleNow;
    point1_ = point1;
    point2_ = point2;
    aspect_ = aspect;
    eOrb_ = eOrb;
    lOrb_ = lOrb;
    hitType_ = hitType;
    actualEXLAngle_ = actualEXLAngle;
    hitRatio_ = oldHitRatio;
}

void DynamicIterationClass::InitStation(double jd1, double jd2, int planet, double speed)
{
    kind_ = dikStation;
    jd1_ = jd1;
    jd2_ = jd2;
    point1_ = planet;
    oldSpeed_ = speed;
}

bool DynamicIterationClass::CalcAt(DynamicPointSet& set, const DynamicDataClass& data,
                                   int radixSlot, double t, bool final)
{
    // Counted before the calculation, so a failed trial counts too. RefineByFalsePosition uses
    // this count as its limit.
    ++evaluations_;
    // Events of one point need only that point's position.
    const bool onePoint = kind_ == dikToRadix || kind_ == dikIngress || kind_ == dikStation;
    DynamicPositionsScope scope;
    scope.speeds = kind_ == dikStation || kind_ == dikRadixParallel || kind_ == dikParallel ||
                   (final && kind_ == dikAspect);
    return CalcDynamicPositions(set, t, data, radixSlot, kRefinementRow, -1, onePoint ? point1_ : 0,
                                false, scope) == DynamicPositionsResult::Done;
}

// Judges the positions in row 2, so CalcAt must have succeeded for the trial moment first. For an
// aspect it also updates refAngle_ and actualEXLAngle_, so calling it twice for one trial is not
// neutral.
bool DynamicIterationClass::Passed(DynamicPointSet& set, const DynamicDataClass& data)
{
    const DynamicPointPos* p1 = set.DynPos2(point1_);
    if (!p1)
        throw VbError(VbError::SubscriptOutOfRange);
    switch (kind_) {
    case dikToRadix:
        // The point is past the target when its signed distance has the sign of the travel. With
        // target 1 and forward travel, longitude 2 gives +1 and is past, 359 gives -2 and is not.
        return Sgn(Norm180(p1->Longitude - refPos_)) == Sgn(fullTravel_);
    case dikAspect: {
        const DynamicPointPos* p2 = set.DynPos2(point2_);
        if (!p2)
            throw VbError(VbError::SubscriptOutOfRange);
        const double sep = Norm360(p1->Longitude - p2->Longitude);
        AspectCrossings crossings;
        FindAspectCrossings(AspectAngle(aspect_), eOrb_, lOrb_, sep, refAngle_, crossings);
        const bool flag = hitType_ == 1   ? crossings.exact
                          : hitType_ == 2 ? crossings.entering
                                          : crossings.leaving;
        // Remembers which angle was crossed whatever kind of crossing it was; a trial without a
        // crossing leaves the earlier value standing.
        if (crossings.entering || crossings.exact || crossings.leaving)
            actualEXLAngle_ = crossings.crossedAngle;
        if (!flag)
            refAngle_ = sep;
        return !flag;
    }
    case dikIngress:
        return Sgn(Norm180(p1->Longitude - ingressPos_)) == Sgn(fullTravel_);
    case dikStation:
        return Sgn(oldSpeed_) == Sgn(p1->LongTrav);
    case dikRadixParallel:
    case dikParallel: {
        auto value = [&](const DynamicPointPos* p) {
            return data.DoPllDec() ? p->Decl : p->Latitude;
        };
        if (kind_ == dikRadixParallel)
            return Sgn(value(p1) - refPos_) == Sgn(fullTravel_);
        const DynamicPointPos* p2 = set.DynPos2(point2_);
        if (!p2)
            throw VbError(VbError::SubscriptOutOfRange);
        // Both forms are zero at the exact event: declinations 20 and 20 for a parallel, 20 and
        // -20 for a contraparallel.
        const double d =
            aspect_ == kContraparallelNumber ? -(value(p1) + value(p2)) : value(p1) - value(p2);
        // The orb shifts the zero being sought: an entering event is met at d = -eOrb_, a leaving
        // one at d = lOrb_.
        const double adjusted = hitType_ == 2 ? d + eOrb_ : hitType_ == 3 ? d - lOrb_ : d;
        // The direction comes from the two step values, not from fullTravel_, which is read for
        // the radix parallel.
        return Sgn(adjusted) == Sgn(pos2_ - pos1_);
    }
    default:
        return false;
    }
}

// The calendar's quick answer for a point reaching a radix position: one or
// two three-point parabolas instead of the bisection. False (the bisection
// goes on) when the parabola's zero lies outside its window.
bool DynamicIterationClass::FastRadixHit(DynamicPointSet& set, const DynamicDataClass& data,
                                         int radixSlot, double mid)
{
    // Row 2 must hold the positions at mid on entry, because they supply the middle value of the
    // first parabola.
    const double span = jd2_ - jd1_;
    auto longitude = [&] { return set.DynPos2(point1_)->Longitude; };
    double n = InterpolateZero3(Norm180(pos1_ - refPos_), Norm180(longitude() - refPos_),
                                Norm180(pos2_ - refPos_));
    // Written as a negated comparison so that NaN is refused along with a zero outside the step.
    if (!(std::fabs(n) <= 1))
        return false;
    double t = mid + n * span / 2;
    if (!CalcAt(set, data, radixSlot, t))
        return false;
    // Over a step of about a day or more one parabola is too coarse, so a second is laid through a
    // window a tenth of the step wide around the first answer. For a step of one day it reaches
    // 0.05 day to each side.
    if (span > 0.99) {
        const double lonT = longitude();
        const double plus = t + span * 0.1 / 2, minus = t - span * 0.1 / 2;
        // Every trial overwrites row 2, so each longitude has to be read before the next
        // calculation.
        if (!CalcAt(set, data, radixSlot, plus))
            return false;
        const double lonPlus = longitude();
        if (!CalcAt(set, data, radixSlot, minus))
            return false;
        const double lonMinus = longitude();
        n = InterpolateZero3(Norm180(lonMinus - refPos_), Norm180(lonT - refPos_),
                             Norm180(lonPlus - refPos_));
        if (!(std::fabs(n) <= 1))
            return false;
        t += n * (plus - minus) / 2;
        // Brings row 2 back from the window's edge to the moment that is reported.
        if (!CalcAt(set, data, radixSlot, t))
            return false;
        // After success Pos1 and Pos2 give the longitudes at the edges of the small window, while
        // JD1 and JD2 remain the ends of the step. A failed attempt leaves both untouched, as the
        // bisection may still follow.
        pos1_ = lonMinus;
        pos2_ = lonPlus;
    }
    hitRatio_ = (t - jd1_) / span;
    return true;
}

// The calendar's quick answer for an aspect between two moving points. A
// moment outside the step, or one at which the separation misses the target
// by more than a minute of the pair's motion, is no answer: the bisection
// goes on (the run keeps its other events).
bool DynamicIterationClass::FastAspectRefine(DynamicPointSet& set, const DynamicDataClass& data,
                                             int radixSlot)
{
    const double span = jd2_ - jd1_;
    const double angle = AspectAngle(aspect_);
    const double t = FastAspectHit(
        jd1_, jd2_, angle, hitType_, eOrb_, lOrb_, [&](double jd, AspectSample& sample) {
            if (!CalcAt(set, data, radixSlot, jd, true)) // the samples read the speeds
                return false;
            const DynamicPointPos* p1 = set.DynPos2(point1_);
            const DynamicPointPos* p2 = set.DynPos2(point2_);
            sample = {p1->Longitude, p1->LongTrav, p2->Longitude, p2->LongTrav};
            return true;
        });
    constexpr double kMinute = 1.0 / 1440;
    // The moment may overshoot the step by a minute at either end, so HitRatio can come out
    // slightly below 0 or above 1.
    if (!(span > 0) || !(t >= jd1_ - kMinute && t <= jd2_ + kMinute))
        return false;
    // Row 2 may hold some other sample of the search, so the pair is calculated again at the
    // answer, with speeds.
    if (!CalcAt(set, data, radixSlot, t, true))
        return false;
    const DynamicPointPos* p1 = set.DynPos2(point1_);
    const DynamicPointPos* p2 = set.DynPos2(point2_);
    const double separation = std::fabs(Norm180(p1->Longitude - p2->Longitude));
    const double orb = hitType_ == 2 ? eOrb_ : hitType_ == 3 ? lOrb_ : 0;
    // An orb limit lies on either side of the angle, and the nearer one counts. For 90 degrees
    // with orb 1, a separation of 89.002 misses by 0.002; for a conjunction the limit at 1
    // matches, not the one at -1.
    const double miss =
        std::min(std::fabs(separation - (angle - orb)), std::fabs(separation - (angle + orb)));
    const double rate = std::fabs(p1->LongTrav - p2->LongTrav);
    // The allowed miss grows with the relative speed: a pair closing at 12 degrees a day may be
    // off by 12 / 1440, about 0.0083 degrees.
    if (!(miss <= rate * kMinute))
        return false;
    hitRatio_ = (t - jd1_) / span;
    return true;
}

RefineResult DynamicIterationClass::RefineHit(DynamicPointSet& set, const DynamicDataClass& data,
                                              int radixSlot)
{
    if (kind_ == dikRadixParallel || kind_ == dikParallel)
        return RefineParallel(set, data, radixSlot);
    // A lowered halving limit asks for a coarse bisection, and the calendar without full accuracy
    // has its own quick answer, so both bypass the false position.
    if ((kind_ == dikToRadix || kind_ == dikIngress) && halvingLimit_ == kMaxHalvings &&
        !(data.Dynamic().DynamicRunCaller == dcCalendar && !data.Dynamic().DynFullAccuracyOn)) {
        // An empty result means the step ends do not bracket the target, and the bisection below
        // starts afresh with its own count.
        const std::optional<RefineResult> result = RefineByFalsePosition(set, data, radixSlot);
        if (result)
            return *result;
    }
    evaluations_ = 0;
    const double span = jd2_ - jd1_;
    double lo = jd1_, hi = jd2_;
    bool loMoved = false, hiMoved = false;
    double lonLo = 0, lonHi = 0;
    converges_ = true;
    const bool quick =
        data.Dynamic().DynamicRunCaller == dcCalendar && !data.Dynamic().DynFullAccuracyOn;
    const bool fast = kind_ == dikToRadix && quick;
    const bool fastAspect = kind_ == dikAspect && quick;
    for (int i = 0;; ++i) {
        const double mid = (lo + hi) * 0.5;
        if (!CalcAt(set, data, radixSlot, mid))
            return RefineResult::Failed;
        const bool passed = Passed(set, data);
        // The quick answers are tried on the first trial alone, when mid is the middle of the
        // whole step and row 2 holds its positions.
        if (i == 0 && fast) {
            if (FastRadixHit(set, data, radixSlot, mid))
                return RefineResult::Hit;
            // The quick answer failed: back to the bisection from the start.
            if (!CalcAt(set, data, radixSlot, mid))
                return RefineResult::Failed;
        }
        if (i == 0 && fastAspect) {
            if (FastAspectRefine(set, data, radixSlot))
                return RefineResult::Hit;
            // The attempt has overwritten row 2, and the longitude read below must belong to mid.
            // The earlier result of Passed is kept, because asking again would compare against a
            // refAngle_ it may already have moved.
            if (!CalcAt(set, data, radixSlot, mid))
                return RefineResult::Failed;
        }
        const double lon = set.DynPos2(point1_)->Longitude;
        if (passed) {
            hi = mid;
            hiMoved = true;
            lonHi = lon;
        } else {
            lo = mid;
            loMoved = true;
            lonLo = lon;
        }
        // A step of one day gets here after 18 halvings, at about 0.33 seconds.
        if (hi - lo < kHalfSecondDays)
            break;
        // Tested after the width, so a bracket that closes on the last allowed trial still counts.
        // A limit of 0 still makes one trial.
        if (i + 1 > halvingLimit_) {
            converges_ = false;
            hitRatio_ = ((lo + hi) / 2 - jd1_) / span;
            return RefineResult::NotConverged;
        }
    }
    // An end that never moved has no longitude recorded, so the jump can be judged only when both
    // did.
    if (loMoved && hiMoved && std::fabs(Norm180(lonLo - lonHi)) > kMaxLongitudeJump)
        return RefineResult::NoHit;
    const double t = (lo + hi) / 2;
    hitRatio_ = (t - jd1_) / span;
    // The last trial was at an end of the bracket; this puts the positions of the reported middle
    // in row 2, with speeds for an aspect.
    if (!CalcAt(set, data, radixSlot, t, true))
        return RefineResult::Failed;
    return RefineResult::Hit;
}

// A point reaching a longitude: the signed distance past the target, g,
// is negative (or 0) before the moment and positive after it. The
// Illinois form of the false position keeps a bracket [a, b] with g(a) <= 0
// < g(b) and moves a trial a fifth of a second past an end it comes within
// that of, so that the bracket closes below half a second, as the bisection
// does, in far fewer trial moments. Nothing (the bisection takes over) when
// the step's end values do not bracket the target.
std::optional<RefineResult>
DynamicIterationClass::RefineByFalsePosition(DynamicPointSet& set, const DynamicDataClass& data,
                                             int radixSlot)
{
    const double target = kind_ == dikIngress ? ingressPos_ : refPos_;
    const int direction = Sgn(fullTravel_);
    // Multiplying by the direction makes g rise through zero for backward motion too: with target
    // 100, a retrograde point at 101 gives -1 and at 99 gives +1.
    auto g = [&](double longitude) { return Norm180(longitude - target) * direction; };
    double a = jd1_, b = jd2_;
    double fa = g(pos1_), fb = g(pos2_);
    // Zero travel makes g zero throughout and is refused here. End values 180 or more apart do not
    // show which way round the point went. What passes has fb - fa above zero, so the division
    // below is sound, and halving either value keeps it so.
    if (!(fa <= 0 && fb > 0) || fb - fa >= 180)
        return std::nullopt;
    evaluations_ = 0;
    converges_ = true;
    const double span = jd2_ - jd1_;
    // A fifth of a second, so that one nudged trial on the far side of the target closes the
    // bracket.
    constexpr double kNudge = kHalfSecondDays * 0.4;
    bool aMoved = false, bMoved = false;
    double lonA = pos1_, lonB = pos2_;
    // The end replaced by the previous trial: 1 for b, -1 for a, 0 before the first.
    int side = 0;
    // A point that moves smoothly through the step is met near the moment
    // the cubic through both ends gives; one Newton step on the speed there,
    // and a half-second bracket around it settles most hits in three trials.
    // The speed is the chord of the bracket's two trials, under a second
    // apart: nearer the speed at the target than the library's at either
    // trial, and the trials need no speeds of the library.
    double guess = 0;
    if (haveSpeeds_ && kind_ == dikToRadix && CubicEstimate(guess)) {
        // The longitude of the point at a trial moment.
        auto evaluate = [&](double t, double& f, double& lon) {
            if (!CalcAt(set, data, radixSlot, t))
                return false;
            lon = set.DynPos2(point1_)->Longitude;
            f = g(lon);
            return true;
        };
        // Tightens the bracket with a trial that falls inside it and ignores others, so whatever
        // the cubic trials learn is kept for the false position.
        auto narrow = [&](double t, double f, double lon) {
            if (!(t > a && t < b))
                return;
            if (f > 0) {
                b = t;
                fb = f;
                lonB = lon;
                bMoved = true;
            } else {
                a = t;
                fa = f;
                lonA = lon;
                aMoved = true;
            }
        };
        // Two trials a little under half a second apart around t; a hit when
        // the point passes the target between them, else the next moment by
        // a Newton step from the trial nearer the target (0 when none).
        double next = guess;
        // At most two rounds of two trials each; a next of 0 ends the loop.
        for (int round = 0; round < 2 && next > 0; ++round) {
            const double t = next;
            next = 0;
            const double lo = t - kHalfSecondDays * 0.49, hi = t + kHalfSecondDays * 0.49;
            // Both trials must lie strictly inside the step, otherwise the false position takes
            // over.
            if (!(lo > jd1_ && hi < jd2_))
                break;
            double fl = 0, fh = 0, lonL = 0, lonH = 0;
            if (!evaluate(lo, fl, lonL) || !evaluate(hi, fh, lonH))
                return RefineResult::Failed;
            narrow(lo, fl, lonL);
            narrow(hi, fh, lonH);
            // If the pair straddles the target in the first round but the longitude jumps, no hit
            // is returned here; the bracket is then already below half a second, the loop below is
            // skipped and the jump test gives NoHit.
            if (fl <= 0 && fh > 0 && std::fabs(Norm180(lonL - lonH)) <= kMaxLongitudeJump) {
                // Row 2 holds the later trial; the point's longitude at the
                // middle is the mean of the two.
                hitRatio_ = (t - jd1_) / span;
                DynamicPointPos& hit = *set.DynPos2(point1_);
                // Half the wrapped difference is added instead of averaging, since 359.9998 and
                // 0.0002 must give 0 and not 180.
                hit.Longitude = Norm360(lonL + Norm180(lonH - lonL) / 2);
                hit.LongTrav = Norm180(lonH - lonL) / (hi - lo);
                return RefineResult::Hit;
            }
            const bool low = std::fabs(fl) < std::fabs(fh);
            const double v = (fh - fl) / (hi - lo);
            // g must rise towards the target, so a flat or falling chord gives no further guess.
            if (v > 0)
                next = (low ? lo : hi) - (low ? fl : fh) / v;
        }
    }
    while (b - a >= kHalfSecondDays) {
        // The count includes the trials made from the cubic, so both stages share one limit.
        if (evaluations_ > kMaxHalvings) {
            converges_ = false;
            hitRatio_ = ((a + b) / 2 - jd1_) / span;
            return RefineResult::NotConverged;
        }
        // The zero of the line through both ends: with a = 0, b = 1, fa = -1 and fb = 3 it is
        // 0.25.
        double t = b - fb * (b - a) / (fb - fa);
        // Rounding can put the result on an end, which would stop the bracket from shrinking; the
        // middle always makes progress.
        if (!(t > a && t < b))
            t = (a + b) / 2;
        // In a narrow bracket the nudge is capped at the middle, so it cannot carry the trial too
        // close to the opposite end.
        if (t - a < kNudge)
            t = std::min(a + kNudge, (a + b) / 2);
        else if (b - t < kNudge)
            t = std::max(b - kNudge, (a + b) / 2);
        if (!CalcAt(set, data, radixSlot, t))
            return RefineResult::Failed;
        const double longitude = set.DynPos2(point1_)->Longitude;
        const double ft = g(longitude);
        if (ft > 0) {
            b = t;
            fb = ft;
            lonB = longitude;
            bMoved = true;
            // When b moves twice in a row, the value kept for a is halved, which draws the next
            // trial towards a; otherwise one end could stay put and the bracket would hardly
            // close. The other branch mirrors this.
            if (side == 1)
                fa /= 2;
            side = 1;
        } else {
            a = t;
            fa = ft;
            lonA = longitude;
            aMoved = true;
            if (side == -1)
                fb /= 2;
            side = -1;
        }
    }
    if (aMoved && bMoved && std::fabs(Norm180(lonA - lonB)) > kMaxLongitudeJump)
        return RefineResult::NoHit;
    const double t = (a + b) / 2;
    hitRatio_ = (t - jd1_) / span;
    if (!CalcAt(set, data, radixSlot, t, true))
        return RefineResult::Failed;
    return RefineResult::Hit;
}

// Plain bisection on Passed, without the quick answers of RefineHit. The trial longitudes serve
// the jump test alone.
RefineResult DynamicIterationClass::RefineParallel(DynamicPointSet& set,
                                                   const DynamicDataClass& data, int radixSlot)
{
    evaluations_ = 0;
    const double span = jd2_ - jd1_;
    double lo = jd1_, hi = jd2_;
    bool loMoved = false, hiMoved = false;
    double lonLo = 0, lonHi = 0;
    converges_ = true;
    for (int i = 0;; ++i) {
        const double mid = (lo + hi) * 0.5;
        if (!CalcAt(set, data, radixSlot, mid))
            return RefineResult::Failed;
        const double lon = set.DynPos2(point1_)->Longitude;
        if (Passed(set, data)) {
            hi = mid;
            hiMoved = true;
            lonHi = lon;
        } else {
            lo = mid;
            loMoved = true;
            lonLo = lon;
        }
        if (hi - lo < kHalfSecondDays)
            break;
        if (i + 1 > halvingLimit_) {
            converges_ = false;
            hitRatio_ = ((lo + hi) / 2 - jd1_) / span;
            return RefineResult::NotConverged;
        }
    }
    if (loMoved && hiMoved && std::fabs(Norm180(lonLo - lonHi)) > kMaxParallelJump)
        return RefineResult::NoHit;
    // No calculation follows at the middle, so row 2 keeps the last trial, which is one end of the
    // final bracket.
    hitRatio_ = ((lo + hi) / 2 - jd1_) / span;
    return RefineResult::Hit;
}

} // namespace zn

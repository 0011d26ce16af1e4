// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "calc/dynamic/dynamic_data.h"
#include "calc/dynamic/dynamic_points.h"

namespace zn {

// Kinds of candidate (DynIterationType).
enum DynamicIterationKind : int {
    dikToRadix = 0,
    dikAspect = 1,
    dikIngress = 2,
    dikRadixParallel = 3,
    dikParallel = 4,
    dikStation = 5,
};

// Half a second and one second in days: the width a refined bracket must
// reach, and the step from its middle to the reported moment.
constexpr double kHalfSecondDays = 5.787037037037037e-6;
constexpr double kOneSecondDays = 1.1574074074074073e-5;
// Halvings allowed before a refinement gives up: 41 trial moments at most.
constexpr int kMaxHalvings = 40;

// What a refinement found.
enum class RefineResult {
    Hit,          // HitRatio holds the moment; row 2 the positions there (not parallels)
    NoHit,        // the point jumped inside the final bracket: no event
    NotConverged, // halvings spent: HitRatio holds the middle of the final bracket
    Failed,       // the positions could not be calculated (no free slot)
};

// One candidate event inside a step [JD1, JD2], refined to its moment on
// full position calculations (CalcDynamicPositions into row 2) until the
// bracket is narrower than half a second: a point reaching a radix
// longitude or a boundary by the Illinois false position, every other
// candidate by bisection. The moment reported is the middle of the final
// bracket, as HitRatio, the fraction of the step.
class DynamicIterationClass {
  public:
    void InitDynamicToRadix(double jd1, double jd2, double pos1, double pos2, int point1,
                            double fullTravel, double refPos, double hitRatio);
    void InitParallel(int eventType, double exactRadixPos, int asp, double jd1, double jd2,
                      double angleW, double angleN, int point1, int point2, int aspect, float eOrb,
                      float lOrb, int hitType);
    void InitDynamicIngress(double jd1, double jd2, double pos1, double pos2, int point1,
                            double iPos);
    void InitDynToDyn(double jd1, double jd2, double angleOld, double angleNow, int point1,
                      int point2, int aspect, float eOrb, float lOrb, int hitType,
                      double actualEXLAngle, double oldHitRatio);
    void InitStation(double jd1, double jd2, int planet, double speed);

    // Kinds 3 and 4 go to RefineParallel.
    RefineResult RefineHit(DynamicPointSet& set, const DynamicDataClass& data, int radixSlot);
    RefineResult RefineParallel(DynamicPointSet& set, const DynamicDataClass& data, int radixSlot);

    int DynIterationType() const { return kind_; }
    double JD1() const { return jd1_; }
    double JD2() const { return jd2_; }
    int Point1() const { return point1_; }
    int Point2() const { return point2_; }
    double Pos1() const { return pos1_; }
    double Pos2() const { return pos2_; }
    double FullTravel() const { return fullTravel_; }
    double RefPos() const { return refPos_; }
    double RefAngle() const { return refAngle_; }
    int Aspect() const { return aspect_; }
    float EOrb() const { return eOrb_; }
    float LOrb() const { return lOrb_; }
    int HitType() const { return hitType_; }
    double IngressPos() const { return ingressPos_; }
    double OldSpeed() const { return oldSpeed_; }
    bool Converges() const { return converges_; }
    double HitRatio() const { return hitRatio_; }
    double ActualEXLAngle() const { return actualEXLAngle_; }
    // Trial moments calculated by the last refinement.
    int Evaluations() const { return evaluations_; }
    // A bisection of fewer halvings for a quicker, coarser answer (0..40).
    void SetHalvingLimit(int limit) { halvingLimit_ = limit; }
    // The point's speeds (degrees per day of the step's time) at both ends
    // of the step of a point reaching a longitude: the first trial moment is
    // then taken from the cubic through both positions and speeds, and the
    // next from the speed at the trial (Newton), before the false position.
    void SetStepSpeeds(double speed1, double speed2)
    {
        speed1_ = speed1;
        speed2_ = speed2;
        haveSpeeds_ = true;
    }

  private:
    // 1 passed, 0 not passed at the positions in row 2.
    bool Passed(DynamicPointSet& set, const DynamicDataClass& data);
    // The positions of the refinement at t in row 2. A trial asks the
    // library for speeds only where they are read: the station's speed sign
    // and parallels at every trial, an aspect's retrograde marks at its hit.
    bool CalcAt(DynamicPointSet& set, const DynamicDataClass& data, int radixSlot, double t,
                bool final = false);
    bool FastRadixHit(DynamicPointSet& set, const DynamicDataClass& data, int radixSlot,
                      double mid);
    bool FastAspectRefine(DynamicPointSet& set, const DynamicDataClass& data, int radixSlot);
    std::optional<RefineResult> RefineByFalsePosition(DynamicPointSet& set,
                                                      const DynamicDataClass& data, int radixSlot);
    // The moment of the cubic through the step's ends where the point
    // reaches the target; false when it leaves the step.
    bool CubicEstimate(double& t) const;

    int kind_ = 0;
    double jd1_ = 0, jd2_ = 0;
    int point1_ = 0;
    double pos1_ = 0;
    double fullTravel_ = 0;
    double refPos_ = 0;
    int point2_ = 0;
    double pos2_ = 0;
    double refAngle_ = 0;
    int aspect_ = 0;
    float eOrb_ = 0, lOrb_ = 0;
    int hitType_ = 0;
    double ingressPos_ = 0;
    double oldSpeed_ = 0;
    bool converges_ = false;
    double hitRatio_ = 0;
    double actualEXLAngle_ = 0;
    int evaluations_ = 0;
    int halvingLimit_ = kMaxHalvings;
    double speed1_ = 0, speed2_ = 0;
    bool haveSpeeds_ = false;
};

// The factor n (-1 at the first of three equally spaced values, 0 at the
// middle, +1 at the last) where the parabola through them is zero, by
// iteration (at most 26 steps). A zero divisor gives 0, the middle.
double InterpolateZero3(double y1, double y2, double y3);

} // namespace zn

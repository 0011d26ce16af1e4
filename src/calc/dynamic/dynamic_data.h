// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "calc/dynamic/dynamic_points.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/settings/calc_settings.h"

namespace zn {

// Dynamic methods of a pass (the first three are chart classes).
enum DynamicMethod : int {
    dmProgressions = 2,
    dmDirections = 3,
    dmTransits = 17,
    dmTransitsToProgressions = 19,
    dmTransitsToDirections = 20,
};

// Length of the tropical year in days: elapsed time to years.
constexpr double kDynamicTropicalYear = 365.24219907;

// The settings of the pass being calculated: technique, base moment, place,
// point ranges. The switches and methods come from the dynamic settings and
// the chart options from the calculation snapshot, both handed in once and
// kept by reference for the life of the object.
class DynamicDataClass {
  public:
    DynamicDataClass(const DynamicSettings& dynamic, const CalcSettings& calc)
        : dynamic_(dynamic), calc_(calc)
    {
    }

    const DynamicSettings& Dynamic() const { return dynamic_; }
    const CalcSettings& Calc() const { return calc_; }

    int ZoneInc() const { return 0; }
    double DT() const { return 0.0; }
    bool ProgsUsed() const { return progsUsed_; }
    bool TransitsUsed() const { return transitsUsed_; }
    int DynMethod() const { return dynMethod_; }
    bool PrimaryVanDamDirections() const
    {
        return dynMethod_ == dmDirections && dynamic_.DirectionMethod == dmPrimaryVanDam;
    }
    // 2, 3: progressed or directed chart; 17: transits; 19, 20: both; any
    // other method keeps the flags.
    void SetMethod(int method);

    double JulDayBase() const { return julDayBase_; }
    void SetJulDayBase(double jd) { julDayBase_ = jd; }
    // +1, or -1 with converse timing; fixed at the first read.
    double ZodiacMult() const;

    double Longitude() const { return longitude_; }
    double Latitude() const { return latitude_; }
    void SetLocation(double latitude, double longitude);
    void CorrectGeocentricLatitude();
    double RadixLong() const { return radixLong_; }
    double RadixLat() const { return radixLat_; }
    void SetRadixLat(double latitude) { radixLat_ = latitude; }
    double LongDif() const { return longDif_; }
    double ProgLongDif() const { return progLongDif_; }

    bool DoPllDec() const { return dynamic_.Switch(dsParallelsOfDeclination); }
    bool DoPllLat() const { return dynamic_.Switch(dsParallelsOfLatitude); }
    bool DoParallels() const { return DoPllDec() || DoPllLat(); }
    bool Precessed() const { return dynamic_.Switch(dsPrecession); }

    int FromPP() const { return fromPP_; }
    int ToPP() const { return toPP_; }
    int FromTP() const { return fromTP_; }
    int ToTP() const { return toTP_; }
    int FPointP() const { return fPointP_; }
    int LPointP() const { return lPointP_; }
    int FPointT() const { return fPointT_; }
    int LPointT() const { return lPointT_; }
    void SetPointRanges(const DynamicRequestListEntry& entry);
    void SetPointRanges(int fromTP, int transitCount, int progressedCount);
    void ComputeFirstAndLastChartPoints(const DynamicPointSet& set, int chartPointCount);
    void InitializeRadixPosition(int radixSlot, bool relocLatOnly);

  private:
    const DynamicSettings& dynamic_;
    const CalcSettings& calc_;
    bool progsUsed_ = false;
    bool transitsUsed_ = false;
    int dynMethod_ = 0;
    double julDayBase_ = 0;
    mutable double zodiacMult_ = 0;
    double longitude_ = 0;
    double latitude_ = 0;
    double radixLong_ = 0;
    double radixLat_ = 0;
    double longDif_ = 0;
    double progLongDif_ = 0;
    int fromPP_ = 1, toPP_ = 0, fromTP_ = 1, toTP_ = 0;
    int fPointP_ = 1, lPointP_ = 0, fPointT_ = 1, lPointT_ = 0;
};

} // namespace zn

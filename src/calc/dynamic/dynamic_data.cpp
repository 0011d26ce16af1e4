// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_data.h"

#include <algorithm>

#include "calc/chart/coordinates.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/values/chart_points.h"

namespace zn {

// The method is stored even when it is none of the listed ones. The two flags then keep the values
// of the method set before.
void DynamicDataClass::SetMethod(int method)
{
    dynMethod_ = method;
    switch (method) {
    case dmProgressions:
    case dmDirections:
        progsUsed_ = true;
        transitsUsed_ = false;
        break;
    case dmTransits:
        progsUsed_ = false;
        transitsUsed_ = true;
        break;
    case dmTransitsToProgressions:
    case dmTransitsToDirections:
        progsUsed_ = true;
        transitsUsed_ = true;
        break;
    default:
        break;
    }
}

double DynamicDataClass::ZodiacMult() const
{
    // Zero means not yet decided. Once read, the sign stays for the life of the object, even if
    // the converse switch changes later.
    if (zodiacMult_ == 0)
        zodiacMult_ = dynamic_.Switch(dsConverse) ? -1.0 : 1.0;
    return zodiacMult_;
}

void DynamicDataClass::SetLocation(double latitude, double longitude)
{
    latitude_ = latitude;
    longitude_ = longitude;
}

// Works on the latitude currently stored, so it belongs after SetLocation, once per location: a
// second call would add a correction again, and a new SetLocation discards it.
void DynamicDataClass::CorrectGeocentricLatitude()
{
    latitude_ += GeocentricLatitudeCorrection(latitude_);
}

void DynamicDataClass::SetPointRanges(const DynamicRequestListEntry& entry)
{
    SetPointRanges(entry.FirstDynamicPoint, entry.TransitPointCount, entry.ProgressedPointCount);
}

// Transiting points come first and progressed points follow directly. From 10 with 3 transiting
// and 2 progressed points the ranges are 10 to 12 and 13 to 14. A count of 0 leaves the last
// number one below the first, which the loops treat as empty.
void DynamicDataClass::SetPointRanges(int fromTP, int transitCount, int progressedCount)
{
    fromTP_ = fromTP;
    fromPP_ = fromTP_ + transitCount;
    toTP_ = fromPP_ - 1;
    toPP_ = toTP_ + progressedCount;
}

// Reads the ranges left by SetPointRanges, which must therefore be called first.
void DynamicDataClass::ComputeFirstAndLastChartPoints(const DynamicPointSet& set,
                                                      int chartPointCount)
{
    // First starts above and last below the chart points, so any point narrows them through min
    // and max. The eclipse and void switch keeps last at 3 or more even with no dynamic point.
    fPointT_ = fPointP_ = chartPointCount + 1;
    lPointT_ = lPointP_ = dynamic_.Switch(dsEclipsesAndVoid) ? 3 : -1;
    // A fixed star's aberration reads the Sun of the chart; an Arabic part
    // may stand on any chart point.
    auto widen = [&](const DynamicPoint& p, int& first, int& last) {
        first = std::min(first, p.MinDynPoint(chartPointCount));
        last = std::max(last, p.MaxDynPoint());
        if (p.PType() == dpkFixedStar) {
            first = std::min(first, static_cast<int>(ptSun));
            last = std::max(last, static_cast<int>(ptSun));
        } else if (p.PType() == dpkArabicPart) {
            first = 1;
            last = std::max(last, chartPointCount);
        }
    };
    for (int i = fromTP_; i <= toTP_; ++i) {
        if (const DynamicPoint* p = set.DynP(i))
            widen(*p, fPointT_, lPointT_);
    }
    for (int i = fromPP_; i <= toPP_; ++i) {
        if (const DynamicPoint* p = set.DynP(i))
            widen(*p, fPointP_, lPointP_);
    }
}

// Takes the difference from the longitude set by SetLocation, so the location has to be in place.
// A radix at 10 and a location at 30 give -20. With relocLatOnly just the progressed difference is
// zeroed; longDif_ keeps the real one.
void DynamicDataClass::InitializeRadixPosition(int radixSlot, bool relocLatOnly)
{
    const CalcChartSlot& slot = ChartSlot(radixSlot);
    radixLat_ = slot.LatitudeUsed;
    radixLong_ = static_cast<double>(slot.Chart.Details.Longitude);
    longDif_ = radixLong_ - longitude_;
    progLongDif_ = relocLatOnly ? 0 : longDif_;
}

} // namespace zn

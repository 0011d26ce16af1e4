// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/records/chart_record.h"

namespace zn {

// The numeric content of one calculated chart slot, field by field in the
// slot's declared order, as the retained-chart files keep it. The calculated
// chart list converts its slot to and from this record; the retained-chart
// files (calc/chartlist/retained_charts.h) pack it into a 14,867-byte record and a
// smaller 3,171-byte image of points 1..36. Per-point arrays are indexed by
// point number - 1 (element 0 is point 1).
//
// Byte offsets on file are noted beside each field.
struct CalcChartImage {
    static constexpr int Points = 100;
    static constexpr int ReservedRoomBytes = 1600; // room no operation reads
    static constexpr int StationBlockBytes = 4400; // station cache of the slot
    static constexpr int PointFileChars = 80;
    static constexpr int SavedFileChars = 255;

    ChartRecord Chart;                                  // 0
    std::int16_t NodeType = 0;                          // 292: non-zero = true node
    std::int16_t MoonParallax = 0;                      // 294
    std::int16_t GeocentricLatitude = 0;                // 296
    double EphemerisJulianDay = 0;                      // 298
    std::int16_t Cusp1IsAscendant = 0;                  // 306
    std::int16_t Cusp10IsMC = 0;                        // 308
    std::array<double, 12> Cusps{};                     // 310: houses 1..12
    std::int16_t DisplayedPointCount = 0;               // 406
    std::string PointFile;                              // 408: 80 characters
    std::array<double, Points> Longitude{};             // 488
    std::array<double, Points> Latitude{};              // 1288
    std::array<double, Points> LongitudeSpeed{};        // 2088
    std::array<double, Points> LatitudeSpeed{};         // 2888
    std::array<double, Points> Declination{};           // 3688
    std::array<double, Points> RightAscension{};        // 4488
    std::array<std::int16_t, Points> Retrograde{};      // 5288
    std::array<double, Points> DisplayAngle{};          // 5488
    std::array<std::int16_t, Points> DisplayedPoints{}; // 6288
    std::array<std::int16_t, Points> PointHouse{};      // 6488
    std::array<float, 12> DrawingValues{};              // 6688
    std::array<double, Points> Distance{};              // 6736
    std::array<double, Points> DistanceSpeed{};         // 7536
    std::string ReservedRoom;                           // 8336: raw bytes, kept as read
    std::string StationBlock;                           // 9936: raw bytes, kept as read
    std::array<std::int16_t, Points> OrderedPoints{};   // 14336
    std::int16_t HouseSlot = 0;                         // 14536
    double LatitudeUsed = 0;                            // 14538
    double Centuries = 0;                               // 14546
    double RAMC = 0;                                    // 14554
    double Obliquity = 0;                               // 14562
    double ZodiacOffset = 0;                            // 14570
    double DeltaT = 0;                                  // 14578: hours
    double SiderealTime = 0;                            // 14586: hours
    std::int16_t ChartId = 0;                           // 14594
    std::int16_t Saved = 0;                             // 14596: -1 saved
    std::int32_t CommentPosition = 0;                   // 14598: 1-based in the M companion
    std::int32_t CommentLength = 0;                     // 14602: 0 = no comment
    std::int16_t Retained = 0;                          // 14606: -1 retained
    std::string SavedFile;                              // 14608: 255 characters
    std::int32_t RecordNumber = 0;                      // 14863: 0 = none
};

constexpr int CalcChartImageBytes = 14867;

} // namespace zn

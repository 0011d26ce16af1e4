// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "calc/ephemeris/point_record.h"
#include "core/records/calc_chart_image.h"
#include "core/records/chart_record.h"
#include "core/values/chart_points.h"

namespace zn {

// The cached stations of one point of a chart (44 bytes in a slot image).
// Flags: 1 CanStation is known, 2 the four station fields are known, 4
// MeanMotion is known. Days are Julian days (ephemeris time), 0 until found;
// longitudes in the chart's zodiac, 0..360; MeanMotion degrees per day.
struct StationCacheRecord {
    std::int16_t Flags = 0;
    std::int16_t CanStation = 0; // -1 the point can turn stationary in this chart
    double PrevStationDay = 0;   // the last station before the chart moment
    double NextStationDay = 0;   // the first station at or after it
    double PrevStationLong = 0;
    double NextStationLong = 0;
    double MeanMotion = 0;
};
constexpr int kStationCacheRecordBytes = 44;

// One calculated chart. Per-point arrays are indexed by the point number
// 1..100 (element 0 is unused) and cusps by the house 1..12.
//
// Longitudes are degrees 0..360 in the chart's zodiac; -1.0 marks a point
// whose calculation failed. Latitudes and declinations degrees north
// positive, right ascensions 0..360, speeds per day, distances AU.
struct CalcChartSlot {
    using PointDoubles = std::array<double, kMaxPoints + 1>;
    using PointWords = std::array<std::int16_t, kMaxPoints + 1>;

    ChartRecord Chart;
    std::int16_t NodeType = 0;           // non-zero: true node
    std::int16_t MoonParallax = 0;       // non-zero: topocentric Moon
    std::int16_t GeocentricLatitude = 0; // non-zero: latitude made geocentric
    double EphemerisJulianDay = 0;       // UT Julian day + Delta T
    std::int16_t Cusp1IsAscendant = 0;
    std::int16_t Cusp10IsMC = 0;
    std::array<double, 13> Cusps{}; // 1..12
    std::int16_t DisplayedPointCount = 0;
    std::string PointFile; // point selection of this chart alone; "" = general
    PointDoubles Longitude{};
    PointDoubles Latitude{};
    PointDoubles LongitudeSpeed{};
    PointDoubles LatitudeSpeed{};
    PointDoubles Declination{};
    PointDoubles RightAscension{};
    PointWords Retrograde{};      // -1 shown retrograde
    PointDoubles DisplayAngle{};  // where the drawing puts the glyph
    PointWords DisplayedPoints{}; // 1..DisplayedPointCount: point numbers
    PointWords PointHouse{};      // house 1..12
    std::array<float, 12> DrawingValues{};
    PointDoubles Distance{};
    PointDoubles DistanceSpeed{};
    // The station cache of points 1..100 (element 0 unused); cleared with the slot.
    std::array<StationCacheRecord, kMaxPoints + 1> StationCache{};
    PointWords OrderedPoints{}; // selected points in longitude order
    std::int16_t HouseSlot = 0; // slot whose cusps gave PointHouse
    double LatitudeUsed = 0;    // degrees, after the geocentric correction
    double Centuries = 0;       // T of EphemerisJulianDay
    double RAMC = 0;            // degrees
    double Obliquity = 0;       // degrees
    double ZodiacOffset = 0;    // degrees added to tropical longitudes
    double DeltaT = 0;          // hours
    double SiderealTime = 0;    // Greenwich, hours 0..24
    std::int16_t ChartId = 0;
    std::int16_t Saved = 0; // -1 saved (or needs no saving)
    std::int32_t CommentLength = 0;
    std::int16_t Retained = 0;     // -1 kept in the retained-chart file
    std::string SavedFile;         // chart file it was saved to or read from
    std::int32_t RecordNumber = 0; // record in that file, 0 = none

    // Kept only so that a retained chart is written back as it was read.
    std::string ReservedRoom;
    std::int32_t CommentPosition = 0;
};

// Opposite pairs: `to` becomes `from` + 180 with latitude and latitude speed
// negated; longitude speed, distance and distance speed copied.
void SetOppositePoint(CalcChartSlot& slot, int from, int to);

// The six position values of the point become 0 (declination, right
// ascension and flags untouched).
void ClearPoint(CalcChartSlot& slot, int point);

// Adds `angle` to the longitude of points 1..pointCount and to the cusps,
// each reduced to 0..360.
void RotateChartLongitudes(CalcChartSlot& slot, double angle, int pointCount);
void RotateChartLongitudes(CalcChartSlot& slot, double angle); // PointCount points

// Longitude of point `code` (1..pointCount), of cusp code - 100 (101..112),
// otherwise 0.
double PointOrCuspLongitude(const CalcChartSlot& slot, int code, int pointCount);
double PointOrCuspLongitude(const CalcChartSlot& slot, int code); // PointCount points

PointRecord GetPointRecord(const CalcChartSlot& slot, int point);
void SetPointRecord(CalcChartSlot& slot, int point, const PointRecord& position);

// Midpoint on the shorter arc for the longitude; plain averages otherwise.
PointRecord MidpointRecord(const CalcChartSlot& slot, int point1, int point2);

// |declination| > obliquity + 1/7200 degree (half an arc second of slack).
bool IsOutOfBounds(const CalcChartSlot& slot, double declination);

// The out-of-bounds colour when the display option is on and the
// declination is out of bounds; `colour` otherwise. Colours are 0xBBGGRR.
std::uint32_t OutOfBoundsColor(const CalcChartSlot& slot, double declination, std::uint32_t colour,
                               bool showOutOfBounds, std::uint32_t outOfBoundsColour);

// The slot as the retained-chart files keep it, and back. The image's
// station block is the station cache of points 1..100, 44 bytes each.
CalcChartImage SlotToImage(const CalcChartSlot& slot);
void SlotFromImage(const CalcChartImage& image, CalcChartSlot& slot);

} // namespace zn

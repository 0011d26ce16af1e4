// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chartlist/calc_chart_slot.h"

#include <cmath>

#include "core/basic/numeric.h"
#include "core/values/chart_points.h"
#include "core/values/midpoints.h"
#include "core/values/zodiac_text.h"
#include "platform/record_io.h"

namespace zn {

// Reads and changes the positions of one chart slot and converts the slot to and from the image
// that retained-chart files keep. GetPointRecord and SetPointRecord gather and store the six
// values of a point, and ClearPoint and MidpointRecord build on them. SlotToImage and
// SlotFromImage both run through the field list in MoveSharedFields, with a mover object choosing
// the direction, while the station cache is turned into bytes separately. Slot arrays start at
// element 1 and image arrays at element 0, so the movers shift by one.
void SetOppositePoint(CalcChartSlot& slot, int from, int to)
{
    // Both at() calls run before anything is written, so a bad `from` or `to` throws with the slot
    // unchanged. The arrays below have the same size, which lets them use unchecked indexing.
    // Example: 200 + 180 = 380, which Norm360 brings back to 20.
    slot.Longitude.at(to) = Norm360(slot.Longitude.at(from) + 180);
    slot.Latitude[to] = -slot.Latitude[from];
    slot.LatitudeSpeed[to] = -slot.LatitudeSpeed[from];
    slot.LongitudeSpeed[to] = slot.LongitudeSpeed[from];
    slot.Distance[to] = slot.Distance[from];
    slot.DistanceSpeed[to] = slot.DistanceSpeed[from];
}

void ClearPoint(CalcChartSlot& slot, int point)
{
    // The longitude becomes 0, not the -1.0 of a failed calculation, so a cleared point reads like
    // one at 0 degrees.
    SetPointRecord(slot, point, PointRecord{});
}

// Changes Longitude and Cusps alone. Values derived from them, such as DisplayAngle and
// OrderedPoints, keep their old contents, and so does ZodiacOffset.
void RotateChartLongitudes(CalcChartSlot& slot, double angle, int pointCount)
{
    // The second limit keeps the index inside the array when pointCount exceeds kMaxPoints.
    for (int p = 1; p <= pointCount && p <= kMaxPoints; ++p)
        slot.Longitude[p] = ModReal(slot.Longitude[p] + angle, 360);
    // Turning the cusps by the same angle keeps each point in its house. Example: a cusp at 350
    // turned by 20 gives 370, reduced to 10.
    for (int c = 1; c <= 12; ++c)
        slot.Cusps[c] = ModReal(slot.Cusps[c] + angle, 360);
}

double PointOrCuspLongitude(const CalcChartSlot& slot, int code, int pointCount)
{
    if (code >= 1 && code <= pointCount && code <= kMaxPoints)
        return slot.Longitude[code];
    // Cusp codes start above the highest point number, so the two ranges cannot overlap. Example:
    // code 110 reads Cusps[10].
    if (code >= 101 && code <= 112)
        return slot.Cusps[code - 100];
    // An unknown code gives the same result as a true longitude of 0, so callers that must tell
    // them apart have to check the code first.
    return 0;
}

void RotateChartLongitudes(CalcChartSlot& slot, double angle)
{
    RotateChartLongitudes(slot, angle, PointCount);
}

double PointOrCuspLongitude(const CalcChartSlot& slot, int code)
{
    return PointOrCuspLongitude(slot, code, PointCount);
}

PointRecord GetPointRecord(const CalcChartSlot& slot, int point)
{
    // The initialisers are positional and follow the order of PointRecord, where distance comes
    // before the speeds, unlike the slot. Braced initialisers run left to right, so at() rejects a
    // bad point number before the unchecked reads.
    return PointRecord{slot.Longitude.at(point),  slot.Latitude[point],
                       slot.Distance[point],      slot.LongitudeSpeed[point],
                       slot.LatitudeSpeed[point], slot.DistanceSpeed[point]};
}

void SetPointRecord(CalcChartSlot& slot, int point, const PointRecord& position)
{
    // Must stay first: at() throws on a bad point number before any value has been stored.
    slot.Longitude.at(point) = position.longitude;
    slot.Latitude[point] = position.latitude;
    slot.Distance[point] = position.distance;
    slot.LongitudeSpeed[point] = position.longitudeSpeed;
    slot.LatitudeSpeed[point] = position.latitudeSpeed;
    slot.DistanceSpeed[point] = position.distanceSpeed;
}

PointRecord MidpointRecord(const CalcChartSlot& slot, int point1, int point2)
{
    const PointRecord a = GetPointRecord(slot, point1);
    const PointRecord b = GetPointRecord(slot, point2);
    // Longitude needs its own rule because it wraps: 350 and 10 average to 180, while the midpoint
    // on the shorter arc is 0.
    return PointRecord{MidpointLongitude(a.longitude, b.longitude),
                       (a.latitude + b.latitude) / 2,
                       (a.distance + b.distance) / 2,
                       (a.longitudeSpeed + b.longitudeSpeed) / 2,
                       (a.latitudeSpeed + b.latitudeSpeed) / 2,
                       (a.distanceSpeed + b.distanceSpeed) / 2};
}

bool IsOutOfBounds(const CalcChartSlot& slot, double declination)
{
    // The absolute value treats north and south alike. With an obliquity of 23.44 the limit is
    // about 23.44014, so 23.4401 is within bounds and 23.4402 is out.
    return std::fabs(declination) > slot.Obliquity + 1.0 / 7200.0;
}

std::uint32_t OutOfBoundsColor(const CalcChartSlot& slot, double declination, std::uint32_t colour,
                               bool showOutOfBounds, std::uint32_t outOfBoundsColour)
{
    return showOutOfBounds && IsOutOfBounds(slot, declination) ? outOfBoundsColour : colour;
}

namespace {

// Moves one field from the slot into the image: per-point and per-cusp
// arrays of the slot start at element 1, the image's at element 0.
struct IntoImage {
    // Takes pairs of identical type: numbers, strings, records and arrays of equal size. A pair
    // that fits neither overload does not compile, so a type changed on one side alone is noticed
    // at build time.
    template <typename T> void operator()(const T& slotField, T& imageField) const
    {
        imageField = slotField;
    }
    template <typename T, size_t N, size_t M>
    requires(N == M + 1) void operator()(const std::array<T, N>& slotField,
                                         std::array<T, M>& imageField) const
    {
        // For Cusps N is 13 and M is 12: slot element 1 goes to image element 0, and element 12 to
        // element 11.
        for (size_t i = 0; i < M; ++i)
            imageField[i] = slotField[i + 1];
    }
};

// The same the other way; the slot's unused element 0 becomes 0.
struct FromImage {
    template <typename T> void operator()(T& slotField, const T& imageField) const
    {
        slotField = imageField;
    }
    template <typename T, size_t N, size_t M>
    requires(N == M + 1) void operator()(std::array<T, N>& slotField,
                                         const std::array<T, M>& imageField) const
    {
        // The target slot may have held another chart, so its unused element is reset too.
        slotField[0] = T{};
        for (size_t i = 0; i < M; ++i)
            slotField[i + 1] = imageField[i];
    }
};

// Every field that the slot and the image share, in the slot's order (the
// station block apart: the slot keeps it as entries, the image as bytes).
template <typename Slot, typename Image, typename Move>
void MoveSharedFields(Slot& slot, Image& image, Move move)
{
    // A field added to both structures needs one line here to travel both ways. The source side is
    // deduced as const, so a mover used in the wrong direction does not compile.
    move(slot.Chart, image.Chart);
    move(slot.NodeType, image.NodeType);
    move(slot.MoonParallax, image.MoonParallax);
    move(slot.GeocentricLatitude, image.GeocentricLatitude);
    move(slot.EphemerisJulianDay, image.EphemerisJulianDay);
    move(slot.Cusp1IsAscendant, image.Cusp1IsAscendant);
    move(slot.Cusp10IsMC, image.Cusp10IsMC);
    move(slot.Cusps, image.Cusps);
    move(slot.DisplayedPointCount, image.DisplayedPointCount);
    move(slot.PointFile, image.PointFile);
    move(slot.Longitude, image.Longitude);
    move(slot.Latitude, image.Latitude);
    move(slot.LongitudeSpeed, image.LongitudeSpeed);
    move(slot.LatitudeSpeed, image.LatitudeSpeed);
    move(slot.Declination, image.Declination);
    move(slot.RightAscension, image.RightAscension);
    move(slot.Retrograde, image.Retrograde);
    move(slot.DisplayAngle, image.DisplayAngle);
    move(slot.DisplayedPoints, image.DisplayedPoints);
    move(slot.PointHouse, image.PointHouse);
    move(slot.DrawingValues, image.DrawingValues);
    move(slot.Distance, image.Distance);
    move(slot.DistanceSpeed, image.DistanceSpeed);
    move(slot.ReservedRoom, image.ReservedRoom);
    move(slot.OrderedPoints, image.OrderedPoints);
    move(slot.HouseSlot, image.HouseSlot);
    move(slot.LatitudeUsed, image.LatitudeUsed);
    move(slot.Centuries, image.Centuries);
    move(slot.RAMC, image.RAMC);
    move(slot.Obliquity, image.Obliquity);
    move(slot.ZodiacOffset, image.ZodiacOffset);
    move(slot.DeltaT, image.DeltaT);
    move(slot.SiderealTime, image.SiderealTime);
    move(slot.ChartId, image.ChartId);
    move(slot.Saved, image.Saved);
    move(slot.CommentPosition, image.CommentPosition);
    move(slot.CommentLength, image.CommentLength);
    move(slot.Retained, image.Retained);
    move(slot.SavedFile, image.SavedFile);
    move(slot.RecordNumber, image.RecordNumber);
}

// A record is two 2-byte integers and five 8-byte doubles, 44 bytes, so 100 points take 4400.
static_assert(kMaxPoints * kStationCacheRecordBytes == CalcChartImage::StationBlockBytes);

// Writes field by field because the structure in memory can contain padding. The order must match
// StationsFromBytes.
std::string StationsToBytes(const CalcChartSlot& slot)
{
    RecordWriter writer;
    for (std::size_t p = 1; p <= kMaxPoints; ++p) {
        const StationCacheRecord& r = slot.StationCache[p];
        writer.Int16(r.Flags);
        writer.Int16(r.CanStation);
        for (double value : {r.PrevStationDay, r.NextStationDay, r.PrevStationLong,
                             r.NextStationLong, r.MeanMotion})
            writer.Double(value);
    }
    return writer.Take();
}

void StationsFromBytes(std::string bytes, CalcChartSlot& slot)
{
    // Works on its own copy of the block. A short block is filled up with zero bytes, which read
    // as Flags 0, nothing known; a long one is cut. The reader is created afterwards because
    // resizing can move the buffer.
    bytes.resize(static_cast<size_t>(CalcChartImage::StationBlockBytes), '\0');
    RecordReader reader(bytes);
    slot.StationCache[0] = StationCacheRecord{};
    for (std::size_t p = 1; p <= kMaxPoints; ++p) {
        StationCacheRecord& r = slot.StationCache[p];
        r.Flags = reader.Int16();
        r.CanStation = reader.Int16();
        // Pointers let the loop store into the record, in the order in which StationsToBytes wrote
        // the values.
        for (double* value : {&r.PrevStationDay, &r.NextStationDay, &r.PrevStationLong,
                              &r.NextStationLong, &r.MeanMotion})
            *value = reader.Double();
    }
}

} // namespace

CalcChartImage SlotToImage(const CalcChartSlot& slot)
{
    CalcChartImage image;
    MoveSharedFields(slot, image, IntoImage{});
    image.StationBlock = StationsToBytes(slot);
    return image;
}

// Overwrites every field of the slot, including the station cache, so nothing of the chart it held
// before remains.
void SlotFromImage(const CalcChartImage& image, CalcChartSlot& slot)
{
    MoveSharedFields(slot, image, FromImage{});
    StationsFromBytes(image.StationBlock, slot);
}

} // namespace zn

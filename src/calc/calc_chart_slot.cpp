/*
 * Reads, writes and turns point positions in a chart slot, and converts a whole slot to a
 * CalcChartImage and back. The slot's point and cusp arrays count from 1 and leave element 0
 * unused, while the image's arrays count from 0, so the conversion moves these elements by one
 * place. Stations travel as one byte block of fixed size instead. SlotToImage and SlotFromImage
 * mirror each other field by field, so a field added to one must be added to the other or it is
 * lost on the way. The shorter overloads fill in the program-wide point count or colour settings
 * and pass the work on.
 */
#include "calc/calc_chart_slot.h"

#include <cmath>

#include "core/chart_geometry.h"
#include "core/numeric.h"
#include "core/program_settings.h"
#include "core/zodiac_text.h"
#include "platform/record_io.h"

namespace zn {

// Mirrors a point through the centre of the circle: longitude 200 becomes 20 and latitude 3
// becomes -3. Both ends move along the zodiac in the same direction, so the longitude speed keeps
// its sign, while the latitude speed changes it. The source point must be final before the call,
// because the copy does not follow later changes.
void SetOppositePoint(CalcChartSlot& slot, int from, int to)
{
    // The checked at() calls throw on a bad index before anything has been written; the lines
    // below index without a check.
    slot.Longitude.at(to) = Norm360(slot.Longitude.at(from) + 180);
    slot.Latitude[to] = -slot.Latitude[from];
    slot.LatitudeSpeed[to] = -slot.LatitudeSpeed[from];
    slot.LongitudeSpeed[to] = slot.LongitudeSpeed[from];
    slot.Distance[to] = slot.Distance[from];
    slot.DistanceSpeed[to] = slot.DistanceSpeed[from];
}

// Resets just the six values of a PointRecord; the point's declination, right ascension, house and
// other entries stay as they were.
void ClearPoint(CalcChartSlot& slot, int point)
{
    SetPointRecord(slot, point, PointRecord{});
}

// Turns points and cusps by the same angle, so a point keeps its place relative to the houses and
// PointHouse needs no new calculation. With an angle of 20, longitude 350 becomes 10. Latitudes,
// speeds and the slot's ZodiacOffset are left alone.
void RotateChartLongitudes(CalcChartSlot& slot, double angle, int pointCount)
{
    // The second limit keeps a point count larger than the arrays from running past their end.
    for (int p = 1; p <= pointCount && p <= kMaxPoints; ++p)
        slot.Longitude[p] = ModReal(slot.Longitude[p] + angle, 360);
    for (int c = 1; c <= 12; ++c)
        slot.Cusps[c] = ModReal(slot.Cusps[c] + angle, 360);
}

// One code covers both kinds: 1 to pointCount is a point and 101 to 112 is cusp 1 to 12, so 110
// reads Cusps[10]. Points are tested first, so a point count above 100 would hide the cusps with
// the same codes.
double PointOrCuspLongitude(const CalcChartSlot& slot, int code, int pointCount)
{
    if (code >= 1 && code <= pointCount && code <= kMaxPoints)
        return slot.Longitude[code];
    if (code >= 101 && code <= 112)
        return slot.Cusps[code - 100];
    // An unknown code gives 0, which is also a valid longitude, so a caller cannot tell the two
    // apart.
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

// PointRecord is filled by position, so the order here has to follow its field order: distance
// comes before the speeds.
PointRecord GetPointRecord(const CalcChartSlot& slot, int point)
{
    return PointRecord{slot.Longitude.at(point),  slot.Latitude[point],
                       slot.Distance[point],      slot.LongitudeSpeed[point],
                       slot.LatitudeSpeed[point], slot.DistanceSpeed[point]};
}

void SetPointRecord(CalcChartSlot& slot, int point, const PointRecord& position)
{
    slot.Longitude.at(point) = position.longitude;
    slot.Latitude[point] = position.latitude;
    slot.Distance[point] = position.distance;
    slot.LongitudeSpeed[point] = position.longitudeSpeed;
    slot.LatitudeSpeed[point] = position.latitudeSpeed;
    slot.DistanceSpeed[point] = position.distanceSpeed;
}

// Longitudes need the circular midpoint, since a plain mean of 350 and 10 would give 180, on the
// far side of the circle. The other five values do not wrap and are simply averaged.
PointRecord MidpointRecord(const CalcChartSlot& slot, int point1, int point2)
{
    const PointRecord a = GetPointRecord(slot, point1);
    const PointRecord b = GetPointRecord(slot, point2);
    return PointRecord{MidpointLongitude(a.longitude, b.longitude),
                       (a.latitude + b.latitude) / 2,
                       (a.distance + b.distance) / 2,
                       (a.longitudeSpeed + b.longitudeSpeed) / 2,
                       (a.latitudeSpeed + b.latitudeSpeed) / 2,
                       (a.distanceSpeed + b.distanceSpeed) / 2};
}

// Compares the absolute declination, so north and south count alike. The margin of 1/7200 degree
// is half an arc second, which keeps a point standing right at the limit from being flagged by
// rounding.
bool IsOutOfBounds(const CalcChartSlot& slot, double declination)
{
    return std::fabs(declination) > slot.Obliquity + 1.0 / 7200.0;
}

std::uint32_t OutOfBoundsColor(const CalcChartSlot& slot, double declination, std::uint32_t colour,
                               bool showOutOfBounds, std::uint32_t outOfBoundsColour)
{
    return showOutOfBounds && IsOutOfBounds(slot, declination) ? outOfBoundsColour : colour;
}

std::uint32_t OutOfBoundsColor(const CalcChartSlot& slot, double declination, std::uint32_t colour)
{
    return OutOfBoundsColor(slot, declination, colour, ProgramSettings.HighlightOOBPoints,
                            static_cast<std::uint32_t>(ProgramSettings.HighlightOOBColor));
}

namespace {

// Element 1 of the slot goes to element 0 of the image. The size check stops the build if the two
// arrays do not differ by exactly the unused element.
template <typename T, size_t N, size_t M>
void ToImage(const std::array<T, N>& slotArray, std::array<T, M>& imageArray)
{
    static_assert(N == M + 1);
    for (size_t i = 0; i < M; ++i)
        imageArray[i] = slotArray[i + 1];
}

template <typename T, size_t N, size_t M>
void FromImage(const std::array<T, M>& imageArray, std::array<T, N>& slotArray)
{
    static_assert(N == M + 1);
    // Element 0 has no counterpart in the image; clearing it keeps a reused slot from holding an
    // old value there.
    slotArray[0] = T{};
    for (size_t i = 0; i < M; ++i)
        slotArray[i + 1] = imageArray[i];
}

// Writes entries 1 to 122, each as two 16-bit integers followed by its doubles, and then the tail.
// StationsFromBytes must read in the same order.
std::string StationsToBytes(const CalcChartSlot& slot)
{
    RecordWriter writer;
    for (size_t i = 1; i <= 122; ++i) {
        writer.Int16(slot.Stations[i].state);
        writer.Int16(slot.Stations[i].second);
        for (double value : slot.Stations[i].values)
            writer.Double(value);
    }
    std::string bytes = writer.Take();
    bytes += slot.StationTail;
    // Pads with zero bytes or cuts, so the block has its fixed length whatever the tail holds.
    bytes.resize(static_cast<size_t>(CalcChartImage::StationBlockBytes), '\0');
    return bytes;
}

// Takes the bytes by value because it resizes its own copy.
void StationsFromBytes(std::string bytes, CalcChartSlot& slot)
{
    // A short or empty block is filled up with zero bytes first, so the reads below find the full
    // block length.
    bytes.resize(static_cast<size_t>(CalcChartImage::StationBlockBytes), '\0');
    RecordReader reader(bytes);
    slot.Stations[0] = StationEntry{};
    for (size_t i = 1; i <= 122; ++i) {
        slot.Stations[i].state = reader.Int16();
        slot.Stations[i].second = reader.Int16();
        for (double& value : slot.Stations[i].values)
            value = reader.Double();
    }
    // Keeps the bytes after the last entry unread, so that StationsToBytes can put them back in
    // the same place.
    slot.StationTail = reader.RawBytes(reader.Remaining());
}

} // namespace

CalcChartImage SlotToImage(const CalcChartSlot& slot)
{
    CalcChartImage image;
    image.Chart = slot.Chart;
    image.NodeType = slot.NodeType;
    image.MoonParallax = slot.MoonParallax;
    image.GeocentricLatitude = slot.GeocentricLatitude;
    image.EphemerisJulianDay = slot.EphemerisJulianDay;
    image.Cusp1IsAscendant = slot.Cusp1IsAscendant;
    image.Cusp10IsMC = slot.Cusp10IsMC;
    // Cusp 1 goes to index 0 and cusp 12 to index 11.
    for (size_t i = 0; i < 12; ++i)
        image.Cusps[i] = slot.Cusps[i + 1];
    image.DisplayedPointCount = slot.DisplayedPointCount;
    image.PointFile = slot.PointFile;
    ToImage(slot.Longitude, image.Longitude);
    ToImage(slot.Latitude, image.Latitude);
    ToImage(slot.LongitudeSpeed, image.LongitudeSpeed);
    ToImage(slot.LatitudeSpeed, image.LatitudeSpeed);
    ToImage(slot.Declination, image.Declination);
    ToImage(slot.RightAscension, image.RightAscension);
    ToImage(slot.Retrograde, image.Retrograde);
    ToImage(slot.DisplayAngle, image.DisplayAngle);
    ToImage(slot.DisplayedPoints, image.DisplayedPoints);
    ToImage(slot.PointHouse, image.PointHouse);
    // Copied whole, without the shift by one place used for the point arrays.
    image.DrawingValues = slot.DrawingValues;
    ToImage(slot.Distance, image.Distance);
    ToImage(slot.DistanceSpeed, image.DistanceSpeed);
    image.ReservedRoom = slot.ReservedRoom;
    image.StationBlock = StationsToBytes(slot);
    ToImage(slot.OrderedPoints, image.OrderedPoints);
    image.HouseSlot = slot.HouseSlot;
    image.LatitudeUsed = slot.LatitudeUsed;
    image.Centuries = slot.Centuries;
    image.RAMC = slot.RAMC;
    image.Obliquity = slot.Obliquity;
    image.ZodiacOffset = slot.ZodiacOffset;
    image.DeltaT = slot.DeltaT;
    image.SiderealTime = slot.SiderealTime;
    image.ChartId = slot.ChartId;
    image.Saved = slot.Saved;
    image.CommentPosition = slot.CommentPosition;
    image.CommentLength = slot.CommentLength;
    image.Retained = slot.Retained;
    image.SavedFile = slot.SavedFile;
    image.RecordNumber = slot.RecordNumber;
    return image;
}

// Overwrites an existing slot, including the unused elements 0 of the shifted arrays, so nothing
// of the previous chart remains in the fields handled here.
void SlotFromImage(const CalcChartImage& image, CalcChartSlot& slot)
{
    slot.Chart = image.Chart;
    slot.NodeType = image.NodeType;
    slot.MoonParallax = image.MoonParallax;
    slot.GeocentricLatitude = image.GeocentricLatitude;
    slot.EphemerisJulianDay = image.EphemerisJulianDay;
    slot.Cusp1IsAscendant = image.Cusp1IsAscendant;
    slot.Cusp10IsMC = image.Cusp10IsMC;
    slot.Cusps[0] = 0;
    for (size_t i = 0; i < 12; ++i)
        slot.Cusps[i + 1] = image.Cusps[i];
    slot.DisplayedPointCount = image.DisplayedPointCount;
    slot.PointFile = image.PointFile;
    FromImage(image.Longitude, slot.Longitude);
    FromImage(image.Latitude, slot.Latitude);
    FromImage(image.LongitudeSpeed, slot.LongitudeSpeed);
    FromImage(image.LatitudeSpeed, slot.LatitudeSpeed);
    FromImage(image.Declination, slot.Declination);
    FromImage(image.RightAscension, slot.RightAscension);
    FromImage(image.Retrograde, slot.Retrograde);
    FromImage(image.DisplayAngle, slot.DisplayAngle);
    FromImage(image.DisplayedPoints, slot.DisplayedPoints);
    FromImage(image.PointHouse, slot.PointHouse);
    slot.DrawingValues = image.DrawingValues;
    FromImage(image.Distance, slot.Distance);
    FromImage(image.DistanceSpeed, slot.DistanceSpeed);
    slot.ReservedRoom = image.ReservedRoom;
    // Fills both Stations and StationTail from the one block.
    StationsFromBytes(image.StationBlock, slot);
    FromImage(image.OrderedPoints, slot.OrderedPoints);
    slot.HouseSlot = image.HouseSlot;
    slot.LatitudeUsed = image.LatitudeUsed;
    slot.Centuries = image.Centuries;
    slot.RAMC = image.RAMC;
    slot.Obliquity = image.Obliquity;
    slot.ZodiacOffset = image.ZodiacOffset;
    slot.DeltaT = image.DeltaT;
    slot.SiderealTime = image.SiderealTime;
    slot.ChartId = image.ChartId;
    slot.Saved = image.Saved;
    slot.CommentPosition = image.CommentPosition;
    slot.CommentLength = image.CommentLength;
    slot.Retained = image.Retained;
    slot.SavedFile = image.SavedFile;
    slot.RecordNumber = image.RecordNumber;
}

} // namespace zn

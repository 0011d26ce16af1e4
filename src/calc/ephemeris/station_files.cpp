// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemeris/station_files.h"

#include <cmath>
#include <cstdio>

#include "core/basic/file_open.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/tables/vocabulary.h"
#include "core/time/julian_day.h"
#include "platform/paths.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Reads and writes files of planetary stations and finds which of them enclose a body's passes
// over a given degree. A moment selects a century file, its records are decoded into memory, and
// the search walks from a guess to the pair around the moment, copies a window of neighbours and
// narrows it to first and last. Those two start at 0, so an early return means that no window was
// found.
constexpr int kPointMercury = 5;
constexpr int kPointMars = 7;
constexpr int kPointVesta = 14;
constexpr int kPointAstraea = 19;

// Days within which a neighbouring retrograde station counts as recent.
float DayLimit(int point)
{
    return point == kPointMercury ? 100.0f : 200.0f;
}

// Degrees forward from longitude to the station, with the kind sign stripped. Below 180 the
// station lies ahead of the degree, above 180 behind it: for degree 350, a station at -10 gives 20
// and one at 340 gives 350.
double Arc(double signedLongitude, double longitude)
{
    return Norm360(std::fabs(signedLongitude) - longitude);
}

} // namespace

int StationCentury(double jd)
{
    // Floor, not truncation, keeps moments before 1900 in the right century: T = -0.5 gives 18.
    return static_cast<int>(std::floor(JulianCenturies1900(jd))) + 19;
}

double StationCenturyStart(int century)
{
    return 2415020.0 + (century - 19) * 36525.0;
}

std::string StationFileName(int century, int point)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", std::abs(century));
    const std::string abbreviation =
        point >= 0 && point < static_cast<int>(PointAbbreviations.size())
            ? PointAbbreviations[static_cast<size_t>(point)]
            : std::string();
    return FolderPaths[fpProgram] + abbreviation + digits + (century < 0 ? "BC" : "AD") + ".STA";
}

std::string EncodeStationRecords(const std::vector<StationRecord>& records)
{
    RecordWriter writer;
    for (const StationRecord& r : records) {
        writer.Double(r.julianDay);
        writer.Double(r.longitude);
    }
    return writer.Bytes();
}

std::vector<StationRecord> DecodeStationRecords(std::string_view bytes)
{
    std::vector<StationRecord> records;
    RecordReader reader(bytes);
    // Integer division drops a partial record: 40 bytes give 2.
    const size_t count = bytes.size() / kStationRecordBytes;
    records.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        StationRecord r;
        r.julianDay = reader.Double();
        r.longitude = reader.Double();
        records.push_back(r);
    }
    return records;
}

std::vector<StationRecord> ReadStationRecords(const std::string& path)
{
    const std::string found = ResolveCaseInsensitive(path);
    if (!DataFileExists(found))
        return {};
    int16_t file = OpenDataFile(found, dfBinary);
    if (file == 0)
        return {};
    DataFile* data = DataFileOf(file);
    std::string bytes;
    const int64_t length = data->Length();
    if (length > 0)
        data->GetBytes(1, static_cast<size_t>(length), bytes);
    // The bytes are already copied, so the file can close before decoding.
    CloseDataFile(file);
    return DecodeStationRecords(bytes);
}

int StationWindowSize(int point)
{
    const bool small = (point >= kPointMercury && point <= kPointMars) ||
                       (point >= kPointVesta && point <= kPointAstraea);
    return small ? 6 : 12;
}

void SearchStationRecords(const std::vector<StationRecord>& records, double jd, int point,
                          double longitude, StationWindow& window)
{
    window.first = 0;
    window.last = 0;
    const int count = static_cast<int>(records.size());
    if (count < 2)
        return;
    const double T = JulianCenturies1900(jd);
    const double fraction = T - std::floor(T);
    const int w = StationWindowSize(point);
    const int h = w / 2;
    // Records are numbered from 1 as in the file.
    auto time = [&](int n) { return records[static_cast<size_t>(n - 1)].julianDay; };
    auto lon = [&](int n) { return records[static_cast<size_t>(n - 1)].longitude; };

    // Only a starting guess, taken from how far the century has run: 120 records at 0.5 with h = 3
    // give 54 + 3 = 57. Short files can make it negative, and the clamps keep both b and b + 1 on
    // real records.
    int b = static_cast<int>(std::floor((count - 12) * fraction)) + h;
    if (b < 1)
        b = 1;
    if (b > count - 1)
        b = count - 1;
    // Records are sorted, so the walk moves one way only and ends at a pair
    // around the moment or at an end of the file. A file out of order (or
    // with a day that is not a number) would turn it back: no window then.
    const int step = time(b) < jd ? 1 : -1;
    for (;;) {
        if (b < 1 || b + 1 > count)
            return;
        // A moment exactly on a station belongs to the pair that ends there.
        if (time(b) < jd && jd <= time(b + 1))
            break;
        if ((time(b) < jd ? 1 : -1) != step)
            return;
        b += step;
    }

    // The pair around the moment lands in slots 3 and 4 of 6, or 6 and 7 of 12. For b = 57 the
    // records are 55 to 60, or 52 to 63.
    const int firstRecord = w == 6 ? b - 2 : b - 5;
    const int lastRecord = w == 6 ? b + 3 : b + 6;
    if (firstRecord < 1 || lastRecord > count)
        return;
    for (int m = 1; m <= w; ++m) {
        window.longitudes[static_cast<size_t>(m)] = lon(firstRecord + m - 1);
        window.times[static_cast<size_t>(m)] = time(firstRecord + m - 1);
    }
    const auto& L = window.longitudes;
    const auto& D = window.times;

    if (w == 6) {
        const float limit = DayLimit(point);
        window.first = 3;
        window.last = 4;
        // A negative station just before the moment means the body is retrograde now, so the
        // direct runs on either side count too: 2 to 5, three passes.
        if (L[3] < 0) {
            window.first = 2;
            window.last = 5;
        } else if (static_cast<float>(jd - D[2]) < limit) {
            // The body is direct, and slot 2 is where it last turned retrograde. If that point
            // lies beyond the degree, the loop just finished is included.
            if (Arc(L[2], longitude) < 180) {
                window.first = 1;
                window.last = 4;
            }
        } else if (static_cast<float>(D[5] - jd) < limit && Arc(L[5], longitude) > 180) {
            // Here slot 5, the end of the coming retrograde run, falls back behind the degree, so
            // the degree is met again.
            window.first = 3;
            window.last = 6;
        }
        return;
    }
    for (int m = 1; m <= 12; ++m) {
        // Takes the interval that ends at the first station ahead of the degree.
        if (window.first == 0 && Arc(L[static_cast<size_t>(m)], longitude) < 180) {
            window.first = static_cast<std::int16_t>(m - 1);
            window.last = static_cast<std::int16_t>(m);
        }
    }
    // Later matches overwrite last, leaving it one past the final station behind the degree. With
    // stations 1 to 4 and 6 behind and the rest ahead, first is 4 and last 7: three passes.
    for (int m = 1; m <= 12; ++m) {
        if (Arc(L[static_cast<size_t>(m)], longitude) > 180)
            window.last = static_cast<std::int16_t>(m + 1);
    }
}

void ReadStationFile(double jd, int point, double longitude, StationWindow& window)
{
    window.first = 0;
    window.last = 0;
    // A missing file gives an empty list, which the search answers with 0 and 0.
    const std::vector<StationRecord> records =
        ReadStationRecords(StationFileName(StationCentury(jd), point));
    SearchStationRecords(records, jd, point, longitude, window);
}

// Fits a parabola through the three values, so n = -1, 0 and 1 return y1, y2 and y3.
double InterpolateThreePoints(double y1, double y2, double y3, double n)
{
    const double a = y2 - y1;
    const double b = y3 - y2;
    const double c = b - a;
    return y2 + (n / 2) * (a + b + n * c);
}

} // namespace zn

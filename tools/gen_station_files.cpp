// SPDX-License-Identifier: AGPL-3.0-or-later
// Writes the station files (<abbreviation><century>AD.STA) of the planets
// Mercury to Pluto, Chiron and the asteroids with chart points, for the
// centuries 1800-2399, with the program's own station search over the Swiss
// Ephemeris. Each century's file holds its stations and kStationMarginRecords
// stations of the neighbouring centuries on either side.
//
// Usage: zn_gen_station_files <ephemeris folder> <output folder>
// A body whose positions the library cannot give is skipped with a note.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/chart/ephemeris_path.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/station_files.h"
#include "calc/search/point_motion.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/tables/vocabulary.h"
#include "core/time/julian_day.h"
#include "platform/message_service.h"
#include "platform/record_io.h"

using namespace zn;

namespace {

constexpr int kFirstCentury = 18;
constexpr int kLastCentury = 23;
constexpr int kTropical = 1;
// Margin days before and after the covered range: more than the time of
// eight stations of any body written (Pluto and Jupiter station twice a year).
constexpr double kMarginDays = 8 * 365.25;

// Longitude speed of a point at jd; false when the position fails.
bool SpeedAt(int point, double jd, double& speed)
{
    TempChartSlot temp("StationFiles");
    if (!temp)
        return false;
    CalcChartSlot& slot = temp.slot();
    slot.Chart.Coordinates = 1;
    ComputePoint(slot, point, point, JulianCenturies1900(jd), 0, CalcOptions());
    speed = slot.LongitudeSpeed[point];
    return slot.Longitude[point] >= 0;
}

// Every station of the point from `from` to `to`, signed: negative where the
// motion turns retrograde.
bool StationsBetween(int point, double from, double to, std::vector<StationRecord>& out)
{
    double jd = from;
    while (jd < to) {
        const StationResult s = FindStation(point, false, kTropical, jd, 1, CalcOptions());
        if (s.stationJD == 0)
            return false;
        double after = 0;
        if (!SpeedAt(point, s.stationJD + 0.5, after))
            return false;
        out.push_back({s.stationJD, after < 0 ? -s.stationLongitude : s.stationLongitude});
        jd = s.stationJD + 0.5;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <ephemeris folder> <output folder>\n", argv[0]);
        return 2;
    }
    FolderPaths[fpSwissEph] = std::string(argv[1]) + "/";
    InitVocabulary();
    SetSwissEphPath(argv[1], CalcOptions());
    FolderPaths[fpProgram] = std::string(argv[2]) + "/";

    const double start = StationCenturyStart(kFirstCentury);
    const double end = StationCenturyStart(kLastCentury + 1);
    int written = 0;
    for (int point = 5; point <= 19; ++point) {
        std::vector<StationRecord> stations;
        if (!StationsBetween(point, start - kMarginDays, end + kMarginDays, stations)) {
            std::fprintf(stderr, "skipped point %d (%s): no positions\n", point,
                         PointAbbreviations[static_cast<size_t>(point)].c_str());
            continue;
        }
        for (int century = kFirstCentury; century <= kLastCentury; ++century) {
            const double from = StationCenturyStart(century);
            const double to = StationCenturyStart(century + 1);
            size_t first = 0, last = 0;
            while (first < stations.size() && stations[first].julianDay < from)
                ++first;
            last = first;
            while (last < stations.size() && stations[last].julianDay < to)
                ++last;
            const size_t lo = first >= kStationMarginRecords ? first - kStationMarginRecords : 0;
            const size_t hi = std::min(stations.size(), last + kStationMarginRecords);
            const std::vector<StationRecord> part(stations.begin() + static_cast<long>(lo),
                                                  stations.begin() + static_cast<long>(hi));
            const std::string path = StationFileName(century, point);
            if (!WriteFileAtomically(path, EncodeStationRecords(part))) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
            ++written;
        }
        std::printf("point %d: %zu stations\n", point, stations.size());
    }
    std::printf("%d files\n", written);
    return 0;
}

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/stationary_points.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "calc/chart/coordinates.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/station_files.h"
#include "calc/search/point_motion.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/time/duration_text.h"
#include "core/time/julian_day.h"
#include "core/values/zodiac_text.h"

namespace zn {

namespace {

// Bits of a cache record's Flags, one for each part that is filled separately. They are needed
// because 0 is a valid stored value, as in CanStation, and so cannot mean "not worked out yet".
constexpr std::int16_t kCanStationKnown = 1;
constexpr std::int16_t kStationsKnown = 2;
constexpr std::int16_t kMeanMotionKnown = 4;
constexpr int kLookupRecords = 21;

} // namespace

void LookupStationsAroundDate(int point, int zodiac, double jd, double& prevDay, double& nextDay,
                              double& prevLong, double& nextLong, const CalcSettings& options)
{
    prevDay = 0;
    nextDay = 0;
    const double T = JulianCenturies1900(jd);
    // T is 0 at the start of 1900, so the floor plus 19 numbers the century: T = 0.5 gives 19.
    // Floor rather than truncation keeps earlier dates right: T = -0.3 gives -1 and so 18.
    const int century = static_cast<int>(std::floor(T)) + 19;
    const std::vector<StationRecord> records = ReadStationRecords(StationFileName(century, point));
    if (records.empty())
        return;
    // The first guess: the share of the century gone, within the century's
    // own records (the file holds margin records of its neighbours).
    const double fraction = T - std::floor(T);
    // Twelve records are taken as margin, six at each end. With 300 records and half the century
    // gone, count is 288 and k is 144 + 7 = 151. k counts from 1, so a fraction of 0 starts at
    // record 7, just past the leading margin.
    const long count = static_cast<long>(records.size()) - 12;
    long k = static_cast<long>(std::floor(static_cast<double>(count) * fraction)) + 7;
    // Each step goes towards the moment and overwrites the day on the same side, until a record
    // falls on the other side. The two days held are then neighbours, provided the records are in
    // time order.
    for (int read = 0; read < kLookupRecords; ++read) {
        // Running off either end leaves one day at 0, which FillPointStationData takes as a reason
        // to search instead. The check also covers a start outside the list when the file is very
        // short.
        if (k < 1 || k > static_cast<long>(records.size()))
            return;
        const StationRecord& r = records[static_cast<std::size_t>(k - 1)];
        const double longitude =
            Norm360(std::fabs(r.longitude) + ZodiacOffset(zodiac, r.julianDay, false, options));
        int step = 0;
        if (jd - r.julianDay > 0) {
            prevDay = r.julianDay;
            prevLong = longitude;
            step = 1;
        } else {
            nextDay = r.julianDay;
            nextLong = longitude;
            step = -1;
        }
        if (prevDay != 0 && nextDay != 0)
            return;
        k += step;
    }
}

// Each part is worked out once and marked in Flags, so repeated calls for the same chart cost
// little. A point that cannot station returns before its stations are looked up, and
// kStationsKnown then stays clear.
void FillPointStationData(int slot, int point, StationCacheRecord& record, bool withMeanMotion,
                          const CalcSettings& options)
{
    if (point == ptVulcan)
        return;
    CalcChartSlot& s = ChartSlot(slot);
    if (withMeanMotion && (record.Flags & kMeanMotionKnown) == 0) {
        record.MeanMotion = MeanDailyMotion(s, point, options);
        record.Flags |= kMeanMotionKnown;
    }
    if ((record.Flags & kCanStationKnown) == 0) {
        record.CanStation = PointCanStation(s, point) ? -1 : 0;
        record.Flags |= kCanStationKnown;
    }
    if (record.CanStation == 0)
        return;
    if ((record.Flags & kStationsKnown) == 0) {
        double prevDay = 0, nextDay = 0, prevLong = 0, nextLong = 0;
        LookupStationsAroundDate(point, s.Chart.Zodiac, s.EphemerisJulianDay, prevDay, nextDay,
                                 prevLong, nextLong, options);
        // The file's answer is used only when both sides were found; one side alone is dropped and
        // both come from the search.
        if (prevDay != 0 && nextDay != 0) {
            record.PrevStationDay = prevDay;
            record.NextStationDay = nextDay;
            record.PrevStationLong = prevLong;
            record.NextStationLong = nextLong;
        } else {
            const StationsAround around = FindStationsAround(point, s.NodeType != 0, s.Chart.Zodiac,
                                                             s.EphemerisJulianDay, options);
            record.PrevStationDay = around.previous.stationJD;
            record.NextStationDay = around.next.stationJD;
            record.PrevStationLong = around.previous.stationLongitude;
            record.NextStationLong = around.next.stationLongitude;
        }
        record.Flags |= kStationsKnown;
    }
    // The nodes lie opposite each other, so a station at 200 degrees for one is at 20 for the
    // other. Only the longitudes are written: the other record's days and Flags stay as they were,
    // and its own call still has to fill them. The mirror goes to the slot's cache even when
    // record is held elsewhere.
    if (point == ptNorthNode || point == ptSouthNode) {
        StationCacheRecord& other =
            s.StationCache[point == ptNorthNode ? ptSouthNode : ptNorthNode];
        other.PrevStationLong = ModReal(record.PrevStationLong + 180, 360);
        other.NextStationLong = ModReal(record.NextStationLong + 180, 360);
    }
}

bool IsPointStationary(int slot, int point, std::int16_t& nearer, double& days,
                       const StationSettings& settings, const CalcSettings& options)
{
    CalcChartSlot& s = ChartSlot(slot);
    if (point == ptVulcan || s.Chart.Coordinates == 2)
        return false;
    // The checked access throws for a point outside the cache, before the unchecked longitude and
    // speed arrays below are indexed with it.
    StationCacheRecord& r = s.StationCache.at(static_cast<std::size_t>(point));
    FillPointStationData(slot, point, r, true, options);
    if (r.CanStation == 0)
        return false;
    const double jd = s.EphemerisJulianDay;
    const double longitude = s.Longitude[static_cast<std::size_t>(point)];
    const double speed = s.LongitudeSpeed[static_cast<std::size_t>(point)];
    bool stationary = false;
    switch (settings.Method) {
    case srTimeOrb:
        stationary = std::fabs(jd - r.PrevStationDay) <= settings.TimeOrbDays ||
                     std::fabs(jd - r.NextStationDay) <= settings.TimeOrbDays;
        break;
    case srAngleOrb:
        stationary =
            std::fabs(ModCentered(longitude - r.PrevStationLong, 360)) <= settings.AngleOrbDegs ||
            std::fabs(ModCentered(longitude - r.NextStationLong, 360)) <= settings.AngleOrbDegs;
        break;
    case srMinDailyRate:
        stationary = std::fabs(speed) < settings.MinAbsDailyRate;
        break;
    case srAverageRatio:
        // Both sides are compared without sign because a retrograde speed is negative. With a
        // ratio of 0.03 and a mean motion of 0.5, speeds below 0.015 degrees a day pass. A mean
        // motion of 0 means none is known, and the rule then fails.
        stationary = r.MeanMotion != 0 &&
                     std::fabs(settings.RatioOfAvgSpeed * r.MeanMotion) > std::fabs(speed);
        break;
    default:
        break;
    }
    if (!stationary)
        return false;
    // The midpoint decides which station is nearer, whatever rule was met. With stations on days
    // 100 and 160 and the chart on day 120, the midpoint is 130, so nearer is 0 and days is -20. A
    // chart exactly at the midpoint takes the next station.
    const double mid = (r.PrevStationDay + r.NextStationDay) / 2;
    nearer = jd - mid < 0 ? 0 : 1;
    days = (nearer == 0 ? r.PrevStationDay : r.NextStationDay) - jd;
    return true;
}

std::string StationaryRuleText(const StationSettings& settings)
{
    switch (settings.Method) {
    case srTimeOrb:
        // The extra second, like the small amounts added in the other cases, goes into the text
        // only; IsPointStationary compares with the bare setting.
        return "+/- " + DurationText(settings.TimeOrbDays + 1.0 / 86400, false) + " of station";
    case srAngleOrb:
        return "+/- " +
               FormatSignedDMS(settings.AngleOrbDegs + 0.00001, 0, 1, VbTrue, VbFalse, VbFalse,
                               VbFalse, VbFalse, VbTrue) +
               " of station";
    case srMinDailyRate:
        return "Speed less than " + CompactSignedAngleText(settings.MinAbsDailyRate + 0.00001);
    case srAverageRatio: {
        // The default 0.03 becomes 3.001, shown with two decimals as 3.00.
        return "Speed less than " + FormatFixed((settings.RatioOfAvgSpeed + 0.00001) * 100, 2) +
               "% of average speed";
    }
    default:
        return {};
    }
}

// Copies the records by value, so it must run before the slot is recalculated and its cache
// overwritten.
KeptStationCache KeepStationCache(const CalcChartSlot& slot)
{
    KeptStationCache kept;
    kept.records = slot.StationCache;
    kept.zodiac = slot.Chart.Zodiac;
    kept.coordinates = slot.Chart.Coordinates;
    kept.nodeType = slot.NodeType;
    return kept;
}

void RestoreStationCache(const KeptStationCache& kept, CalcChartSlot& slot)
{
    if (kept.zodiac != slot.Chart.Zodiac || kept.coordinates != slot.Chart.Coordinates ||
        kept.nodeType != slot.NodeType)
        return;
    // This is the new moment, so the slot must already be recalculated when the records are put
    // back.
    const double jd = slot.EphemerisJulianDay;
    for (std::size_t p = 1; p < kept.records.size(); ++p) {
        const StationCacheRecord& r = kept.records[p];
        if ((r.Flags & kCanStationKnown) == 0)
            continue;
        const bool never = r.CanStation == 0;
        // With stations on days 100 and 160, a chart moved to day 130 keeps them. On day 100
        // itself that station would count as the next one, so the record no longer holds.
        const bool between =
            (r.Flags & kStationsKnown) != 0 && r.PrevStationDay < jd && jd < r.NextStationDay;
        // The whole record is copied with its Flags, which lets FillPointStationData skip the
        // parts already known.
        if (never || between)
            slot.StationCache[p] = r;
    }
}

} // namespace zn

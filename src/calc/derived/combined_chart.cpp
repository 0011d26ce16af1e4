// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/combined_chart.h"

#include <algorithm>
#include <cmath>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/house_systems.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/text/text_cleaning.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"
#include "core/values/midpoints.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"

namespace zn {

// Builds one chart out of two or more charts of the chart list and stores it in a slot.
// CalcCombinedChart checks the ids, copies the source charts and works on a copy of the first one;
// one switch fills in positions or the mean moment, then a slot is taken, and a second switch
// completes place, angles and houses there. Composite kinds average positions, the coalescent kind
// scales them by their separation, and the Davison kind calculates a real chart for the mean time
// and place. The sources are copied before the slot is taken, because taking or clearing a slot
// may replace one of them.
const char* const kCombinedChartMissingText =
    "The combined chart cannot be calculated because one of its charts is no longer in the "
    "chart list.";

namespace {

// The universal Julian day of a chart's details, the day held in single
// precision as the Davison mean moment takes it.
double UniversalDay(const ChartDetails& d)
{
    // The zone's hours are added to local time to reach universal time. The sum may pass the end
    // of the month: 20:00 on the 31st with zone 5 gives day 32.04 with the month unchanged. In
    // single precision, days 16 to 31 are held in steps of about 0.16 second.
    const DateTimeRecord& t = d.DateTime;
    const float day =
        static_cast<float>(t.day + (static_cast<float>(t.hour) + d.Zone.hours) / 24.0 +
                           t.minute / 1440.0 + t.second / 86400.0);
    return JulianDayWithStyle(day, t.month, t.year, false);
}

// The composite cusps: midpoints of the first two charts' cusps from the
// base cusp onward, each turned by 180 when it would fall more than half a
// circle after the cusp before it.
void CompositeCusps(CalcChartSlot& chart, const CalcChartSlot& a, const CalcChartSlot& b,
                    int baseMPHouse)
{
    int base = baseMPHouse;
    // Base 0 means choose here. House 1 is taken when the composite Ascendant lies in the half
    // circle after the MC; otherwise the base is whichever of cusps 1 and 10 the two charts have
    // closer together. This reads the composite angles, so CalcCompositePositions has to run
    // first.
    if (base == 0) {
        if (ModCentered(chart.Longitude[ptAscendant] - chart.Longitude[ptMC], 360) >= 0)
            base = 1;
        else
            base = std::fabs(ModCentered(a.Cusps[1] - b.Cusps[1], 360)) >
                           std::fabs(ModCentered(a.Cusps[10] - b.Cusps[10], 360))
                       ? 10
                       : 1;
    }
    // Goes once round the twelve houses from the base: base 10 visits 10, 11, 12, 1 and so on to
    // 9. Each cusp is compared with the one just settled, and the base cusp itself is never
    // turned.
    for (int j = base; j <= base + 11; ++j) {
        const int k = ((j - 1) % 12) + 1;
        chart.Cusps[k] = MidpointLongitude(a.Cusps[k], b.Cusps[k]);
        if (j != base) {
            const int p = k == 1 ? 12 : k - 1;
            // With the cusp before at 350 and a midpoint of 200, the step is 210, so the cusp is
            // turned to 20, which is 30 degrees on.
            if (Norm360(chart.Cusps[k] - chart.Cusps[p]) > 180)
                chart.Cusps[k] = Norm360(chart.Cusps[k] + 180);
        }
    }
}

// Angles, equatorial positions and houses of a composite from its MC, for
// the chart's date at 0h (no Delta T) and the latitude used.
void DerivedAngles(CalcChartSlot& chart, double longitude, double latitude,
                   const CalcSettings& options)
{
    const DateTimeRecord& t = chart.Chart.Details.DateTime;
    const double T = JulianCenturies1900(JulianDayOfDate(t.day, t.month, t.year));
    const double obliquity = ObliquityAt(T, options);
    const double z = ZodiacOffsetForChart(chart, T, options);
    // A local variable is handed over for RAMCFromMC to update, starting from the value the chart
    // already has.
    double ramc = chart.RAMC;
    RAMCFromMC(chart.Longitude[ptMC], z, obliquity, ramc, latitude);
    chart.RAMC = ramc;
    chart.Obliquity = obliquity;
    // Longitude counts positive to the west, so adding it to the local RAMC gives sidereal time at
    // longitude 0, in hours. RAMC 300 with longitude 75 gives 375, which becomes 15 degrees, or 1
    // hour.
    chart.SiderealTime = Norm360(longitude + ramc) / 15;
    CalcAngles(chart, ramc, obliquity, latitude, z, options);
    CalcEquatorialPositions(chart, obliquity, z, 0);
    CalcHouses(chart, ramc, obliquity, latitude, chart.Chart.HouseSystem, z);
}

} // namespace

// The 0 for an unknown kind also serves as the validity test in CalcCombinedChart.
int CombinedChartTypeOfKind(int kind)
{
    switch (kind) {
    case kCombinedMidpoints:
        return ChartTypeMidpoints;
    case kCombinedDerivedAsc:
        return ChartTypeDerivedAsc;
    case kCombinedGroup:
        return ChartTypeGroupDerivedAsc;
    case kCombinedDavison:
        return ChartTypeDavison;
    case kCombinedCoalescent:
        return ChartTypeCoalescent;
    default:
        return 0;
    }
}

int CombinedKindOfChartType(int chartType)
{
    // Inverts CombinedChartTypeOfKind by trying each kind, so the two cannot disagree. It relies
    // on the kinds being consecutive numbers between these two ends.
    for (int kind = kCombinedMidpoints; kind <= kCombinedCoalescent; ++kind)
        if (CombinedChartTypeOfKind(kind) == chartType)
            return kind;
    return 0;
}

int EffectiveBaseMPHouse(int stored)
{
    // Values outside 0..10 become 0, the automatic choice. A stored 2 stands for house 10, and the
    // other values pass unchanged.
    if (stored < 0 || stored > 10)
        return 0;
    return stored == 2 ? 10 : stored;
}

CombinedSettings CombinedOptions(const CalcSettings& options)
{
    CombinedSettings s;
    s.baseMPHouse = EffectiveBaseMPHouse(options.baseMPHouse);
    s.geocentric = options.geocentric;
    s.trueNode = options.trueNode;
    s.parallax = options.parallax;
    return s;
}

// Averages directions on a circle, where a plain mean fails at 0 degrees. The sorted values are
// measured from the one that follows the widest empty gap, and the mean offset is added to it. For
// 350, 10 and 30 the widest gap, 320, ends at 350; the offsets 0, 20 and 40 average 20, which
// gives 10.
double CompositeLongitude(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    double widest = 0, start = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // The first value is compared with the last, so the gap across 0 degrees counts as well.
        const double previous = values[k == 0 ? n - 1 : k - 1];
        const double gap = ModReal(values[k] - previous, 360);
        // Equal gaps keep the earlier start. If all values are the same, no gap exceeds 0, the
        // start stays 0 and the mean is the value itself.
        if (gap > widest) {
            widest = gap;
            start = values[k];
        }
    }
    double sum = 0;
    for (double v : values)
        sum += ModReal(v - start, 360);
    return ModReal(start + sum / static_cast<double>(n), 360);
}

void CalcCompositePositions(const std::vector<const CalcChartSlot*>& slots, CalcChartSlot& result)
{
    const double n = static_cast<double>(slots.size());
    if (slots.empty())
        return;
    for (int p = 1; p <= kFixedPoints; ++p) {
        std::vector<double> longitudes, ascensions;
        double latitude = 0, declination = 0;
        bool failed = false;
        for (const CalcChartSlot* s : slots) {
            // A negative longitude marks a point without a position. One such chart is enough to
            // give the combined point -1.
            failed = failed || s->Longitude[p] < 0;
            longitudes.push_back(s->Longitude[p]);
            ascensions.push_back(s->RightAscension[p]);
            latitude += s->Latitude[p];
            declination += s->Declination[p];
        }
        result.Longitude[p] = failed ? -1.0 : CompositeLongitude(longitudes);
        // Right ascension wraps at 360 like longitude and needs the circular mean; latitude and
        // declination do not wrap and take the plain one.
        result.RightAscension[p] = CompositeLongitude(ascensions);
        result.Latitude[p] = latitude / n;
        result.Declination[p] = declination / n;
        result.Retrograde[p] = 0;
    }
}

double CoalescentLongitude(double a, double b)
{
    // Folds the difference into the shorter arc, 0 to 180, so 350 and 20 are 30 apart.
    double d = Norm360(a - b);
    if (d > 180)
        d = 360 - d;
    // Below one degree the midpoint is used, which also keeps the division below away from zero.
    if (d < 1)
        return MidpointLongitude(a, b);
    // For 100 and 40 the separation is 60, so 100 * 360 / 60 = 600, which comes to 240.
    return Norm360(std::max(a, b) * 360 / d);
}

void CalcCoalescentPositions(const CalcChartSlot& first, const CalcChartSlot& second,
                             CalcChartSlot& result)
{
    for (int p = 1; p <= kFixedPoints; ++p) {
        const double a = first.Longitude[p], b = second.Longitude[p];
        result.Longitude[p] = a < 0 || b < 0 ? -1.0 : CoalescentLongitude(a, b);
        // The coalescent longitude is no place in the sky at a moment, so latitude, speed and
        // retrograde state from the copied first chart are cleared.
        result.Latitude[p] = 0;
        result.LongitudeSpeed[p] = 0;
        result.Retrograde[p] = 0;
    }
}

int CalcCombinedChart(const std::vector<std::int16_t>& ids, int count, const std::string& title1,
                      const std::string& title2, int targetSlot,
                      const SubsidiaryRequestRecord& request, const CombinedSettings& settings,
                      const CalcSettings& options, const CombinedChartRecorder& record)
{
    const int kind = request.ChartType;
    // The ids are read from index 1 to count, so the vector needs more than count elements;
    // element 0 is not used as a chart.
    if (count < 2 || count > kMaxCombinedCharts || static_cast<int>(ids.size()) <= count ||
        CombinedChartTypeOfKind(kind) == 0)
        return 0;

    // Every chart must still be where its id says: an id that resolves to an
    // empty or reused slot would combine the wrong chart.
    std::vector<int> slots;
    bool bad = false;
    for (int j = 1; j <= count && !bad; ++j)
        bad = ids[static_cast<size_t>(j)] < 1;
    if (!bad)
        ResolveChartSlots(ids, slots, count, bad);
    for (int j = 1; j <= count && !bad; ++j) {
        const int slot = slots[static_cast<size_t>(j)];
        // The slot number is tested first because ChartSlot throws for a number outside its range.
        bad = slot < 1 || ChartSlot(slot).ChartId != ids[static_cast<size_t>(j)] ||
              ChartSlot(slot).Chart.ChartClass == ChartClassNone;
    }
    if (bad) {
        ShowMessage(kCombinedChartMissingText, msg::Exclamation, "Zenthra");
        return 0;
    }
    std::vector<CalcChartSlot> charts;
    for (int j = 1; j <= count; ++j)
        charts.push_back(ChartSlot(slots[static_cast<size_t>(j)]));
    // The pointers are gathered only after the vector of copies is complete, since growing it
    // could move the charts.
    std::vector<const CalcChartSlot*> all;
    for (const CalcChartSlot& c : charts)
        all.push_back(&c);
    const CalcChartSlot& first = charts[0];
    const CalcChartSlot& second = charts[1];

    // Chart ids are 16-bit, so no new chart can follow the highest one. The test comes before
    // recording, and a refused chart leaves no recorded action.
    if (targetSlot == 0 && ChartIdCounter == INT16_MAX)
        return 0;
    const std::vector<std::int16_t> recorded(ids.begin(), ids.begin() + count + 1);
    // Only a new chart is an action to record; one calculated again into
    // its slot is not.
    if (targetSlot == 0 && record)
        record(request, count, recorded, static_cast<std::int16_t>(ChartIdCounter + 1));

    // The working copy: the first chart with both charts' details.
    CalcChartSlot chart = first;
    // The first chart's details stay in Details and the second's go to BaseDetails; charts after
    // the second contribute only to the averaged positions.
    chart.Chart.BaseDetails = second.Chart.Details;
    chart.Chart.Details.Name = title1.substr(0, ChartNameChars);
    chart.Chart.BaseDetails.Name = title2.substr(0, ChartNameChars);

    double latitude = request.Details.Latitude;
    chart.GeocentricLatitude = settings.geocentric ? -1 : 0;
    // The correction goes into the latitude used for calculation, while the chart's own details
    // keep the uncorrected value.
    if (settings.geocentric)
        latitude += GeocentricLatitudeCorrection(latitude);
    chart.LatitudeUsed = latitude;

    double meanJD = 0, universalHour = 0, meanLongitude = 0;
    switch (kind) {
    case kCombinedMidpoints:
        CalcCompositePositions(all, chart);
        CompositeCusps(chart, first, second, settings.baseMPHouse);
        break;
    case kCombinedDavison: {
        const double lat = (first.Chart.Details.Latitude + second.Chart.Details.Latitude) * 0.5;
        chart.Chart.Details.Latitude = static_cast<float>(lat);
        latitude = lat + (settings.geocentric ? GeocentricLatitudeCorrection(lat) : 0.0);
        chart.LatitudeUsed = latitude;
        // Both longitudes are brought to 0..360 before the midpoint is taken, and the result
        // returns to the signed range. 170 and -170 become 170 and 190 with midpoint 180, where a
        // plain mean would give 0.
        meanLongitude = MidpointLongitude(Norm360(first.Chart.Details.Longitude),
                                          Norm360(second.Chart.Details.Longitude));
        if (meanLongitude > 180)
            meanLongitude -= 360;
        chart.Chart.Details.Longitude = static_cast<float>(meanLongitude);
        meanJD = (UniversalDay(first.Chart.Details) + UniversalDay(second.Chart.Details)) * 0.5;
        float dayFraction = 0;
        int month = 0, year = 0;
        DateOfJulianDay(meanJD, dayFraction, month, year);
        const int day = static_cast<int>(std::floor(dayFraction));
        // The unrounded hour is kept for the sidereal time; the date record below holds only whole
        // seconds. A day of 12.75 gives day 12 and hour 18.
        universalHour = (dayFraction - static_cast<float>(day)) * 24.0;
        int h = 0, m = 0, s = 0;
        DayFractionToHMS(dayFraction - static_cast<float>(day), h, m, s);
        MakeDateRecord(year, month, day, chart.Chart.Details.DateTime);
        MakeTimeRecord(h, m, s, chart.Chart.Details.DateTime);
        break;
    }
    case kCombinedCoalescent:
        CalcCoalescentPositions(first, second, chart);
        break;
    default: // derived Ascendant, single or group
        chart.Chart.Details.Latitude = request.Details.Latitude;
        chart.Chart.Details.Longitude = request.Details.Longitude;
        CalcCompositePositions(all, chart);
        break;
    }

    // For a new chart the id counter is advanced before the slot is taken; a given target slot
    // skips both.
    const int slot = targetSlot != 0 ? targetSlot : (NextChartId(), TakeChartSlot());
    CurrentChartSlot = static_cast<std::int16_t>(slot);
    ClearChartSlot(slot);
    CalcChartSlot& result = ChartSlot(slot);
    result = chart;
    // The working copy began as the first chart, so its retained mark, file and record number must
    // not pass to the new chart.
    result.Retained = 0;
    result.SavedFile.clear();
    result.RecordNumber = 0;
    result.ChartId = ChartIdCounter;
    result.Saved = 0;
    result.Chart.ChartClass = ChartClassCombined;
    result.Chart.ChartType = static_cast<std::uint8_t>(CombinedChartTypeOfKind(kind));
    ChartDetails& details = result.Chart.Details;

    switch (kind) {
    case kCombinedMidpoints:
        break;
    case kCombinedDavison: {
        details.Zone = MakeZoneRecord(0, "GMT");
        details.Place = "Midpoint";
        details.Country = "in Space";
        result.NodeType = settings.trueNode ? -1 : 0;
        result.MoonParallax = settings.parallax ? -1 : 0;
        // DeltaT is held in hours in the chart but is needed in days to turn the universal mean
        // day into the ephemeris day.
        result.DeltaT = DeltaT(meanJD) * 24;
        result.EphemerisJulianDay = meanJD + result.DeltaT / 24;
        const DateTimeRecord& t = details.DateTime;
        result.SiderealTime = SiderealTimeAtHour(
            SiderealTimeAt0h(JulianDayOfDate(t.day, t.month, t.year)), universalHour);
        const double T = JulianCenturies1900(result.EphemerisJulianDay);
        result.Centuries = T;
        result.Obliquity = ObliquityAt(T, options);
        result.ZodiacOffset = ZodiacOffsetForChart(result, T, options);
        result.RAMC = RAMCFromSiderealTime(result.SiderealTime, meanLongitude);
        // The cache copied from the first chart belongs to another moment and is emptied before
        // positions are calculated.
        result.StationCache = {};
        ComputePoint(result, 0, 0, T, result.ZodiacOffset, options);
        // The parallax step works on freshly calculated positions and comes before the equatorial
        // positions and houses that are derived from them.
        if (settings.parallax)
            ApplyMoonParallax(result, T, result.ZodiacOffset, latitude, meanLongitude);
        CalcAngles(result, result.RAMC, result.Obliquity, latitude, result.ZodiacOffset, options);
        CalcEquatorialPositions(result, result.Obliquity, result.ZodiacOffset, 0);
        CalcHouses(result, result.RAMC, result.Obliquity, latitude, result.Chart.HouseSystem,
                   result.ZodiacOffset);
        break;
    }
    case kCombinedCoalescent:
        details.Place = "Anywhere";
        details.Country.clear();
        details.Longitude = 0;
        details.Latitude = 0;
        // This chart has no real place, so the latitude taken from the request is dropped and the
        // angles are derived for 0, 0 with meridian houses.
        result.LatitudeUsed = 0;
        result.Chart.HouseSystem = hsMeridian;
        DerivedAngles(result, 0, 0, options);
        break;
    default:
        details.Place = (StripAtNull(request.Details.Place)).substr(0, ChartPlaceChars);
        details.Country = (StripAtNull(request.Details.Country)).substr(0, ChartCountryChars);
        details.Longitude = request.Details.Longitude;
        // The latitude passed here includes the geocentric correction when that setting is on.
        DerivedAngles(result, request.Details.Longitude, latitude, options);
        break;
    }
    // These two steps come last for every kind because they need the final positions and cusps.
    OrderSelectedPoints(result, false);
    AssignHousePositions(result, result, slot);
    return slot;
}

} // namespace zn

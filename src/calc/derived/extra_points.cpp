// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/extra_points.h"

#include <cmath>
#include <utility>

#include "calc/chart/coordinates.h"
#include "calc/chart/extra_bodies.h"
#include "calc/chart/point_positions.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/ephemeris/planet_nodes.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/text/entry_text.h"
#include "core/time/julian_day.h"
#include "core/values/midpoints.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// A base chart kept between calls: the chart it was made for (its id and
// record) and the calculated base. A slot recalculated in place keeps its id,
// so the record is compared too.
struct CachedBase {
    // False until BaseInto has filled the entry, so an empty cache matches no chart.
    bool valid = false;
    std::int16_t chartId = 0;
    ChartRecord record;
    // Taken from the derived chart's slot, like the record, and not from the calculated base: the
    // cache is looked up by the derived chart.
    double ephemerisJulianDay = 0;
    CalcChartSlot base;
};
// One entry per role. The first and second base of a combined chart share the same id and record,
// and the key does not say which details were used, so a common entry would return one in place of
// the other.
CachedBase g_radixBase, g_firstBase, g_secondBase;
// Counts real calculations of a base; a cache hit leaves it unchanged.
int g_baseCalculations = 0;
// Zodiac offset of the chart in work, set on entry to CalcExtraPoints and read by the lunation and
// planet node code. A nested call replaces it with the offset of the base chart, and EclipsePoint
// with that of the eclipse's moment.
double g_zodiacOffset = 0;

// Compares what fixes moment and place. Names are left out, so renaming a chart does not force a
// new calculation.
bool SameDetails(const ChartDetails& a, const ChartDetails& b)
{
    const DateTimeRecord& x = a.DateTime;
    const DateTimeRecord& y = b.DateTime;
    return x.year == y.year && x.month == y.month && x.day == y.day && x.hour == y.hour &&
           x.minute == y.minute && x.second == y.second && a.Zone.hours == b.Zone.hours &&
           a.Longitude == b.Longitude && a.Latitude == b.Latitude;
}

// Exact comparison of floating values works here because the cached ones are plain copies of the
// slot's. TypeValue is part of the key, so a changed harmonic number misses the cache.
bool SameChart(const CachedBase& cache, const CalcChartSlot& slot)
{
    const ChartRecord& a = cache.record;
    const ChartRecord& b = slot.Chart;
    return cache.valid && cache.chartId == slot.ChartId &&
           cache.ephemerisJulianDay == slot.EphemerisJulianDay && a.ChartClass == b.ChartClass &&
           a.ChartType == b.ChartType && a.Zodiac == b.Zodiac && a.Coordinates == b.Coordinates &&
           a.HouseSystem == b.HouseSystem && a.TypeValue == b.TypeValue &&
           SameDetails(a.Details, b.Details) && SameDetails(a.BaseDetails, b.BaseDetails);
}

// Fills temporary slot `target` with the base chart of `slot`: its record as
// a natal chart, with the second details in place of its own when asked.
void BaseInto(CachedBase& cache, const CalcChartSlot& slot, int target, bool secondDetails,
              bool withHouses, const CalcSettings& options)
{
    CalcChartSlot& base = ChartSlot(target);
    if (SameChart(cache, slot)) {
        // A hit copies the complete slot, so the caller cannot tell it from a fresh calculation.
        base = cache.base;
        return;
    }
    ChartRecord record = slot.Chart;
    record.ChartClass = ChartClassNatal;
    record.ChartType = ChartTypeChart;
    if (secondDetails)
        record.Details = slot.Chart.BaseDetails;
    CalcChartIntoSlot(record, base, target, 1, kFixedPoints, true, withHouses, options);
    // The base goes under the derived chart's id. This is set before the slot is copied into the
    // cache, so that later hits carry the same id.
    base.ChartId = slot.ChartId;
    ++g_baseCalculations;
    cache.valid = true;
    cache.chartId = slot.ChartId;
    // The derived chart's record is stored, not the natal one built above, because SameChart
    // compares against the derived slot.
    cache.record = slot.Chart;
    cache.ephemerisJulianDay = slot.EphemerisJulianDay;
    cache.base = base;
}

PointRecord StartValue()
{
    // The longitude of -1 means no position: callers test for a value below 0, and an early return
    // that leaves this record untouched reports failure.
    return PointRecord{-1.0, 0, 1.0, 0, 0, 0};
}

// Entries from BuildExtraPointEntries are padded to a fixed width; without the trimming the blanks
// would stand between the file name and its extension.
std::string PointsFile(const ExtraPointEntry& entry, const char* extension)
{
    std::string name = entry.fileName;
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return FolderPaths[fpPointsColors] + name + extension;
}

// Harmonic factors are rounded to single precision, about seven significant digits, before they
// multiply a longitude. Keeping the double would shift results slightly.
float SinglePrecision(double x)
{
    return static_cast<float>(x);
}

// The transformation of a base chart's longitude by the derived chart's kind.
bool TransformFromBase(const CalcChartSlot& slot, const CalcChartSlot& base, PointRecord& p)
{
    const int chartClass = slot.Chart.ChartClass;
    const int type = slot.Chart.ChartType;
    // A reference, so each assignment below changes the caller's point directly.
    double& lon = p.longitude;
    if (chartClass == ChartClassDirected) {
        // The arc of direction is read off Mercury and applied to the point. With Mercury at 350
        // in the base and 20 in the directed chart the arc is 30, and a point at 340 moves to 10.
        const double arc = ModReal(slot.Longitude[ptMercury] - base.Longitude[ptMercury], 360);
        lon = ModReal(arc + lon, 360);
        return true;
    }
    if (chartClass == ChartClassAntiscia) {
        // Mirrors the point: 10 becomes 170 for the zero Capricorn type and 350 for the other.
        lon = ModReal((type == ChartTypeZeroCapricorn ? 540 : 360) - lon, 360);
        return true;
    }
    // Of the classes CalcExtraPoints sends here only Vedic is left at this test; its point keeps
    // the base longitude.
    if (chartClass != ChartClassHarmonic)
        return true;
    if (type == ChartTypeChart || type == ChartTypeAge || type == ChartTypeAgePlus1) {
        // Fifth harmonic of 100: 500, brought back to 140.
        lon = ModReal(SinglePrecision(slot.Chart.TypeValue) * lon, 360);
        return true;
    }
    if (type == ChartTypeArcTransform) {
        // The factor stretches the separation of two base points to a full circle: points at 10
        // and 100 give 360 / 90 = 4, so a point at 50 goes to 200. Nearly equal points would
        // divide by almost 0 and use the factor 1. The pair comes from the global
        // SubsidiaryRequest, which must still hold this chart's request.
        const double d = std::fabs(base.Longitude[SubsidiaryRequest.ParamA] -
                                   base.Longitude[SubsidiaryRequest.ParamB]);
        const float H = d > 0.0001 ? SinglePrecision(360 / d) : 1.0f;
        lon = ModReal(H * lon, 360);
        return true;
    }
    if (type < ChartTypeLongitudeEquivalent || type > ChartTypeLast)
        return true;
    // The remaining types need the point's equatorial and horizontal coordinates. Obliquity, RAMC
    // and latitude are those of the base chart, whose sky the point belongs to.
    double alpha = 0, delta = 0;
    PointEquatorialCoordinates(lon, p.latitude, base.Obliquity, base.ZodiacOffset, alpha, delta);
    double azimuth = 0, altitude = 0;
    AzimuthAltitudeOf(alpha, delta, base.RAMC, base.LatitudeUsed, azimuth, altitude);
    switch (type) {
    case ChartTypeLongitudeEquivalent:
        lon = LongitudeForDeclination(delta, lon, base.Obliquity, false);
        break;
    case ChartTypeLongitudeEquivalentAntiscia:
        lon = LongitudeForDeclination(delta, lon, base.Obliquity, true);
        break;
    // From here on the longitude field carries some other coordinate of the point, laid out on the
    // circle.
    case 72:
        lon = p.latitude;
        break;
    case 73:
        lon = alpha;
        break;
    case 74:
        // Southern declinations are negative and wrap round: -10 becomes 350. Altitudes below the
        // horizon are treated the same way in case 77.
        lon = ModReal(delta, 360);
        break;
    case 75:
        lon = 90 - azimuth;
        break;
    case 76:
        lon = azimuth - 90;
        break;
    case 77:
        lon = ModReal(altitude, 360);
        break;
    case 78:
    case 79: {
        double first = 0, second = 0;
        HorizonToPrimeVertical(azimuth, altitude, first, second);
        lon = type == 78 ? first : ModReal(second, 360);
        break;
    }
    case 80: {
        bool circumpolar = false;
        const double position =
            SemiArcPosition(base.RAMC, base.LatitudeUsed, alpha, delta, circumpolar);
        // SemiArcPosition runs with the daily motion, so it is reversed to run in the order of
        // longitudes: the upper meridian goes from 90 to 270. A circumpolar point has no semi-arcs
        // and keeps its base longitude.
        if (!circumpolar)
            lon = 360 - position;
        break;
    }
    default:
        break;
    }
    return true;
}

void DirectComputation(int slotNumber, ExtraPointEntry& entry, PointRecord& result,
                       const CalcSettings& options, ExtraPointFiles* files);

} // namespace

void BuildExtraPointEntries(int kind, const std::string& prefix, const std::string& fileName,
                            int count, const std::vector<std::string>& names,
                            const std::vector<std::string>& codes,
                            std::vector<ExtraPointEntry>& entries)
{
    // Cuts or pads to exactly the given width, so the text fields have a fixed length.
    auto field = [](std::string text, size_t width) {
        text = text.substr(0, std::min(width, text.size()));
        text.resize(width, ' ');
        return text;
    };
    // Entries count from 1 and element 0 stays blank; a negative count gives just that element.
    entries.assign(static_cast<size_t>(std::max(count, 0)) + 1, ExtraPointEntry{});
    for (int i = 1; i <= count; ++i) {
        ExtraPointEntry& e = entries[static_cast<size_t>(i)];
        // Lists shorter than count are allowed: the lacking names and codes become empty.
        const std::string name = static_cast<size_t>(i) < names.size() ? names[i] : std::string();
        const std::string code = static_cast<size_t>(i) < codes.size() ? codes[i] : std::string();
        e.kind = static_cast<std::int16_t>(kind);
        e.number = static_cast<std::int16_t>(i);
        e.fileName = field(fileName, 80);
        std::string label = name;
        // An asteroid's code is appended as the last word of its label, where DirectComputation
        // looks for the number first: "Ceres" with code "1" becomes "Ceres 1". Named entries whose
        // code begins with U keep the bare name.
        if (kind == epAsteroid && !(!code.empty() && code[0] == 'U' && !name.empty()))
            label = name + " " + code;
        e.label = field(label, 24);
        e.code = field(code, 7);
        // Prefix and number share three characters: "A" and 7 give "A7" and one blank.
        e.tag = field((prefix + std::to_string(i)).substr(0, 3), 3);
    }
}

// Places a point by the share of its semi-arc it has covered: 0 rising, 90 on the upper meridian,
// 180 setting, 270 on the lower meridian. At latitude 0 both semi-arcs are 90, so with RAMC 100
// and right ascension 55 H is 45 and the position 135, halfway from culmination to setting.
double SemiArcPosition(double ramc, double latitude, double rightAscension, double declination,
                       bool& circumpolar)
{
    const double product = TanDeg(latitude) * TanDeg(declination);
    // Beyond 1 the arcsine has no value, as the point does not cross the horizon. The 0 returned
    // is then no position, so callers must look at the flag.
    circumpolar = std::fabs(product) > 1;
    if (circumpolar)
        return 0;
    const double ascensionalDifference = std::asin(product) * 180 / Pi;
    const double diurnal = 90 + ascensionalDifference;
    const double nocturnal = 90 - ascensionalDifference;
    const double H = Norm360(ramc - rightAscension); // west of the upper meridian
    // A product of exactly -1 makes the diurnal arc 0, hence the guards here and in the last line.
    // The nocturnal arc needs none: when it is 0 the diurnal arc is 180 and neither middle branch
    // is reached.
    if (H <= diurnal)
        return diurnal > 0 ? 90 + 90 * H / diurnal : 90;
    if (H <= 180)
        return 180 + 90 * (H - diurnal) / nocturnal;
    if (H < 360 - diurnal)
        return 270 + 90 * (H - 180) / nocturnal;
    return diurnal > 0 ? 90 * (H - (360 - diurnal)) / diurnal : 0;
}

void CalcExtraPoints(int slotNumber, ExtraPointEntry& entry, PointRecord& result,
                     const CalcSettings& options, ExtraPointFiles* files)
{
    // Set before anything can return, so every early exit below leaves the point marked as not
    // found.
    result = StartValue();
    // The caller's entry itself is trimmed; its fixed-width padding is gone after the call.
    entry.fileName = TrimBlanks(entry.fileName);
    entry.label = TrimBlanks(entry.label);
    entry.code = TrimBlanks(entry.code);
    entry.tag = TrimBlanks(entry.tag);
    const CalcChartSlot& slot = ChartSlot(slotNumber);
    g_zodiacOffset = slot.ZodiacOffset;

    // These read the finished positions of the slot, so they need no base chart even when the
    // chart is a derived one.
    if (entry.kind == epChartPoint || entry.kind == epMidpoint) {
        const int a = entry.number;
        const int b = entry.secondNumber;
        if (a < 1 || a > kMaxPoints || (entry.kind == epMidpoint && (b < 1 || b > kMaxPoints)))
            return;
        if (entry.kind == epChartPoint) {
            result.longitude = slot.Longitude[a];
            result.latitude = slot.Latitude[a];
            result.distance = slot.Distance[a];
            result.longitudeSpeed = slot.LongitudeSpeed[a];
            result.latitudeSpeed = slot.LatitudeSpeed[a];
            return;
        }
        // Latitude and speeds are plain means; the distance stays at its start value.
        result.longitude = MidpointLongitude(slot.Longitude[a], slot.Longitude[b]);
        result.latitude = (slot.Latitude[a] + slot.Latitude[b]) / 2;
        result.longitudeSpeed = (slot.LongitudeSpeed[a] + slot.LongitudeSpeed[b]) / 2;
        result.latitudeSpeed = (slot.LatitudeSpeed[a] + slot.LatitudeSpeed[b]) / 2;
        return;
    }

    const int chartClass = slot.Chart.ChartClass;
    const int type = slot.Chart.ChartType;
    // In these charts the positions are a transformation of one base chart, so the point is found
    // in the base and then transformed in the same way. Progressed charts and others not named
    // here go to DirectComputation with their own slot.
    if (chartClass == ChartClassDirected || chartClass == ChartClassHarmonic ||
        chartClass == ChartClassAntiscia || chartClass == ChartClassVedic) {
        TempChartSlot a("CalcExtraPoints");
        if (!a)
            return;
        // Directed and age charts hold their base in the second details, the same choice
        // CalcStoredDerivedChart makes for them.
        const bool second = chartClass == ChartClassDirected ||
                            (chartClass == ChartClassHarmonic &&
                             (type == ChartTypeAge || type == ChartTypeAgePlus1));
        BaseInto(g_radixBase, slot, a.number(), second, true, options);
        PointRecord inBase;
        // The recursion goes one level deep: the base is a natal chart, so the call there ends in
        // the direct computation.
        CalcExtraPoints(a.number(), entry, inBase, options, files);
        if (inBase.longitude < 0)
            return;
        TransformFromBase(slot, a.slot(), inBase);
        result = inBase;
        return;
    }
    if (chartClass == ChartClassCombined) {
        if (type == ChartTypeGroupDerivedAsc && entry.kind == epFixedDegree)
            return;
        // Composite kinds combine the point from both component charts. Arabic parts are left out
        // and worked out from the composite's own positions, as are points of the combined types
        // not listed here.
        const bool twoCharts = (type == ChartTypeMidpoints || type == ChartTypeDerivedAsc ||
                                type == ChartTypeDerivedMC || type == ChartTypeCoalescent) &&
                               entry.kind != epArabicPart;
        if (twoCharts) {
            TempChartSlot a("CalcExtraPoints"), b("CalcExtraPoints");
            if (!a || !b)
                return;
            BaseInto(g_firstBase, slot, a.number(), false, false, options);
            BaseInto(g_secondBase, slot, b.number(), true, false, options);
            PointRecord pb, pa;
            CalcExtraPoints(b.number(), entry, pb, options, files);
            if (pb.longitude < 0)
                return;
            CalcExtraPoints(a.number(), entry, pa, options, files);
            if (pa.longitude < 0)
                return;
            // Starting from the first chart's point fills the fields not combined below: the
            // distance, and for a coalescent chart also latitude and speeds.
            result = pa;
            if (type == ChartTypeCoalescent) {
                // Separation on the shorter arc: 350 and 20 differ by 330, which folds to 30. The
                // coalescent longitude is then 350 x 12 = 4200, brought back to 240. Under 1
                // degree the factor would grow without bound, so the midpoint takes over.
                double d = ModReal(pa.longitude - pb.longitude, 360);
                if (d > 180)
                    d = 360 - d;
                result.longitude =
                    d < 1 ? MidpointLongitude(pa.longitude, pb.longitude)
                          : ModReal(std::max(pa.longitude, pb.longitude) * 360 / d, 360);
            } else {
                result.longitude = MidpointLongitude(pa.longitude, pb.longitude);
                result.latitude = (pa.latitude + pb.latitude) / 2;
                result.longitudeSpeed = (pa.longitudeSpeed + pb.longitudeSpeed) / 2;
                result.latitudeSpeed = (pa.latitudeSpeed + pb.latitudeSpeed) / 2;
            }
            return;
        }
    }
    DirectComputation(slotNumber, entry, result, options, files);
}

namespace {

void LunationPoint(const CalcChartSlot& slot, const ExtraPointEntry& entry, PointRecord& result,
                   const CalcSettings& options)
{
    const int n = entry.number;
    if (n < 1 || n > 6)
        return;
    const double e = ModReal(slot.Longitude[ptMoon] - slot.Longitude[ptSun], 360);
    // Kinds 5 and 6 look for elongation 180 and kind 4 for 0, while kinds 1 to 3 accept either
    // through mode 1.
    const double target = n >= 5 ? 180 : 0;
    const int mode = n <= 3 ? 1 : 0; // 1: modulo 180, new and full Moons alike
    const LunarPhaseResult phase =
        FindLunarPhase(slot.EphemerisJulianDay, slot.LatitudeUsed, slot.Chart.BaseDetails.Longitude,
                       e, target, -1, mode, options);
    if (phase.failed)
        return;
    double lon = phase.moonLongitude;
    // Kinds 2 and 6 give the Sun's longitude, kind 3 whichever light is nearer the MC (the Sun
    // when equal), the others the Moon's.
    if (n == 2 || n == 6) {
        lon = phase.sunLongitude;
    } else if (n == 3) {
        auto distance = [&](double x) {
            // Shorter arc to the MC: with the MC at 350 and x at 20, 510 wraps to 150, and 150 -
            // 180 gives a distance of 30.
            return std::fabs(ModReal(slot.Longitude[ptMC] - x + 180, 360) - 180);
        };
        lon = distance(phase.sunLongitude) > distance(phase.moonLongitude) ? phase.moonLongitude
                                                                           : phase.sunLongitude;
    }
    result.longitude = ModReal(lon + g_zodiacOffset, 360);
}

void EclipsePoint(const CalcChartSlot& slot, const ExtraPointEntry& entry, PointRecord& result,
                  const CalcSettings& options)
{
    const int n = entry.number;
    if (n < 1 || n > 4)
        return;
    // The slot's DeltaT is in hours, hence the division by 24 to get from ephemeris to universal
    // time. The DeltaT function used further down is in days.
    const double jdUT = slot.EphemerisJulianDay - slot.DeltaT / 24;
    double eclipse = 0;
    bool lunar = n == 4;
    // Kind 1 takes the later of the last solar and the last lunar eclipse. If one search fails the
    // other's result stands, and kind 4 alone asks for lunar eclipses outright.
    if (n == 1) {
        double solar = 0, lunarMax = 0;
        const bool s = SwissEphEclipseBefore(jdUT, false, false, solar);
        const bool l = SwissEphEclipseBefore(jdUT, true, false, lunarMax);
        if (!s && !l)
            return;
        lunar = l && (!s || lunarMax > solar);
        eclipse = lunar ? lunarMax : solar;
    } else if (!SwissEphEclipseBefore(jdUT, lunar, n == 3, eclipse)) {
        return;
    }
    // The positions at the eclipse are calculated in a slot of their own, so the chart's points
    // are not overwritten.
    TempChartSlot temp("CalcExtraPoints");
    if (!temp)
        return;
    CalcChartSlot& work = temp.slot();
    work.Chart.Zodiac = slot.Chart.Zodiac;
    work.Chart.Coordinates = 1;
    // Back from universal to ephemeris time, in Julian centuries. The zodiac offset is then taken
    // for this moment and not for the chart's.
    const double T = JulianCenturies1900(eclipse) + DeltaT(eclipse) / 36525;
    g_zodiacOffset = ZodiacOffsetForChart(work, T, options);
    ComputePoint(work, ptMoon, ptSun, T, g_zodiacOffset, options);
    // A lunar eclipse is placed at the Moon, a solar one at the Sun.
    const int point = lunar ? ptMoon : ptSun;
    result.longitude = work.Longitude[point];
    result.latitude = work.Latitude[point];
}

// Calculates the point for the slot's own moment or positions. A missing file, a number out of
// range or a failed search returns without touching result, which still holds the start value
// CalcExtraPoints gave it.
void DirectComputation(int slotNumber, ExtraPointEntry& entry, PointRecord& result,
                       const CalcSettings& options, ExtraPointFiles* files)
{
    const CalcChartSlot& slot = ChartSlot(slotNumber);
    switch (entry.kind) {
    case epFixedDegree:
        result.longitude = entry.fixedDegree;
        return;
    case epFixedStar: {
        StarCatalogueValues star;
        if (!files || !files->FixedStar(PointsFile(entry, ".fst"), entry.number, star))
            return;
        double ra = 0, dec = 0, lon = 0, lat = 0;
        CalcStarPos(star.rightAscension, star.declination, star.properMotionRA,
                    star.properMotionDeclination, star.parallax, slot.EphemerisJulianDay,
                    slot.Longitude[ptSun], ra, dec, lon, lat);
        // The star's longitude comes without the zodiac offset, which is added for any zodiac
        // other than 1.
        if (slot.Chart.Zodiac != 1)
            lon = ModReal(lon + slot.ZodiacOffset, 360);
        result.longitude = lon;
        result.latitude = lat;
        return;
    }
    case epArabicPart: {
        if (!files)
            return;
        // This call must come first: it alone is given the file, while the later ones name a part
        // by number only.
        const int count = files->ArabicPartCount(PointsFile(entry, ".arp"));
        if (entry.number < 1 || entry.number > count)
            return;
        // Day means the Sun is above the horizon: Ascendant 100 and Sun 10 differ by 90, a day
        // chart; with the Sun at 190 the difference is 270, a night chart.
        const bool day = Norm360(slot.Longitude[ptAscendant] - slot.Longitude[ptSun]) < 180;
        const int flag = files->ArabicPartDayNightFlag(entry.number);
        // Flag 0 applies by day and night, 2 by day only, and any other value by night only.
        if (flag == 0 || (flag == 2 && !day) || (flag != 0 && flag != 2 && day)) {
            PointRecord part = StartValue();
            if (files->ArabicPart(slotNumber, entry.number, part))
                result = part;
        }
        return;
    }
    case epAsteroid: {
        // The label's last word is tried as the number, then the code. If both give 0,
        // entry.number is used as an index into the selection file.
        const size_t blank = entry.label.find_last_of(' ');
        double number = blank == std::string::npos ? 0 : ValOr(entry.label.substr(blank + 1), 0);
        if (number == 0)
            number = ValOr(entry.code, 0);
        // A negative number names no asteroid, nor one beyond any catalogue.
        if (number < 0 || number > 1e9)
            return;
        std::vector<std::string> identifiers, names;
        std::vector<PointRecord> positions;
        int index = 0;
        if (number >= 1) {
            // A list of one asteroid, with element 0 unused, so both ways can share the call
            // below.
            identifiers = {std::string(), std::to_string(static_cast<long long>(number))};
            names.assign(2, std::string());
            index = 1;
        } else {
            if (!files || !files->AsteroidSelection(PointsFile(entry, ".ast"), identifiers, names))
                return;
            index = entry.number;
            if (index < 1 || index >= static_cast<int>(identifiers.size()))
                return;
        }
        positions.assign(identifiers.size(), StartValue());
        AsteroidPositions(slotNumber, slot.EphemerisJulianDay, slot.ZodiacOffset,
                          slot.Chart.Coordinates, identifiers, names, positions, index);
        if (positions[static_cast<size_t>(index)].longitude >= 0)
            result = positions[static_cast<size_t>(index)];
        return;
    }
    case epExtraBody: {
        int status = 0;
        LoadBodiesFile(PointsFile(entry, ".dat"), status);
        LoadedBodies& bodies = LoadedBodiesFile;
        // A number outside the loaded list gives no position.
        if (entry.number < 1 || entry.number > static_cast<int>(bodies.bodies.size()))
            return;
        PointRecord& p = bodies.positions[static_cast<size_t>(entry.number - 1)];
        // The positions are shared by all charts, so the last result is wiped; otherwise a failed
        // calculation would pass off another chart's position as this one.
        p = StartValue();
        OrbitalBodyPositions(slot.Centuries, slot.ZodiacOffset, slot.Chart.Coordinates,
                             bodies.bodies, bodies.positions, entry.number);
        if (p.longitude >= 0)
            result = p;
        return;
    }
    case epLunation:
        LunationPoint(slot, entry, result, options);
        return;
    case epEclipse:
        EclipsePoint(slot, entry, result, options);
        return;
    case epPlanetNode: {
        // No element series ships with the program: the library's nodes, or
        // none for a point it has no orbit for.
        double ascending = 0, descending = 0, ascendingSpeed = 0, descendingSpeed = 0;
        std::int16_t found = 0;
        // The two times passed are one day apart, 1 / 36525 of a century.
        CalcPlanetaryNodes(entry.number, slot.Chart.Coordinates, slot.Centuries,
                           slot.Centuries + 1.0 / 36525.0, g_zodiacOffset, 0, 1, 0, 1,
                           PlanetNodeSeries{}, ascending, descending, ascendingSpeed,
                           descendingSpeed, found);
        if (found == 0)
            return;
        result.longitude = entry.secondNumber == 0 ? ascending : descending;
        result.longitudeSpeed = entry.secondNumber == 0 ? ascendingSpeed : descendingSpeed;
        return;
    }
    default:
        return;
    }
}

} // namespace

int ExtraPointBaseCalculations()
{
    return g_baseCalculations;
}

void ResetExtraPoints()
{
    // Dropping the caches matters as much as the counter: after a reset a new chart with the same
    // id and record would otherwise get the old base.
    g_radixBase = CachedBase{};
    g_firstBase = CachedBase{};
    g_secondBase = CachedBase{};
    g_baseCalculations = 0;
    g_zodiacOffset = 0;
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 19, ExtraPoints, ResetExtraPoints);

} // namespace zn

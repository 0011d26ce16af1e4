// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/current_time_panel_model.h"

#include <cmath>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/ephemeris/ephemeris_time.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/stationary_points.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/records/kv_place_class.h"
#include "core/shell/chart_command_state.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/duration_text.h"
#include "core/time/julian_day.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"
#include "data/places/atlas_interface.h"
#include "data/places/atlas_library.h"
#include "net/news/lumora_options.h"
#include "pages/fonts/glyph_set.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/process_runner.h"
#include "platform/program_state.h"

namespace zn {

namespace {

constexpr std::int16_t kLumoraCheckCount = 30;
// The counter is 16 bits wide; wrapping here keeps it well below the limit of 32767.
constexpr std::int16_t kLastTickCount = 29999;
constexpr std::int16_t kWrappedTickCount = 151;
// Point numbers of the position tables. The panel shows 1 to 12 without 2 and 4, which makes ten
// boxes.
constexpr int kMoon = 1, kSun = 3, kPluto = 12;

// The latitude the angles are worked at: made geocentric when asked.
double PanelLatitude(const CalcSettings& options)
{
    // The angles and the Moon's parallax both use this latitude so that they agree; the searches
    // for ingresses and phases are given the uncorrected default latitude.
    double latitude = options.defaultLatitude;
    if (options.geocentric)
        latitude += GeocentricLatitudeCorrection(latitude);
    return latitude;
}

double ZoneOffset(const CalcSettings& options)
{
    // These hours are added to the clock time to reach universal time, so zones west of Greenwich
    // are positive: 12:00 with an offset of 5 is 17:00 universal time.
    return static_cast<float>(options.defaultZoneHours);
}

ZoneRecord DefaultZone(const CalcSettings& options)
{
    ZoneRecord zone;
    zone.hours = static_cast<float>(options.defaultZoneHours);
    zone.abbreviation = options.defaultZoneAbbrev;
    return zone;
}

std::string SignName(int sign)
{
    // The table is read from 1 to 12; any other number gives an empty name instead of an access
    // outside it.
    if (sign < 1 || sign > 12)
        return {};
    return SignNames[static_cast<size_t>(sign)];
}

std::string PointLongName(int point)
{
    // The short name stands in where the long one is empty. The point is not range-checked, so it
    // must be a valid index of both tables.
    const std::string& name = PointLongNames[static_cast<size_t>(point)];
    return name.empty() ? PointNames[static_cast<size_t>(point)] : name;
}

std::string JoinLines(const std::string& first, const std::string& second)
{
    // The separator is added only between two texts, so a search that found nothing leaves no
    // blank line in the tool tip.
    if (first.empty())
        return second;
    if (second.empty())
        return first;
    return first + "\r\n" + second;
}

} // namespace

std::int16_t PanelTickCount = 0;
ZN_PROGRAM_STATE_RESET(kResetUi, PanelTickCount, [] { PanelTickCount = 0; });

// Without an active main window, or during a calculation run, the plan stays empty. Otherwise the
// counter chooses: 0 and 150 give all planets, 30, 60, 90 and 120 the Moon alone, and 45 just the
// clock and the angles.
PanelTickPlan PlanPanelTick(std::int16_t count, const PanelTickState& state)
{
    PanelTickPlan plan;
    if (!state.mainWindowActive || state.calcRunBusy)
        return plan;
    plan.work = true;
    plan.lumoraCheck = count == kLumoraCheckCount && state.lumoraAutoCheck && !state.lumoraChecked;
    // Reminders fall on even counts above 0, so never on the first tick.
    plan.birthdays = !state.birthdaysDone && count > 0 && count % 2 == 0;
    if (count >= 0 && count % 30 == 0)
        plan.planetCount = count % 150 == 0 ? kPluto : kMoon;
    return plan;
}

std::int16_t NextPanelTickCount(std::int16_t count)
{
    // A negative count stays as it is. PlanPanelTick then plans no news check, reminders or
    // planets, while the clock and the angles go on.
    if (count < 0)
        return count;
    ++count;
    // From 29998 the count goes to 29999; the next step reaches 30000, which is over the limit,
    // and gives 151.
    return count > kLastTickCount ? kWrappedTickCount : count;
}

std::string PanelTimeText(int hour, int minute, float localZoneHours, float defaultZoneHours)
{
    const std::string time = FormatTimeText(hour, minute, 0);
    // The offsets are compared exactly, so both have to be passed with the same float rounding.
    if (localZoneHours != defaultZoneHours)
        return time + "  " + ZoneHoursText(localZoneHours);
    return time;
}

std::string PanelDegreeText(double longitude)
{
    return FormatSignedDMS(longitude, 2, 1, VbTrue, VbTrue, VbFalse, VbFalse, VbFalse, VbTrue);
}

PanelAngleTexts PanelAngles(const DateTimeRecord& now, const CalcSettings& options)
{
    const double zone = ZoneOffset(options);
    double offset = 0;
    // Zodiac setting 1 needs no offset. For the others it is worked out from ephemeris time: the
    // universal Julian day plus Delta T.
    if (options.ayanamsa != 1) {
        const double jd =
            JulianDayOfDateTime(now.day, now.month, now.year,
                                now.hour + now.minute / 60.0 + now.second / 3600.0 + zone);
        offset = ZodiacOffsetForChart(0, JulianCenturies1900(jd + DeltaT(jd)), options);
    }
    PanelAngleTexts texts;
    // Here the clock time and the zone are passed separately, so the zone must not be added to the
    // hours beforehand.
    CalcAnglesAtTime(now.day, now.month, now.year, now.hour, now.minute, now.second,
                     PanelLatitude(options), options.defaultLongitude, zone, offset,
                     texts.ascendantLongitude, texts.mcLongitude, options);
    texts.ascendant = "Asc " + PanelDegreeText(texts.ascendantLongitude);
    texts.mc = "MC " + PanelDegreeText(texts.mcLongitude);
    return texts;
}

std::string PanelEventEnding(double eventJD, bool universalTime, const CalcSettings& options,
                             const PanelZoneLookup& zoneAt)
{
    // The zone is looked up for the moment of the event, not for now, so an event beyond a clock
    // change is shown with the offset of its own date. An empty lookup falls back to the default
    // zone.
    const ZoneRecord zone = zoneAt ? zoneAt(eventJD) : DefaultZone(options);
    // The last argument is true for ephemeris times, the form the ingress, station and phase tips
    // pass; eclipse times are universal and give false.
    const DateTimeRecord local = LocalDateTimeOfJulianDay(eventJD, zone.hours, !universalTime);
    return " = " + TrimBlanks(DateRecordText(local)) + " " + TrimBlanks(TimeRecordText(local)) +
           " (" + ZoneAbbreviationText(zone) + ")";
}

PanelEventTimes PanelIngressTimes(int point, double longitude, double jde,
                                  const CalcSettings& options)
{
    // Longitude 59.9 gives floor 1 and so sign 2; exactly 360 gives 12, which the remainder turns
    // into sign 1. The longitude must not be negative, which ComputePanelSky ensures.
    const int sign = static_cast<int>(std::floor(longitude / 30)) % 12 + 1;
    PanelEventTimes times;
    // The search runs once backwards and once forwards. For sign 2 the targets are 30 and 60
    // degrees, and a failed search leaves 0, which the tip reads as not found.
    for (const int direction : {-1, 1}) {
        // The sign's start behind, its end (360 for Pisces) ahead.
        const double target = direction < 0 ? (sign - 1) * 30.0 : sign * 30.0;
        const TimeSearchResult found =
            FindLongitudeTime(point, jde, target, direction, 0, options.defaultLatitude,
                              options.defaultLongitude, nullptr, options);
        (direction < 0 ? times.last : times.next) = found.failed ? 0 : found.jd;
    }
    return times;
}

std::string PanelIngressTip(int point, double longitude, double jde, const CalcSettings& options,
                            const PanelZoneLookup& zoneAt)
{
    // This has to stay the same formula as in PanelIngressTimes, or the names would not match the
    // borders searched for.
    const int sign = static_cast<int>(std::floor(longitude / 30)) % 12 + 1;
    const PanelEventTimes times = PanelIngressTimes(point, longitude, jde, options);
    std::string last, next;
    // The difference is negative for a past event and positive for a coming one; DurationText gets
    // it with its sign.
    if (times.last != 0)
        last = "Entered " + SignName(sign) + " " + DurationText(times.last - jde, true) +
               PanelEventEnding(times.last, false, options, zoneAt);
    // The next sign wraps round: 12 % 12 + 1 is 1, so after the last sign comes the first.
    if (times.next != 0)
        next = "Enters " + SignName(sign % 12 + 1) + " " + DurationText(times.next - jde, true) +
               PanelEventEnding(times.next, false, options, zoneAt);
    return JoinLines(last, next);
}

std::string PanelStationTip(int point, double speed, double jde, const CalcSettings& options,
                            const PanelZoneLookup& zoneAt)
{
    double prevDay = 0, nextDay = 0, prevLong = 0, nextLong = 0;
    // The lookup fills the four variables by reference. A day still at 0 means that no station was
    // found on that side, and its line is left out.
    LookupStationsAroundDate(point, options.ayanamsa, jde, prevDay, nextDay, prevLong, nextLong,
                             options);
    // Moving forward now, the last turn was to direct motion.
    const bool direct = speed > 0;
    std::string last, next;
    if (prevDay != 0)
        last = std::string("Went ") + (direct ? "Direct" : "Retro") + " " +
               DurationText(prevDay - jde, true) + " at " + ZodiacDegMinSecText(prevLong) +
               PanelEventEnding(prevDay, false, options, zoneAt);
    if (nextDay != 0)
        next = std::string("Goes ") + (direct ? "Retro" : "Direct") + " " +
               DurationText(nextDay - jde, true) + " at " + ZodiacDegMinSecText(nextLong) +
               PanelEventEnding(nextDay, false, options, zoneAt);
    return JoinLines(last, next);
}

std::string PanelPhaseTip(double jde, const CalcSettings& options, const PanelZoneLookup& zoneAt)
{
    std::string lines[2];
    // The first pass looks back for the last phase and the second ahead for the next. Each has its
    // own line, so a failure on one side leaves the other in place.
    for (int k = 0; k < 2; ++k) {
        const LunarPhaseResult found =
            FindLunarPhase(jde, options.defaultLatitude, options.defaultLongitude, -1, 180,
                           k == 0 ? -1 : 1, 1, options);
        if (found.failed || found.phaseJD == 0)
            continue;
        // The search stops at either phase, and the distance of Moon and Sun tells which. Centred
        // on 0 it is close to 0 at New Moon and close to 180 either way at Full Moon: 359.999 and
        // 0.001 give -0.002, a New Moon. The one-degree limit absorbs the small remainder of the
        // search.
        const bool full =
            std::fabs(ModCentered(found.moonLongitude - found.sunLongitude, 360)) >= 1;
        lines[k] = std::string(full ? "Full Moon" : "New Moon") + " " +
                   DurationText(found.phaseJD - jde, true) +
                   PanelEventEnding(found.phaseJD, false, options, zoneAt);
    }
    return JoinLines(lines[0], lines[1]);
}

std::string PanelEclipseTip(double jd, const CalcSettings& options, const PanelZoneLookup& zoneAt)
{
    std::string lines[2];
    for (int k = 0; k < 2; ++k) {
        // Unlike the other tips this one works in universal time throughout: the search starts at
        // jd, the duration is taken from jd, and the ending is told so by its true argument.
        const EclipseFound found = FindNextEclipse(jd, k == 0 ? -1 : 1);
        if (found.failed)
            continue;
        const double time = EclipseTime(found.kind, found.solar, found.lunar);
        // A time of 0 is treated like a failed search, since no duration could be taken from it.
        if (time == 0)
            continue;
        EclipseTextOptions text;
        text.calc = options;
        lines[k] = EclipseDescriptionText(found.kind, found.solar, found.lunar, true, text) + " " +
                   DurationText(time - jd, true) + PanelEventEnding(time, true, options, zoneAt);
    }
    return JoinLines(lines[0], lines[1]);
}

PanelSky ComputePanelSky(const DateTimeRecord& now, int count, const CalcSettings& options,
                         const PanelZoneLookup& zoneAt)
{
    PanelSky sky;
    // A count of 12 or more is a full update; anything lower computes the Moon alone.
    sky.full = count >= kPluto;
    const int last = sky.full ? kPluto : kMoon;
    const double zone = ZoneOffset(options);
    // The seconds are left out of the sum, so the positions hold for the whole minute. The result
    // is universal time; jde adds Delta T for the positions, and both are needed further down.
    const double jd =
        JulianDayOfDateTime(now.day, now.month, now.year, now.hour + now.minute / 60.0 + zone);
    const double jde = jd + DeltaT(jd);
    const double T = JulianCenturies1900(jde);
    const double offset = options.ayanamsa == 1 ? 0 : ZodiacOffsetForChart(0, T, options);

    // A slot of its own: the panel never takes one of the chart list's.
    CalcChartSlot slot;
    // Coordinates and zodiac are set before the points are computed into the slot.
    slot.Chart.Coordinates = CoordinatesGeocentric;
    slot.Chart.Zodiac = static_cast<std::uint8_t>(options.ayanamsa);
    ComputePoint(slot, 1, last, T, offset, options);
    // The parallax shifts the Moon in the slot, so it has to be applied before the loop copies the
    // longitude and derives sign and tool tip from it.
    if (options.parallax)
        ApplyMoonParallax(slot, T, offset, PanelLatitude(options), options.defaultLongitude);

    for (int point = kMoon; point <= last; ++point) {
        // Points 2 and 4 lie within the computed range but have no place on the panel.
        if (point == 2 || point == 4)
            continue;
        PanelPlanetBox box;
        box.point = point;
        box.longitude = slot.Longitude[static_cast<size_t>(point)];
        box.speed = slot.LongitudeSpeed[static_cast<size_t>(point)];
        // A negative longitude marks a position that is not available. Skipping it here also
        // protects the sign formulas, which expect 0 or more.
        if (box.longitude < 0) // the ephemeris could not give it
            continue;
        // Without a glyph set the glyph is empty and the position text still appears.
        box.glyph = TheGlyphSet ? TheGlyphSet->Point(static_cast<std::int16_t>(point)) : "";
        box.text = PanelDegreeText(box.longitude);
        box.retrograde = box.speed < 0;
        box.tipTitle = PointLongName(point) + " in " + SignName(SignOfLongitude(box.longitude));
        // The Moon and the Sun never turn retrograde, so their tips give sign changes; the
        // planets' tips give stations.
        box.tipText = point == kMoon || point == kSun
                          ? PanelIngressTip(point, box.longitude, jde, options, zoneAt)
                          : PanelStationTip(point, box.speed, jde, options, zoneAt);
        sky.planets.push_back(box);
    }
    if (sky.full) {
        sky.phaseTip = PanelPhaseTip(jde, options, zoneAt);
        sky.eclipseTip = PanelEclipseTip(jd, options, zoneAt);
    }
    return sky;
}

PanelZoneLookup DefaultPlaceZones(const CalcSettings& options)
{
    ZoneRecord fallback;
    fallback.hours = static_cast<float>(options.defaultZoneHours);
    fallback.abbreviation = options.defaultZoneAbbrev;
    KVPlaceClass place;
    place.Initialize(options.place, options.country, options.defaultLongitude,
                     options.defaultLatitude);
    std::int16_t codeA = NoAtlasCode, codeB = NoAtlasCode;
    // The atlas is searched once, when the lookup is made; the calls for the single events reuse
    // the codes found.
    FindAtlasCity(place, codeA, codeB, false);
    const double longitude = options.defaultLongitude;
    const int lastYear = CurrentClock().Now().year + 1;
    // Everything is captured by value, so the lookup can outlive the options it was made from.
    return [=](double jd) {
        if (codeA == NoAtlasCode)
            return fallback;
        return AtlasZoneAtDate(jd, codeA, codeB, lastYear, fallback, longitude);
    };
}

PanelTickPlan PlanPanelTickNow(bool mainWindowActive, bool checkStarted)
{
    PanelTickState state;
    state.mainWindowActive = mainWindowActive;
    state.calcRunBusy = CalcRunBusy;
    state.lumoraAutoCheck = LumoraAutoCheck;
    // Either sign is enough to hold the check back: the program's own flag, or the window's, which
    // is set before the downloads begin.
    state.lumoraChecked = LumoraCheckDone || checkStarted;
    state.birthdaysDone = true; // and the birthday reminders with theirs
    return PlanPanelTick(PanelTickCount, state);
}

PanelPlaceTexts PanelPlaceTextsOf(const ProgramSettingsData& s)
{
    ZoneRecord zone;
    zone.hours = static_cast<float>(s.DefaultZoneHours);
    zone.abbreviation = s.DefaultZoneAbbrev;
    // The values are given in the order the fields are declared: zone, place, coordinates.
    return {TimeZoneRecordText(zone), TrimBlanks(s.Place) + ", " + TrimBlanks(s.Country),
            LatitudeText(s.DefaultLatitude) + "  " + LongitudeText(s.DefaultLongitude)};
}

PanelAngleTexts PanelAnglesOfNow()
{
    const CalcSettings options = CalcOptions();
    ZoneRecord zone;
    zone.hours = static_cast<float>(options.defaultZoneHours);
    zone.abbreviation = options.defaultZoneAbbrev;
    // The seconds are kept, unlike for the planets, because the angles move about a degree in four
    // minutes. Exceptions pass to PanelTick, which catches them.
    return PanelAngles(NowInZone(zone), options);
}

bool PanelSkyOfNow(int count, PanelSky& sky)
{
    try {
        // Options and zone lookup are made anew on each call, so changed settings take effect with
        // the next update.
        const CalcSettings options = CalcOptions();
        ZoneRecord zone;
        zone.hours = static_cast<float>(options.defaultZoneHours);
        zone.abbreviation = options.defaultZoneAbbrev;
        DateTimeRecord now = NowInZone(zone);
        now.second = 0;
        // The caller's sky is assigned only once the whole calculation has succeeded; after an
        // exception it is unchanged.
        sky = ComputePanelSky(now, count, options, DefaultPlaceZones(options));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void OpenDesktopClockSettings()
{
    const struct {
        const char* program;
        const char* argument;
    } settings[] = {{"gnome-control-center", "datetime"}, {"systemsettings", "kcm_clock"}};
    // The candidates are tried in order and the first one installed is started. The loop ends
    // there even if the start fails, and the error text is dropped; with neither installed nothing
    // happens.
    for (const auto& candidate : settings) {
        const std::string found = FindExecutable(candidate.program);
        if (found.empty())
            continue;
        std::string error;
        CurrentProcessRunner().Start({found, {candidate.argument}, {}}, {}, error);
        break;
    }
}

} // namespace zn

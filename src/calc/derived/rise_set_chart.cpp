// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/rise_set_chart.h"

#include <algorithm>
#include <cmath>

#include "calc/chart/coordinates.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/point_positions.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/planet_library.h"
#include "calc/ephemeris/station_files.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/place_zone.h"
#include "calc/search/search_control.h"
#include "core/basic/numeric.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/tables/vocabulary.h"
#include "core/text/entry_text.h"
#include "core/text/text_cleaning.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"
#include "platform/message_service.h"

namespace zn {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPassTolerance = 0.000001; // day
constexpr int kChartNameChars = 50;
const char* const kEventWords[4] = {" Culminating", " Anticulminating", " Rising", " Setting"};

double Rad(double d)
{
    return d * kPi / 180;
}
double Deg(double r)
{
    return r * 180 / kPi;
}

std::string BodyName(int body)
{
    if (body < 0 || body >= static_cast<int>(PointNames.size()))
        return {};
    return TrimBlanks(PointNames[static_cast<size_t>(body)]);
}

double InterpolateAngle(double a1, double a2, double a3, double n)
{
    if (std::fabs(a3 - a1) > 180 || std::fabs(a2 - a1) > 180) {
        const double v = InterpolateThreePoints(ModReal(a1 + 180, 360), ModReal(a2 + 180, 360),
                                                ModReal(a3 + 180, 360), n);
        return ModReal(v - 180, 360);
    }
    return InterpolateThreePoints(a1, a2, a3, n);
}

// The local date and time of event moment jd0 + m in the zone of that moment.
DateTimeRecord LocalTimeOf(double jd, ZoneRecord& zone)
{
    zone = ZoneAtDateOfContext(jd, CurrentPlaceZoneContext);
    return LocalDateTimeOfJulianDay(jd, zone.hours, 0);
}

} // namespace

namespace {

// The altitude of the body's centre at rising and setting, degrees: 0 for
// "True"; for "Visual" the refraction and semi-diameter of the Sun, a
// planet, or the Moon (with its parallax at the date).
double StandardAltitude(int body, int alternative, double jd0, double deltaTh, std::string& label)
{
    label = "True";
    if (alternative != 1)
        return 0;
    label = "Visual";
    if (body == ptMoon) {
        double parallax = 0;
        CalcMonParallax(JulianCenturies1900(jd0 + deltaTh / 24), parallax);
        return 0.7275 * parallax - 0.5667;
    }
    if (body == ptSun)
        return -0.8333;
    return -0.5667;
}

// Right ascension and declination (degrees) at 0h universal time of the day
// before, the day and the day after (each position at its ephemeris time,
// 0h + Delta T), so an event at fraction m of the universal day interpolates
// at m itself: Delta T is already in the table. The quadratic through the
// three days and mean sidereal time are the method's own: the Moon's
// interpolated place strays up to about a minute of arc from its place.
// False when the ephemeris has no position.
bool TabulatePositions(int body, double jd0, double deltaTh, const CalcSettings& options,
                       double (&alpha)[4], double (&delta)[4])
{
    TempChartSlot temp("CalcRiseSetChart");
    if (!temp)
        return false;
    CalcChartSlot& work = temp.slot();
    work = CalcChartSlot{};
    work.Chart.Coordinates = 1;
    for (int k = 1; k <= 3; ++k) {
        const double T = JulianCenturies1900(jd0 + k - 2 + deltaTh / 24);
        ComputePoint(work, body, body, T, 0, options);
        if (body < 1 || body > kFixedPoints || work.Longitude[body] < 0)
            return false;
        const double e = Rad(ObliquityAt(T, options));
        const double lambda = Rad(work.Longitude[body]);
        const double beta = Rad(work.Latitude[body]);
        delta[k] = Deg(std::asin(std::cos(beta) * std::sin(e) * std::sin(lambda) +
                                 std::sin(beta) * std::cos(e)));
        alpha[k] =
            ModReal(Deg(std::atan2(std::sin(lambda) * std::cos(e) - std::tan(beta) * std::sin(e),
                                   std::cos(lambda))),
                    360);
    }
    return true;
}

// What the corrections of event i work from.
struct EventFrame {
    double theta0 = 0; // sidereal time at 0h UT, degrees
    double phi = 0, L = 0;
    float zone = 0;
    double h0 = 0;
    const double* alpha = nullptr;
    const double* delta = nullptr;
};

// Keeps event moment m within the local day of the zone.
void KeepOnLocalDay(double& m, float zone)
{
    if (static_cast<float>(zone / 24.0) > static_cast<float>(m))
        m += 1;
    if (static_cast<float>(zone / 24.0 + 1) < static_cast<float>(m))
        m -= 1;
}

// Corrects the moment of event i pass by pass; true when it settles. An
// event whose step cannot be taken (a body on the meridian at rising, a
// pole) or that does not settle within the passes is given up.
bool SettleEvent(int i, const EventFrame& f, double& m)
{
    const double* alpha = f.alpha;
    const double* delta = f.delta;
    for (int pass = 0; pass < kRiseSetPasses; ++pass) {
        KeepOnLocalDay(m, f.zone);
        const double theta = ModReal(f.theta0 + 360.985647 * m, 360);
        const double a = InterpolateAngle(alpha[1], alpha[2], alpha[3], m);
        const double d = InterpolateThreePoints(delta[1], delta[2], delta[3], m);
        const double H = ModReal(theta - f.L - a + 180, 360) - 180;
        const double h = Deg(std::asin(std::sin(Rad(f.phi)) * std::sin(Rad(d)) +
                                       std::cos(Rad(f.phi)) * std::cos(Rad(d)) * std::cos(Rad(H))));
        double dm = 0;
        if (i == kEventCulminating) {
            dm = -H / 360;
        } else if (i == kEventAnticulminating) {
            dm = (180 - H) / 360;
        } else {
            const double q = 360 * std::cos(Rad(d)) * std::cos(Rad(f.phi)) * std::sin(Rad(H));
            if (std::fabs(q) < 1e-9 || !std::isfinite(q))
                return false;
            dm = (h - f.h0) / q;
        }
        dm = ModReal(dm + 0.5, 1) - 0.5;
        if (!std::isfinite(dm))
            return false;
        m += dm;
        if (std::fabs(dm) <= kPassTolerance) {
            // The last step may have carried the event over the day's edge.
            KeepOnLocalDay(m, f.zone);
            return true;
        }
    }
    return false;
}

} // namespace

RiseSetEvents FindRiseSetEvents(const SubsidiaryRequestRecord& request, const CalcSettings& options)
{
    RiseSetEvents ev;
    const UnpackedDetails u = UnpackChartDetails(request.Details);
    const int body = request.ChartType;
    const double jd0 = JulianDayOfDate(u.day, u.month, u.year);
    ev.jd0 = jd0;
    const double deltaTh = 24 * DeltaT(jd0);
    ev.standardAltitude =
        StandardAltitude(body, request.Alternative, jd0, deltaTh, ev.altitudeLabel);

    double alpha[4] = {0}, delta[4] = {0};
    if (!TabulatePositions(body, jd0, deltaTh, options, alpha, delta)) {
        ev.outOfRange = true;
        return ev;
    }
    EventFrame f;
    f.theta0 = 15 * SiderealTimeAt0h(jd0);
    f.phi = u.latitude;
    f.L = u.longitude;
    f.zone = u.zoneHours;
    f.h0 = ev.standardAltitude;
    f.alpha = alpha;
    f.delta = delta;

    double* m = ev.m;
    m[0] = ModReal((f.L + alpha[2] - f.theta0) / 360, 1);
    m[1] = ModReal(m[0] + 0.5, 1);
    ev.found[0] = ev.found[1] = true;
    const double divisor = std::cos(Rad(f.phi)) * std::cos(Rad(delta[2]));
    const double cosH0 =
        std::fabs(divisor) < 1e-12
            ? 99
            : (std::sin(Rad(f.h0)) - std::sin(Rad(f.phi)) * std::sin(Rad(delta[2]))) / divisor;
    if (std::fabs(cosH0) < 1) {
        const double H0 = Deg(std::acos(cosH0));
        m[2] = ModReal(m[0] - H0 / 360, 1);
        m[3] = ModReal(m[0] + H0 / 360, 1);
        ev.found[2] = ev.found[3] = true;
    }
    for (int i = 0; i < 4; ++i)
        if (ev.found[i])
            ev.settled[i] = SettleEvent(i, f, m[i]);
    return ev;
}

RiseSetMoments FindRiseSetMoments(const SubsidiaryRequestRecord& request,
                                  const CalcSettings& options, PlaceZoneLookup* zones)
{
    RiseSetMoments found;
    CurrentPlaceZoneContext =
        MakePlaceZoneContext(MakePlaceObject(request.Details), request.Details.Zone, true, zones);
    const RiseSetEvents ev = FindRiseSetEvents(request, options);
    if (ev.outOfRange) {
        found.failed = true;
        found.message = {"Date for calculation is outside the range of the ephemeris.",
                         msg::Critical, "Cannot Calculate"};
        return found;
    }
    found.altitudeLabel = ev.altitudeLabel;
    const std::string name = BodyName(request.ChartType);
    for (int i = 0; i < 4; ++i) {
        if (!ev.found[i])
            continue;
        if (!ev.settled[i]) {
            found.unsettled.push_back(name + kEventWords[i]);
            continue;
        }
        RiseSetMoment m;
        m.event = i;
        m.name = name + kEventWords[i];
        m.local = LocalTimeOf(ev.jd0 + ev.m[i], m.zone);
        found.moments.push_back(m);
    }
    return found;
}

SpecialChartRun MakeRiseSetCharts(const SubsidiaryRequestRecord& requestIn,
                                  const RiseSetMoments& found, const std::vector<bool>& picked,
                                  const CalcSettings& options, const SpecialChartKeep& keep)
{
    SpecialChartRun run;
    SubsidiaryRequestRecord request = requestIn;
    for (size_t l = 0; l < found.moments.size(); ++l) {
        if (l >= picked.size() || !picked[l])
            continue;
        const RiseSetMoment& m = found.moments[l];
        request.Details.DateTime = m.local;
        request.Details.Zone = m.zone;
        request.ChartClass = ChartClassNatal;
        request.ChartType = ChartTypeChart;
        std::string chartName = m.name;
        if (m.event == kEventRising || m.event == kEventSetting)
            chartName += " (" + found.altitudeLabel + ")";
        if (chartName.size() > kChartNameChars)
            chartName.resize(kChartNameChars);
        request.Details.Name = chartName;
        ChartRecord record;
        InitChartRecord(record, options);
        ChartRecordFromRequest(request, record, options);
        const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, options);
        if (slot < 1) {
            run.failed = true;
            return run;
        }
        ChartSlot(slot).Saved = 0;
        run.charts.push_back(slot);
        if (keep)
            keep(slot);
    }
    return run;
}

} // namespace zn

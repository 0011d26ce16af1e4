// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dignities/planetary_hours.h"

#include <cmath>

#include "core/basic/numeric.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"

namespace zn {

namespace {

// Finds the planetary day and hour from the Sun's hour angle and semi-arc. SunArc supplies both,
// SunUp decides between day and night hours, and the local weekday picks the rulers through three
// digit strings. The strings must agree: the digit of kFirstHours is the place in kHourOrder where
// that weekday's own ruler stands, so hour 0 belongs to the day ruler.
constexpr const char* kDayRulers = "3175869";
constexpr const char* kFirstHours = "0362514";
constexpr const char* kHourOrder = "3651987";

int Digit(const char* digits, int index)
{
    return digits[index] - '0';
}

// Weekday of the local civil date, 0 Sunday .. 6 Saturday.
int LocalWeekday(double jd, double zone)
{
    // The zone counts hours west of Greenwich as positive, hence the subtraction. A Julian day
    // begins at noon, so 1.5 moves the change to midnight and makes Sunday 0: 2451545.0 in zone 0
    // gives 2451546, remainder 6, a Saturday.
    const auto days = static_cast<long long>(std::floor(jd - zone / 24 + 1.5));
    return static_cast<int>(((days % 7) + 7) % 7);
}

bool BeforeLocalNoon(double jd, double zone)
{
    return ModReal(jd - zone / 24 + 0.5, 1) < 0.5;
}

// The Sun's hour angle (-180..180, west positive) and diurnal semi-arc; false
// when the Sun stays above or below the horizon all day.
bool SunArc(const CalcChartSlot& chart, double& hourAngle, double& semiArc)
{
    hourAngle = Norm180(chart.RAMC - chart.RightAscension[ptSun]);
    const double x = TanDeg(chart.LatitudeUsed) * TanDeg(chart.Declination[ptSun]);
    // Beyond 1 in size the Sun does not cross the horizon at this latitude, and no semi-arc
    // exists.
    if (!std::isfinite(x) || std::fabs(x) > 1)
        return false;
    semiArc = RadToDeg(ArcTan2(std::sqrt(1 - x * x), x)) + 90;
    return true;
}

// The Sun is up from the rising point (included: the Sun exactly rising
// opens hour 0 of the new day) to the setting point (included: hour 12).
bool SunUp(double hourAngle, double semiArc)
{
    return semiArc > 0 && hourAngle >= -semiArc && hourAngle <= semiArc;
}

} // namespace

double ChartUniversalJD(const CalcChartSlot& chart)
{
    return chart.EphemerisJulianDay - chart.DeltaT / 24;
}

int ChaldeanPosition(int point)
{
    for (int k = 0; k < 7; ++k)
        if (Digit(kHourOrder, k) == point)
            return k + 1;
    return 0;
}

int ChaldeanRuler(int position)
{
    return Digit(kHourOrder, ((position - 1) % 7 + 7) % 7);
}

PlanetaryHour PlanetaryHourRuler(const CalcChartSlot& chart)
{
    PlanetaryHour r;
    double ha = 0, dsa = 0;
    if (!SunArc(chart, ha, dsa))
        return r;
    const double jd = ChartUniversalJD(chart);
    const double zone = chart.Chart.Details.Zone.hours;
    int w = LocalWeekday(jd, zone);
    double q = 0, length = 0;
    if (SunUp(ha, dsa)) {
        // Runs from 0 at sunrise through 6 on the meridian to 12 at sunset.
        q = (dsa + ha) * 12 / (2 * dsa);
        r.hour = static_cast<int>(std::floor(q));
        // In minutes: 2 * dsa degrees at 4 minutes each, over 12 hours. A semi-arc of 90 gives 60.
        length = 2 * dsa / 3;
    } else {
        const double nsa = 180 - dsa;
        // The hours between midnight and sunrise still belong to the planetary day that began the
        // morning before.
        if (BeforeLocalNoon(jd, zone))
            w = (w + 6) % 7;
        // Counts from sunset: with both semi-arcs 90 and an hour angle of 120, 390 wraps to 30 and
        // q is 2, so the hour is 14.
        q = ModReal(nsa + ha + 180, 360) * 12 / (2 * nsa);
        r.hour = static_cast<int>(std::floor(q)) + 12;
        length = 2 * nsa / 3;
    }
    const double f = ModReal(q, 1);
    r.minutesElapsed = static_cast<int>(std::nearbyint(f * length));
    r.minutesLeft = static_cast<int>(std::nearbyint((1 - f) * length));
    r.dayRuler = Digit(kDayRulers, w);
    const int p = Digit(kFirstHours, w);
    r.hourRuler = Digit(kHourOrder, (r.hour + p) % 7);
    return r;
}

PlanetaryDayHours CalcPlanetaryHoursOfDay(const CalcChartSlot& chart)
{
    PlanetaryDayHours r;
    double h = 0, d = 0;
    if (!SunArc(chart, h, d) || d <= 0 || d >= 180)
        return r;
    const double jd = ChartUniversalJD(chart);
    const double zone = chart.Chart.Details.Zone.hours;
    int w = LocalWeekday(jd, zone);
    if (!SunUp(h, d) && BeforeLocalNoon(jd, zone))
        w = (w + 6) % 7;
    const double nc = 180 - d;
    r.dayRuler = Digit(kDayRulers, w);
    const int f = Digit(kFirstHours, w);
    const auto& t = chart.Chart.Details.DateTime;
    const double clock = t.hour + t.minute / 60.0 + t.second / 3600.0;
    // Degrees turned since the last sunrise, at 15 per hour. The wrap carries a moment before dawn
    // back to the previous morning.
    const double sunrise = ModReal(clock - ModReal(d + h, 360) / 15, 24);
    const double sunset = ModReal(sunrise + 2 * d / 15, 24);
    for (int i = 0; i < 24; ++i) {
        r.rulers[static_cast<std::size_t>(i)] = Digit(kHourOrder, (i + f) % 7);
        // Starts wrap at 24, so they need not rise along the array.
        r.starts[static_cast<std::size_t>(i)] = i <= 11
                                                    ? ModReal(sunrise + i * 2 * d / 180, 24)
                                                    : ModReal(sunset + (i - 12) * 2 * nc / 180, 24);
    }
    r.found = true;
    return r;
}

} // namespace zn

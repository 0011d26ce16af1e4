// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/directions/primary_directions_class.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/tables/resource_strings.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"

namespace zn {

// Converts between ages, arcs of direction and Julian days for a natal chart, and searches for the
// longitude or the turn of the RAMC that belongs to a wanted arc or Ascendant. Work starts with
// SetChart, which names the slot and empties the cached solar rates and specula; the later methods
// read that slot and refill the caches on demand. The arc formulas set a degree's right ascension
// and declination against a significator's speculum, and the place search calls them until the arc
// fits. Ages and dates pass through two matching switches over the rate key. The van Dam
// calculation stands apart and works from its arguments.
std::unique_ptr<PrimaryDirectionsClass> PrimaryDirections;
std::unique_ptr<PrimaryVanDamClass> PrimaryVanDam;

namespace {

constexpr double kTropicalYear = 365.24219907;
// Lies outside the -180..180 range of a normalised arc, so an exact comparison can tell it from a
// real result.
constexpr double kNoClassArc = 999;

double ArcSinDeg(double x)
{
    return ArcSin(x) / DegToRadFactor;
}

bool ChartSet(int chart)
{
    return chart >= 1 && chart <= kChartSlots;
}

// The Sun in a temporary slot, tropical and geocentric, at T: longitude
// and its speed in degrees per day.
bool SunAt(double T, const CalcSettings& calc, double& longitude, double* speed = nullptr)
{
    TempChartSlot temp("PrimDir");
    if (!temp)
        return false;
    CalcChartSlot& slot = temp.slot();
    slot.Chart.Zodiac = 1;
    slot.Chart.Coordinates = 1;
    ComputePoint(slot, ptSun, ptSun, T, 0, calc);
    longitude = slot.Longitude[ptSun];
    if (speed)
        *speed = slot.LongitudeSpeed[ptSun];
    // A negative longitude marks a failed computation. The output has been written by then, so
    // callers must test the result before using it.
    return longitude >= 0;
}

} // namespace

PrimaryDirectionsClass& ProgramPrimaryDirections()
{
    if (!PrimaryDirections)
        PrimaryDirections = std::make_unique<PrimaryDirectionsClass>();
    return *PrimaryDirections;
}

PrimaryVanDamClass& ProgramVanDam()
{
    if (!PrimaryVanDam)
        PrimaryVanDam = std::make_unique<PrimaryVanDamClass>();
    return *PrimaryVanDam;
}

double LongitudeToRightAscension(double longitude, double obliquity)
{
    // ArcTan2 takes the x component first, the reverse of std::atan2. Keeping both components
    // preserves the quadrant, which a plain tangent would lose.
    return Norm360(ArcTan2(CosDeg(longitude), SinDeg(longitude) * CosDeg(obliquity)) /
                   DegToRadFactor);
}

double RightAscensionToLongitude(double rightAscension, double obliquity)
{
    return Norm360(ArcTan2(CosDeg(rightAscension), SinDeg(rightAscension) / CosDeg(obliquity)) /
                   DegToRadFactor);
}

// Mundane position 0 is the Ascendant, 90 the IC, 180 the Descendant and 270 the MC. From 180 up
// the arc is measured from the RAMC with the diurnal semi-arc 90 + ad, below 180 from the opposite
// meridian with the nocturnal one, 90 - ad.
double PlacidusSemiArcArc(double alpha, double ad, double m, double ramc)
{
    const double b = m >= 180 ? 1 : -1;
    const double reference = b > 0 ? ramc : Norm360(ramc + 180);
    const double c = ModReal(m, 180) >= 90 ? -1 : 1;
    // The share of the semi-arc between the meridian and m, from 0 to 1. For m = 270 it is (3 - 3)
    // * -1 = 0, leaving alpha - ramc; for m = 225 it is 3 - 2.5 = 0.5; for m = 180 it is 1, the
    // whole semi-arc.
    const double d = (b + 2 - m / 90) * c;
    return Norm180(c * (b * ad + 90) * d + (alpha - reference));
}

// Position 7 and anything outside 1..7 give key 6. LookupKeyOrderIndex is the inverse and must
// change together with this table: position 3 gives key 5, and key 5 gives position 3.
int PrimaryDirectionsClass::PrimaryRateKeyOrder(int position)
{
    static constexpr std::array<int, 7> keys = {1, 2, 5, 3, 7, 4, 6};
    return position >= 1 && position <= 6 ? keys.at(static_cast<std::size_t>(position - 1)) : 6;
}

int PrimaryDirectionsClass::LookupKeyOrderIndex(int key)
{
    switch (key) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 4;
    case 4:
        return 6;
    case 5:
        return 3;
    case 7:
        return 5;
    default:
        return 7;
    }
}

void PrimaryDirectionsClass::LoadNames()
{
    if (namesLoaded_)
        return;
    rateNames_.assign(7, {});
    typeNames_.assign(2, {});
    methodNames_.assign(2, {});
    LoadResourceTextArray(620, rateNames_, 7);
    LoadResourceTextArray(1000, typeNames_, 2);
    LoadResourceTextArray(1010, methodNames_, 2);
    converseNames_ = {"Classical Converse", "Modern Converse"};
    // Set last, so a load that throws is tried again on the next request for a name.
    namesLoaded_ = true;
}

namespace {

// Numbers count from 1. The current setting passes through here too, and the setters do not check
// it: rate key 8 works in the calculations but throws when its name is asked for.
const std::string& NameAt(const std::vector<std::string>& names, int n, const char* what)
{
    if (n < 1 || n > static_cast<int>(names.size()))
        throw std::out_of_range(what);
    return names[static_cast<std::size_t>(n - 1)];
}

} // namespace

std::string PrimaryDirectionsClass::PrimaryRateName(int key)
{
    LoadNames();
    return NameAt(rateNames_, key == 0 ? rateKey_ : key, "rate key");
}

std::string PrimaryDirectionsClass::PrimaryDirectionTypeName(int type)
{
    LoadNames();
    return NameAt(typeNames_, type == 0 ? directionType_ : type, "direction type");
}

std::string PrimaryDirectionsClass::PrimaryDirectionMethodName(int method)
{
    LoadNames();
    return NameAt(methodNames_, method == 0 ? directionMethod_ : method, "direction method");
}

std::string PrimaryDirectionsClass::ConverseMethodName(int method)
{
    LoadNames();
    return NameAt(converseNames_, method == 0 ? converseMethod_ : method, "converse method");
}

bool PrimaryDirectionsClass::DirectAscendant(int slot, double longitude, double& arc,
                                             double& julianDay, const CalcSettings& calc)
{
    // Done before the slot is tested, so a refused slot still replaces the previous chart and
    // empties its caches.
    SetChart(slot);
    if (!ChartSet(slot))
        return false;
    const CalcChartSlot& chart = ChartSlot(slot);
    const double r0 = chart.RAMC;
    double d = Norm180(longitude - chart.Longitude[ptAscendant]);
    double r = r0;
    double p = 0;
    arc = d;
    bool found = false;
    // A secant walk on the RAMC: the first step takes the difference
    // itself, later ones scale it by how the last step moved the Ascendant.
    for (int i = 0; i < 1000; ++i) {
        // If a gap of 10 degrees shrinks to 4 after a first turn of 10, the Ascendant moved 6, and
        // the next turn is 4 * |10 / (4 - 10)| = 6.67. An unchanged gap would divide by zero, so
        // it gives factor 0; the RAMC then stands still and the loop runs out without success.
        const double factor = p == 0 ? 1 : p == d ? 0 : std::fabs(p / (d - p));
        r += d * factor;
        double asc = 0, mc = 0;
        CalcMCAndAscendant(Norm360(r), chart.Obliquity, chart.LatitudeUsed, chart.ZodiacOffset, asc,
                           mc, true);
        p = d;
        d = Norm180(longitude - asc);
        arc = Norm180(r - r0);
        if (std::fabs(d) < 0.0001) {
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    // A backward turn becomes a forward one, -5 becoming 355, so the date does not fall before the
    // chart's moment.
    arc = Norm360(arc);
    julianDay = DirectedDegreeToDate(arc, 0, calc);
    return true;
}

// References handed out by Spec end here, because their specula are destroyed. The caches do not
// notice a slot that is recalculated in place; call this again after such a change.
void PrimaryDirectionsClass::SetChart(int slot)
{
    chart_ = slot;
    solarRateRA_ = 0;
    solarRateLongitude_ = 0;
    for (auto& s : specula_)
        s.reset();
}

const Speculum& PrimaryDirectionsClass::Spec(int point, const CalcSettings& calc)
{
    if (point < 1 || point > 100)
        throw std::out_of_range("speculum point");
    // The array has 101 entries so that the point number is the index; entry 0 stays empty.
    auto& s = specula_.at(static_cast<std::size_t>(point));
    if (!s) {
        s.emplace();
        s->InitToChart(chart_, point, calc);
    }
    return *s;
}

double PrimaryDirectionsClass::NatalSolarRate(bool rightAscension, const CalcSettings& calc)
{
    // Zero means not yet computed. A failed Sun position also returns 0 but is not stored, so the
    // next call tries again.
    double& cache = rightAscension ? solarRateRA_ : solarRateLongitude_;
    if (cache != 0)
        return cache;
    const double jd0 = ChartSlot(chart_).EphemerisJulianDay;
    // Julian days begin at noon, so midnight falls on a half. A moment of 1000.3 gives 999 + 0.5 =
    // 999.5, and 1000.7 gives 1000.5, in both cases the midnight before it.
    const double jd1 = std::nearbyint(jd0 - 1) + 0.5; // 0h of the birth date
    double v1 = 0, v2 = 0;
    if (!SunAt(JulianCenturies1900(jd1), calc, v1) ||
        !SunAt(JulianCenturies1900(jd1 + 1), calc, v2))
        return 0;
    if (rightAscension) {
        v1 = LongitudeToRightAscension(v1, ObliquityAt(JulianCenturies1900(jd1), calc));
        v2 = LongitudeToRightAscension(v2, ObliquityAt(JulianCenturies1900(jd1 + 1), calc));
    }
    // Normalising covers a day on which the Sun passes 0 degrees: from 359.6 to 0.6 is 1, not
    // -359.
    cache = Norm360(v2 - v1);
    return cache;
}

double PrimaryDirectionsClass::TrueSolarArc(double years, const CalcSettings& calc)
{
    const CalcChartSlot& chart = ChartSlot(chart_);
    const double jd0 = chart.EphemerisJulianDay;
    const double eps0 = ObliquityAt(JulianCenturies1900(jd0), calc);
    // The stored longitude is in the chart's zodiac; taking off the offset makes it comparable
    // with the tropical Sun from SunAt.
    const double alpha0 =
        LongitudeToRightAscension(Norm360(chart.Longitude[ptSun] - chart.ZodiacOffset), eps0);
    // Each year of life counts as one day after birth. A negative age uses the same later day and
    // only turns the sign of the arc.
    const double T1 = JulianCenturies1900(jd0 + std::fabs(years));
    double sun = 0;
    if (!SunAt(T1, calc, sun))
        return 0;
    const double arc = Norm360(LongitudeToRightAscension(sun, ObliquityAt(T1, calc)) - alpha0);
    return years < 0 ? -arc : arc;
}

// Each case has its inverse in DirectedDegreeToDate, and the two must change together. At 30 years
// key 1 gives 30 degrees, key 2 gives 30 * 360 / 365.2422 = 29.57 and key 5 gives 29.6.
double PrimaryDirectionsClass::YearsToDirectedDegree(double years, int rateKey,
                                                     const CalcSettings& calc)
{
    if (!ChartSet(chart_))
        return 0;
    if (rateKey == 0)
        rateKey = rateKey_;
    switch (rateKey) {
    case 1:
    case 8:
        return years;
    case 2:
        return years * 360 / kTropicalYear;
    case 3:
        return years * NatalSolarRate(true, calc);
    case 4:
        return TrueSolarArc(years, calc);
    case 5:
        return years * 59.2 / 60;
    case 6:
        return years * userDirRate_;
    case 7:
        return years * NatalSolarRate(false, calc);
    default:
        return 0;
    }
}

// Newton's method from the birth moment: the remaining gap divided by the Sun's daily speed is the
// next step in days. The target must be tropical. The offset corrects the chart's starting
// longitude only, since SunAt already returns tropical values. If the Sun cannot be computed, the
// last estimate is returned.
double PrimaryDirectionsClass::FindSolarLongitudeDate(double target, double offset,
                                                      const CalcSettings& calc)
{
    const CalcChartSlot& chart = ChartSlot(chart_);
    double jd = chart.EphemerisJulianDay;
    double lambda = chart.Longitude[ptSun] - offset;
    double speed = chart.LongitudeSpeed[ptSun];
    for (int i = 0; i < 100; ++i) {
        if (speed == 0)
            break;
        const double step = Norm180(target - lambda) / speed;
        jd += step;
        // The step is added before this test, so the final correction counts. With days standing
        // for years, 0.0001 day is about 0.04 day in the directed date.
        if (std::fabs(step) < 0.0001)
            break;
        if (!SunAt(JulianCenturies1900(jd), calc, lambda, &speed))
            break;
    }
    return jd;
}

double PrimaryDirectionsClass::TrueSolarArcYears(double arc, const CalcSettings& calc)
{
    const CalcChartSlot& chart = ChartSlot(chart_);
    const double jd0 = chart.EphemerisJulianDay;
    const double T0 = JulianCenturies1900(jd0);
    const double eps0 = ObliquityAt(T0, calc);
    const double x = ZodiacOffsetForChart(chart_, T0, calc);
    const double alpha0 = LongitudeToRightAscension(chart.Longitude[ptSun] - x, eps0);
    // The sum may pass 360; the conversion uses sines and cosines, so it needs no normalising
    // first.
    const double lambda = RightAscensionToLongitude(std::fabs(arc) + alpha0, eps0);
    // The days from birth to the Sun's arrival are returned as years, the reverse of the step in
    // TrueSolarArc.
    return FindSolarLongitudeDate(lambda, x, calc) - jd0;
}

double PrimaryDirectionsClass::DirectedDegreeToDate(double arc, int rateKey,
                                                    const CalcSettings& calc)
{
    if (!ChartSet(chart_))
        return 0;
    if (rateKey == 0)
        rateKey = rateKey_;
    double years = 0;
    switch (rateKey) {
    case 1:
    case 8:
        years = arc;
        break;
    case 2:
        years = arc * kTropicalYear / 360;
        break;
    case 3:
    case 7: {
        const double rate = NatalSolarRate(rateKey == 3, calc);
        // A rate of 0 means the Sun could not be computed; the date then stays at the chart's
        // moment instead of dividing by zero.
        years = rate != 0 ? arc / rate : 0;
        break;
    }
    case 4:
        years = TrueSolarArcYears(arc, calc);
        break;
    case 5:
        years = arc * 60 / 59.2;
        break;
    case 6:
        // Relies on SetUserDirRate, which lets only rates above 0 through.
        years = arc / userDirRate_;
        break;
    default:
        break;
    }
    return years * kTropicalYear + ChartSlot(chart_).EphemerisJulianDay;
}

double PrimaryDirectionsClass::LongitudeToArc(double longitude, int significator, int method,
                                              const CalcSettings& calc)
{
    const Speculum& s = Spec(significator, calc);
    const double eps = ChartSlot(chart_).Obliquity;
    const double alpha = LongitudeToRightAscension(longitude, eps);
    // Declination of a degree on the ecliptic, with no latitude term: the longitude stands for the
    // zodiac degree, not for a body beside it.
    const double delta = ArcSinDeg(SinDeg(eps) * SinDeg(longitude));
    if (method == 0)
        method = directionMethod_;
    if (method == 1) {
        // Placidus divides a semi-arc, which a point that never rises or sets does not have.
        if (!s.CrossesHorizon())
            return kNoClassArc;
        const double ad = ArcSinDeg(TanDeg(s.Latitude()) * TanDeg(delta));
        return PlacidusSemiArcArc(alpha, ad, s.PlacidusMundanePosition(), s.RAMC());
    }
    // Regiomontanus uses the pole of the significator where Placidus uses the geographic latitude.
    // The side of the upper meridian decides whether the difference is subtracted or added.
    const double adp = ArcSinDeg(TanDeg(s.Pole()) * TanDeg(delta));
    const double oap = s.UpperMeridianDistance() > 0 ? alpha - adp : alpha + adp;
    return Norm180(oap - s.RegioMundanePosition());
}

double PrimaryDirectionsClass::LongitudeToLongitudeArc(double promissor, double significator,
                                                       int method)
{
    // Built afresh on each call and kept out of the cache, which is indexed by chart point and has
    // no place for an arbitrary degree.
    Speculum s;
    s.InitToZodiacPt(significator, chart_);
    const double eps = ChartSlot(chart_).Obliquity;
    const double alpha = LongitudeToRightAscension(promissor, eps);
    const double delta = ArcSinDeg(SinDeg(eps) * SinDeg(promissor));
    if (method == 0)
        method = directionMethod_;
    if (method == 1) {
        const double ad = ArcSinDeg(TanDeg(s.Latitude()) * TanDeg(delta));
        return PlacidusSemiArcArc(alpha, ad, s.PlacidusMundanePosition(), s.RAMC());
    }
    const double adp = ArcSinDeg(TanDeg(s.Pole()) * TanDeg(delta));
    const double oap = s.UpperMeridianDistance() > 0 ? alpha - adp : alpha + adp;
    return Norm180(oap - s.RegioMundanePosition());
}

double PrimaryDirectionsClass::ComputeDirectionalPlace(int significator, double arc,
                                                       double startLongitude, int method, int type,
                                                       const CalcSettings& calc)
{
    if (method == 0)
        method = directionMethod_;
    if (type == 0)
        type = directionType_;
    // The arcs are measured on tropical longitudes; the chart keeps its own
    // zodiac's, so the search runs without the offset and puts it back.
    const CalcChartSlot& chart = ChartSlot(chart_);
    const double offset = chart.ZodiacOffset;
    const double target =
        Norm360(chart.Longitude.at(static_cast<std::size_t>(significator)) - offset);
    // With the Makransky option the zodiacal type also measures to the significator's own
    // speculum, as the mundane type does.
    const bool zodiacal = !makransky_ && type == 2;
    double x = Norm360(startLongitude - offset);
    for (int i = 0; i < 20; ++i) {
        const double a = zodiacal ? LongitudeToLongitudeArc(x, target, method)
                                  : LongitudeToArc(x, significator, method, calc);
        // One degree of longitude is taken to change the arc by about one degree. If 30 is wanted
        // and x = 100 gives 32, d is 2 and the next trial is 98.
        const double d = Norm180(a - arc);
        // Tested before x changes, so a NaN or the 999 marker cannot spoil the last usable
        // estimate.
        if (!std::isfinite(d) || a == kNoClassArc)
            break;
        x -= d;
        if (std::fabs(d) < 0.001)
            break;
    }
    return Norm360(x + offset);
}

void PrimaryVanDamClass::GetProportionalAscensionFactor(
    double ramc, double latitude, double longitude, double /*eclipticLatitude*/, double ascendant,
    double obliquity, double& value, double& factor, bool& flag) const
{
    // Below: in the half of the zodiac after the Ascendant; a point on the
    // Ascendant itself is above.
    flag = ModCentered(longitude - ascendant, 360) > 0;
    // With the Ascendant at 100, a point at 130 is below and is measured by its opposite at 310,
    // so the diurnal semi-arc serves both halves.
    if (flag)
        longitude = ModReal(longitude + 180, 360);
    const double ce = CosDeg(obliquity);
    const double alpha =
        Norm360(ArcTan2(CosDeg(longitude), SinDeg(longitude) * ce) / DegToRadFactor);
    // At latitude 45 and obliquity 23.44 this is 0.434; a degree of right ascension 90 then has a
    // semi-arc of 90 + 25.7 = 115.7.
    factor = TanDeg(latitude) * TanDeg(obliquity);
    // sin(alpha) tan(obliquity) is the tangent of the ecliptic degree's
    // declination. Beyond the polar circles the semi-arc is held at 0 or 180.
    const double dsa =
        90 + std::asin(std::clamp(SinDeg(alpha) * factor, -1.0, 1.0)) / DegToRadFactor;
    // A meridian distance of 45 on a semi-arc of 90 gives 0.5; 0 is the meridian and 1 or -1 the
    // horizon. The test avoids dividing by a semi-arc of 0.
    value = dsa > 0 ? ModCentered(alpha - ramc, 360) / dsa : 0;
}

} // namespace zn

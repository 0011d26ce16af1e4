#include "calc/directions/primary_directions_class.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/chart/coordinates.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"

namespace zn {

std::unique_ptr<PrimaryDirectionsClass> PrimaryDirections;
std::unique_ptr<PrimaryVanDamClass> PrimaryVanDam;

namespace {

// The diurnal semi-arc of a declination (degrees, 0..180): 90 + the
// ascensional difference, limited to 0 and 180 for circumpolar points.
double DiurnalSemiArc(double latitude, double declination)
{
    const double s = std::clamp(TanDeg(latitude) * TanDeg(declination), -1.0, 1.0);
    return 90 + std::asin(s) / DegToRadFactor;
}

constexpr double kYear = 365.24219907;
constexpr double kNoArc = 999;

double AsinDeg(double x)
{
    return ArcSin(x) / DegToRadFactor;
}

bool ChartSet(int chart)
{
    return chart >= 1 && chart <= kChartSlots;
}

// The Sun in a temporary slot, tropical and geocentric, at T.
bool SunAt(double T, const CalcSettings& calc, double& longitude)
{
    TempChartSlot temp("PrimDir");
    if (!temp)
        return false;
    CalcChartSlot& slot = temp.slot();
    slot.Chart.Zodiac = 1;
    slot.Chart.Coordinates = 1;
    ComputePoint(slot, ptSun, ptSun, T, 0, calc);
    longitude = slot.Longitude[ptSun];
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
    return Norm360(ArcTan2(CosDeg(longitude), SinDeg(longitude) * CosDeg(obliquity)) /
                   DegToRadFactor);
}

double RightAscensionToLongitude(double rightAscension, double obliquity)
{
    return Norm360(ArcTan2(CosDeg(rightAscension), SinDeg(rightAscension) / CosDeg(obliquity)) /
                   DegToRadFactor);
}

double PlacidusSemiArcArc(double alpha, double ad, double m, double ramc)
{
    const double b = m >= 180 ? 1 : -1;
    const double reference = b > 0 ? ramc : Norm360(ramc + 180);
    const double c = ModReal(m, 180) >= 90 ? -1 : 1;
    const double d = (b + 2 - m / 90) * c;
    return Norm180(c * (b * ad + 90) * d + (alpha - reference));
}

bool PrimaryDirectionsClass::DirectAscendant(int /*slot*/, double /*longitude*/, double& arc,
                                             double& julianDay, const CalcSettings& /*calc*/)
{
    arc = 0;
    julianDay = 0;
    return false;
}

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
    auto& s = specula_.at(static_cast<std::size_t>(point));
    if (!s) {
        s.emplace();
        s->InitToChart(chart_, point, calc);
    }
    return *s;
}

double PrimaryDirectionsClass::NatalSolarRate(bool rightAscension, const CalcSettings& calc)
{
    double& cache = rightAscension ? solarRateRA_ : solarRateLongitude_;
    if (cache != 0)
        return cache;
    const double jd0 = ChartSlot(chart_).EphemerisJulianDay;
    const double jd1 = std::nearbyint(jd0 - 1) + 0.5; // 0h of the birth date
    double v1 = 0, v2 = 0;
    if (!SunAt(JulianCenturies1900(jd1), calc, v1) ||
        !SunAt(JulianCenturies1900(jd1 + 1), calc, v2))
        return 0;
    if (rightAscension) {
        v1 = LongitudeToRightAscension(v1, ObliquityAt(JulianCenturies1900(jd1), calc));
        v2 = LongitudeToRightAscension(v2, ObliquityAt(JulianCenturies1900(jd1 + 1), calc));
    }
    cache = Norm360(v2 - v1);
    return cache;
}

double PrimaryDirectionsClass::TrueSolarArc(double years, const CalcSettings& calc)
{
    const CalcChartSlot& chart = ChartSlot(chart_);
    const double jd0 = chart.EphemerisJulianDay;
    const double eps0 = ObliquityAt(JulianCenturies1900(jd0), calc);
    const double alpha0 =
        LongitudeToRightAscension(Norm360(chart.Longitude[ptSun] - chart.ZodiacOffset), eps0);
    const double T1 = JulianCenturies1900(jd0 + std::fabs(years));
    double sun = 0;
    if (!SunAt(T1, calc, sun))
        return 0;
    const double arc = Norm360(LongitudeToRightAscension(sun, ObliquityAt(T1, calc)) - alpha0);
    return years < 0 ? -arc : arc;
}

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
        return years * 360 / kYear;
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

double PrimaryDirectionsClass::LongitudeToArc(double longitude, int significator, int method,
                                              const CalcSettings& calc)
{
    const Speculum& s = Spec(significator, calc);
    const double eps = ChartSlot(chart_).Obliquity;
    const double alpha = LongitudeToRightAscension(longitude, eps);
    const double delta = AsinDeg(SinDeg(eps) * SinDeg(longitude));
    if (method == 0)
        method = directionMethod_;
    if (method == 1) {
        if (!s.CrossesHorizon())
            return kNoArc;
        const double ad = AsinDeg(TanDeg(s.Latitude()) * TanDeg(delta));
        return PlacidusSemiArcArc(alpha, ad, s.PlacidusMundanePosition(), s.RAMC());
    }
    const double adp = AsinDeg(TanDeg(s.Pole()) * TanDeg(delta));
    const double oap = s.UpperMeridianDistance() > 0 ? alpha - adp : alpha + adp;
    return Norm180(oap - s.RegioMundanePosition());
}

double PrimaryDirectionsClass::LongitudeToLongitudeArc(double promissor, double significator,
                                                       int method)
{
    Speculum s;
    s.InitToZodiacPt(significator, chart_);
    const double eps = ChartSlot(chart_).Obliquity;
    const double alpha = LongitudeToRightAscension(promissor, eps);
    const double delta = AsinDeg(SinDeg(eps) * SinDeg(promissor));
    if (method == 0)
        method = directionMethod_;
    if (method == 1) {
        const double ad = AsinDeg(TanDeg(s.Latitude()) * TanDeg(delta));
        return PlacidusSemiArcArc(alpha, ad, s.PlacidusMundanePosition(), s.RAMC());
    }
    const double adp = AsinDeg(TanDeg(s.Pole()) * TanDeg(delta));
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
    const bool zodiacal = !makransky_ && type == 2;
    double x = Norm360(startLongitude - offset);
    for (int i = 0; i < 20; ++i) {
        const double a = zodiacal ? LongitudeToLongitudeArc(x, target, method)
                                  : LongitudeToArc(x, significator, method, calc);
        const double d = Norm180(a - arc);
        if (!std::isfinite(d) || a == kNoArc)
            break;
        x -= d;
        if (std::fabs(d) < 0.001)
            break;
    }
    return Norm360(x + offset);
}

void PrimaryVanDamClass::GetProportionalAscensionFactor(double ramc, double latitude,
                                                        double longitude, double eclipticLatitude,
                                                        double /*ascendant*/, double obliquity,
                                                        double& value, double& factor,
                                                        bool& flag) const
{
    const double se = SinDeg(obliquity), ce = CosDeg(obliquity);
    const double sl = SinDeg(longitude), cl = CosDeg(longitude);
    const double tb = TanDeg(eclipticLatitude);
    double alpha = std::atan2(sl * ce - tb * se, cl) / DegToRadFactor;
    const double delta =
        std::asin(std::clamp(SinDeg(eclipticLatitude) * ce + CosDeg(eclipticLatitude) * se * sl,
                             -1.0, 1.0)) /
        DegToRadFactor;
    factor = TanDeg(latitude) * TanDeg(obliquity);
    double arc = DiurnalSemiArc(latitude, delta);
    double distance = Norm180(alpha - ramc);
    flag = std::fabs(distance) > arc;
    if (flag) {
        alpha += 180;
        arc = DiurnalSemiArc(latitude, -delta);
        distance = Norm180(alpha - ramc);
    }
    value = arc > 0 ? distance / arc : 0;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/directions/sphere_place.h"

#include <cmath>
#include <cstdlib>

#include "calc/chart/coordinates.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/time/julian_day.h"

namespace zn {

namespace {

// Works out where a point stands relative to the meridian and horizon of a place, from right
// ascension, declination, latitude and RAMC. Three initialisers store those four inputs and mark
// the cache stale; nothing else is calculated until a getter asks. Compute then fills the arcs,
// oblique ascensions and mundane position in one pass, and ComputePole, which runs Compute first,
// adds the pole values. The getters are const, so the results live in mutable fields.
double ArcSinDegrees(double x)
{
    return ArcSin(x) / DegToRadFactor;
}

double AtanDeg(double x)
{
    return std::atan(x) / DegToRadFactor;
}

int SignNumber(double x)
{
    return x > 0 ? 1 : x < 0 ? -1 : 0;
}

} // namespace

void Speculum::InitToChart(int slotNumber, int point, const CalcSettings& calc)
{
    const CalcChartSlot& slot = ChartSlot(slotNumber);
    const auto p = static_cast<std::size_t>(point);
    const double lambda = Norm360(slot.Longitude.at(p) - slot.ZodiacOffset);
    const double beta = slot.Latitude.at(p);
    const double eps = ObliquityAt(JulianCenturies1900(slot.EphemerisJulianDay), calc);
    declination_ =
        ArcSinDegrees(SinDeg(beta) * CosDeg(eps) + CosDeg(beta) * SinDeg(eps) * SinDeg(lambda));
    // ArcTan2 takes the cosine part first, the reverse of std::atan2, and returns radians.
    // Longitude 90 with latitude 0 gives (0, cos eps) and so a right ascension of 90.
    rightAscension_ =
        Norm360(ArcTan2(CosDeg(lambda), SinDeg(lambda) * CosDeg(eps) - TanDeg(beta) * SinDeg(eps)) /
                DegToRadFactor);
    latitude_ = slot.LatitudeUsed;
    ramc_ = slot.RAMC;
    computed_ = false;
}

void Speculum::InitToZodiacPt(double longitude, int slotNumber)
{
    const CalcChartSlot& slot = ChartSlot(slotNumber);
    const double eps = slot.Obliquity;
    rightAscension_ =
        Norm360(ArcTan2(CosDeg(longitude), SinDeg(longitude) * CosDeg(eps)) / DegToRadFactor);
    declination_ = ArcSinDegrees(SinDeg(longitude) * SinDeg(eps));
    latitude_ = slot.LatitudeUsed;
    ramc_ = slot.RAMC;
    computed_ = false;
}

void Speculum::Init(double rightAscension, double declination, double latitude, double ramc)
{
    rightAscension_ = rightAscension;
    declination_ = declination;
    latitude_ = latitude;
    ramc_ = ramc;
    computed_ = false;
}

void Speculum::Compute() const
{
    if (computed_)
        return;
    computed_ = true;
    // The initialisers clear only computed_, so this line is what discards pole values of an
    // earlier position. ComputePole must therefore call Compute before it looks at poleComputed_.
    poleComputed_ = false;
    const double x = TanDeg(latitude_) * TanDeg(declination_);
    circumpolar_ = std::fabs(x) > 1;
    if (circumpolar_) {
        ad_ = MakeNaN();
        oa_ = od_ = rightAscension_;
        // Latitude 70 and declination 23 give x of about 1.17: the point never sets and its day
        // arc is 180. Declination -23 gives the opposite sign, a point that never rises, and 0.
        dsa_ = x >= 0 ? 180 : 0;
        nsa_ = 180 - dsa_;
    } else {
        ad_ = ArcSinDegrees(x);
        oa_ = Norm360(rightAscension_ - ad_);
        od_ = Norm360(rightAscension_ + ad_);
        dsa_ = 90 + ad_;
        nsa_ = 90 - ad_;
    }
    umd_ = Norm180(rightAscension_ - ramc_);
    // A day arc of 0 always lands in this branch, which keeps the division by dsa_ below from
    // meeting zero. With umd_ 120 and arcs of 100 and 80, the lower distance is -60 and the
    // position -60 / 80 * 90 + 90 = 22.5.
    if (std::fabs(umd_) >= dsa_)
        // A never-setting point on the lower meridian has no night arc: it
        // stands at the lower meridian.
        mundane_ = nsa_ > 0 ? Norm180(umd_ + 180) / nsa_ * 90 + 90 : 90;
    else
        mundane_ = umd_ / dsa_ * 90 + 270;
}

void Speculum::ComputePole() const
{
    Compute();
    if (poleComputed_)
        return;
    poleComputed_ = true;
    const double md = MeridianDistance();
    const double phi = latitude_;
    if (md < 90) {
        const double a = AtanDeg(CosDeg(phi) * TanDeg(md));
        const double b = AtanDeg(TanDeg(std::fabs(phi)) * CosDeg(md));
        // The declination counts as positive when it lies on the same side of the equator as the
        // latitude: -10 at latitude -50 gives 10, at latitude 50 it gives -10.
        const double c = std::fabs(declination_) * SignNumber(declination_ * phi);
        const double d = std::fabs(umd_) < 90 ? b - c : b + c;
        const double e = AtanDeg(SinDeg(std::fabs(phi)) * SinDeg(md) * TanDeg(d));
        zd_ = a + e;
    } else {
        // At a meridian distance of exactly 90 the tangent used above has no finite value, so this
        // case has its own formula.
        zd_ = 90 - AtanDeg(SinDeg(std::fabs(phi)) * TanDeg(declination_));
    }
    // On the meridian zd_ is 0, so the pole and adp_ are 0 and oap_ equals the right ascension; a
    // zd_ of 90 makes the pole equal to the latitude.
    pole_ = ArcSinDegrees(SinDeg(phi) * SinDeg(zd_));
    adp_ = ArcSinDegrees(TanDeg(declination_) * TanDeg(pole_));
    oap_ = umd_ > 0 ? rightAscension_ - adp_ : rightAscension_ + adp_;
}

double Speculum::AscensionalDifference() const
{
    Compute();
    return ad_;
}
double Speculum::ObliqueAscension() const
{
    Compute();
    return oa_;
}
double Speculum::ObliqueDescension() const
{
    Compute();
    return od_;
}
double Speculum::DaySemiArc() const
{
    Compute();
    return dsa_;
}
double Speculum::NightSemiArc() const
{
    Compute();
    return nsa_;
}
double Speculum::UpperMeridianDistance() const
{
    Compute();
    return umd_;
}
double Speculum::LowerMeridianDistance() const
{
    return Norm180(UpperMeridianDistance() + 180);
}
double Speculum::MeridianDistance() const
{
    const double u = std::fabs(UpperMeridianDistance());
    return u < 90 ? u : 180 - u;
}
double Speculum::PlacidusMundanePosition() const
{
    Compute();
    return mundane_;
}
bool Speculum::CrossesHorizon() const
{
    Compute();
    return !circumpolar_;
}
double Speculum::ZenithDistance() const
{
    ComputePole();
    return zd_;
}
double Speculum::Pole() const
{
    ComputePole();
    return pole_;
}
double Speculum::AscensionalDifferenceUnderPole() const
{
    ComputePole();
    return adp_;
}
double Speculum::ObliqueAscensionUnderPole() const
{
    ComputePole();
    return oap_;
}

std::string Speculum::OutputFormat(double angle)
{
    std::string text = Format(angle, "##0.##");
    // Longer text is kept whole, so a wide value shifts the columns after it instead of losing
    // digits.
    if (text.size() < 9)
        text.insert(0, 9 - text.size(), ' ');
    return text;
}

std::string Speculum::DebugPrint(const std::string& pointName) const
{
    std::string line = "  " + pointName + "      ";
    for (const double v : {AscensionalDifference(), RightAscension(), Declination(), DaySemiArc(),
                           UpperMeridianDistance(), ObliqueAscension(), PlacidusMundanePosition()})
        line += OutputFormat(v);
    return line;
}

void Speculum::DebugPrintHeadings()
{
    // Assigning afresh keeps repeated calls from piling up headings. Each heading below is nine
    // characters wide, the width OutputFormat pads to.
    heading_ = " PointName ";
    for (const char* h : {"AscDiff  ", "RA       ", "Declin   ", "DaySemAr ", "UMerDist ",
                          "ObAsc    ", "PropArc  "})
        heading_ += h;
}

} // namespace zn

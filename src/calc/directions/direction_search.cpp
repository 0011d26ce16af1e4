// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>
#include <cstddef>

#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/directions/primary_directions_class.h"
#include "core/basic/numeric.h"

// The direction search of a dynamic report: the report's date range becomes
// a range of arcs once, and every arc of a point pair inside it is a hit.

namespace zn {

namespace {

// Searches a date range for primary directions and for ingresses into signs and houses.
// GetArcRange turns the report's dates into arcs once; the two search methods then compute an arc
// for each pairing and compare it with that range, so a date is worked out only for what is
// stored. StoreDirectionHit and StoreIngress convert the arc back to a date and the directed place
// to the chart's zodiac. Arcs are measured on tropical longitudes, while the report receives
// places with the chart's ZodiacOffset added.
constexpr double kYear = 365.24219907;
// Must equal the value the arc methods return for a pair without an arc, as it is compared
// exactly.
constexpr double kNoSearchArc = 999;
constexpr int kDirectedType = 7;

bool InRange(double arc, double minArc, double maxArc)
{
    // NaN fails both comparisons; 999 marks an arc that does not exist.
    return arc != kNoSearchArc && minArc <= arc && arc <= maxArc;
}

bool SearchablePoint(int p)
{
    // Keeps out the ingress codes, which begin at 101, and the unused number 0.
    return p >= 1 && p <= 100;
}

// The step is the side of the orb: -1 and 1 its two edges, 0 the exact aspect, 2 a range that
// begins within the orb.
const char* EventSymbol(int step)
{
    switch (step) {
    case -1:
        return "E";
    case 1:
        return "L";
    case 2:
        return "B";
    default:
        return "X";
    }
}

} // namespace

// Gives a longitude in the chart's zodiac, as the house look-up takes it. A zodiacal place only
// needs the offset; a mundane position has to be searched back to a longitude, which already
// includes the offset.
double PrimaryDirectionsClass::HousePlace(double dirPos)
{
    if (directionType_ == 2)
        return Norm360(dirPos + ChartSlot(chart_).ZodiacOffset);
    return MundanePositionToLongitude(dirPos, 0);
}

void PrimaryDirectionsClass::GetArcRange(double jd1, double jd2, double& minArc, double& maxArc,
                                         const CalcSettings& calc)
{
    if (jd1 > jd2)
        std::swap(jd1, jd2);
    // Arcs count from the chart's own moment, so dates before it enter as negative years.
    const double jd0 = ChartSlot(chart_).EphemerisJulianDay;
    minArc = YearsToDirectedDegree((jd1 - jd0) / kYear, 0, calc);
    maxArc = YearsToDirectedDegree((jd2 - jd0) / kYear, 0, calc);
    // Modern converse arcs run backwards, so the range is mirrored and its ends change places:
    // 2..5 becomes -5..-2. The old maximum is saved first because it is overwritten before its
    // negative is needed.
    if (ModernConverseActive()) {
        const double lo = -maxArc;
        maxArc = -minArc;
        minArc = lo;
    }
}

void PrimaryDirectionsClass::StoreDirectionHit(PrimaryDirectionReport& report, int b, int c, int j,
                                               double arc, double dirPos, int step,
                                               const CalcSettings& calc)
{
    const bool zodiacal = directionType_ == 2;
    // Taken before dirPos is shifted, since HousePlace adds the zodiac offset itself; after the
    // shift it would count twice.
    const double h = HousePlace(dirPos);
    if (zodiacal)
        dirPos = Norm360(dirPos + ChartSlot(chart_).ZodiacOffset);
    const DirectionSearchPoint radix = report.RadixPoint(c);
    // The sign of the arc only tells the direction of turning; the date depends on its size.
    const double jd = DirectedDegreeToDate(std::fabs(arc), 0, calc);
    // In the classical converse ComputeArc swaps the pair, so dirPos belongs to the radix point.
    // The directed point is therefore reported at its natal place, with its natal retrograde flag,
    // and dirPos goes into the radix position.
    if (ClassicalConverseActive()) {
        const CalcChartSlot& chart = ChartSlot(chart_);
        const auto p = static_cast<std::size_t>(report.DirectedPoint(b).P1);
        const double natal = chart.Longitude.at(p);
        report.StoreTransits(b, j, c, EventSymbol(step), natal, chart.LongitudeSpeed.at(p) < 0,
                             true, dirPos, false, zodiacal, HouseOfLongitudeInChart(natal, chart_),
                             HouseOfLongitudeInChart(h, chart_), jd, kDirectedType);
        return;
    }
    // A negative stored longitude marks a retrograde point, so the place is its magnitude and the
    // flag its sign.
    const double raPos = std::fabs(radix.Longitude);
    report.StoreTransits(b, j, c, EventSymbol(step), dirPos, false, zodiacal, raPos,
                         radix.Longitude < 0, true, HouseOfLongitudeInChart(h, chart_),
                         HouseOfLongitudeInChart(raPos, chart_), jd, kDirectedType);
}

void PrimaryDirectionsClass::GetDirectionsToRadix(PrimaryDirectionReport& report, bool doEL,
                                                  const CalcSettings& calc)
{
    const WriteTimeScope writeTime(report, true);
    double minArc = 0, maxArc = 0;
    GetArcRange(report.JulDayStart(), report.JulDayEnd(), minArc, maxArc, calc);
    // Without orb edges only step 0 runs, and the test for a range starting inside the orb never
    // applies.
    const int firstStep = doEL ? -1 : 0;
    const int lastStep = doEL ? 1 : 0;
    const AspectSet& aspects = CurrentAspectSet;
    const int aspectCount = aspects.Count - 2; // the parallels are not searched
    for (int b = 1; b <= report.DirectedPointCount(); ++b) {
        const int promissor = report.DirectedPoint(b).P1;
        if (!SearchablePoint(promissor))
            continue;
        for (int c = 1; c <= report.RadixPointCount(); ++c) {
            const DirectionSearchPoint radix = report.RadixPoint(c);
            if (radix.P1 == promissor || !SearchablePoint(radix.P1))
                continue;
            OrbKind row = okOther;
            double factor = 1;
            if (radix.PType == 0) {
                row = radix.P1 == 1 || radix.P1 == 3 ? okLuminary : okOther;
                factor = aspects.PlanetOrbRatios.at(static_cast<std::size_t>(radix.P1));
            }
            // The two orb settings exclude each other: either every point uses the luminary row
            // scaled by its own ratio, or the row follows the point and the ratio is dropped.
            if (TestBit(1, aspects.OrbMode))
                row = okLuminary;
            else
                factor = 1;
            for (int j = 1; j <= aspectCount; ++j) {
                const AspectRecord& aspect = aspects.Record(j);
                if (!aspect.Enabled)
                    continue;
                // An aspect is cast to both sides, so an angle of 120 is searched at -120 and at
                // 120.
                for (int k = -1; k <= 1; k += 2) {
                    if (k == 1 && (j == 1 || j == 2))
                        break; // the conjunction and the opposition have one side
                    // Reset for each side, so that an arc is compared only with its neighbour on
                    // the same aspect.
                    double prevArc = NotANumber, prevPos = 0;
                    for (int l = firstStep; l <= lastStep; ++l) {
                        double angle = k * aspect.Angle;
                        if (l != 0) {
                            double o = l * factor * aspect.Orb(opApplying, row, ocTransit);
                            // A zero orb would put both edges on the exact aspect; this small
                            // width keeps the three angles apart.
                            if (o == 0)
                                o = l * 0.0002;
                            angle += o;
                        }
                        double dirPos = 0;
                        // Zero asks ComputeArc for the configured method and type. It writes back
                        // the ones it used, and the type is read below.
                        int method = 0, type = 0;
                        const double arc =
                            ComputeArc(promissor, radix.P1, angle, dirPos, method, type, calc);
                        if (InRange(arc, minArc, maxArc))
                            StoreDirectionHit(report, b, c, j, arc, dirPos, l, calc);
                        // Two neighbouring steps lie on either side of the range's start. The last
                        // test rejects the marker 999, which would otherwise pass as a large arc.
                        if (l != firstStep && prevArc < minArc && minArc <= arc &&
                            InRange(arc, -1e300, 1e300)) {
                            // The range starts inside the orb.
                            const double start = type == 2 ? Norm360(dirPos + arc - minArc)
                                                           : prevPos + (minArc - prevArc) *
                                                                           (dirPos - prevPos) /
                                                                           (arc - prevArc);
                            StoreDirectionHit(report, b, c, j, minArc, start, 2, calc);
                        }
                        prevArc = arc;
                        prevPos = dirPos;
                    }
                }
            }
        }
    }
}

void PrimaryDirectionsClass::StoreIngress(PrimaryDirectionReport& report, int i, int raPoint,
                                          double arc, double dirPos, double raPos, int house,
                                          const CalcSettings& calc)
{
    // Also passed as the show-sign flag of the directed place, because a mundane position is no
    // zodiac longitude and has no sign to show.
    const bool zodiacal = directionType_ == 2;
    const double jd = DirectedDegreeToDate(std::fabs(arc), 0, calc);
    const double place = zodiacal ? Norm360(dirPos + ChartSlot(chart_).ZodiacOffset) : dirPos;
    if (ClassicalConverseActive()) {
        const CalcChartSlot& chart = ChartSlot(chart_);
        const auto p = static_cast<std::size_t>(report.DirectedPoint(i).P1);
        const double natal = chart.Longitude.at(p);
        // Here the boundary is what moves, so a sign boundary takes the house of its directed
        // place, while a cusp keeps its own house number.
        const int raHouse = raPoint > kSignIngressPoint
                                ? HouseOfLongitudeInChart(HousePlace(dirPos), chart_)
                                : house;
        report.StoreTransits(i, 1, raPoint, raPoint > kSignIngressPoint ? "S" : "H", natal,
                             chart.LongitudeSpeed.at(p) < 0, true, place, false, zodiacal,
                             HouseOfLongitudeInChart(natal, chart_), raHouse, jd, kDirectedType);
        return;
    }
    // Aspect 1, the conjunction, stands for reaching the boundary, and both sides share its house.
    report.StoreTransits(i, 1, raPoint, raPoint > kSignIngressPoint ? "S" : "H", place, false,
                         zodiacal, raPos, false, true, house, house, jd, kDirectedType);
}

void PrimaryDirectionsClass::GetIngresses(PrimaryDirectionReport& report, bool doSign, bool doHouse,
                                          const CalcSettings& calc)
{
    if (!doSign && !doHouse)
        return;
    const WriteTimeScope writeTime(report, true);
    double minArc = 0, maxArc = 0;
    GetArcRange(report.JulDayStart(), report.JulDayEnd(), minArc, maxArc, calc);
    const CalcChartSlot& chart = ChartSlot(chart_);
    // Boundaries and cusps are kept in the chart's zodiac; the arcs are
    // measured on tropical longitudes.
    const double offset = chart.ZodiacOffset;
    for (int i = 1; i <= report.DirectedPointCount(); ++i) {
        const int promissor = report.DirectedPoint(i).P1;
        if (!SearchablePoint(promissor))
            continue;
        for (int j = 1; j <= 12 && doSign; ++j) {
            // A positive arc lowers the zodiacal place, so a point enters sign j across its end:
            // from 35 down to 30 it enters sign 1. The converse enters at the sign's beginning, 0
            // for sign 1. Sign 12 ends at 360, which wraps to 0.
            const double boundary = converse_ ? (j - 1) * 30.0 : Norm360(j * 30.0);
            double dirPos = 0;
            int method = 0, type = 0;
            const double arc =
                ArcToLongitude(promissor, Norm360(boundary - offset), dirPos, method, type, calc);
            if (InRange(arc, minArc, maxArc))
                StoreIngress(report, i, kSignIngressPoint + j, arc, dirPos, boundary,
                             HouseOfLongitudeInChart(boundary, chart_), calc);
        }
        for (int j = 1; j <= 12 && doHouse; ++j) {
            // The same rule for houses: house j is entered over the next house's cusp, or over its
            // own in the converse. After house 12 comes cusp 1.
            const double cusp =
                chart.Cusps.at(static_cast<std::size_t>(converse_ ? j : j % 12 + 1));
            double dirPos = 0;
            int method = 0, type = 0;
            const double arc =
                ArcToLongitude(promissor, Norm360(cusp - offset), dirPos, method, type, calc);
            if (InRange(arc, minArc, maxArc))
                StoreIngress(report, i, kHouseIngressPoint + j, arc, dirPos, cusp, j, calc);
        }
    }
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_positions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/declination_arcs.h"
#include "calc/chart/extra_bodies.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/extra_points.h"
#include "calc/derived/progressed_chart.h"
#include "calc/dynamic/extra_point_groups.h"
#include "calc/ephemeris/ephemeris_time.h"
#include "calc/ephemeris/planet_library.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"
#include "core/values/chart_points.h"
#include "core/values/midpoints.h"

namespace zn {

namespace {

// Turns a moment in time into positions for a set of moving points, by way of a chart slot.
// CalcDynamicPositions narrows the point ranges and fills a DynamicChartRequest, SetupDynamicChart
// casts that chart into the work slot, and FillDynamicPoints copies or derives the rows of the set
// from it. The progressed or directed stage and the transit stage share one slot, so the rows of
// the first have to be filled before the second is cast. A negative longitude in a slot or record
// marks a position that does not exist. FindPointSectors works on rows that are already filled.
constexpr int kLastEphemerisPoint = 50;

bool IsAgeHarmonic(const DynamicSettings& dynamic)
{
    return dynamic.ProgressionMethod == kProgressionAgeHarmonic ||
           dynamic.ProgressionMethod == kProgressionAgePlusOneHarmonic;
}

// An age of 30 gives 30, or 31 with the plus-one method. The result is a float, so the products
// formed with it carry float precision in the factor.
float AgeFactor(const DynamicSettings& dynamic, double arc)
{
    return static_cast<float>(dynamic.ProgressionMethod == kProgressionAgePlusOneHarmonic ? arc + 1
                                                                                          : arc);
}

// Zodiac offset of the dynamic slot at T; a tropical chart with the
// precession correction gets the precession since the radix moment.
double DynamicZodiacOffset(CalcChartSlot& slot, const CalcChartSlot& radix, double T,
                           bool precession, const CalcSettings& calc)
{
    // The slot's zodiac settings have to be copied from the radix before this call, as they decide
    // which branch is taken and what ZodiacOffsetForChart works from.
    if (slot.Chart.Zodiac != kTropicalZodiac)
        return ZodiacOffsetForChart(slot, T, calc);
    if (!precession)
        return 0;
    // A tropical chart has no offset of its own, so zodiac 2 is put in the slot just for the two
    // lookups. Subtracting the radix value from the value at T leaves only the change between the
    // moments: offsets of -24.5 and -24.0 would give -0.5.
    slot.Chart.Zodiac = 2;
    const double offset =
        ZodiacOffsetForChart(slot, T, calc) -
        ZodiacOffsetForChart(slot, JulianCenturies1900(radix.EphemerisJulianDay), calc);
    // Without this the slot would stay marked as zodiac 2, and whatever reads its zodiac later
    // would treat a tropical chart as a sidereal one.
    slot.Chart.Zodiac = kTropicalZodiac;
    return offset;
}

// Primary directions (mundane or zodiacal): each point at the place whose
// arc of direction to its radix place is the arc of the age.
void DirectChartByPrimaries(const DynamicChartRequest& r, CalcChartSlot& slot, int radixSlot,
                            const DynamicSettings& dynamic, const CalcSettings& calc)
{
    // This is a reference to a shared object that keeps its settings between calls, so chart, rate
    // and type are all set again before the age is converted to degrees.
    PrimaryDirectionsClass& primary = ProgramPrimaryDirections();
    primary.SetChart(radixSlot);
    primary.SetUserDirRate(dynamic.UserDirRate);
    primary.SetPrimaryDirectionType(dynamic.DirectionMethod == dmPrimaryMundane ? 1 : 2);
    const double degree = primary.YearsToDirectedDegree(r.arc, 0, calc);
    const CalcChartSlot& radix = ChartSlot(radixSlot);
    // The requested range is cut to 1..PointCount, the point numbers this loop handles; a range
    // whose first exceeds its last leaves the slot untouched.
    const int last = std::min<int>(r.lastPoint, PointCount);
    for (int n = std::max(r.firstPoint, 1); n <= last; ++n) {
        const auto p = static_cast<std::size_t>(n);
        if (radix.Longitude[p] < 0)
            continue;
        slot.Longitude[p] =
            primary.ComputeDirectionalPlace(n, degree, radix.Longitude[p], 0, 0, calc);
        // The point is moved in longitude only; its radix latitude is carried over.
        slot.Latitude[p] = radix.Latitude[p];
    }
}

// Works in three steps: the Sun and the angles are brought to the progressed moment in the slot,
// the arc is read off as the distance one of them has moved, and then the radix positions are
// shifted by that arc and written over the progressed ones.
void DirectChart(const DynamicChartRequest& r, CalcChartSlot& slot, int radixSlot,
                 double zodiacOffset, const DynamicSettings& dynamic, const CalcSettings& calc,
                 DirectionArcs& arcs)
{
    const CalcChartSlot& radix = ChartSlot(radixSlot);
    const double T = slot.Centuries;
    // The solar arc is measured from this position, so the Sun has to be in the slot before arcOf
    // is used on it.
    ComputePoint(slot, ptSun, ptSun, T, zodiacOffset, calc);
    // The angles to direct: relocated to the run's place, or the radix ones.
    std::array<double, ptFortune + 1> angles{};
    if (r.longitudeDifference != 0) {
        const double radixT = JulianCenturies1900(radix.EphemerisJulianDay);
        // The relocated angles belong to the radix moment, so they take the radix obliquity and
        // the radix offset, not those of the progressed moment already stored in the slot.
        const double radixOffset =
            radix.Chart.Zodiac == kTropicalZodiac ? 0 : ZodiacOffsetForChart(radix, radixT, calc);
        CalcAngles(slot, Norm360(radix.RAMC + r.longitudeDifference), ObliquityAt(radixT, calc),
                   r.latitude, radixOffset, calc);
        // The relocated angles are copied out here because the progressed angles take their place
        // in the slot below, and the final loop still needs the undirected ones as starting
        // points.
        for (int n = ptAscendant; n <= ptFortune; ++n)
            angles[static_cast<std::size_t>(n)] = slot.Longitude[static_cast<std::size_t>(n)];
    } else {
        for (int n = ptAscendant; n <= ptFortune; ++n)
            angles[static_cast<std::size_t>(n)] = radix.Longitude[static_cast<std::size_t>(n)];
    }
    double ramc = slot.RAMC;
    ProgressAngles(r.longitudeDifference != 0, r.longitudeDifference, r.arc, ramc, slot.Obliquity,
                   r.latitude, zodiacOffset, radix, slot, 1, calc);
    slot.RAMC = ramc;

    const double m = dynamic.ArcRateMultiplier;
    const bool converse = r.arc < 0;
    // The difference is brought into 0..360 before the multiplier is applied. A Sun that moves
    // from 350 to 20 degrees gives 20 - 350 = -330, which becomes an arc of 30 with a multiplier
    // of 1.
    auto arcOf = [&](int point) {
        const auto p = static_cast<std::size_t>(point);
        return Norm360(slot.Longitude[p] - radix.Longitude[p]) * m;
    };
    switch (dynamic.DirectionMethod) {
    case dmSolarArc:
        arcs.direction = arcOf(ptSun);
        arcs.declination = DeclinationArc(ptSun, radix, slot, converse) * m;
        break;
    case dmAscendantArc:
        arcs.direction = arcOf(ptAscendant);
        arcs.declination = DeclinationArc(ptAscendant, radix, slot, converse) * m;
        break;
    case dmVertexArc:
        arcs.direction = arcOf(ptVertex);
        arcs.declination = DeclinationArc(ptVertex, radix, slot, converse) * m;
        break;
    // No chart point is measured here: a rate of 1 degree at age 30 with a multiplier of 1 gives
    // 30 degrees. Declinations get no arc of their own.
    case dmUserRate:
        arcs.direction = dynamic.UserDirRate * r.arc * m;
        arcs.declination = 0;
        break;
    case dmProfections:
        // One sign of 30 degrees for each year, so the arc repeats after 12 years: age 13.5 gives
        // 405, which becomes 45. The arc multiplier plays no part.
        arcs.direction = Norm360(r.arc * 30);
        arcs.declination = 0;
        break;
    case dmPrimaryMundane:
    case dmPrimaryZodiacal:
        // This returns instead of breaking, because the places are already in the slot and the
        // loop below would overwrite them with the radix longitudes plus a zero arc.
        DirectChartByPrimaries(r, slot, radixSlot, dynamic, calc);
        return;
    default:
        // After van Dam: the directions are calculated by their own engine.
        return;
    }
    // This loop covers all chart points whatever range was asked for. It also overwrites the
    // progressed Sun and angles, so both arcs have to be settled before it starts.
    for (int n = 1; n <= PointCount; ++n) {
        const auto p = static_cast<std::size_t>(n);
        slot.Latitude[p] = radix.Latitude[p];
        // A point the radix has no position for (its negative mark) has
        // none directed either; adding the arc would invent one.
        if (radix.Longitude[p] < 0 && (n < ptAscendant || n > ptFortune)) {
            // The mark is copied unchanged. The angles are exempt from the test because they start
            // from the separate array, which may hold relocated values.
            slot.Longitude[p] = radix.Longitude[p];
            continue;
        }
        const double from = n >= ptAscendant && n <= ptFortune ? angles[p] : radix.Longitude[p];
        // Wraps past the end of the circle: 350 plus an arc of 30 gives 20.
        slot.Longitude[p] = Norm360(from + arcs.direction);
    }
    if (r.equatorial)
        DirectDeclinations(arcs.declination, radix, slot);
}

} // namespace

// Three kinds of chart leave by different routes: age harmonics return before the slot gets a
// moment, directed charts return once its moment, place and zodiac are set, and ephemeris charts
// run on to the angles and equatorial positions. Only the directed route can return arcs other
// than zero.
DirectionArcs SetupDynamicChart(const DynamicChartRequest& r, int dynamicSlot, int radixSlot,
                                const DynamicSettings& dynamic, const CalcSettings& calc)
{
    DirectionArcs arcs;
    CalcChartSlot& slot = ChartSlot(dynamicSlot);
    const CalcChartSlot& radix = ChartSlot(radixSlot);

    if (r.chartClass == dmProgressions && IsAgeHarmonic(dynamic)) {
        const float factor = AgeFactor(dynamic, r.arc);
        for (int n = 1; n <= PointCount; ++n) {
            const auto p = static_cast<std::size_t>(n);
            if (radix.Longitude[p] < 0) { // no position: none to multiply
                slot.Longitude[p] = radix.Longitude[p];
                slot.LongitudeSpeed[p] = 0;
                continue;
            }
            // A radix longitude of 100 at age 30.5 gives 3050, which is 170 after eight full
            // circles are taken off.
            slot.Longitude[p] = Norm360(radix.Longitude[p] * factor);
            // The harmonic longitude grows by the radix longitude in a year, so the daily speed is
            // that value divided by the days of a year: 100 degrees gives about 0.274 a day.
            slot.LongitudeSpeed[p] = Norm360(radix.Longitude[p] / 365.25);
        }
        return arcs;
    }

    const double T = JulianCenturies1900(r.julianDay);
    // A chart of a few bodies without angles, equatorial positions or the
    // Moon's parallax has no use for the obliquity (0 in the slot).
    const bool bodiesOnly =
        r.someOnly && !r.angles && !r.equatorial && !calc.parallax && r.chartClass != dmDirections;
    const double obliquity = bodiesOnly ? 0 : ObliquityAt(T, calc);
    const double ramc = RAMCFromSiderealTime(r.siderealTime, r.longitude);
    // These fields are filled before the offset is worked out, since DynamicZodiacOffset reads the
    // zodiac from the slot. FillDynamicPoints later takes moment, obliquity and offset from the
    // slot too, rather than from the request.
    slot.EphemerisJulianDay = r.julianDay;
    slot.Centuries = T;
    slot.RAMC = ramc;
    slot.Obliquity = obliquity;
    slot.Chart.Coordinates = radix.Chart.Coordinates;
    slot.Chart.Zodiac = radix.Chart.Zodiac;
    slot.Chart.UserSVP = radix.Chart.UserSVP;
    slot.NodeType = radix.NodeType;
    const double zodiacOffset = DynamicZodiacOffset(slot, radix, T, r.precession, calc);
    slot.ZodiacOffset = zodiacOffset;

    if (r.chartClass == dmDirections) {
        DirectChart(r, slot, radixSlot, zodiacOffset, dynamic, calc, arcs);
        return arcs;
    }

    // ComputePoint is asked for numbers up to 50 at most; the angles lie beyond them and come from
    // the angle routines further down.
    const int last = std::min(r.lastPoint, kLastEphemerisPoint);
    // A few bodies of a transit chart without angles need the Sun only when
    // it is one of them: the runs between the Earth and Vulcan would each
    // compute it again.
    PointRunNeeds needs;
    needs.speeds = r.speeds;
    needs.sunAlways = !(r.someOnly && r.chartClass == dmTransits && !r.angles);
    if (r.firstPoint <= last && last >= 1 && r.someOnly) {
        // Runs of wanted points, each calculated in one call.
        for (int p = std::max(r.firstPoint, 1); p <= last;) {
            if (!r.wanted[static_cast<std::size_t>(p)]) {
                ++p;
                continue;
            }
            int q = p;
            // Testing q against last first keeps the look-ahead inside the array, whose highest
            // index is 50, the same as the largest possible last.
            while (q < last && r.wanted[static_cast<std::size_t>(q) + 1])
                ++q;
            ComputePoint(slot, p, q, T, zodiacOffset, calc, needs);
            p = q + 1;
        }
        // The parallax correction follows the runs, so that the Moon's geocentric place is already
        // in the slot when it is applied.
        if (r.wanted[ptMoon] && calc.parallax)
            ApplyMoonParallax(slot, T, zodiacOffset, r.latitude, r.longitude);
    } else if (r.firstPoint <= last && last >= 1) {
        ComputePoint(slot, std::max(r.firstPoint, 1), last, T, zodiacOffset, calc, needs);
        if (r.firstPoint < 2 && calc.parallax)
            ApplyMoonParallax(slot, T, zodiacOffset, r.latitude, r.longitude);
    }
    // ProgressAngles changes the RAMC it is given, so it works on a copy, and the slot gets the
    // result only when the angles were really progressed.
    double workRamc = ramc;
    if (r.chartClass == dmProgressions && !r.angles) {
        // Nothing moves with the angles here.
    } else if (r.chartClass == dmProgressions) {
        ProgressAngles(r.longitudeDifference != 0, r.longitudeDifference, r.arc, workRamc,
                       obliquity, r.latitude, zodiacOffset, radix, slot, dynamic.ProgAngles, calc);
        slot.RAMC = workRamc;
    } else if (r.chartClass == dmTransits) {
        if (r.angles)
            CalcAngles(slot, ramc, obliquity, r.latitude, zodiacOffset, calc);
    } else {
        return arcs;
    }
    // This comes last so that the angles are in the slot as well. The obliquity is a real one
    // here, because the shortcut that leaves it at 0 is not taken when equatorial positions are
    // wanted.
    if (r.equatorial)
        CalcEquatorialPositions(slot, obliquity, zodiacOffset, 0);
    return arcs;
}

namespace {

// A star, part, asteroid or body of the dynamic list at the moment of
// `slot` (for age harmonics the radix chart's moment). A failed calculation
// (no table, negative longitude) leaves the record as it was.
class ExtraPointMover {
  public:
    // Keeps references to both slots, so the slots have to stay in use while the mover lives. One
    // mover serves a whole FillDynamicPoints call, which lets its points share the parts table and
    // the obliquity terms.
    ExtraPointMover(DynamicExtraSources* sources, int dynamicSlot, int radixSlot, bool equatorial)
        : sources_(sources), dynamicSlot_(dynamicSlot), radixSlot_(radixSlot),
          slot_(ChartSlot(dynamicSlot)), radix_(ChartSlot(radixSlot)), equatorial_(equatorial)
    {
    }

    void Move(const DynamicPoint& p, DynamicPointPos& pos)
    {
        if (!sources_)
            return;
        // A negative number would turn into a huge index in the unsigned type. It becomes 0
        // instead, which the star, asteroid and body cases reject with their n < 1 test.
        const auto n = static_cast<std::size_t>(std::max<int>(p.P1(), 0));
        switch (p.PType()) {
        case dpkFixedStar: {
            if (n < 1 || n >= sources_->stars.size() || !sources_->starFound[n])
                return;
            const StarCatalogueValues& star = sources_->stars[n];
            double ra = 0, decl = 0, lon = 0, lat = 0;
            // The star calculation takes the Sun's longitude from the slot. A range that holds a
            // star is never reduced to a few wanted points, so sunAlways stays set for it.
            CalcStarPos(star.rightAscension, star.declination, star.properMotionRA,
                        star.properMotionDeclination, star.parallax, slot_.EphemerisJulianDay,
                        slot_.Longitude[ptSun], ra, decl, lon, lat);
            // Written as a negated comparison so that NaN is refused along with negative values.
            if (!(lon >= 0))
                return;
            pos.Longitude = Norm360(lon + slot_.ZodiacOffset);
            pos.Latitude = lat;
            pos.RA = ra;
            pos.Decl = decl;
            return;
        }
        case dpkArabicPart: {
            if (!sources_->files)
                return;
            // The count is fetched once per mover, at the first part met, so a list without parts
            // never touches the table.
            if (!partsLoaded_) {
                // The parts table of the dynamic list, whatever was read since.
                partCount_ = sources_->files->ArabicPartCount(sources_->partsPath);
                partsLoaded_ = true;
            }
            // The longitude starts at -1, so a record that was not filled in still reads as a
            // failure.
            PointRecord part{-1.0, 0, 1.0, 0, 0, 0};
            if (p.P1() < 1 || p.P1() > partCount_ ||
                !sources_->files->ArabicPart(dynamicSlot_, p.P1(), part) || !(part.longitude >= 0))
                return;
            pos.Longitude = part.longitude;
            return;
        }
        case dpkAsteroid: {
            if (n < 1 || n >= sources_->asteroidIds.size())
                return;
            PointRecord& r = sources_->asteroidPositions.at(n);
            // The shared record may hold the result of an earlier step. Resetting it to the
            // negative mark first keeps Take from accepting that old position if this calculation
            // fails.
            r = PointRecord{-1.0, 0, 1.0, 0, 0, 0};
            AsteroidPositions(radixSlot_, slot_.EphemerisJulianDay, slot_.ZodiacOffset,
                              radix_.Chart.Coordinates, sources_->asteroidIds,
                              sources_->asteroidNames, sources_->asteroidPositions,
                              static_cast<int>(n));
            Take(sources_->asteroidPositions.at(n), pos);
            return;
        }
        case dpkBody: {
            if (n < 1 || n > sources_->bodies.size())
                return;
            // Bodies are numbered from 1 but stored from index 0, so body 1 is entry 0. Stars and
            // asteroids use their number as the index directly.
            PointRecord& r = sources_->bodyPositions.at(n - 1);
            r = PointRecord{-1.0, 0, 1.0, 0, 0, 0};
            OrbitalBodyPositions(slot_.Centuries, slot_.ZodiacOffset, radix_.Chart.Coordinates,
                                 sources_->bodies, sources_->bodyPositions, static_cast<int>(n));
            Take(sources_->bodyPositions.at(n - 1), pos);
            return;
        }
        default:
            return;
        }
    }

  private:
    // Hands over a calculated record, or leaves the row as it is when the longitude is negative or
    // NaN. Right ascension and declination are derived here, as the record supplies ecliptic
    // values.
    void Take(const PointRecord& r, DynamicPointPos& pos)
    {
        if (!(r.longitude >= 0))
            return;
        pos.Longitude = r.longitude;
        pos.LongTrav = r.longitudeSpeed;
        pos.Latitude = r.latitude;
        if (!equatorial_)
            return;
        // Sine and cosine of the obliquity are worked out once, for the first point that needs
        // them; the slot's obliquity does not change during a fill.
        if (!obliquityReady_) {
            const double eps = slot_.Obliquity * Pi / 180;
            sinEps_ = std::sin(eps);
            cosEps_ = std::cos(eps);
            obliquityReady_ = true;
        }
        // The conversion needs a longitude counted from the equinox, so the zodiac offset is taken
        // off again: with an offset of -24, a stored 6 becomes 30.
        EclipticToEquatorial(Norm360(r.longitude - slot_.ZodiacOffset), r.latitude, sinEps_,
                             cosEps_, pos.RA, pos.Decl);
    }

    // Not owned, and null when the set has no extra sources; Move then does nothing.
    DynamicExtraSources* sources_;
    int dynamicSlot_;
    int radixSlot_;
    const CalcChartSlot& slot_;
    const CalcChartSlot& radix_;
    bool equatorial_;
    bool partsLoaded_ = false;
    int partCount_ = -1;
    bool obliquityReady_ = false;
    double sinEps_ = 0, cosEps_ = 1;
};

} // namespace

void FillDynamicPoints(DynamicPointSet& set, double julianDay, double arc, int first, int last,
                       int dynamicSlot, int radixSlot, bool equatorial, int chartClass,
                       const DirectionArcs& arcs, const DynamicSettings& dynamic,
                       const CalcSettings& calc, int row, const std::vector<char>* points)
{
    // The moment is the slot's own (the radix chart's for age harmonics).
    static_cast<void>(julianDay);
    if (row == -1)
        row = dynamicSlot % 2;
    const CalcChartSlot& slot = ChartSlot(dynamicSlot);
    const double zodiacOffset = slot.ZodiacOffset;
    const bool ageHarmonic = IsAgeHarmonic(dynamic);
    // Age harmonics leave the slot without a moment of its own: their extra
    // points are taken at the radix moment and multiplied.
    const bool atRadix = chartClass == dmProgressions && ageHarmonic;
    ExtraPointMover mover(set.ExtraSources(), atRadix ? radixSlot : dynamicSlot, radixSlot,
                          equatorial);
    for (int i = first; i <= last; ++i) {
        // An index outside the flag list counts as not flagged, so a list shorter than the range
        // leaves the remaining points alone.
        if (points && (i < 0 || static_cast<std::size_t>(i) >= points->size() ||
                       !(*points)[static_cast<std::size_t>(i)]))
            continue;
        DynamicPointPos* pos = set.DynPos(row, i);
        const DynamicPoint* p = set.DynP(i);
        if (!pos || !p)
            continue;
        // Chart points are copied as they stand. In directed and age-harmonic charts
        // SetupDynamicChart has already moved them, so they skip the arc and the factor below,
        // which would otherwise be applied twice.
        if (p->PType() == dpkChartPoint) {
            const auto n = static_cast<std::size_t>(p->P1());
            pos->Longitude = slot.Longitude.at(n);
            pos->LongTrav = slot.LongitudeSpeed.at(n);
            pos->Latitude = slot.Latitude.at(n);
            if (equatorial) {
                pos->RA = slot.RightAscension.at(n);
                pos->Decl = slot.Declination.at(n);
            }
            continue;
        }
        if (p->PType() == dpkMidpoint) {
            const auto a = static_cast<std::size_t>(p->P1());
            const auto b = static_cast<std::size_t>(p->P2());
            // With equatorial positions wanted, the midpoint is formed from both points' full
            // coordinates by the chosen method, so that its right ascension and declination agree
            // with its longitude. Otherwise the longitude and a plain mean of the latitudes are
            // enough.
            if (equatorial) {
                auto input = [&](std::size_t n) {
                    return MidpointInput{slot.Longitude.at(n), slot.LongitudeSpeed.at(n),
                                         slot.Latitude.at(n), slot.RightAscension.at(n),
                                         slot.Declination.at(n)};
                };
                const MidpointResult mid = MidpointByMethod(slot.Obliquity, zodiacOffset, input(a),
                                                            input(b), calc.radecMPMethod);
                pos->Longitude = std::fabs(mid.lambda);
                pos->Latitude = mid.beta;
                pos->RA = mid.alpha;
                pos->Decl = mid.delta;
            } else {
                pos->Longitude = MidpointLongitude(slot.Longitude.at(a), slot.Longitude.at(b));
                pos->Latitude = (slot.Latitude.at(a) + slot.Latitude.at(b)) / 2;
            }
            // The midpoint moves at the mean of its two points' speeds.
            pos->LongTrav = (slot.LongitudeSpeed.at(a) + slot.LongitudeSpeed.at(b)) / 2;
            continue;
        }
        // The remaining kinds never reach the slot's cusps or the mover in a directed chart. The
        // sign of the stored degree is dropped first, so -100 with an arc of 30 gives 130.
        if (chartClass == dmDirections) {
            pos->Longitude = Norm360(std::fabs(p->Longitude()) + arcs.direction);
            continue;
        }
        const float factor =
            chartClass == dmProgressions && ageHarmonic ? AgeFactor(dynamic, arc) : 1.0f;
        // The test on 1..12 keeps the cusp number inside the table. Kinds that match neither
        // branch, such as fixed degrees, get no new longitude from this step.
        if (p->PType() == dpkHouseCusp && p->P1() >= 1 && p->P1() <= 12)
            pos->Longitude = slot.Cusps[static_cast<std::size_t>(p->P1())];
        else if (p->PType() >= dpkFixedStar && p->PType() <= dpkBody)
            mover.Move(*p, *pos);
        // The factor differs from 1 only in age-harmonic progressions. A star at 200 degrees with
        // an age of 2.5 gives 500, which becomes 140.
        if (factor != 1.0f)
            pos->Longitude = Norm360(factor * pos->Longitude);
    }
}

namespace {

// The user-defined points of the run's moving list, when a point of the
// range stands on one; none otherwise.
const std::vector<UserPointDefinition>* UserPointsOfRange(const DynamicPointSet& set, int from,
                                                          int to,
                                                          const std::function<bool(int)>& inScope)
{
    const DynamicExtraSources* sources = set.ExtraSources();
    if (!sources || sources->userPoints.empty())
        return nullptr;
    for (int i = from; i <= to; ++i) {
        // Points outside the scope are passed over, so they cannot force the whole chart to be
        // calculated.
        const DynamicPoint* p = inScope(i) ? set.DynP(i) : nullptr;
        // Chart point numbers above kFixedPoints are the user-defined ones. Testing the higher
        // number is enough, because a midpoint needs the whole chart even if just one of its two
        // points is user-defined.
        if (p && (p->PType() == dpkChartPoint || p->PType() == dpkMidpoint) &&
            p->MaxDynPoint() > kFixedPoints)
            return &sources->userPoints;
    }
    return nullptr;
}

// A user-defined point stands on the chart's other points and angles: the
// whole chart is calculated at the step before the user points are placed.
void CalcWholeChartFor(DynamicChartRequest& r)
{
    // Only ever widens the request, and clearing someOnly makes the wanted flags irrelevant. It
    // has to run before SetupDynamicChart, which reads these fields.
    r.firstPoint = 1;
    r.lastPoint = std::max(r.lastPoint, kLastEphemerisPoint);
    r.someOnly = false;
    r.angles = true;
}

} // namespace

// Settles the ranges, finds a work slot, then runs up to two stages: progressed or directed points
// first, transits second. Both cast into the same slot, so each stage copies its points into the
// row before the next one overwrites the chart.
DynamicPositionsResult CalcDynamicPositions(DynamicPointSet& set, double jdUT,
                                            const DynamicDataClass& data, int radixSlot, int row,
                                            int workSlot, int onlyPoint, bool initialize,
                                            const DynamicPositionsScope& scope)
{
    auto inScope = [&](int i) {
        return !scope.points || (i >= 0 && static_cast<std::size_t>(i) < scope.points->size() &&
                                 (*scope.points)[static_cast<std::size_t>(i)]);
    };
    // The points to bring to the moment: the pass's ranges, or one point.
    int fromP = data.FromPP(), toP = data.ToPP(), fromT = data.FromTP(), toT = data.ToTP();
    int firstP = data.FPointP(), lastP = data.LPointP(), firstT = data.FPointT(),
        lastT = data.LPointT();
    // Angles and cusps only when a point of the ranges stands on them.
    auto needsAngles = [&](int from, int to) {
        for (int i = from; i <= to; ++i) {
            const DynamicPoint* p = inScope(i) ? set.DynP(i) : nullptr;
            if (p && !((p->PType() == dpkChartPoint || p->PType() == dpkMidpoint) &&
                       p->MaxDynPoint() < ptAscendant))
                return true;
        }
        return false;
    };
    // One flag serves both stages, so a progressed point that needs angles has them calculated for
    // the transit chart too.
    bool angles = needsAngles(fromT, toT) || needsAngles(fromP, toP);
    // The chart points the points of a range stand on, when they are all
    // chart points and midpoints.
    auto wantedOf = [&](int from, int to, std::array<bool, 51>& wanted) {
        wanted.fill(false);
        for (int i = from; i <= to; ++i) {
            const DynamicPoint* p = inScope(i) ? set.DynP(i) : nullptr;
            if (!p)
                continue;
            if (p->PType() != dpkChartPoint && p->PType() != dpkMidpoint)
                return false;
            // A chart point stands on P1 alone; a midpoint on P1 and P2.
            const int second = p->PType() == dpkMidpoint ? p->P2() : p->P1();
            for (int n : {static_cast<int>(p->P1()), second}) {
                if (n < 1 || n > kLastEphemerisPoint)
                    return false;
                wanted[static_cast<std::size_t>(n)] = true;
            }
        }
        // The eclipse lines read the Sun; Vulcan stands on the Sun and Mercury.
        if (data.Dynamic().Switch(dsEclipsesAndVoid) || wanted[ptVulcan])
            wanted[ptSun] = true;
        if (wanted[ptVulcan])
            wanted[ptMercury] = true;
        return true;
    };
    if (onlyPoint > 0) {
        // The range that does not hold the point is emptied as 0..-1, so its stage is skipped.
        // With transits 1..10 and onlyPoint 12, the transit range becomes empty and the other one
        // 12..12.
        const bool transit = onlyPoint >= fromT && onlyPoint <= toT;
        fromT = toT = transit ? onlyPoint : 0;
        if (!transit)
            toT = -1;
        fromP = toP = transit ? 0 : onlyPoint;
        if (transit)
            toP = -1;
        const DynamicPoint* p = set.DynP(onlyPoint);
        if (p && (p->PType() == dpkChartPoint || p->PType() == dpkMidpoint) &&
            p->MaxDynPoint() < ptAscendant && p->MinDynPoint(PointCount) >= 1) {
            angles = false;
            // For a midpoint this span runs from its lower to its higher point; wantedOf then
            // leaves out those in between that nothing stands on.
            firstP = firstT = p->MinDynPoint(PointCount);
            lastP = lastT = p->MaxDynPoint();
        }
    }
    std::unique_ptr<TempChartSlot> guard;
    if (workSlot == -1) {
        // The guard is declared outside this block so that the slot stays held through both
        // stages. When none is free, the function returns before any row has been changed.
        guard = std::make_unique<TempChartSlot>("Dynamic");
        if (!*guard)
            return DynamicPositionsResult::NoFreeSlot;
        workSlot = guard->number();
    }
    const DynamicSettings& dynamic = data.Dynamic();
    const CalcSettings& calc = data.Calc();
    const double base = data.JulDayBase();
    const double mult = data.ZodiacMult();

    if (data.ProgsUsed() && fromP <= toP) {
        const double moment = jdUT + data.DT() / 24.0;
        const bool directions =
            data.DynMethod() == dmDirections || data.DynMethod() == dmTransitsToDirections;
        // Directions use rate type 1 whatever progression method is set.
        const int rateType = directions ? 1 : dynamic.ProgressionMethod;
        const double rate = ProgressionRate(rateType, dynamic.ProgDay, dynamic.UserProgRate);
        // 3652.5 elapsed days at a rate of 1/365.25 give an arc of 10; a multiplier of -1 turns it
        // into -10, which DirectChart treats as converse.
        const double arc = (moment - base) * mult * rate;
        if (data.PrimaryVanDamDirections()) {
            PrimaryVanDamClass& vanDam = ProgramVanDam();
            // The factors are kept between calls, so successive steps of a run skip the
            // preparation. It has to come before the step, which works from those factors.
            if (initialize || !VanDamRunPrepared(vanDam, data, radixSlot))
                PD_InitializeRadix(vanDam, set, data, radixSlot, workSlot, row);
            // The elapsed years are handed on as a number of days from the base, one day for a
            // year: 30 years place the progressed moment 30 days after it.
            const double years = (moment - base) * mult / kDynamicTropicalYear;
            PD_CalcDynamicStep(vanDam, set, data, jdUT, years, radixSlot, workSlot, row);
        } else {
            DynamicChartRequest r;
            r.julianDay = base + arc;
            r.siderealTime = SiderealTimeAtJD(r.julianDay);
            r.arc = arc;
            r.longitude = data.Longitude();
            r.longitudeDifference = data.ProgLongDif();
            r.latitude = data.Latitude();
            // The two combined methods are reduced to their progressed or directed half here;
            // their transit half is handled by the second stage.
            r.chartClass = data.DynMethod() == dmTransitsToProgressions ? dmProgressions
                           : data.DynMethod() == dmTransitsToDirections ? dmDirections
                                                                        : data.DynMethod();
            if (r.chartClass != dmDirections) {
                r.firstPoint = firstP;
                r.lastPoint = lastP;
                r.angles = angles;
                r.someOnly = wantedOf(fromP, toP, r.wanted);
            } else {
                // Directed charts take the full range of the pass even when onlyPoint has narrowed
                // firstP and lastP, and they leave the wanted flags unused.
                r.firstPoint = data.FPointP();
                r.lastPoint = data.LPointP();
            }
            r.equatorial = data.DoPllDec();
            r.precession = data.Precessed();
            r.speeds = scope.speeds;
            // Directed and age-harmonic user points come from the radix
            // chart's own; progressed ones are placed in the progressed chart.
            const std::vector<UserPointDefinition>* userPoints =
                r.chartClass == dmProgressions && !IsAgeHarmonic(dynamic)
                    ? UserPointsOfRange(set, fromP, toP, inScope)
                    : nullptr;
            if (userPoints)
                CalcWholeChartFor(r);
            const DirectionArcs arcs = SetupDynamicChart(r, workSlot, radixSlot, dynamic, calc);
            // User points are placed after the chart they stand on is in the slot, and before
            // FillDynamicPoints copies them from it.
            if (userPoints)
                CalcUserPointsInSlot(workSlot, *userPoints);
            FillDynamicPoints(set, r.julianDay, arc, fromP, toP, workSlot, radixSlot, r.equatorial,
                              r.chartClass, arcs, dynamic, calc, row, scope.points);
        }
    }
    if (data.TransitsUsed() && fromT <= toT) {
        double moment = jdUT;
        // With a base of 1000 and a multiplier of -1, a moment of 1010 is mirrored to 990.
        if (mult != 1)
            moment = base + (moment - base) * mult;
        // Sidereal time of the UT moment: the 0h value of its date advanced
        // by the hours since.
        const double midnight = std::floor(moment - 0.5) + 0.5;
        DynamicChartRequest r;
        r.julianDay = moment + DeltaT(moment);
        r.siderealTime = SiderealTimeAtHour(SiderealTimeAt0h(midnight), (moment - midnight) * 24);
        r.longitude = data.Longitude();
        r.longitudeDifference = data.LongDif();
        r.latitude = data.Latitude();
        r.chartClass = dmTransits;
        r.firstPoint = firstT;
        r.lastPoint = lastT;
        r.angles = angles;
        r.someOnly = wantedOf(fromT, toT, r.wanted);
        r.equatorial = data.DoPllDec();
        r.precession = data.Precessed();
        r.speeds = scope.speeds;
        const std::vector<UserPointDefinition>* userPoints =
            UserPointsOfRange(set, fromT, toT, inScope);
        if (userPoints)
            CalcWholeChartFor(r);
        const DirectionArcs arcs = SetupDynamicChart(r, workSlot, radixSlot, dynamic, calc);
        if (userPoints)
            CalcUserPointsInSlot(workSlot, *userPoints);
        // The arc is passed as 0 because a transit chart uses neither an age factor nor a
        // direction arc.
        FillDynamicPoints(set, r.julianDay, 0, fromT, toT, workSlot, radixSlot, r.equatorial,
                          dmTransits, arcs, dynamic, calc, row, scope.points);
    }
    return DynamicPositionsResult::Done;
}

void FindPointSectors(const DynamicPointSet& set, int first, int last, int count,
                      const std::vector<int>& order, const std::vector<double>& boundaries, int row,
                      std::vector<std::int16_t>& sectors)
{
    // The vector only grows, so the sectors of points outside this range are kept; new entries
    // start at 0.
    if (static_cast<int>(sectors.size()) <= last)
        sectors.resize(static_cast<std::size_t>(std::max(last, 0)) + 1, 0);
    for (int a = first; a <= last; ++a) {
        const DynamicPointPos* pos = set.DynPos(row, a);
        if (!pos)
            continue;
        const double lambda = Norm360(pos->Longitude);
        // Sector 1 is the starting value because a longitude past the last boundary wraps round to
        // it. With ordered boundaries 10, 100 and 200, a longitude of 50 gives 2, and both 5 and
        // 250 give 1.
        std::int16_t sector = 1;
        for (int i = 1; i <= count; ++i) {
            // The comparison is strict, so a point exactly on a boundary belongs to the next
            // sector. The first match wins, which relies on order listing the boundaries from low
            // to high and having count + 1 entries.
            if (lambda <
                boundaries.at(static_cast<std::size_t>(order.at(static_cast<std::size_t>(i))))) {
                sector = static_cast<std::int16_t>(i);
                break;
            }
        }
        sectors[static_cast<std::size_t>(a)] = sector;
    }
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/harmonic_chart.h"

#include <algorithm>
#include <cmath>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/house_systems.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/derived/extra_points.h"
#include "calc/derived/progressed_chart.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/records/chart_codes.h"
#include "core/text/text_cleaning.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"

namespace zn {

namespace {

// Builds a chart by copying a base slot and replacing the points' longitudes with a function of
// their old positions. CalcHarmonic settles one multiplier for the whole chart where the type
// needs it, then takes a slot, copies the base, labels the copy and runs the point loop, with
// DivisionalLongitude supplying the Vedic rules. Cusps, point order and house positions follow the
// loop because they depend on the new longitudes. A negative longitude marks a failed point and
// has to come through the transforms still negative. ChartIdCounter, CurrentChartSlot and the slot
// list are shared state that a call can change.
constexpr double kTinyArc = 0.0001;            // an arc transform below this is harmonic 1
constexpr double kSemiArcThreshold = 0.000138; // a semi-arc position below this is 0

int Sign12(int s)
{
    // The second modulus is there because % keeps the sign of a negative operand in C++: -1 gives
    // 11, and 12 gives 0.
    return ((s % 12) + 12) % 12;
}

// The D30 sign of a degree within its sign, by odd and even signs.
int TrimshamshaSign(int s, int d)
{
    // s counts from 0, so an even s is an odd sign of the zodiac (0 is Aries). d is a whole
    // degree, so d <= 4 covers everything below 5 degrees.
    if (s % 2 == 0) {
        if (d <= 4)
            return 0;
        if (d <= 9)
            return 10;
        if (d <= 17)
            return 8;
        if (d <= 24)
            return 2;
        return 6;
    }
    if (d <= 4)
        return 1;
    if (d <= 11)
        return 5;
    if (d <= 19)
        return 11;
    if (d <= 24)
        return 9;
    return 7;
}

// The age in tropical years at the request's moment, from the base chart's
// universal moment; negated by converse.
double AgeAt(const SubsidiaryRequestRecord& request, const CalcChartSlot& base)
{
    const DateTimeRecord& t = request.Details.DateTime;
    // Adding the zone hours turns clock time into universal time, so zones west of Greenwich are
    // positive. The day can leave its month: day 1 at 02:00 with zone -5 gives 0.875.
    const float day = static_cast<float>(
        t.day + (t.hour + t.minute / 60.0 + t.second / 3600.0 + request.Details.Zone.hours) / 24);
    const double moment = JulianDayWithStyle(day, t.month, t.year, false);
    // DeltaT is held in hours in the slot. Taking it off puts the base moment on the same
    // universal scale as the request's moment.
    const double baseUT = base.EphemerisJulianDay - base.DeltaT / 24;
    double age = (moment - baseUT) / kTropicalYear;
    if (request.OptionFlags & OptionConverse)
        age = -age;
    return age;
}

// Equal houses from the transformed Ascendant unless the chart already uses
// an equal kind.
void EqualHouses(CalcChartSlot& chart)
{
    if (!IsEqualKindHouseSystem(chart.Chart.HouseSystem))
        chart.Chart.HouseSystem = hsEqual;
    // The zeros fill the RAMC, obliquity, latitude and zodiac offset arguments. Call this only
    // after the points are transformed, or the cusps would follow the base chart's Ascendant.
    CalcHouses(chart, 0, 0, 0, chart.Chart.HouseSystem, 0);
}

double Multiply(float h, double lambda)
{
    // The failure mark has to bypass Norm360, which would turn -1 into a valid-looking longitude.
    // Otherwise harmonic 5 of 100 is 500, normalised to 140.
    return lambda < 0 ? lambda : Norm360(h * lambda);
}

} // namespace

HarmonicSettings HarmonicOptions(const CalcSettings& options)
{
    HarmonicSettings s;
    s.sidAyanamsa = options.sidAyanamsa;
    return s;
}

double DivisionalLongitude(int chartType, double lambda)
{
    if (lambda < 0)
        return lambda;
    static const int kDivisions[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                     12, 16, 20, 24, 27, 30, 40, 45, 60, 11};
    if (chartType < ChartTypeFirstVarga || chartType > ChartTypeLastVarga)
        return lambda;
    // The table index is the offset from the first divisional type, so the table order must match
    // the type codes.
    const int N = kDivisions[chartType - ChartTypeFirstVarga];
    const int s = static_cast<int>(Int(lambda / 30));
    const double w = 30.0 / N;
    const int k = static_cast<int>(Int(ModReal(lambda, 30) / w));
    // The part width w divides 30 evenly, so the remainder of the whole longitude equals the
    // remainder within the sign. For D3 of 45: s = 1, k = 1, f = 5, sign = 5, and 3 * 5 + 150 =
    // 165.
    const double f = ModReal(lambda, w);
    const bool even = s % 2 == 0;
    int sign = 0;
    switch (chartType - ChartTypeFirstVarga + 50) {
    case 50: { // D2 Hora
        // Shifting by 15 makes each half sign change fall on a sign boundary, and results always
        // lie from 90 up to 150. 10 becomes 25 in sign 0 and gives 145; 20 becomes 5 in sign 1 and
        // gives 95.
        const double x = Norm360(lambda + 15);
        const int t = static_cast<int>(Int(x / 30));
        const double r = ModReal(x, 30);
        return t % 2 == 0 ? r + 120 : r + 90;
    }
    case 51:
        sign = 4 * k + s;
        break;
    case 52:
        sign = 3 * k + s;
        break;
    case 53:
        return Norm360(5 * lambda);
    case 54:
        return ModReal(6 * lambda, 360);
    case 55:
        // Odd s starts counting six signs further on. For 35: s = 1, k = 1, sign = 8 and f is
        // about 0.714, giving 245.
        sign = even ? s + k : s + 6 + k;
        break;
    case 56:
        return ModReal(8 * lambda, 360);
    case 57:
        return ModReal(9 * lambda, 360);
    case 58:
        // Odd s starts eight signs further on: 35 has k = 1 and f = 2, so sign 10 and 320.
        sign = even ? s + k : s + 8 + k;
        break;
    case 59:
        return ModReal(11 * lambda, 360);
    case 60:
    case 68:
        sign = k + s;
        break;
    case 61:
    case 67:
        // The count starts at sign 0, 4 or 8 by s % 3. D16 of 45 has k = 8 and start 4, and 12
        // wraps to sign 0.
        sign = k + (s % 3) * 4;
        break;
    case 62:
        sign = k + (s % 3 == 1 ? 8 : s % 3 == 2 ? 4 : 0);
        break;
    case 63:
        sign = even ? k + 4 : k + 3;
        break;
    case 64:
        sign = k + (s % 4) * 3;
        break;
    case 65: {
        const int d = static_cast<int>(Int(ModReal(lambda, 30)));
        // Every degree of one D30 segment lands on the same longitude; the small addend puts it
        // just inside the sign instead of on its boundary.
        return 30.0 * TrimshamshaSign(s, d) + 30 * 0.000001;
    }
    case 66:
        sign = even ? k : k + 6;
        break;
    case 69:
        // s plays no part, so the same degree of any sign gives the same result; the count runs
        // backwards from sign 12, which wraps to 0.
        sign = 12 - k;
        break;
    default:
        return lambda;
    }
    // The fraction f of a part is stretched by N to fill a whole sign, then placed in the chosen
    // sign.
    return N * f + 30.0 * Sign12(sign);
}

int CalcHarmonic(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                 const HarmonicSettings& settings, const CalcSettings& options)
{
    if (baseSlot < 1)
        return 0;
    const int type = request.ChartType;
    const bool vedic = request.ChartClass == ChartClassVedic;
    const bool converse = (request.OptionFlags & OptionConverse) != 0;
    const bool varga = type >= ChartTypeFirstVarga && type <= ChartTypeLastVarga;

    // The Vedic natal chart of a chart in another zodiac is calculated afresh
    // in the sidereal zodiac; no copy is made first.
    if (vedic && type == ChartTypeChart &&
        ChartSlot(baseSlot).Chart.Zodiac != settings.sidAyanamsa) {
        // The record is copied by value, so changing its zodiac, class and type leaves the base
        // slot as it was.
        ChartRecord record = ChartSlot(baseSlot).Chart;
        record.Zodiac = static_cast<std::uint8_t>(settings.sidAyanamsa);
        record.ChartClass = ChartClassNatal;
        record.ChartType = ChartTypeChart;
        const int slot = CalcRadixChart(record, "", EventList{}, "", 0, targetSlot, options);
        if (slot > 0 && targetSlot != 0)
            ChartSlot(slot).ChartId = ChartIdCounter;
        return slot;
    }

    // A full copy, not a reference: taking a slot below may hand out the base's own slot, and the
    // age types still need the base details later.
    const CalcChartSlot base = ChartSlot(baseSlot);
    float H = 1;
    double arc = 0;
    if (type == ChartTypeChart) {
        H = static_cast<float>(request.Rate);
        if (converse)
            H = -H;
    } else if (type == ChartTypeArcTransform) {
        const int a = request.ParamA, b = request.ParamB;
        const bool valid = a >= 1 && a <= kMaxPoints && b >= 1 && b <= kMaxPoints;
        // The plain difference is enough, because multiplying by 360 / arc brings both points
        // together. Points at 10 and 130 have arc 120 and H = 3, and both land on 30. Invalid
        // point numbers give arc 0 and so harmonic 1.
        arc = valid ? std::fabs(base.Longitude[a] - base.Longitude[b]) : 0;
        H = arc <= kTinyArc ? 1.0f : static_cast<float>(360 / arc);
    } else if (type == ChartTypeAge || type == ChartTypeAgePlus1) {
        // AgeAt has already applied converse, so the 1 is added after the negation: a converse age
        // of 30 gives -29.
        H = static_cast<float>(AgeAt(request, base) + (type == ChartTypeAgePlus1 ? 1 : 0));
    }

    int slot = targetSlot;
    if (slot == 0) {
        // The id counter is 16 bits wide; at its limit no slot is taken and 0 is returned.
        if (ChartIdCounter == INT16_MAX)
            return 0;
        NextChartId();
        slot = TakeChartSlot();
    }
    CurrentChartSlot = static_cast<std::int16_t>(slot);
    const bool keep = baseSlot > kUserChartSlots;
    // When the rotation handed out the base chart's own slot, the copy taken
    // above is the base.
    if (slot == baseSlot)
        ChartSlot(slot) = base;
    CopyChartSlot(slot == baseSlot ? slot : baseSlot, slot, keep, keep);
    CalcChartSlot& chart = ChartSlot(slot);
    // Set after the copy, which would otherwise leave the base chart's own id and labels in the
    // slot.
    chart.ChartId = ChartIdCounter;
    chart.Saved = chart.RecordNumber >= 1 ? -1 : 0;
    chart.Cusp1IsAscendant = 0;
    chart.Cusp10IsMC = 0;
    chart.Chart.ChartType = static_cast<std::uint8_t>(type);
    if (varga)
        chart.Chart.ChartClass = ChartClassVedic;
    else if (vedic)
        chart.Chart.ChartClass = ChartClassNatal;
    else if (type == ChartTypeZeroCapricorn || type == ChartTypeZeroAries)
        chart.Chart.ChartClass = ChartClassAntiscia;
    else
        chart.Chart.ChartClass = ChartClassHarmonic;

    const int count = std::min<int>(PointCount, kMaxPoints);
    if (vedic) {
        if (type != ChartTypeChart) {
            // By now the slot holds the copy and is the current one, so a caller that catches this
            // error still has an occupied slot to deal with.
            if (!varga)
                throw UnknownMethodError();
            for (int i = 1; i <= count; ++i)
                chart.Longitude[i] = DivisionalLongitude(type, chart.Longitude[i]);
            EqualHouses(chart);
        }
    } else {
        switch (type) {
        case ChartTypeChart:
            chart.Chart.TypeValue = request.Rate;
            break;
        case ChartTypeArcTransform:
            chart.Chart.TypeParam1 = request.ParamA;
            chart.Chart.TypeParam2 = request.ParamB;
            chart.Chart.TypeValue = arc;
            break;
        case ChartTypeAge:
        case ChartTypeAgePlus1:
            chart.Chart.TypeValue = H;
            chart.Chart.Details = request.Details;
            chart.Chart.BaseDetails = base.Chart.Details;
            chart.Chart.BaseDetails.Name = StripAtNull(base.Chart.Details.Name);
            break;
        default:
            break;
        }
        const bool analogue = type >= ChartTypeFirstAnalogue && type <= ChartTypeLast;
        for (int i = 1; i <= count; ++i) {
            // lambda refers into the chart itself, so a case that needs the old longitude must
            // read it before assigning.
            double& lambda = chart.Longitude[i];
            if (lambda < 0)
                continue;
            double azimuth = 0, altitude = 0, first = 0, second = 0;
            if (type >= 75 && type <= 79) {
                AzimuthAltitude(chart, i, azimuth, altitude);
                HorizonToPrimeVertical(azimuth, altitude, first, second);
            }
            switch (type) {
            case ChartTypeChart:
            case ChartTypeArcTransform:
            case ChartTypeAge:
            case ChartTypeAgePlus1:
                lambda = Multiply(H, lambda);
                break;
            case ChartTypeZeroCapricorn:
                // Mirrors across the 90/270 axis: 100 becomes 80.
                lambda = Norm360(540 - lambda);
                break;
            case ChartTypeZeroAries:
                lambda = Norm360(360 - lambda);
                break;
            case ChartTypeLongitudeEquivalent:
            case ChartTypeLongitudeEquivalentAntiscia:
                lambda = LongitudeForDeclination(chart.Declination[i], lambda, chart.Obliquity,
                                                 type == ChartTypeLongitudeEquivalentAntiscia);
                break;
            case 72:
                // Latitudes can be negative, and a negative longitude would read as a failed
                // point, so -5 is stored as 355. Declination and altitude are wrapped for the same
                // reason.
                lambda = Norm360(chart.Latitude[i]);
                break;
            case 73:
                lambda = chart.RightAscension[i];
                break;
            case 74:
                lambda = Norm360(chart.Declination[i]);
                break;
            case 75:
                lambda = Norm360(90 - azimuth);
                break;
            case 76:
                lambda = Norm360(270 - azimuth);
                break;
            case 77:
                lambda = Norm360(altitude);
                break;
            case 78:
                lambda = first;
                break;
            case 79:
                lambda = Norm360(second);
                break;
            case 80: {
                bool circumpolar = false;
                double p = SemiArcPosition(chart.RAMC, chart.LatitudeUsed, chart.RightAscension[i],
                                           chart.Declination[i], circumpolar);
                // Without this, a point a hair past rising would come out just under 360 instead
                // of at 0.
                if (p < kSemiArcThreshold)
                    p = 0;
                // The direction is reversed, so a culminating point (90) goes to 270. A
                // circumpolar point has no such position and gets the failure mark.
                lambda = circumpolar ? -1.0 : Norm360(360 - p);
                break;
            }
            default:
                break;
            }
            if (analogue)
                chart.Retrograde[i] = 0;
        }
        // Types in neither group keep the cusps copied from the base.
        if (type == ChartTypeChart || type == ChartTypeArcTransform || type == ChartTypeAge ||
            type == ChartTypeAgePlus1) {
            EqualHouses(chart);
        } else if (analogue) {
            chart.Chart.HouseSystem = hsZeroAries;
            CalcHouses(chart, 0, 0, 0, hsZeroAries, 0);
        }
    }
    // Both calls read the finished longitudes and cusps, so they stay last and also run for a
    // Vedic chart that was only copied.
    OrderSelectedPoints(chart, false);
    AssignHousePositions(chart, chart, slot);
    return slot;
}

} // namespace zn

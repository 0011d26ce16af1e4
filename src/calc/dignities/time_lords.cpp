// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dignities/time_lords.h"

#include <cmath>

#include "core/time/firdaria.h"
#include "core/time/julian_day.h"
#include "platform/vedic_periods.h"

namespace zn {

// Builds the dated lists of time lords, each beginning at the birth moment. Firdaria rows are
// copied from CalcFirdariaPeriods, dasa rows are chained by adding each sub-period's length to the
// last start, and directed terms are dated by the caller's function. A dasa or term list is empty
// when count is below 1.
double BirthMoment(const CalcChartSlot& chart)
{
    const auto& t = chart.Chart.Details.DateTime;
    return JulianDayWithStyle(static_cast<float>(t.day), t.month, t.year, false) +
           (t.hour + t.minute / 60.0 + t.second / 3600.0) / 24;
}

std::vector<TimeLordPeriod> FirdariaList(int variant, bool dayBirth, int count, double birth)
{
    std::vector<TimeLordPeriod> list;
    for (const FirdariaPeriod& p : CalcFirdariaPeriods(variant, dayBirth, count, birth))
        list.push_back({p.ruler, p.subRuler, p.start});
    return list;
}

std::vector<TimeLordPeriod> DasaList(double moonLongitude, int count, double birth)
{
    std::vector<TimeLordPeriod> list;
    if (count < 1)
        return list;
    std::int32_t nakshatra = 0, lord = 0, unused = 0, lordPoint = 0, lordYears = 0;
    double fraction = 0;
    GetNakshatraData(moonLongitude, nakshatra, lord, fraction);
    GetDasaData(lord, lordPoint, lordYears, unused);
    std::int32_t bhukti = 0, bhuktiPoint = 0, bhuktiYears = 0;
    double length = 0, elapsed = 0;
    // Fills the running sub-period, its length in years and the fraction already elapsed at birth.
    GetBhuktiData(lord, fraction, bhukti, length, elapsed);
    if (bhukti < 1)
        return list;
    GetDasaData(bhukti, bhuktiPoint, bhuktiYears, unused);
    // The first row is dated at birth although its sub-period is already running, so only the
    // remainder leads to the second row.
    double rest = (1 - elapsed) * length;
    list.push_back({lordPoint, bhuktiPoint, birth});
    while (static_cast<int>(list.size()) < count) {
        const double start = list.back().start + rest * kTropicalYearDays;
        bhukti = bhukti % 9 + 1;
        // A dasa opens with its own lord's sub-period, so coming round to the lord means all nine
        // are done. With lord 3, stepping from 2 to 3 starts dasa 4 with sub-period 4.
        if (bhukti == lord) {
            lord = lord % 9 + 1;
            GetDasaData(lord, lordPoint, lordYears, unused);
            bhukti = lord;
        }
        GetDasaData(bhukti, bhuktiPoint, bhuktiYears, unused);
        list.push_back({lordPoint, bhuktiPoint, start});
        // A sub-period takes its lord's share of the 120-year cycle: 6 years within a 20-year dasa
        // last 1 year.
        rest = bhuktiYears / 120.0 * lordYears;
    }
    return list;
}

std::vector<TimeLordPeriod> DirectedTermsList(double ascendant,
                                              const std::array<DegreeRecord, 361>& degrees,
                                              int termScheme, int count, double birth,
                                              const DirectAscendantFunction& directAscendant)
{
    std::vector<TimeLordPeriod> list;
    if (count < 1 || !std::isfinite(ascendant))
        return list;
    const int byte = termScheme == 0 ? 0 : termScheme == 1 ? 1 : 2;
    auto ruler = [&](int d) {
        return static_cast<int>(
            degrees[static_cast<std::size_t>(d)][static_cast<std::size_t>(byte)]);
    };
    auto signOf = [](int d) { return (d - 1) / 30 + 1; };
    // Degree number d covers longitudes d - 1 up to d, and the second fmod handles negative input:
    // -0.5 becomes 359.5, degree 360.
    int d = static_cast<int>(std::floor(std::fmod(std::fmod(ascendant, 360) + 360, 360))) + 1;
    d = d > 360 ? 360 : d;
    list.push_back({ruler(d), -signOf(d), birth});
    while (static_cast<int>(list.size()) < count) {
        const int lastRuler = ruler(d);
        const int lastSign = signOf(d);
        for (int step = 0; step < 359; ++step) {
            d = d % 360 + 1;
            // A sign boundary ends a term even when the ruler stays the same, so this break comes
            // within 30 steps.
            if (ruler(d) != lastRuler || signOf(d) != lastSign)
                break;
        }
        double jd = 0;
        // The new term begins at the lower edge of degree d, hence d - 1.
        if (!directAscendant || !directAscendant(d - 1, jd))
            break;
        list.push_back({ruler(d), -signOf(d), jd});
    }
    return list;
}

} // namespace zn

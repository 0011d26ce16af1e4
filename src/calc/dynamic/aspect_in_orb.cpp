// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/aspect_in_orb.h"

#include <cmath>

#include "calc/aspects/aspect_finding.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_data.h"
#include "core/basic/vb.h"

namespace zn {

namespace {

// Slot indices that give the aspect routines luminary (1, 3) or planet
// (5, 6) orbs.
constexpr int kLuminary1 = 1, kLuminary2 = 3, kPlanet1 = 5, kPlanet2 = 6;

bool IsLuminary(const DynamicPoint& p)
{
    return p.PType() == dpkChartPoint && (p.P1() == 1 || p.P1() == 3);
}

struct Placed {
    double longitude = 0, speed = 0, latitude = 0, declination = 0;
};

void Place(CalcChartSlot& slot, int index, const Placed& p)
{
    const auto i = static_cast<std::size_t>(index);
    slot.Longitude[i] = p.longitude;
    slot.LongitudeSpeed[i] = p.speed;
    slot.Latitude[i] = p.latitude;
    slot.LatitudeSpeed[i] = 0;
    slot.Declination[i] = p.declination;
    slot.RightAscension[i] = 0;
}

} // namespace

bool FindAspectInOrb(const DynamicPointSet& set, bool partnerDynamic, int point1, int point2,
                     int orbColumn, int sweep, int row, int dynMethod, bool useTrueObliquity,
                     AspectInOrb& found)
{
    found = AspectInOrb{};
    // A point is not tested against itself. A radix partner of the same
    // number is another point (of the other list) and is tested.
    if (point1 == point2 && partnerDynamic &&
        (dynMethod == dmTransits || dynMethod == dmProgressions))
        return true;

    const DynamicPoint* p1 = set.DynP(point1);
    const DynamicPointPos* pos1 = set.DynPos(row, point1);
    const DynamicPoint* p2 = partnerDynamic ? set.DynP(point2) : set.RP(point2);
    const DynamicPointPos* pos2 = partnerDynamic ? set.DynPos(row, point2) : nullptr;
    if (!p1 || !pos1 || !p2 || (partnerDynamic && !pos2))
        throw VbError(VbError::SubscriptOutOfRange);

    TempChartSlot temp("AspectInOrb");
    if (!temp)
        return false;
    CalcChartSlot& slot = temp.slot();
    // The declination speeds of the parallels test take the obliquity of the
    // slot's moment; the points carry no moment, so J2000 stands for it.
    slot.Centuries = 1.0;
    const int i1 = IsLuminary(*p1) ? kLuminary1 : kPlanet1;
    const int i2 = IsLuminary(*p2) ? kLuminary2 : kPlanet2;
    const Placed a{pos1->Longitude, pos1->LongTrav, pos1->Latitude, pos1->Decl};
    const Placed b = partnerDynamic
                         ? Placed{pos2->Longitude, pos2->LongTrav, pos2->Latitude, pos2->Decl}
                         : Placed{std::fabs(p2->Longitude()), 0, p2->Latitude(), p2->Decl()};
    Place(slot, i1, a);
    Place(slot, i2, b);
    found.longitude1 = a.longitude;
    found.longitude2 = partnerDynamic ? b.longitude : p2->Longitude();

    const int n = temp.number();
    std::int16_t aspect = 0;
    if (sweep == aosLongitude) {
        GetChartAspect(n, n, i1, i2, aspect, orbColumn, false, found.orb, found.applying);
        found.value1 = found.longitude1;
        found.value2 = found.longitude2;
    } else {
        const bool declination = sweep == aosDeclination;
        GetAspectByOrbMode(n, n, i1, i2, aspect, orbColumn, false, found.orb, found.applying,
                           declination, useTrueObliquity);
        found.value1 = declination ? a.declination : a.latitude;
        found.value2 = declination ? b.declination : b.latitude;
    }
    found.aspect = aspect;
    return true;
}

} // namespace zn

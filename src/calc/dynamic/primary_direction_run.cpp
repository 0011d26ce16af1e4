// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/primary_direction_run.h"

#include "calc/directions/primary_directions_class.h"
#include "calc/dynamic/dynamic_settings.h"

namespace zn {

namespace {

// Runs the primary direction search for a dynamic report. RunPrimaryDirections sets up the
// program's directions object and lets it search through a DynamicDirectionReport, which hands out
// points numbered from 1 and turns those numbers back into the report's own indexes when a result
// is stored. A null point becomes a default search point.
DirectionSearchPoint SearchPoint(const DynamicPoint* p)
{
    if (!p)
        return {};
    return {p->PType(), p->P1(), p->Longitude()};
}

} // namespace

DirectionSearchPoint DynamicDirectionReport::RadixPoint(int i) const
{
    // With firstRadix_ 5, search point 1 is radix point 5 and search point 3 is point 7.
    return SearchPoint(report_.PointSet().RP(firstRadix_ + i - 1));
}

DirectionSearchPoint DynamicDirectionReport::DirectedPoint(int i) const
{
    return SearchPoint(report_.PointSet().DynP(fromDirected_ + i - 1));
}

void DynamicDirectionReport::StoreTransits(int trPoint, int aspect, int raPoint,
                                           const std::string& eventSym, double trPos, bool trRetro,
                                           bool trShowSign, double raPos, bool raRetro,
                                           bool raShowSign, int trHouse, int raHouse, double julDay,
                                           int trTyp)
{
    // Ingress lines keep their codes (100 + house, 200 + sign).
    const int radix = raPoint < kHouseIngressPoint ? firstRadix_ + raPoint - 1 : raPoint;
    // Reverses the shift made by DirectedPoint, so the two must change together.
    report_.StoreTransits(fromDirected_ + trPoint - 1, aspect, radix, eventSym, trPos, trRetro,
                          trShowSign, raPos, raRetro, raShowSign, trHouse, raHouse, julDay, trTyp);
}

void RunPrimaryDirections(DynamicReportClass& report, const DynamicDataClass& data, int firstRadix,
                          int radixCount, bool enterLeave, bool signIngress, bool houseIngress)
{
    const DynamicSettings& ds = data.Dynamic();
    // The object is shared by the program, so its settings are written before either search
    // starts.
    PrimaryDirectionsClass& primary = ProgramPrimaryDirections();
    primary.SetChart(report.RadixDynChart());
    primary.SetUserDirRate(ds.UserDirRate);
    // Every method but dmPrimaryMundane selects type 2.
    primary.SetPrimaryDirectionType(ds.DirectionMethod == dmPrimaryMundane ? 1 : 2);
    primary.SetConverse(ds.Switch(dsConverse));
    DynamicDirectionReport view(report, firstRadix, radixCount, data.FromPP(), data.ToPP());
    primary.GetDirectionsToRadix(view, enterLeave, data.Calc());
    primary.GetIngresses(view, signIngress, houseIngress, data.Calc());
}

} // namespace zn

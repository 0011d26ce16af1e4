// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/derived/progressed_chart.h"
#include "calc/derived/subsidiary_request.h"

namespace zn {

// The van Dam chart (class 18): every point of the base chart carried by the
// van Dam primary directions. The MC moves by the secondary-progressed solar
// arc, and each point goes where its proportional semi-arc to the directed
// RAMC puts it. The request's moment is its clock time, without zone or
// Delta T, so the zone never moves the chart. Degrees; Julian days in
// ephemeris time.
//
// targetSlot 0: the chart takes the next chart id and a slot of the list,
// which is returned (retaining and listing are the caller's); otherwise it
// is calculated into targetSlot, without recomputing the equatorial
// positions or the point order. A request moment equal to the base moment
// gives the base RAMC and the base longitudes back.
int CalcVanDamChart(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                    const ProgressionSettings& settings, const CalcSettings& options);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/derived/subsidiary_request.h"
#include "core/settings/calc_settings.h"

namespace zn {

// Locality charts (class 14): the base chart's moment at another place.
// Every body keeps its position; the place, the clock time in the new zone,
// the RAMC, angles, cusps, house positions and (with the Parallax option) the
// Moon are worked out again. Longitudes west positive, degrees.

// Request types of a locality chart (SubsidiaryRequest.ChartType), with the
// RAMC rule of each: L is the request's rate (the longitudinal base).
constexpr int kLocalityRelocated = 1;  // base RAMC + base longitude - new longitude
constexpr int kLocalityJohndroRA = 2;  // 29.16667 + precession since 1930 + Sun's RA - longitude
constexpr int kLocalityGeodeticRA = 3; // L - longitude
constexpr int kLocalityUserGeodeticRA = 4;        // L - longitude
constexpr int kLocalityJohndroLongitude = 5;      // MC = (Z1930 - ZT) + 29.16667 + Sun - longitude
constexpr int kLocalityGeodeticLongitude = 6;     // MC = L - longitude
constexpr int kLocalityUserGeodeticLongitude = 7; // MC = L - longitude

// The class and chart type a locality chart of the request type keeps:
// type 1 is a natal-class "Relocated" chart (class 1, type 43).
int LocalityChartClass(int requestType);
int LocalityChartType(int requestType);

// The options the locality chart reads, taken once.
struct LocalitySettings {
    bool geocentric = false; // "Geocentric"
    bool parallax = false;   // "Parallax"
};
LocalitySettings LocalityOptions(const CalcSettings& options);

// The locality chart of the request from the base slot. targetSlot 0: the
// chart takes the next chart id and a slot of the list, which is returned
// (retaining and listing are the caller's); otherwise it is calculated into
// targetSlot. The request's zone changes only the clock time shown. 0 when
// the request type is not 1..7 or there is no base.
int CalcLocalityChart(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                      const LocalitySettings& settings, const CalcSettings& options);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/settings/page_settings.h"

namespace zn {

class PageObject;

// The eclipses of half a tropical year either side of a chart's moment, one
// row each, with a rule between those before and those after birth.
void DrawNearestEclipsesTable(int slot, int chartsOnPage, const PageObject& object,
                              const PageSettings& settings);

// The quarter phases of the Moon around a chart's moment, as many as the
// object has text lines, with a mark where an eclipse falls at the phase.
void DrawNearestLunarPhasesTable(int slot, int chartsOnPage, const PageObject& object,
                                 const PageSettings& settings);

// The moment (ephemeris-time Julian day) of the quarter phase nearest to
// `trial`, refined from there, and the Moon's longitude at the last step;
// false when the refinement does not settle. Exposed for the tests.
bool RefineLunarPhase(double& trial, double& moonLongitude, double zodiacOffset,
                      const CalcSettings& options, double latitude, double longitude);

// The lunar mansion, nakshatra or Chinese mansion of each selected point of
// a chart; the object kind (56, 71, 72) says which.
void DrawLunarMansionsTable(int slot, int chartsOnPage, PageObject& object,
                            const PageSettings& settings);

} // namespace zn

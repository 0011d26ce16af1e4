// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/settings/calc_settings.h"

namespace zn {

class PageObject;

// Firdaria (kinds 39 and 40), Vimshottari dasas (53) and the direction of
// the Ascendant through the terms (58), with dates and ages. Until the
// primary directions can direct the Ascendant, kind 58 shows its first row
// and says that the directions could not be calculated.
void DrawTimeLordPeriodsTable(int slot, int chartsOnPage, const PageObject& object,
                              const CalcSettings& options);

// The sect of the seven traditional planets (kind 9).
void DrawPlanetarySectTable(int slot, int chartsOnPage, const PageObject& object);
// The planetary day and hour (kind 31), after the 36-year cycle row for
// kind 54 (cycle36).
void DrawPlanetaryPeriodsTable(int slot, const PageObject& object, bool cycle36);
// The 24 planetary hours of the chart's day (kind 70).
void DrawPlanetHoursTable(int slot, int chartsOnPage, const PageObject& object);
// The Chinese year of the chart (kind 73).
void DrawChineseYearTable(int slot, int chartsOnPage, const PageObject& object,
                          const CalcSettings& options);

} // namespace zn

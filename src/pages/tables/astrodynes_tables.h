// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

class PageObject;

// Astrodynes of a chart (object types 74 to 81): planets, houses, signs,
// house types, sign types, and the strongest, best and worst aspects.
void DrawAstrodynesTable(int slot, int chartsOnPage, const PageObject& object);

// The number texts of the tables: power and score "05.25", share of a total
// "12.3%" ("0.0%" for a zero total), harmony "+0.00" or " -1.50".
std::string AstrodynePowerText(float power);
std::string AstrodyneShareText(float part, float total);
std::string AstrodyneHarmonyText(float harmony);

// The temperament analysis of a chart (object type 82).
void DrawTemperamentsTable(int slot, int chartsOnPage, const PageObject& object);

} // namespace zn

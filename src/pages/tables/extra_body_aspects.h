// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/page_settings.h"

namespace zn {

class PageObject;

// One aspect of a chart point to a body of an extra body file: the point,
// the aspect's record position in the aspect set in force, the body's name
// and the orb (degrees).
struct ExtraBodyAspect {
    std::int16_t point = 0;
    std::int16_t aspect = 0;
    std::string name;
    float orb = 0;
};

// The aspects the selected points of a chart make to the fixed stars
// (kind 34), Arabic parts (35), asteroids (36) or other bodies (59) of the
// object's file, under the object's aspect set or the kind's: each point in
// display order, the bodies in file order, at most 500. Empty with
// `loaded` false when the file cannot be read. Works on the report point
// selection prepared for the chart; the aspect set in force is put back.
std::vector<ExtraBodyAspect> FindExtraBodyAspects(int slot, const PageObject& object,
                                                  const PageSettings& settings, bool& loaded);

// Fills the heading and, unless countOnly, one row per aspect found, at
// most Int(TextLines x 1.75) rows, the last of a cut list a row of " v ";
// rows holds the rows the aspects take (also in count-only mode, where the
// report window learns from it how tall the object is).
void DrawExtraBodyAspectsTable(int slot, int chartsOnPage, const PageObject& object,
                               const PageSettings& settings, std::int16_t& rows, bool countOnly);

// The rows an extra body aspects object needs for a chart, counted as the
// report window sizes it: in a model of its own, with the report point
// selection made for the chart.
int ExtraBodyAspectRows(int slot, const PageObject& object, const PageSettings& settings);

// The part name as the table shows it: a leading "Part of " and then a
// trailing "(DAY)" and "(NIGHT)" taken off, without regard to case.
std::string ShortPartName(const std::string& name);

} // namespace zn

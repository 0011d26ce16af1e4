// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "calc/aspects/aspect_display_filter.h"

namespace zn {

class PageObject;
struct ReportSettings;

// One entry of the nearest aspects list: the aspect's record position in
// the current set, negative when separating; its orb (for the Moon's list
// a signed key, separating below 0); the first chart's point and the second
// chart's point, or for the Moon's sign change the sign (signChange set).
struct AspectTableEntry {
    std::int16_t aspect = 0;
    float orb = 0;
    std::int16_t pointA = 0;
    std::int16_t pointB = 0;
    bool signChange = false;
};

// The entries of a nearest aspects object (kind 19) or of the Moon's
// aspects (kind 32), in the order they are shown, from the first shown on:
// the Moon's list starts so that TextLines entries centre on its first
// applying entry without running past the end; the blocks take what fits.
// Works on the report point selection as prepared for the slots. The
// nearest aspects pass the aspect display filter the wheels use; the Moon's
// list shows every aspect.
std::vector<AspectTableEntry> AspectTableEntries(int firstSlot, int secondSlot,
                                                 const PageObject& object,
                                                 const AspectFilterRule& filter = {});

// Fills the page tables of a nearest aspects, synastry aspects or Moon
// aspects object from the report point selection already prepared; a second
// slot of 0, or an object of fewer than two charts, works on one chart.
void DrawAspectsTable(int firstSlot, int secondSlot, int chartsOnPage, const PageObject& object,
                      const AspectFilterRule& filter = {});

// Fills the flexible aspects table (kind 27): one row per aspect of the
// current set in use, in the columns the object's column list chooses.
// Adds nothing when the list chooses no column with a width.
void DrawAspectsFlexibleTable(int firstSlot, int secondSlot, const PageObject& object);

// Both with the report point selection prepared for the object's charts
// around the filling, as the page renderer calls them.
void FillAspectsTableObject(int firstSlot, int secondSlot, int chartsOnPage,
                            const PageObject& object, const ReportSettings& settings,
                            const AspectFilterRule& filter = {});
void FillAspectsFlexibleObject(int firstSlot, int secondSlot, const PageObject& object,
                               const ReportSettings& settings);

} // namespace zn

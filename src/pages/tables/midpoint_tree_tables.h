// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

class PageObject;
struct ReportSettings;

// The midpoint trees of a chart in the object's modulus and orb, the trees
// side by side over the object's blocks and one tree row under the other.
// Works on the report point selection prepared for the chart, which it
// leaves whole; the report modulus and orb are left at the object's.
void DrawMidpointTreesTable(int slot, int chartsOnPage, const PageObject& object,
                            const ReportSettings& settings);

} // namespace zn

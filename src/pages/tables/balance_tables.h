// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

class PageObject;

// How the selected points of a chart fall into the four elements, the
// three modes or the seven rays, by the signs they stand in, counted or
// weighted: a table of counts (kinds 21 to 23) or of bars (24 to 26) laid
// over the object's blocks. Works on the report point selection prepared
// for the chart.
void DrawElementsModesTable(int slot, int chartsOnPage, const PageObject& object);

} // namespace zn

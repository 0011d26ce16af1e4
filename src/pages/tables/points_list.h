// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/settings/report_settings.h"
#include "pages/tables/pending_cells.h"
#include "reports/text/extra_point_files.h"

namespace zn {

class PageObject;

// The six points-list kinds (10 and 60 to 64): one row per point, one column
// per code of the object's column list (slot 64: the sort column), spread
// over the object's blocks under an optional title and one heading row.
// Returns the rows including the continuation row " v ". In measuring mode
// (the report window sizing an object) it stops once the rows are counted
// and opens no file. The object's rulership system is in force only during
// the call.
std::int16_t DrawPointsList(int slot, const PageObject& object, bool measuring,
                            const ReportSettings& settings);

// The page renderer's call: the chart's report points selected from its
// point file, the list drawn with the settings as they stand, the point
// selection put back afterwards.
void FillPointsListObject(int slot, const PageObject& object, const ReportSettings& settings);

// What the extra point files take of the program's glyph set (none before
// it is made).
ExtraPointGlyphs GlyphsOfTheGlyphSet();

} // namespace zn

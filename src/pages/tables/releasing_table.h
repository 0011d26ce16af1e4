// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

class PageObject;

// The zodiacal releasing table of the chart in `slot` (page object kind
// 85): a title, the captions "Level 1" to "Level 4" and, per level, a
// block of a sign glyph and a start date per period; the selected period
// of a level in bold red, the other periods of levels 1 to 3 as links.
void DrawZodiacalReleasingTable(int slot, int chartsOnPage, const PageObject& object);

} // namespace zn

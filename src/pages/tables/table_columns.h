// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "pages/model/kind_definition_files.h"

namespace zn {

// The column catalogues of the points list (codes 1..63) and of the flexible
// aspects table (codes 1..14): long heading, short heading, width in
// character units and the mark, carried as the alignment flag (-1 marked, 0
// not). A code outside the catalogue gives code 0, width 0 and the short
// heading "-"; callers walk the codes upward from 1 and stop there.
TableColumnInfo PointTableColumn(std::int16_t code);
TableColumnInfo AspectTableColumn(std::int16_t code);

} // namespace zn

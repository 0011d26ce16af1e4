// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>

namespace zn {

// Appends each selected row's chart (rows 1..rows, `selected(row)` true) to
// the retain file and marks it retained; with clearFirst the retained set is
// emptied first. Rows without a chart id are passed over.
void RetainSelectedRows(int rows, const std::function<bool(int)>& selected, bool clearFirst);

} // namespace zn

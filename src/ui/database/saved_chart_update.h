// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// Calculated charts and the chart file records they were saved to.

// Writes a saved chart's edited comment (updateRecord) or life events
// (updateEvents) back into its record, but only while that record still
// holds the chart's birth data. Kinds 1 and 2 take only the comment, kind 3
// both, the oldest kind and the other chart-wheel program's files neither.
// Whenever the chart is not written back (file gone, record beyond the end,
// a kind that cannot take the change, other birth data, a failed write) the
// slot is left unsaved, so that it is offered for saving again; a failed
// write is reported ("Save Error").
void UpdateSavedChart(int slot, bool updateRecord, bool updateEvents);

// Whether the chart of a file record is in the main chart list: a listed
// chart whose saved file (without regard to case) and record match. slot is
// the slot of the match, else of the last chart examined.
bool FindCalculatedChartOfRecord(const std::string& path, std::int32_t recordNumber, int& slot);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/chartfiles/chart_file_access.h"

namespace zn {

// Whole-file images of chart files for the commands that take charts out of
// a file (deletion, duplicate removal): every chart read in file order with
// its life events and its comment, then written back through
// WriteChartFileImage, which keeps the old file as ".bak" and gives kinds 1
// and 2 fresh comment chains.

// Every chart of an open chart file, in file order, each with its life events
// (kind 3) and its comment (kinds 1, 2 and 3). False when a record cannot be
// read, or the comment file of kind 1 or 2 is damaged or missing while a
// record links into it: an image that holds a stale or partial chart must
// never replace the file.
bool ReadChartFileEntries(int kind, int fileNumber, const std::string& path, std::int32_t count,
                          std::vector<HeldChartEntry>& entries);

// Whether two charts are copies of the same chart: class, type, the whole
// details, event type, rating, source, house system, zodiac, SVP,
// coordinates, and of the base details everything but the calendar style.
// Texts compare over their full field width with letter case ignored;
// numbers compare exactly.
bool DuplicateCharts(const ChartRecord& a, const ChartRecord& b);

// Removes repeated copies: of a chart stored k times the last copy in file
// order stays, a comment moving forward from copy to copy until it meets a
// copy with another non-empty comment (then both stay, and that is counted).
struct DuplicateRemoval {
    std::vector<HeldChartEntry> Kept;
    std::int32_t Deleted = 0;
    std::int32_t DifferingComments = 0;
};
DuplicateRemoval RemoveDuplicateCharts(std::vector<HeldChartEntry> entries);

// The image of the entries under the title for a file of the kind: each
// entry's comment link is its entry number, except that in kinds with a
// comment file an entry without comment links to none (the writer would
// otherwise read a stale chain for it).
HeldChartFile MakeChartFileImage(int kind, const std::string& title,
                                 std::vector<HeldChartEntry> entries);

} // namespace zn

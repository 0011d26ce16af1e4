// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// The text of an entry window's details box: its lines one under the
// other, without the blank space the toolkit's trimming takes off around
// them (an empty line at either end shows nothing).
std::string SummaryBoxText(const std::vector<std::string>& lines);

} // namespace zn

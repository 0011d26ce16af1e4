// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zn {

// The trimming and simplifying the toolkit does to its strings, on UTF-8
// text, with blanks as the toolkit counts them (IsNumberBlank), so that
// texts worked on outside the windows come out as the windows made them.

// Without the blanks at either end.
std::string ToolkitTrimmed(std::string_view text);
// Trimmed, and every run of blanks inside turned into one space.
std::string ToolkitSimplified(std::string_view text);

} // namespace zn

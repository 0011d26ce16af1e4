// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// Chart comments. Kinds 1 and 2 keep them as chains in the ".chm" comment
// file (path = the comment file, link = the chart's CommentLink); kind 3 keeps
// them inside the chart file (path = the chart file, any extension standing
// for ".ZNcht"; link = the chart's record number). Kinds 0 and -1 have none.

// The comment; empty when there is none or the comment file is missing.
std::string ReadChartComment(int kind, const std::string& path, std::int32_t link);

// Kinds 1 and 2: an empty text with link 2 or more frees the chain and sets
// link to 0; a text with link 0 writes a new chain and returns its first
// record in link; a text with any other link changes nothing. The comment file
// is rewritten through a temporary file. The caller then writes the chart
// record with the new link.
// Kind 3: stores the text as the comment of record `link`. A held file is
// changed in memory (growing to `link`) and written back when it is closed; a
// file not held is opened, changed (only within its charts) and closed, so
// written back at once. Paths ending in "ch6" or "ZNchx" keep their extension.
void WriteChartComment(int kind, const std::string& path, std::int32_t& link,
                       const std::string& text);

} // namespace zn

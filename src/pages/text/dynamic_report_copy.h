// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

class DynamicReportClass;

// The dynamic report as text: "DYNAMIC REPORT", the header text
// (DynamicHeaderText of the report's settings), the column headers each
// followed by a tab, then each display line of the report with a tab between
// cells, glyphs as text, and "*** END REPORT ***"; lines end in CR LF.
// A failure stops the text where it happened and is handed back in
// `failure` (true returned); the text built so far is kept.
bool AppendDynamicReportText(DynamicReportClass& report, std::string& text, std::string& failure);

// Copies the dynamic report to the clipboard after the choice of `mode`
// (-1 ask, 0 append, else replace; see AskClipboardChoice) and records the
// copy as a task step, with the report request of the report's settings,
// while the user records a task.
void CopyDynamicReportToClipboard(DynamicReportClass& report, int mode);

} // namespace zn

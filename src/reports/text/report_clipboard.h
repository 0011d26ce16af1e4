// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "core/settings/report_settings.h"
#include "reports/buffer/report_line_buffer.h"

namespace zn {

// How a copy treats the clipboard's text: mode -1 asks the user ("Clear
// ClipBoard before copying the report?": Yes replaces, No appends, Cancel
// copies nothing), 0 appends, any other value replaces. The choice as a task
// step keeps it: 1 after Yes, 0 after No or for 0, else the mode as passed.
struct ClipboardChoice {
    bool cancelled = false;
    bool append = false;
    int stored = 0;
};
ClipboardChoice AskClipboardChoice(int mode);

// The clipboard's new text: its current text when appending (the report
// follows it directly, with no line break between), then the report. A
// failure while the report's text was built shows "Unable to copy all data
// to Clipboard. Copy truncated." with the failure, and the part built goes
// on the clipboard all the same; then the beep of the sounds option.
void FinishClipboardCopy(const ClipboardChoice& choice, const std::string& reportText,
                         const std::string& failure, bool failed);

// A closed report as text: per line its segments, each placed segment after
// blanks or tabs by its distance from the last placed one (up to 0.01 of the
// width nothing, to 0.02 a blank, to 0.1 a tab, to 0.2 two, to 0.3 three, to
// 1 four, beyond that nothing), continuing segments directly; glyph codes
// above 127 of glyph text as their text, a user point's glyph as up to four
// characters of its short name (nothing when it is no user point's glyph);
// each line ends in CR LF. An open report gives no text.
std::string ReportClipboardText(const ReportLineBuffer& buffer);
// The same appended to `text`, which keeps what was built should it fail.
void AppendReportClipboardText(const ReportLineBuffer& buffer, std::string& text);

// Copies the closed report of the report buffer to the clipboard after the
// choice of `mode`, and records the copy as a task step while the user
// records a task. An open report (none made yet) copies nothing.
void CopyReportToClipboard(int mode, const ReportSettings& settings);

} // namespace zn

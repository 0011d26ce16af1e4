// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/dynamic_run_messages.h"

#include <string>

#include "calc/dynamic/dynamic_run.h"
#include "core/messages/messages.h"
#include "platform/message_service.h"

namespace zn {

namespace {
// Turns the record of a dynamic run into message boxes. A missing chart ends the reporting at
// once. Otherwise up to three boxes follow one another, because files without points, an error and
// a failed completion can occur in the same run.
const char* const kTruncatedText =
    "Error encountered during report generation. Report will be truncated.\n\n";
} // namespace

void ShowDynamicRunMessages(const DynamicRunRecord& record)
{
    if (record.noChart) {
        ShowMessage("Please select a chart for the report.", msg::Exclamation, "Dynamic Report");
        return;
    }
    // A missing or empty file must not be taken for a quiet period.
    if (const auto& files = record.filesWithoutPoints; !files.empty()) {
        // Each name brings its own line break in front, which after the break ending the sentence
        // leaves a blank line above the list.
        std::string names;
        for (const std::string& name : files)
            names += "\r\n" + name;
        ShowMessage(std::string(files.size() == 1 ? "This extra point file gives"
                                                  : "These extra point files give") +
                        " no points to the report (missing, empty or without positions):\r\n" +
                        names,
                    msg::Exclamation, "Dynamic Report");
    }
    if (!record.error.empty())
        ShowMessage(kTruncatedText + record.error, msg::Critical, "Error");
    // The flag decides, not the text, so a failed completion is reported even when completionError
    // is empty.
    if (record.completionFailed)
        ShowMessage(kTruncatedText + record.completionError, msg::Critical, "Error");
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "reports/interpretations/dynamic_interp_report.h"

namespace zn {

struct DynamicRequestBlock;

// Opens a saved report in the word processor the settings choose
// ("UseDefaultWP", "WordProcessor"); what the attempts change in those
// settings is kept for the rest of the run and saved with the settings.
void OpenReportInWordProcessor(const std::string& path);

// The options of the dynamic interpretations report as the settings and the
// finished run give them: "RTFOn", "OmitEmptyDynText", "OmitEmptyDynEntry",
// the families of the run's request (and of the dialog's switches), the report's header text and
// the zone of its place (DynamicState).
DynamicInterpOptions MakeDynamicInterpOptions(const DynamicRequestBlock& request);

// The interpretation files of the settings ("InterpFile1".."InterpFile12")
// made the reader's choice.
void ApplyInterpFileSettings();

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "ui/database/chart_db_services.h"

namespace zn {

// A file made current in the file manager, as a Select file step: its name
// without folder and extension, kind and subkind, and for a chart's own
// point file (kind 0, negative subkind) the chart's id as the chart used.
void RecordFileSelectionStep(const std::string& name, int kind, int subkind, int chartId);

// A chart opened from a chart file in the chart database, as an Open chart
// step. A record number beyond what the step can hold (32767) is refused
// with a message, so no step ever opens another record.
void RecordOpenChartStep(const OpenedChartStep& opened);

// The settings saved to, or restored from, the main settings file.
void RecordSettingsStep(int kind);

} // namespace zn

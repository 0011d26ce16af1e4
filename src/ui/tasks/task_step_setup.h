// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/file_kinds.h"
#include "core/settings/report_settings.h"
#include "pages/model/page_file.h"
#include "ui/tasks/task_output_model.h"

namespace zn {

// What a replayed Page step draws: its page file, read, and the sets of
// charts it is drawn for (each 1-based), with the dial style it was
// recorded with.
struct TaskPageSetup {
    std::string pageFile;
    PagePtr page;
    std::vector<std::vector<std::int16_t>> chartSets;
    bool dial = false;
};

// Reads the step's page and checks that its charts are loaded; false with
// the reason when the step cannot be drawn. The captions setting the step
// was recorded with is put in force.
bool LoadTaskPage(const TaskStep& step, const TaskChartTable& charts, TaskPageSetup& setup,
                  std::string& error);

// The chart slots of a Report step's first chart and of its second (0 when
// it names one); false with the reason when a chart is not loaded.
bool TaskReportSlots(const TaskStep& step, const TaskChartTable& charts, int& first, int& second,
                     std::string& error);

// Puts the report options the step was recorded with in force and writes
// its report, with the glyphs handed in, into the report buffer;
// `settings` are those it was made with.
bool GenerateTaskReport(const TaskStep& step, const TaskChartTable& charts, int& first, int& second,
                        const ReportGlyphs& glyphs, ReportSettings& settings, std::string& error);

// The question for the PDF file task output goes into when there is no
// printer to use.
SaveDialogRequest TaskPdfFileRequest();

} // namespace zn

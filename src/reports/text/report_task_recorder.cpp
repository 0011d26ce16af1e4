// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/report_task_recorder.h"

#include <utility>

#include "platform/program_state.h"
#include "platform/seam.h"

namespace zn {

namespace {

// Keeps the one recorder that report commands hand their steps to, and lets it be exchanged at run
// time. This stand-by recorder drops what it is given; print steps need no override because the
// base class already ignores them.
class NoReportTaskRecorder : public ReportTaskRecorder {
  public:
    void RecordTextReportStep(const TextReportTaskStep& /*step*/) override {}
    void RecordDynamicCopyStep(const DynamicCopyTaskStep& /*step*/) override {}
};

Seam<ReportTaskRecorder, NoReportTaskRecorder> g_recorder;

} // namespace

void InstallReportTaskRecorder(std::shared_ptr<ReportTaskRecorder> recorder)
{
    g_recorder.Install(std::move(recorder));
}

ReportTaskRecorder& CurrentReportTaskRecorder()
{
    return g_recorder.Current();
}

ZN_PROGRAM_STATE_RESET(kResetReports + 3, ReportTaskRecorder,
                       [] { InstallReportTaskRecorder(nullptr); });

} // namespace zn

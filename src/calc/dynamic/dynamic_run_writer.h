/*
 * Adapts a ReportWriter to the interface a dynamic run reports through, so the run depends on the
 * interface and not on the concrete writer. Each call is passed straight on with its arguments
 * unchanged, and the progress call hands the writer's answer back to the run.
 */
#pragma once

#include <string>

#include "calc/dynamic/dynamic_run.h"
#include "calc/dynamic/report_writer.h"

namespace zn {

// The program's report writer as a run calls it.
class ReportWriterForRun : public DynamicReportWriterInterface {
  public:
    explicit ReportWriterForRun(ReportWriter& writer) : writer_(writer) {}
    void InitializeReport() override { writer_.InitializeReport(); }
    void InitDynRepColumns() override { writer_.InitDynRepColumns(); }
    void CreateDynamicReportHeader(int requestType, DynamicReportClass& report,
                                   const DynamicDataClass& data) override
    {
        writer_.CreateDynamicReportHeader(requestType, report, data);
    }
    void ApplyHeader(bool merge) override { writer_.ApplyHeader(merge); }
    bool ShowDynamicProgress(double fraction) override
    {
        return writer_.ShowDynamicProgress(fraction);
    }
    void MarkReportStopped(DynamicReportClass& report, const std::string& dateText) override
    {
        writer_.MarkReportStopped(report, dateText);
    }
    void CompleteReport() override { writer_.CompleteReport(); }

  private:
    // Held by reference and not owned, so the writer must outlive this object.
    ReportWriter& writer_;
};

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "calc/dynamic/dynamic_request.h"

namespace zn {

// Task step actions of report steps.
constexpr std::uint8_t kTaskActionCopyToClipboard = 6;
constexpr std::uint8_t kTaskActionTextReport = 7;
constexpr std::uint8_t kTaskActionPrint = 8;

// Task kinds of printed steps.
constexpr std::int16_t kTaskKindTextReport = 2;
constexpr std::int16_t kTaskKindDynamicReport = 3;
constexpr std::int16_t kTaskKindGraphicEphemeris = 5;

// What a text report step keeps: the action, the charts (1 or 2, their chart
// ids), the report options and switches in force, the report kind and, for
// a copy, the choice (0 append, otherwise replace).
struct TextReportTaskStep {
    std::uint8_t action = kTaskActionTextReport;
    std::int16_t chartCount = 1;
    std::int16_t chartId1 = 0, chartId2 = 0;
    float modulus = 0, orb = 0;
    std::uint8_t rulershipLevel = 0;
    std::int16_t glyphs = 0, colours = 0, bold = 0, headers = 0; // -1 on
    std::uint8_t kind = 0;
    std::uint8_t copyChoice = 0;
};

// What a dynamic report copy step keeps: the request block of dynamic
// reports, the charts (the radix chart id, and the positions chart id as a
// second chart when it differs) and the choice.
struct DynamicCopyTaskStep {
    DynamicRequestBlock request;
    std::int16_t chartCount = 1;
    std::int16_t chartId1 = 0, chartId2 = 0;
    std::uint8_t copyChoice = 0;
};

// What a print step keeps (action 8): a text report the report's step; a
// dynamic report or the graphic ephemeris the request block it was made
// from, its start date and time, and the charts (the radix chart id, and
// for a dynamic report the positions chart id when it differs).
struct PrintTaskStep {
    std::int16_t taskKind = kTaskKindTextReport;
    std::uint8_t action = kTaskActionPrint;
    TextReportTaskStep report;
    DynamicRequestBlock request;
    DateTimeRecord date;
    std::int16_t chartCount = 1;
    std::int16_t chartId1 = 0, chartId2 = 0;
};

// Where report commands record themselves while the user records a task.
// The task recorder installs it and appends a step only while recording is
// on; until it exists nothing is recorded.
class ReportTaskRecorder {
  public:
    virtual ~ReportTaskRecorder() = default;
    virtual void RecordTextReportStep(const TextReportTaskStep& step) = 0;
    virtual void RecordDynamicCopyStep(const DynamicCopyTaskStep& step) = 0;
    virtual void RecordPrintStep(const PrintTaskStep& /*step*/) {}
};
void InstallReportTaskRecorder(std::shared_ptr<ReportTaskRecorder> recorder);
ReportTaskRecorder& CurrentReportTaskRecorder();

// Keeps every step (tests).
class RecordingReportTaskRecorder : public ReportTaskRecorder {
  public:
    void RecordTextReportStep(const TextReportTaskStep& step) override { text.push_back(step); }
    void RecordDynamicCopyStep(const DynamicCopyTaskStep& step) override
    {
        dynamic.push_back(step);
    }
    void RecordPrintStep(const PrintTaskStep& step) override { printed.push_back(step); }
    std::vector<TextReportTaskStep> text;
    std::vector<DynamicCopyTaskStep> dynamic;
    std::vector<PrintTaskStep> printed;
};

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/chart_record.h"
#include "core/time/date_rule.h"

namespace zn {

constexpr int kTaskStepBytes = 2476;
constexpr int kTaskHeaderBytes = 596;
constexpr int kTaskMaxCharts = 15;
constexpr int kTaskMaxSteps = 32767;
constexpr int kTaskKindCount = 13;
constexpr int kTaskDestinationCount = 11;

// Widths of the nested records as task files hold them (aligned, unlike the
// packed forms of the chart files).
constexpr int kTaskChartRecordBytes = 316;
constexpr int kTaskChartDetailsBytes = 124;
constexpr int kTaskSubsidRequestBytes = 196;
constexpr int kTaskDynRequestBytes = 800;

enum TaskKind : std::uint8_t {
    TaskCalculate = 0,
    TaskPage = 1,
    TaskReport = 2,
    TaskDynamicReport = 3,
    TaskTimemap = 4,
    TaskGraphicEphemeris = 5,
    TaskCastChart = 6,
    TaskOpenChart = 7,
    TaskSaveChart = 8,
    TaskDeleteChart = 9,
    TaskSelectFile = 10,
    TaskSaveSettings = 11,
    TaskRestoreSettings = 12,
};

enum TaskDestination : std::uint8_t {
    DestNone = 0,
    DestClipboardBmp = 1,
    DestClipboardWmf = 2,
    DestDiskBmp = 3,
    DestDiskWmf = 4,
    DestDiskJpg = 5,
    DestClipboard = 6,
    DestView = 7,
    DestPrint = 8,
    DestDiskGif = 9,
    DestDiskPdf = 10,
};

// One recorded action. Text fields hold their file bytes (a field never set
// is NULs, a set one blank-padded); read them with TaskText, set them with
// SetTaskText. The request blocks stay as bytes so that fields this layer
// does not know survive a load and save.
struct TaskStep {
    std::uint8_t Kind = 0;
    std::uint8_t Destination = 0;
    std::int16_t ChartCount = 0;
    std::array<std::int16_t, kTaskMaxCharts> Charts{}; // entry i-1 is chart i
    std::int16_t NewChart = 0;
    std::string ChartRec = std::string(kTaskChartRecordBytes, '\0');
    std::string SubsidRequest = std::string(kTaskSubsidRequestBytes, '\0');
    std::uint8_t ReportNumber = 0;
    float RepModulus = 0;
    float RepOrb = 0;
    std::uint8_t RulershipLevel = 0;
    std::int16_t RepGlyphsOn = 0;
    std::int16_t RepColorsOn = 0;
    std::int16_t RepBoldOn = 0;
    std::int16_t RepHeaderOn = 0;
    std::string DynRequest = std::string(kTaskDynRequestBytes, '\0');
    std::string ItemName = std::string(80, '\0');
    std::uint8_t ParamA = 0;
    std::int16_t ParamB = 0;
    std::uint8_t ParamC = 0;
    DateRule Rule{0, {}, 0, 0, 0};
    std::string FilePath = std::string(255, '\0');
    std::int16_t DateRuleChart = 0;
    std::string Reserved = std::string(743, '\0');

    friend bool operator==(const TaskStep&, const TaskStep&) = default;
};

struct TaskListHeader {
    std::string Name = std::string(80, '\0');
    std::string Description = std::string(255, '\0');
    std::string FilePath = std::string(255, '\0');
    std::int16_t Saved = 0;
    std::int16_t BaseChartCount = 0;
    std::int16_t StepCount = 0;

    friend bool operator==(const TaskListHeader&, const TaskListHeader&) = default;
};

// A fixed text field: cut at the first NUL, blanks trimmed, as UTF-8.
std::string TaskText(std::string_view field);
// Fills a field of its own width, left-justified and blank-padded.
void SetTaskText(std::string& field, std::string_view utf8);

std::string EncodeTaskStep(const TaskStep& step);
// Reads kTaskStepBytes from `offset`; false when the bytes run short.
bool DecodeTaskStep(std::string_view bytes, std::size_t offset, TaskStep& step);
std::string EncodeTaskHeader(const TaskListHeader& header);
bool DecodeTaskHeader(std::string_view bytes, TaskListHeader& header);

// The chart of a Cast chart or Open chart step in its aligned task form.
std::string EncodeTaskChartRecord(const ChartRecord& chart);
ChartRecord DecodeTaskChartRecord(std::string_view bytes);

} // namespace zn

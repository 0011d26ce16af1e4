// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "reports/interpretations/interp_reports.h"

namespace zn {

// The "Select Text for Report" dialog as plain values: the eight category
// boxes ("TextCats" bit n - 1 for box n), which of them may be used, the
// view or export button and the gender choices of the two partners.
// The category boxes' captions, in the order of the "TextCats" bits.
inline constexpr const char* kIntPrintCategoryCaptions[kInterpReportSections] = {
    "&Introduction",
    "&Balances",
    "&House Cusps",
    "Chart &Points",
    "Rulerships && &Dispositor",
    "&Aspects to Other Points",
    "&Rays",
    "D&egrees"};

struct IntPrintModel {
    bool view = true; // "&View..." writes and opens the report; else "&Export..."
    std::array<bool, kInterpReportSections> checked{};
    std::array<bool, kInterpReportSections> enabled{};
    bool hasSecondChart = false;
    std::array<std::string, 2> genderCaptions{}; // the partners' names
    std::array<int, 2> gender{};                 // 0 male, 1 female
};

// The dialog as it opens for chart slots 1 and 2 (no second chart when slot2
// is below 1 or equals slot1): boxes from textCats; with a second chart the
// names and genders of the interpretation texts (InterpChartNames,
// InterpChartSexes), the genders taken from the charts' event types.
IntPrintModel MakeIntPrintModel(int textCats, bool view, int slot1, int slot2);

// "Rulerships & Dispositor", "Aspects to Other Points" and "Degrees" only
// with "Chart Points"; "Rays" only with "Balances" or "Chart Points".
void UpdateIntPrintEnabling(IntPrintModel& model);

// A gender chosen for partner k (0, 1): it changes the wording of the texts
// (InterpChartSexes) and never the chart record.
void ChooseIntPrintGender(IntPrintModel& model, int partner, int gender);

int IntPrintTextCats(const IntPrintModel& model);
// The categories checked, kept in the settings ("TextCats").
void StoreIntPrintCategories(const IntPrintModel& model);

// The caption of the OK button.
const char* IntPrintOkCaption(const IntPrintModel& model);

// The view report's file: the viewed reports folder + "interps" + the
// report extension.
std::string IntPrintViewPath(bool rtf);
// The export's file question: its caption, the file it proposes (the
// reports and graphics folder's "interps.txt") and its filter.
inline constexpr const char* kIntPrintExportCaption = "Export Interpretations to Text File";
inline constexpr const char* kIntPrintExportFilter = "Text files (*.txt);;All Files (*.*)";
std::string IntPrintExportPath();

// The options of the report of the sections checked, in chart mode with the
// settings' obliquity and the extra interpretation folder.
FullInterpReportOptions FullInterpReportOptionsOf(const IntPrintModel& model, bool rtf);

// OK: the full report of chart `slot1` written, with `busy` showing the
// wait while it is; then the categories kept. An export goes to
// `exportPath` (empty: its question was cancelled, nothing is written); a
// view to the viewed reports' file, opened in the word processor only once
// written whole.
void RunIntPrintReport(const IntPrintModel& model, int slot1, const std::string& exportPath,
                       const std::function<void(const std::function<void()>& work)>& busy);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>

namespace zn {

// The report window as the rest of the program reaches it, without the
// window itself.

// Every report window goes (tests).
void ResetReportView();

// The chart slots of the reports (ReportChartSlot, ReportSecondSlot; chart
// B 0 for none).
int ReportViewChartSlot();
int ReportViewSecondSlot();
void SetReportViewSlots(int chartSlot, int secondSlot);

// Runs a report of a kind into the report store; the program's report
// dispatcher unless replaced (tests record the calls).
extern std::function<void(int kind)> ReportViewGenerate;
// Copies the report to the clipboard (asking whether to clear it first).
extern std::function<void()> ReportViewCopy;

// The report window for charts: sets the report slots and shows it.
void ShowReportView(int chartSlot, int secondSlot);

} // namespace zn

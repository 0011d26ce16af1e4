// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zn {

// What the chart page window is handed by the main window, and what the
// rest of the program asks of it, without the window itself.

// What "C&harts..." opens: the chart selection window, installed by the main
// window before the chart page window is made (unset: the button stays off).
extern std::function<void()> ChartViewChooseCharts;
// What "&Transits..." opens: the dynamic entry window in report mode,
// installed by the main window (unset: the button stays off).
extern std::function<void()> ChartViewShowTransits;
// What "&Animate" runs: the main window's Animate command with a mode (the
// wheels of the page), installed by the main window (unset: the button
// stays off).
extern std::function<void(int mode)> ChartViewAnimate;
// Where a page that lacks charts goes: the multi-wheel chart selection
// window, prepared with the page's description and placements and told the
// page file that its View draws; installed by the main window.
// `charts` are chosen in turn once it shows (the image's charts when its
// charts are changed; none for a page that lacks charts).
using ShowMultiWheelFunction = std::function<void(
    const std::string& caption, const std::vector<std::string>& placements,
    const std::string& pageFile, bool modal, const std::vector<std::int16_t>& charts)>;
extern ShowMultiWheelFunction ChartViewShowMultiWheel;
void ResetChartView();
// The chart page window, made when needed, opens a page for charts (ids
// 1..n, element 0 unused) and shows it.
void OpenChartViewPage(const std::string& pageFile, std::vector<std::int16_t> charts);
// Clear Images: the window's images and the image slots of the chart window
// list (1..15) are emptied and the image count is 0.
void ClearChartImages();

} // namespace zn

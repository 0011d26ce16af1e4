// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QListWidget;
class QWidget;

namespace zn {

class ChartListForm;

// What the multi-wheel and the animation chart selections share: the chart
// list beside the list of wheels (or placements) and the chart details, how
// clicks on the lists reach the window, and the modal showing.

// Makes the form's ChartList, "WheelList" and the details label "Window" (at
// least detailsHeight pixels high). The chart rows stop at the width of five
// letters X, the wheel rows at the widths of the counts of X given.
void MakeWheelPickerLists(ChartListForm& form, QListWidget*& wheels, QLabel*& details,
                          int detailsHeight, const std::vector<int>& wheelStopsInX);

// The lists and the details under their captions: the charts on the left
// across three rows, the wheels above the details on the right.
QGridLayout* WheelPickerGrid(ChartListForm& form, const char* chartsCaption, QListWidget* wheels,
                             QLabel* details);

// chartClick(row) when a chart row becomes current, and when a press lands on
// the row that is current already (to store its chart again for the wheel
// chosen since); wheelClick(row) when a wheel row becomes current. Neither
// while `syncing` is set.
void ConnectWheelPickerLists(ChartListForm& form, QListWidget& wheels, const bool& syncing,
                             const std::function<void(int)>& chartClick,
                             const std::function<void(int)>& wheelClick);

// The wheel rows as given, without signals: rows beyond them removed, the
// others' texts replaced in place, new ones added; `current` made current.
void ShowWheelRows(QListWidget& wheels, const std::vector<std::string>& rows, int current);

// Shows the window application-modal and returns once it hides (its
// hideEvent calls endModal, set meanwhile); afterShow, when given, runs once
// it is shown.
void RunWhileShown(QWidget& window, std::function<void()>& endModal,
                   const std::function<void()>& afterShow);

} // namespace zn

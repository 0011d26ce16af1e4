// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace zn {

class DynamicView;

// "&Eclipse Search...": the one eclipse search window, modeless, wired to
// the chart window (its charts show there and the chart window returns to
// it), the main window and the dynamic report window (the shared display
// switches).
void OpenEclipseSearch(QWidget& mainWindow, const std::function<DynamicView*()>& dynamicView);

// The dynamic report window changed the shared display switches: the
// eclipse search window takes them over when it is open.
void NotifyEclipseSearchOfSwitches();

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// The main window's commands that need a calculated chart, switched on and
// off together with the toolbar buttons that stand for them.

// One menu item by control name; `index` is the element of a control array
// (mnuViewUser 1..8, Animate 1..4), 0 for a plain item. `buttons` are the
// toolbar buttons switched right after it.
struct ChartCommand {
    std::string control;
    int index = 0;
    std::vector<int> buttons;
};

// The commands in the order they are switched. Toolbar buttons 28..37 and 22
// follow MapsLite.
const std::vector<ChartCommand>& ChartCommands();

// What the main window offers to the switch. A missing item or button is
// skipped by the window without complaint.
class ChartCommandHost {
  public:
    virtual ~ChartCommandHost() = default;
    virtual void SetCommandEnabled(const std::string& control, int index, bool enabled) = 0;
    // The toolbar button whose key is "btn" + the number in three digits.
    virtual void SetButtonStatus(int button, bool enabled) = 0;
    // Rebuilds the teacher-settings entries of the utilities menu.
    virtual void UpdateTeacherSettingsMenu(bool flag) = 0;
};

// The main window installs itself; nullptr removes it (then the switch only
// records the state).
void SetChartCommandHost(ChartCommandHost* host);
// The window installed (nullptr when none), for the windows that switch a
// single command of it, as the chart page window does with Last Image.
ChartCommandHost* CurrentChartCommandHost();

// The state applied last (false at start).
extern bool ChartMenuState;
// True while the teacher's settings are in use instead of the user's own.
extern bool TeacherSettingsInUse;
// Set by the dynamic and ephemeris runs while they run; the main window's
// clock timer then leaves a second start's hand-over waiting.
extern bool CalcRunBusy;

// Switches every command to `enabled` unless that is the state applied last
// and `force` is false; then clears TeacherSettingsInUse and has the window
// rebuild its teacher-settings entries.
void EnableChartMenuItems(bool enabled, bool force);

} // namespace zn

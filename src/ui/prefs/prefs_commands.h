// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/prefs/prefs_model.h"

namespace zn {

// The Preferences buttons and option groups whose click is one model
// command, as plain rows: the dialog connects every row the same way and then
// shows again the controls the command changed.

// The controls a command changes, which the dialog fills again after it.
enum class PrefsShown {
    Nothing,
    Zodiac,
    Points,
    Places,
    ViewMenu,
    Dates,
    AutoRun,
    StationControls,
};

// A push button (its object name) and the command its click runs.
struct PrefsButtonCommand {
    const char* name;
    void (*run)(PrefsModel& model);
    PrefsShown shown;
};

// A group of radio buttons (named base_<id>) and the command that takes the
// id of the button clicked.
struct PrefsChoiceCommand {
    const char* base;
    void (*run)(PrefsModel& model, int id);
    PrefsShown shown;
};

std::span<const PrefsButtonCommand> PrefsButtonCommands();
std::span<const PrefsChoiceCommand> PrefsChoiceCommands();

} // namespace zn

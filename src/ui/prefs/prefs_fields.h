// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/prefs/prefs_model.h"

namespace zn {

// The Preferences controls that show one model value each, as plain rows:
// the dialog moves every row the same way between its control and the
// model, so that a setting is added by adding its row.

// A check box (its object name) and the flag it shows.
struct PrefsSwitchField {
    const char* name;
    bool& (*field)(PrefsModel& model);
};

// A group of radio buttons (named base_<id>), the value it shows, and the
// value taken when none of them is checked.
struct PrefsChoiceField {
    const char* base;
    int& (*field)(PrefsModel& model);
    int fallback = 0;
};

std::span<const PrefsSwitchField> PrefsSwitchFields();
std::span<const PrefsChoiceField> PrefsChoiceFields();

} // namespace zn

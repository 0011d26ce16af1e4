// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "ui/common/control_table.h"

namespace zn {

// The options of the news and links service, as the options window edits
// them: the three keys of kvznuser.ini.
struct LumoraOptionsModel {
    bool AutoCheck = true;
    int Interval = 7; // days between automatic checks, kMinInterval..kMaxInterval
    bool ShowOnUpdate = true;

    // 10000 marks a freshly installed file, so the window never writes it.
    static constexpr int kMinInterval = 0;
    static constexpr int kMaxInterval = 9999;

    // The interval and the question only matter while the check is on.
    bool IntervalEnabled() const { return AutoCheck; }
    bool ShowOnUpdateEnabled() const { return AutoCheck; }

    // Reads the keys (missing: on, 7, on; an interval out of range: 7).
    void Load(const std::string& userFile);
    // Writes the three keys (flags -1 and 0); false when the file cannot be
    // written. The service's own file also gives this run its new options.
    bool Save(const std::string& userFile) const;
};

// The options window's grid, in its tab order: the check switch across the
// top, the interval and the question indented under it (the interval box
// is placed by the window, at the left of its cell).
std::span<const ControlCell> LumoraOptionsControls();

} // namespace zn

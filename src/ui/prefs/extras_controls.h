// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/click_row.h"
#include "ui/prefs/extras_model.h"

namespace zn {

// The extra points editor's buttons and options whose click is one command
// of the model: the ten kinds of point, then Delete.
inline constexpr std::array<ClickRow<ExtrasModel>, 11> kExtrasClicks{{
    {"optPType_0", [](ExtrasModel& m) { m.FillAvailableList(0); }},
    {"optPType_1", [](ExtrasModel& m) { m.FillAvailableList(1); }},
    {"optPType_2", [](ExtrasModel& m) { m.FillAvailableList(2); }},
    {"optPType_3", [](ExtrasModel& m) { m.FillAvailableList(3); }},
    {"optPType_4", [](ExtrasModel& m) { m.FillAvailableList(4); }},
    {"optPType_5", [](ExtrasModel& m) { m.FillAvailableList(5); }},
    {"optPType_6", [](ExtrasModel& m) { m.FillAvailableList(6); }},
    {"optPType_7", [](ExtrasModel& m) { m.FillAvailableList(7); }},
    {"optPType_8", [](ExtrasModel& m) { m.FillAvailableList(8); }},
    {"optPType_9", [](ExtrasModel& m) { m.FillAvailableList(9); }},
    {"btnDel", [](ExtrasModel& m) { m.btnDel_Click(); }},
}};

} // namespace zn

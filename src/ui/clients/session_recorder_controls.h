// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/clients/session_recorder_model.h"
#include "ui/common/control_table.h"

namespace zn {

// The rows and columns the session recorder lays its controls in, by the
// index its tables give as a cell's grid.
enum SessionRecorderBox {
    srbColumn,
    srbFileRow,
    srbStatus,
    srbRunButtons,
    srbBottom,
    srbBoxCount,
};

// The recorder's controls above its position slider: the appointment and
// the file's name with its browse button.
std::span<const ControlCell> SessionRecorderFileControls();
// Those after the slider, in their keyboard order: the recording's state
// and length, Record, Pause, Stop and Play, Save and Reset.
std::span<const ControlCell> SessionRecorderRunControls();

// What each run button does to the model, by the button's object name.
struct SessionRecorderAction {
    const char* name;
    void (SessionRecorderModel::*action)();
};
std::span<const SessionRecorderAction> SessionRecorderActions();

} // namespace zn

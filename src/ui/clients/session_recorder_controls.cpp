// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/session_recorder_controls.h"

namespace zn {

namespace {

using K = ControlKind;

// Describes the session recorder's controls as constant tables, so the window can be built and
// wired by walking them. Two tables list the cells before and after the position slider, each cell
// naming its row or column through the grid index. A third pairs button names with the model
// methods they run, which ties the buttons to SessionRecorderModel by object name.
ControlCell RecorderCell(const char* name, ControlKind kind, const char* text, int box,
                         int stretch = 0, bool stretchBefore = false)
{
    return {.name = name,
            .kind = kind,
            .text = text,
            .grid = box,
            .stretch = stretch,
            .stretchBefore = stretchBefore};
}

const ControlCell kSessionRecorderFileControls[] = {
    RecorderCell("lblAppointment", K::Label, "", srbColumn),
    RecorderCell("txbFilename", K::LineEdit, "", srbFileRow, 1),
    RecorderCell("btnBrowse", K::Button, "...", srbFileRow),
};

// The first row is written out in full because RecorderCell has no parameter for a style sheet.
const ControlCell kSessionRecorderRunControls[] = {
    {.name = "lblRecording",
     .kind = K::Label,
     .text = "Recording",
     .grid = srbStatus,
     .styleSheet = "color: #c00000; font-weight: bold;"},
    RecorderCell("lblLength", K::Label, "Recording Length: ", srbStatus),
    RecorderCell("btnRecord", K::Button, "Record", srbRunButtons, 0, true),
    RecorderCell("btnPause", K::Button, "Pause", srbRunButtons),
    RecorderCell("btnStop", K::Button, "Stop", srbRunButtons),
    RecorderCell("btnPlay", K::Button, "Play", srbRunButtons),
    RecorderCell("btnSaveAudio", K::Button, "Save recording", srbBottom, 0, true),
    RecorderCell("btnResetAudio", K::Button, "Reset", srbBottom),
};

using RecorderModel = SessionRecorderModel;

// The names must match those in the table above. btnSaveAudio cannot be listed, because
// SaveRecording takes an argument and does not fit the member pointer type.
const SessionRecorderAction kSessionRecorderActions[] = {
    {"btnRecord", &RecorderModel::Record},    {"btnPause", &RecorderModel::Pause},
    {"btnStop", &RecorderModel::Stop},        {"btnPlay", &RecorderModel::Play},
    {"btnResetAudio", &RecorderModel::Reset},
};

} // namespace

std::span<const ControlCell> SessionRecorderFileControls()
{
    // The span points into a constant array that lives as long as the program, so callers may keep
    // it.
    return kSessionRecorderFileControls;
}

std::span<const ControlCell> SessionRecorderRunControls()
{
    return kSessionRecorderRunControls;
}

std::span<const SessionRecorderAction> SessionRecorderActions()
{
    return kSessionRecorderActions;
}

} // namespace zn

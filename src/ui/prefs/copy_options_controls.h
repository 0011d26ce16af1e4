// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/control_table.h"

namespace zn {

// The picture copy dialog's choices, in tab order. The two lists of options
// go down their boxes; the special options sit in a grid.

inline constexpr std::array<ControlCell, 3> kCopyDestinationOptions{{
    {"optDest_0", ControlKind::RadioButton, "Clipboard"},
    {"optDest_1", ControlKind::RadioButton, "File"},
    {"optDest_2", ControlKind::RadioButton, "EMail attachment"},
}};

inline constexpr std::array<ControlCell, 5> kCopyFileTypeOptions{{
    {"optType_0", ControlKind::RadioButton, "Bitmap (*.bmp)"},
    {"optType_1", ControlKind::RadioButton, "Metafile (*.wmf)"},
    {"optType_2", ControlKind::RadioButton, "JPEG (*.jpg)"},
    {"optType_3", ControlKind::RadioButton, "GIF (*.gif)"},
    {"optType_4", ControlKind::RadioButton, "PDF (*.pdf)"},
}};

// The quality's up-down arrows follow its box, at row 2, column 2.
inline constexpr std::array<ControlCell, 4> kCopySpecialCells{{
    {"chkCaptions", ControlKind::CheckBox, "Include Captions", 0, 0, 1, 3},
    {"chkMonochrome", ControlKind::CheckBox, "Monochrome", 1, 0, 1, 3},
    {"lblJPEG", ControlKind::Label, "Quality (1-100)", 2, 0},
    {"txtQuality", ControlKind::LineEdit, "100", 2, 1},
}};

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/click_row.h"
#include "ui/common/control_table.h"
#include "ui/prefs/copy_options_model.h"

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

// The options whose click is one command of the model: the destination,
// then the file type.
inline constexpr std::array<ClickRow<CopyOptionsModel>, 8> kCopyOptionClicks{{
    {"optDest_0", [](CopyOptionsModel& m) { m.optDest_Click(cdClipboard); }},
    {"optDest_1", [](CopyOptionsModel& m) { m.optDest_Click(cdFile); }},
    {"optDest_2", [](CopyOptionsModel& m) { m.optDest_Click(cdEMail); }},
    {"optType_0", [](CopyOptionsModel& m) { m.optType_Click(cftBitmap); }},
    {"optType_1", [](CopyOptionsModel& m) { m.optType_Click(cftMetafile); }},
    {"optType_2", [](CopyOptionsModel& m) { m.optType_Click(cftJpeg); }},
    {"optType_3", [](CopyOptionsModel& m) { m.optType_Click(cftGif); }},
    {"optType_4", [](CopyOptionsModel& m) { m.optType_Click(cftPdf); }},
}};

} // namespace zn

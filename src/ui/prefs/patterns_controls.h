// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/control_table.h"

namespace zn {

// The aspect pattern dialog's two columns, top to bottom, in tab order.

// The list of patterns under its heading.
inline constexpr std::array<ControlCell, 2> kPatternListControls{{
    {"", ControlKind::Label, "Available Aspect Patterns"},
    {"lstPatterns", ControlKind::ListBox},
}};

// The preview's heading and the pattern's switch; the preview goes between
// them.
inline constexpr std::array<ControlCell, 2> kPatternPreviewControls{{
    {"", ControlKind::Label, "Pattern Preview"},
    {"chkEnabled", ControlKind::CheckBox, "Include this pattern in aspect analysis report"},
}};

} // namespace zn

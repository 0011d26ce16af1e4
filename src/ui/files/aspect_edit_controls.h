// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/control_table.h"

namespace zn {

// Controls of the aspect set editor made from tables, in tab order.

// The captions above the aspect's name, abbreviation, angle and glyph.
inline constexpr std::array<ControlCell, 4> kAspectDetailCaptions{{
    {"", ControlKind::Label, "Name", 0, 0},
    {"", ControlKind::Label, "Abbr", 0, 1},
    {"", ControlKind::Label, "Angle", 0, 2},
    {"", ControlKind::Label, "Glyph", 0, 3},
}};

// How the orbs of the set are taken.
inline constexpr std::array<ControlCell, 4> kAspectOrbTypeControls{{
    {"optOrbType0", ControlKind::RadioButton, "Use &Luminary / Other Orbs"},
    {"optOrbType1", ControlKind::RadioButton, "&Use Planet Orb Ratios"},
    {"optOrbType2", ControlKind::RadioButton, "Use aspects by Sign &only"},
    {"chkSignAlso", ControlKind::CheckBox, "Use &Sign as well as Orb"},
}};

// The set's special switches.
inline constexpr std::array<ControlCell, 3> kAspectSpecialControls{{
    {"chkUniDirect", ControlKind::CheckBox, "&Unidirectional Orbs"},
    {"chkUseMoeity", ControlKind::CheckBox, "Use &Moieties (Half Planet Orbs)"},
    {"chkTrueBody", ControlKind::CheckBox, "Use &3D Aspects (True Body)"},
}};

} // namespace zn

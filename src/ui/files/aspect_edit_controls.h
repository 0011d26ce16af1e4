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

// The orbs, applying and separating, for the luminaries and for the other
// points, a row each for natal, progressed and transiting charts.
inline constexpr std::array<ControlCell, 19> kAspectOrbCells{{
    {"", ControlKind::Label, "Applying", 1, 1},    {"", ControlKind::Label, "Separating", 1, 2},
    {"", ControlKind::Label, "Applying", 1, 3},    {"", ControlKind::Label, "Separating", 1, 4},
    {"AspOrb0", ControlKind::LineEdit, "", 2, 1},  {"", ControlKind::Label, "Natal", 2, 0},
    {"AspOrb1", ControlKind::LineEdit, "", 2, 2},  {"AspOrb2", ControlKind::LineEdit, "", 2, 3},
    {"AspOrb3", ControlKind::LineEdit, "", 2, 4},  {"AspOrb4", ControlKind::LineEdit, "", 3, 1},
    {"", ControlKind::Label, "Prog", 3, 0},        {"AspOrb5", ControlKind::LineEdit, "", 3, 2},
    {"AspOrb6", ControlKind::LineEdit, "", 3, 3},  {"AspOrb7", ControlKind::LineEdit, "", 3, 4},
    {"AspOrb8", ControlKind::LineEdit, "", 4, 1},  {"", ControlKind::Label, "Tran", 4, 0},
    {"AspOrb9", ControlKind::LineEdit, "", 4, 2},  {"AspOrb10", ControlKind::LineEdit, "", 4, 3},
    {"AspOrb11", ControlKind::LineEdit, "", 4, 4},
}};

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/control_table.h"

namespace zn {

// The aspect set editor's advanced panels, each down its box in tab order.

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

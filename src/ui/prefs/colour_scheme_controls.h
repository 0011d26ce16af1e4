// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/click_row.h"
#include "ui/common/control_table.h"
#include "ui/prefs/colour_scheme_model.h"

namespace zn {

// The colour scheme window's choices, in tab order.

// Which device's scheme is edited, across its box.
inline constexpr std::array<ControlCell, 2> kColourDeviceOptions{{
    {"optDevice_0", ControlKind::RadioButton, "Screen Colors"},
    {"optDevice_1", ControlKind::RadioButton, "Printer Colors"},
}};

// The palette of 256-colour screens, across its box.
inline constexpr std::array<ControlCell, 3> kColourPaletteOptions{{
    {"optPalette_0", ControlKind::RadioButton, "Bright"},
    {"optPalette_1", ControlKind::RadioButton, "Pastel"},
    {"optPalette_2", ControlKind::RadioButton, "Rainbow"},
}};

// The chart art's schemes for light and for dark backgrounds.
inline constexpr std::array<ControlCell, 4> kColourArtCells{{
    {"cmbArtScheme_0", ControlKind::ComboBox, "", 0, 1},
    {"", ControlKind::Label, "Light Backgrounds", 0, 0},
    {"cmbArtScheme_1", ControlKind::ComboBox, "", 1, 1},
    {"", ControlKind::Label, "Dark Backgrounds", 1, 0},
}};

// One row per colour file kind (the number in the names), in the order of
// the window's rows: the four glyph files, the two nakshatra files, then the
// background. Each shows its kind, then its file name, which a click
// chooses. The sample's caption takes row 0 beside them.
inline constexpr std::array<ControlCell, 16> kColourFileCells{{
    {"lblColType_0", ControlKind::Label, "Aspect Colors", 1, 0},
    {"lblFile_0", ControlKind::Label, "", 1, 1},
    {"lblColType_1", ControlKind::Label, "Point Colors", 2, 0},
    {"lblFile_1", ControlKind::Label, "", 2, 1},
    {"lblColType_2", ControlKind::Label, "Sign Text Colors", 3, 0},
    {"lblFile_2", ControlKind::Label, "", 3, 1},
    {"lblColType_3", ControlKind::Label, "Sign Fill Colors", 4, 0},
    {"lblFile_3", ControlKind::Label, "", 4, 1},
    {"lblColType_6", ControlKind::Label, "Nakshatra Colors", 5, 0},
    {"lblFile_6", ControlKind::Label, "", 5, 1},
    {"lblColType_7", ControlKind::Label, "Nakshatra Fill Colors", 6, 0},
    {"lblFile_7", ControlKind::Label, "", 6, 1},
    {"lblColType_4", ControlKind::Label, "Background Color", 7, 0},
    {"lblFile_4", ControlKind::Label, "", 7, 1},
    {"lblColType_5", ControlKind::Label, "Background Graphic", 8, 0},
    {"lblFile_5", ControlKind::Label, "", 8, 1},
}};

// The background graphic: tiled or stretched, or cleared.
inline constexpr std::array<ControlCell, 3> kColourGraphicControls{{
    {"optGraphic_0", ControlKind::RadioButton, "Tile"},
    {"optGraphic_1", ControlKind::RadioButton, "Stretch"},
    {"btnClear", ControlKind::Button, "Clear"},
}};

// The buttons and options whose click is one command of the model.
inline constexpr std::array<ClickRow<ColourSchemeModel>, 10> kColourSchemeClicks{{
    {"optDevice_0", [](ColourSchemeModel& m) { m.optDevice_Click(0); }},
    {"optDevice_1", [](ColourSchemeModel& m) { m.optDevice_Click(1); }},
    {"btnSave", [](ColourSchemeModel& m) { m.btnSave_Click(); }},
    {"btnDelete", [](ColourSchemeModel& m) { m.btnDelete_Click(); }},
    {"optGraphic_0", [](ColourSchemeModel& m) { m.optGraphic_Click(0); }},
    {"optGraphic_1", [](ColourSchemeModel& m) { m.optGraphic_Click(1); }},
    {"btnClear", [](ColourSchemeModel& m) { m.btnClear_Click(); }},
    {"optPalette_0", [](ColourSchemeModel& m) { m.optPalette_Click(0); }},
    {"optPalette_1", [](ColourSchemeModel& m) { m.optPalette_Click(1); }},
    {"optPalette_2", [](ColourSchemeModel& m) { m.optPalette_Click(2); }},
}};

} // namespace zn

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

// The colour files' captions, by file kind.
inline constexpr std::array<const char*, 8> kColourFileCaptions{
    "Aspect Colors",    "Point Colors",       "Sign Text Colors", "Sign Fill Colors",
    "Background Color", "Background Graphic", "Nakshatra Colors", "Nakshatra Fill Colors"};
// The kinds in the order of the window's rows: the four glyph files, the
// two nakshatra files, then the background.
inline constexpr std::array<int, 8> kColourFileRowOrder{0, 1, 2, 3, 6, 7, 4, 5};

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

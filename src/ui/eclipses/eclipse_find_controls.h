// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "calc/dynamic/dynamic_settings.h"
#include "ui/common/control_table.h"
#include "ui/eclipses/eclipse_find_model.h"

namespace zn {

// The search conditions of Find Eclipses, box by box, in tab order.

inline constexpr std::array<ControlCell, 4> kEclipseDateCells{{
    {"txtDate0", ControlKind::LineEdit, "", 0, 1},
    {"", ControlKind::Label, "From", 0, 0},
    {"txtDate1", ControlKind::LineEdit, "", 1, 1},
    {"", ControlKind::Label, "To", 1, 0},
}};

inline constexpr std::array<ControlCell, 4> kEclipseTypeCells{{
    {"chkAllSolar", ControlKind::CheckBox, "All &Solar Eclipses", 0, 0},
    {"chkAllLunar", ControlKind::CheckBox, "All &Lunar Eclipses", 0, 1},
    {"lstSolOptions", ControlKind::ListBox, "", 1, 0},
    {"lstLunOptions", ControlKind::ListBox, "", 1, 1},
}};
// The kind lists stay short: the Saros row sits below them.
inline constexpr int kEclipseKindListHeight = 78;
inline constexpr int kEclipseSarosWidth = 60;

inline constexpr std::array<ControlCell, 8> kEclipseAspectCells{{
    {"chkUseFixed", ControlKind::CheckBox, "Find only eclipses with aspects to:", 0, 0},
    {"txtFixedPos", ControlKind::LineEdit, "", 0, 1},
    {"chkUseRadix", ControlKind::CheckBox, "Find only eclipses with aspects to radix chart:", 1, 0,
     1, 2},
    {"cmbCharts", ControlKind::ComboBox, "", 2, 0, 1, 2},
    {"txtAspects", ControlKind::LineEdit, "", 3, 1},
    {"", ControlKind::Label, "Aspects", 3, 0},
    {"txtPoints", ControlKind::LineEdit, "", 4, 1},
    {"", ControlKind::Label, "Points", 4, 0},
}};
// Room for a chart's name and date in the radix choice.
inline constexpr int kEclipseChartChoiceLength = 24;

// The boxes and switches of the form that hold one field each, by object
// name; the switches in the order they are set, since checking one of the
// two aspect targets clears the other.
struct EclipseFormText {
    const char* name;
    std::string EclipseFindForm::*value;
};
inline constexpr std::array<EclipseFormText, 5> kEclipseFormTexts{{
    {"txtDate0", &EclipseFindForm::DateFrom},
    {"txtDate1", &EclipseFindForm::DateTo},
    {"txtSaros", &EclipseFindForm::Saros},
    {"txtAspects", &EclipseFindForm::Aspects},
    {"txtPoints", &EclipseFindForm::Points},
}};
struct EclipseFormSwitch {
    const char* name;
    bool EclipseFindForm::*value;
};
inline constexpr std::array<EclipseFormSwitch, 5> kEclipseFormSwitches{{
    {"chkAllSolar", &EclipseFindForm::AllSolar},
    {"chkAllLunar", &EclipseFindForm::AllLunar},
    {"chkAllSaros", &EclipseFindForm::AllSaros},
    {"chkUseFixed", &EclipseFindForm::UseFixed},
    {"chkUseRadix", &EclipseFindForm::UseRadix},
}};

// The command column, top down: the commands, the copy's aspect switch and
// the sort choice; the report style box follows them.
inline constexpr std::array<ControlCell, 8> kEclipseCommandCells{{
    {.name = "btnSearch", .kind = ControlKind::Button, .text = "&Search"},
    {.name = "btnQuit", .kind = ControlKind::Button, .text = "&Quit", .toolTip = "Exit"},
    {.name = "btnPrint", .kind = ControlKind::Button, .text = "&Print..."},
    {.name = "btnCopy", .kind = ControlKind::Button, .text = "&Copy"},
    {.name = "btnChart", .kind = ControlKind::Button, .text = "&View Chart"},
    {.name = "",
     .kind = ControlKind::CheckBox,
     .text = "Include Aspects",
     .toolTip = "If checked copy the eclipse's details"},
    {.name = "", .kind = ControlKind::Label, .text = "Sort By"},
    {.name = "", .kind = ControlKind::ComboBox},
}};
// The report style switches, down their box.
inline constexpr std::array<ControlCell, 3> kEclipseStyleSwitches{{
    {.name = "CheckBold", .kind = ControlKind::CheckBox, .text = "&Bold Text"},
    {.name = "CheckColors", .kind = ControlKind::CheckBox, .text = "Use C&olors"},
    {.name = "CheckGlyphs", .kind = ControlKind::CheckBox, .text = "Use &Glyphs"},
}};
// The setting each switch shows and sets, shared with the dynamic report.
struct EclipseStyleSetting {
    const char* name;
    std::int16_t DynamicSettings::*on;
};
inline constexpr std::array<EclipseStyleSetting, 3> kEclipseStyleSettings{{
    {"CheckBold", &DynamicSettings::DynBoldOn},
    {"CheckColors", &DynamicSettings::DynColorsOn},
    {"CheckGlyphs", &DynamicSettings::DynGlyphsOn},
}};

} // namespace zn

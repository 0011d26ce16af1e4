// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/prefs_commands.h"

#include <array>

namespace zn {

namespace {

// Tab by tab, in the order of the tabs.
const std::array<PrefsButtonCommand, 9> kPrefsButtonCommands{{
    {"btnPoints_0", [](PrefsModel& m) { m.MovePoint(false); }, PrefsShown::Points},
    {"btnPoints_1", [](PrefsModel& m) { m.MovePoint(true); }, PrefsShown::Points},
    {"btnPointsReset", [](PrefsModel& m) { m.ResetPoints(); }, PrefsShown::Points},
    {"btnResetView", [](PrefsModel& m) { m.ResetViewMenu(); }, PrefsShown::ViewMenu},
    {"btnAtlasRefresh", [](PrefsModel& m) { m.RefreshIndex(); }, PrefsShown::Places},
    {"btnDelPlace", [](PrefsModel& m) { m.DeleteFavourite(); }, PrefsShown::Places},
    {"btnSetDefPlace", [](PrefsModel& m) { m.SetDefaultFavourite(); }, PrefsShown::Places},
    {"btnClearPlace", [](PrefsModel& m) { m.ClearRecent(); }, PrefsShown::Nothing},
    {"btnTaskClear", [](PrefsModel& m) { m.ClearTaskFile(); }, PrefsShown::AutoRun},
}};

// The id passed on is the number in the name of the button clicked, so a click on "optCalendar_1"
// stores 1 as dates.calendar. Each base needs a button base_0 on some page, because the dialog
// finds the group through that button when it connects the rows.
const std::array<PrefsChoiceCommand, 4> kPrefsChoiceCommands{{
    {"optZodType", [](PrefsModel& m, int id) { m.SetZodType(id); }, PrefsShown::Zodiac},
    {"optCalendar", [](PrefsModel& m, int id) { m.dates.calendar = id; }, PrefsShown::Dates},
    {"optAtlas", [](PrefsModel& m, int id) { m.ChooseAtlas(id); }, PrefsShown::Places},
    {"optStations", [](PrefsModel& m, int id) { m.stations.method = id; },
     PrefsShown::StationControls},
}};

} // namespace

// The dialog's connections keep references to these rows, so the span has to view a table that
// outlives the dialog, never a temporary.
std::span<const PrefsButtonCommand> PrefsButtonCommands()
{
    return kPrefsButtonCommands;
}

// The same lifetime is needed here, as each group's connection refers back to its row.
std::span<const PrefsChoiceCommand> PrefsChoiceCommands()
{
    return kPrefsChoiceCommands;
}

} // namespace zn

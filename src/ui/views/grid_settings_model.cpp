// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/grid_settings_model.h"

#include <utility>

#include "core/settings/program_settings.h"
#include "platform/program_state.h"

namespace zn {

// Applies the grid options to ProgramSettings as they are clicked, so the chart behind the dialog
// previews them. Form_Load must run first: it takes the copies that Cancel puts back. The flag
// tells the caller that the dialog was left with Exit.
bool GridSettingsSaved = false;

GridSettingsModel::GridSettingsModel(std::function<void()> redraw) : redraw_(std::move(redraw)) {}

void GridSettingsModel::Form_Load()
{
    loading_ = true;
    const ProgramSettingsData& s = ProgramSettings;
    chkShowAngles = s.ShowAnglesInGrid;
    optDMS = s.AngleInDMS;
    optTo180 = s.AngleBaseTo180;
    OptionsEnabled = chkShowAngles;
    // These copies are the state that btnCancel_Click restores, however many changes come between.
    savedShow_ = chkShowAngles;
    savedDMS_ = optDMS;
    saved180_ = optTo180;
    loading_ = false;
}

void GridSettingsModel::chkShowAngles_Click(bool on)
{
    // The model's own fields follow the click even during loading; the settings and the redraw are
    // left out then.
    chkShowAngles = on;
    OptionsEnabled = on;
    if (loading_)
        return;
    // The setting is written before the redraw, which draws from the settings.
    ProgramSettings.ShowAnglesInGrid = on;
    if (redraw_)
        redraw_();
}

void GridSettingsModel::optDMS_Click(bool dms)
{
    optDMS = dms;
    if (loading_)
        return;
    ProgramSettings.AngleInDMS = dms;
    if (redraw_)
        redraw_();
}

void GridSettingsModel::optTo180_Click(bool to180)
{
    optTo180 = to180;
    if (loading_)
        return;
    ProgramSettings.AngleBaseTo180 = to180;
    if (redraw_)
        redraw_();
}

// Nothing is copied here, since each click has already stored its value.
void GridSettingsModel::btnSave_Click()
{
    GridSettingsSaved = true;
}

void GridSettingsModel::btnCancel_Click()
{
    ProgramSettings.ShowAnglesInGrid = savedShow_;
    ProgramSettings.AngleInDMS = savedDMS_;
    ProgramSettings.AngleBaseTo180 = saved180_;
    // The window showed the changed values until now: it shows the restored
    // ones at once rather than at some later redraw.
    if (redraw_)
        redraw_();
}

ZN_PROGRAM_STATE_RESET(kResetUi + 31, GridSettingsSaved, [] { GridSettingsSaved = false; });

} // namespace zn

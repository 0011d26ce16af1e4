// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/display_options.h"

#include <algorithm>

#include "calc/aspects/aspect_finding.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "platform/program_state.h"
#include "platform/seam.h"

namespace zn {

namespace {

// Keeps the five chart display switches in one shared object, loads and saves them through setting
// keys, and carries changes to the aspect test and the windows. Menu items go through MenuToggle
// to SetParam, which stores the value and calls UpdateForms if it changed. UpdateForms reaches the
// windows only through the installed refresh services. ReadINISettings fills all switches at once
// and updates the aspect test, but leaves redrawing to the caller.
std::unique_ptr<DisplayOptions> g_displayOptions;

// Switch n at element n; switch 1 is stored inverted.
constexpr const SettingKey* kKeys[6] = {nullptr,           &kNonPropHousesKey,
                                        &kExpandHousesKey, &kAspectLinesKey,
                                        &kAspectGlyphsKey, &kShowNodalOppositionKey};

// Lets UpdateForms run without a check for installed services.
class NoDisplayRefresh : public DisplayRefreshServices {
  public:
    void RefreshMainWindow() override {}
    void RefreshChartWindow() override {}
    void RefreshAnimationWindow() override {}
    void RefreshReportWindow() override {}
};

Seam<DisplayRefreshServices, NoDisplayRefresh> g_installedRefresh;

} // namespace

void InstallDisplayRefreshServices(std::shared_ptr<DisplayRefreshServices> services)
{
    g_installedRefresh.Install(std::move(services));
}

DisplayRefreshServices& CurrentDisplayRefreshServices()
{
    return g_installedRefresh.Current();
}

// Looks at `closed` on every call, so a test may change it between refreshes. Repeated refreshes
// are recorded each time.
void RecordingDisplayRefresh::Refresh(const std::string& window)
{
    if (std::find(closed.begin(), closed.end(), window) == closed.end())
        refreshed.push_back(window);
}

void DisplayOptions::UpdateForms()
{
    DisplayRefreshServices& windows = CurrentDisplayRefreshServices();
    windows.RefreshMainWindow();
    windows.RefreshChartWindow();
    windows.RefreshAnimationWindow();
    windows.RefreshReportWindow();
}

void DisplayOptions::ReadINISettings(const std::string& thisIniFile)
{
    for (int n = 1; n <= 5; ++n) {
        const double v = ReadSettingValue(*kKeys[n], thisIniFile);
        // A stored 0 turns switch 1 on and the others off; any other number does the reverse.
        values_[n] = n == 1 ? v == 0 : v != 0;
    }
    PassToAspectTest();
}

void DisplayOptions::SaveINISettings(const std::string& thisIniFile) const
{
    for (int n = 1; n <= 5; ++n) {
        // Mirrors the inversion on reading: switch 1 on is saved as 0, which reads back as on.
        const bool stored = n == 1 ? !values_[n] : values_[n];
        WriteSettingValue(*kKeys[n], stored ? -1 : 0, thisIniFile);
    }
}

bool DisplayOptions::GetParam(std::int32_t param) const
{
    return param >= 1 && param <= 5 && values_[param];
}

void DisplayOptions::SetParam(std::int32_t param, bool val)
{
    if (param < 1 || param > 5)
        return;
    const bool changed = values_[param] != val;
    values_[param] = val;
    // Comes before the redraw, so that windows drawing aspects already find the new nodal
    // opposition setting.
    if (param == 5)
        PassToAspectTest();
    if (changed)
        UpdateForms();
}

// The item's check mark decides, not the stored switch: the switch takes the flipped mark. If the
// two may differ, call MenuUpdate first.
void DisplayOptions::MenuToggle(DisplayMenuItem& menuItem, std::int32_t param)
{
    menuItem.Checked = !menuItem.Checked;
    SetParam(param, menuItem.Checked);
    UpdateSwitchCaption(menuItem);
}

void DisplayOptions::MenuUpdate(DisplayMenuItem& menuItem, std::int32_t param) const
{
    menuItem.Checked = GetParam(param);
    UpdateSwitchCaption(menuItem);
}

void DisplayOptions::PassToAspectTest() const
{
    // Starts from the current options so that the other fields survive the change.
    AspectTestOptions options = CurrentAspectTestOptions();
    options.NodalOpposition = values_[5];
    SetAspectTestOptions(options);
}

void UpdateSwitchCaption(DisplayMenuItem& item)
{
    std::string c = item.Caption;
    while (!c.empty() && c.front() == ' ')
        c.erase(c.begin());
    while (!c.empty() && c.back() == ' ')
        c.pop_back();
    if (c.size() < 3)
        return;
    // "Off" is compared without its space and " On" with it, both being three characters. "&Aspect
    // Lines Off" loses "Off" and gains "On"; on the way back " On" gives way to " Off", so the
    // space is kept both ways.
    std::string t = c.substr(c.size() - 3);
    if (t == "Off" && item.Checked)
        t = "On";
    else if (t == " On" && !item.Checked)
        t = " Off";
    item.Caption = c.substr(0, c.size() - 3) + t;
}

// Creation reads no settings; ReadINISettings has to be called for the saved values.
DisplayOptions& TheDisplayOptions()
{
    if (!g_displayOptions)
        g_displayOptions = std::make_unique<DisplayOptions>();
    return *g_displayOptions;
}

const DisplayOptions* DisplayOptionsIfMade()
{
    return g_displayOptions.get();
}

// References and pointers obtained earlier are invalid after this; the next TheDisplayOptions call
// makes a new object.
void ResetDisplayOptions()
{
    g_displayOptions.reset();
    InstallDisplayRefreshServices(nullptr);
}

ZN_PROGRAM_STATE_RESET(kResetPages + 0, DisplayOptions, ResetDisplayOptions);
ZN_PROGRAM_STATE_RESET(kResetPages + 14, DisplayRefreshServices,
                       [] { InstallDisplayRefreshServices(nullptr); });

} // namespace zn

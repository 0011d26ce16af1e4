// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zn {

// A menu item that shows a display switch: its caption ("&Aspect Lines Off")
// and check mark. The windows copy it to and from their menu actions.
struct DisplayMenuItem {
    std::string Caption;
    bool Checked = false;
};

// The five chart display switches, numbered 1..5: proportional houses, house
// expansion, aspect lines, aspect glyphs and nodal opposition. Kept in the
// main section of the settings file; a change redraws the open chart windows
// and reaches the aspect test.
class DisplayOptions {
  public:
    bool ProportionalHouses() const { return values_[1]; }
    bool HouseExpansion() const { return values_[2]; }
    bool AspectLines() const { return values_[3]; }
    bool AspectGlyphs() const { return values_[4]; }
    bool NodalOpposition() const { return values_[5]; }

    // Asks the windows to redraw (the installed hook).
    void UpdateForms();
    // "" = the main settings file. A missing key takes its default; a value
    // that is not a number reads as 0. Reading does not redraw.
    void ReadINISettings(const std::string& thisIniFile = {});
    void SaveINISettings(const std::string& thisIniFile = {}) const;
    // Switch 1..5; false for any other number.
    bool GetParam(std::int32_t param) const;
    // Sets switch 1..5 and redraws when it changed; other numbers do nothing.
    void SetParam(std::int32_t param, bool val);
    // Flips the item's check mark and the switch, then its caption.
    void MenuToggle(DisplayMenuItem& menuItem, std::int32_t param);
    // Shows the switch on the item.
    void MenuUpdate(DisplayMenuItem& menuItem, std::int32_t param) const;

  private:
    void PassToAspectTest() const;
    bool values_[6] = {};
};

// The caption's last three characters become "On" while checked and " Off"
// while not ("&Aspect Lines Off" <-> "&Aspect Lines On"); other captions stay.
void UpdateSwitchCaption(DisplayMenuItem& item);

// What UpdateForms redraws, in order: the main window always, then the chart,
// animation and report windows; a window that is not open and visible
// ignores its call. Without installed services nothing is redrawn.
class DisplayRefreshServices {
  public:
    virtual ~DisplayRefreshServices() = default;
    virtual void RefreshMainWindow() = 0;
    virtual void RefreshChartWindow() = 0;
    virtual void RefreshAnimationWindow() = 0;
    virtual void RefreshReportWindow() = 0;
};
// nullptr puts back the services that redraw nothing.
void InstallDisplayRefreshServices(std::shared_ptr<DisplayRefreshServices> services);
DisplayRefreshServices& CurrentDisplayRefreshServices();

// Records the windows redrawn, by name ("main", "chart", "animation",
// "report"); a window named in `closed` is not open and records nothing
// (tests).
class RecordingDisplayRefresh : public DisplayRefreshServices {
  public:
    void RefreshMainWindow() override { Refresh("main"); }
    void RefreshChartWindow() override { Refresh("chart"); }
    void RefreshAnimationWindow() override { Refresh("animation"); }
    void RefreshReportWindow() override { Refresh("report"); }

    std::vector<std::string> refreshed;
    std::vector<std::string> closed;

  private:
    void Refresh(const std::string& window);
};

// The one instance, created on first use with all switches off.
DisplayOptions& TheDisplayOptions();
// The one instance if it was made; nullptr before its first use, so that a
// reader can fall back on its own defaults without making it.
const DisplayOptions* DisplayOptionsIfMade();
void ResetDisplayOptions();

} // namespace zn

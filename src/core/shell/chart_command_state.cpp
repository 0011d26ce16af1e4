// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/shell/chart_command_state.h"
#include "platform/program_state.h"

namespace zn {

// Switches the main window's chart commands and their toolbar buttons on or off as one group.
// EnableChartMenuItems walks the fixed table from ChartCommands, calls the installed host for each
// entry and then records the result in ChartMenuState. That record lets a repeated request return
// early, so a window installed later receives the present state only through a call with force
// set. Without a host the state is still recorded.
bool ChartMenuState = false;
bool TeacherSettingsInUse = false;
bool CalcRunBusy = false;

namespace {

// Not owned: nothing here deletes it. The installer has to pass nullptr to SetChartCommandHost
// before the host is destroyed, or the next switch calls through a dangling pointer.
ChartCommandHost* g_host = nullptr;

std::vector<ChartCommand> BuildCommands()
{
    std::vector<ChartCommand> c = {// derived charts
                                   {"ChartProgressed", 0, {3}},
                                   {"ChartReturn", 0, {4}},
                                   {"ChartHarmonic", 0, {5}},
                                   {"ChartCombine", 0, {6}},
                                   {"ChartPreNatal", 0, {7}},
                                   {"ChartLocality", 0, {}},
                                   {"ChartVedic", 0, {}},
                                   // chart file and editing
                                   {"ChartSave", 0, {10}},
                                   {"ChartEditx", 0, {}},
                                   {"ChartEdit", 0, {12}},
                                   {"ChartCopy", 0, {39}},
                                   {"ChartEditComment", 0, {}},
                                   {"ChartEditEvents", 0, {}},
                                   {"ChartDelete", 0, {13}},
                                   {"ChartRetain", 0, {}},
                                   {"mnuEmail", 0, {25, 26}},
                                   {"ReportExport", 0, {}},
                                   // printing and birthday
                                   {"PrintChart", 0, {11}},
                                   {"PrintGrid", 0, {}},
                                   {"mnuChartBirthday", 0, {51}},
                                   // views
                                   {"ViewChart", 0, {}},
                                   {"ViewChGr", 0, {}},
                                   {"ViewGrid", 0, {}},
                                   {"ChartDualWheel", 0, {}},
                                   {"ChartBiWheel", 0, {}},
                                   {"ChartTriWheel", 0, {}},
                                   {"ChartQuadriWheel", 0, {}},
                                   {"ChartQuinquiWheel", 0, {}},
                                   {"ChartSynastry", 0, {}},
                                   {"ViewPage", 0, {}}};
    // Adds the control array elements 1 to 8, which have no toolbar buttons. The table is built in
    // two parts so that these stand between the views and the outside programs.
    for (int i = 1; i <= 8; ++i)
        c.push_back({"mnuViewUser", i, {}});
    const std::vector<ChartCommand> rest = {
        // outside programs
        {"Planetarium", 0, {}},
        {"Planetarium_Stell", 0, {}},
        {"mnuOstrel", 0, {}},
        {"MnuBrennockRep", 0, {}},
        {"mnuPellix", 0, {}},
        {"Maps", 0, {}},
        {"MapsLite", 0, {28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 22}},
        // reports and interpretations
        {"ReportCurrent", 0, {14}},
        {"ReportSynastry", 0, {}},
        {"InterpsFull", 0, {15}},
        {"InterpsSyn", 0, {38}},
        {"mnuAshtkoot", 0, {}},
        {"mnuFirdar", 0, {}},
        {"mnuLumivar", 0, {}},
        // dynamic and calendar
        {"DynTransits", 0, {16}},
        {"DynEphemeris", 0, {17}},
        {"mnuCalendar", 0, {46}},
        // animation and points
        {"Animate", 1, {23}},
        {"Animate", 2, {}},
        {"Animate", 3, {}},
        {"Animate", 4, {}},
        {"AnimatePage", 0, {}},
        {"SelectPointsCur", 0, {}}};
    c.insert(c.end(), rest.begin(), rest.end());
    return c;
}

} // namespace

const std::vector<ChartCommand>& ChartCommands()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<ChartCommand> commands = BuildCommands();
    return commands;
}

void SetChartCommandHost(ChartCommandHost* host)
{
    g_host = host;
}

ChartCommandHost* CurrentChartCommandHost()
{
    return g_host;
}

void EnableChartMenuItems(bool enabled, bool force)
{
    // At start the state is false, so a call with (false, false) returns here without touching the
    // host or TeacherSettingsInUse, while (false, true) runs through everything.
    if (!force && enabled == ChartMenuState)
        return;
    if (g_host) {
        for (const ChartCommand& command : ChartCommands()) {
            g_host->SetCommandEnabled(command.control, command.index, enabled);
            // An entry can have several buttons or none: mnuEmail switches 25 and then 26,
            // ChartVedic only its menu item.
            for (int button : command.buttons)
                g_host->SetButtonStatus(button, enabled);
        }
    }
    // Cleared before the menu is rebuilt, so a host that reads the flag during the rebuild finds
    // it already false.
    TeacherSettingsInUse = false;
    if (g_host)
        g_host->UpdateTeacherSettingsMenu(true);
    // Set last and also without a host; during the host calls above it still holds the former
    // state.
    ChartMenuState = enabled;
}

// Puts the two flags back to their start values without calling the host; the installed host
// stays.
ZN_PROGRAM_STATE_RESET(kResetCore + 19, ChartMenuState, [] {
    ChartMenuState = false;
    TeacherSettingsInUse = false;
});

} // namespace zn

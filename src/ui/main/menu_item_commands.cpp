// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/menu_item_commands.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "data/tasks/task_step.h"
#include "pages/render/page_renderer.h"
#include "pages/wheel/display_options.h"
#include "platform/message_service.h"
#include "ui/entry/multi_wheel_model.h"
#include "ui/main/chart_menu_actions.h"
#include "ui/main/current_time_panel_model.h"
#include "ui/main/dynamic_commands.h"
#include "ui/main/help_pages.h"
#include "ui/main/help_web_commands.h"
#include "ui/main/main_menu_items.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/teacher_settings_commands.h"
#include "ui/main/window_services.h"
#include "ui/prefs/prefs_chooser_steps.h"
#include "ui/print/queue_run.h"
#include "ui/tasks/task_recording.h"
#include "ui/views/chart_view_commands.h"
#include "ui/views/interp_commands.h"
#include "ui/views/report_view_commands.h"

namespace zn {

namespace {

using main_window_parts::DisplaySwitchItem;
using main_window_parts::kDisplaySwitchItems;

// Builds the table of menu commands as closures under their command keys, and keeps the items'
// marks and captions in step with the settings behind them. MenuItemCommands gathers the closures
// group by group; most hold a reference to the window, and they change shared state such as
// ProgramSettings when they run. The Show functions go the other way, from the settings to the
// items, and so can follow a load of the settings. Some handlers find their item's mark already
// flipped by the click, while others flip the setting themselves and then write the mark, so the
// two kinds must not be mixed.
struct DynamicSwitchControl {
    const char* control;
    bool ProgramSettingsData::*value;
};
// Each item is tied to its setting by a pointer to member, so the click handler and
// ShowDynamicSwitchItems work from the same table and a further switch needs only a row here.
constexpr DynamicSwitchControl kDynamicSwitches[] = {
    {"DynFullHead", &ProgramSettingsData::DynFullHeaderOn},
    {"DynMaxAccuracy", &ProgramSettingsData::DynFullAccuracyOn}};

// A display switch item's mark and caption as the display options leave them.
void ShowDisplayMenuItem(MainMenuItems& window, const char* control, const DisplayMenuItem& shown)
{
    window.SetItemChecked(control, 0, shown.Checked);
    window.SetItemText(control, 0, shown.Caption);
}

// One of a run of items that are marked as a choice of one.
void MarkOneOf(MainMenuItems& window, const char* control, int count, int chosen)
{
    // Indices count from 0: with a count of 3 and 1 chosen the marks become off, on, off. A chosen
    // value outside the run clears them all.
    for (int i = 0; i < count; ++i)
        window.SetItemChecked(control, i, i == chosen);
}

// The Reports menu's report pairs and switches.
void AddReportItemCommands(MenuCommandList& h, MainMenuItems& window)
{
    // The report window on the two selected charts, or the choice of two
    // charts on the synastry grid page when not exactly two are selected.
    h["ReportSynastry"] = [&window] {
        // With exactly two charts selected the choice page is not offered, even when their slots
        // can't be found; the command then ends without showing anything.
        if (window.GetChartSelCount() == 2) {
            int first = 0, second = 0;
            if (SelectedSynastrySlots(window, first, second) && first >= 1 && second >= 1) {
                // The first chart of the pair becomes the current one before the report view
                // opens.
                CurrentChartSlot = static_cast<std::int16_t>(first);
                ShowReportView(first, second);
            }
            return;
        }
        MultiWheelAltMode = false;
        // The page is opened through a hook that may be unset, in which case the command does
        // nothing more.
        if (ChartViewShowMultiWheel)
            ChartViewShowMultiWheel("Synastry Grid / Reports", {"Chart Across", "Chart Down"},
                                    ProgramSettings.ViewMenu[9], false, {});
    };
    h["mnuAshtkoot"] = [] {
        // This counts the charts in the list, not the selected ones, since the two partners are
        // chosen on the page that opens next.
        if (ChartListCount < 2) {
            ShowMessage("Ashtkoot Report requires two Charts", msg::Critical, "Ashtkoot Report");
            return;
        }
        MultiWheelAltMode = false;
        MultiWheelPickOnly = false;
        MultiWheelPicked = false;
        if (ChartViewShowMultiWheel)
            ChartViewShowMultiWheel("Ashtkoot Reports / Wheels", {"Chart1", "Chart2"},
                                    ProgramSettings.ViewMenu[4], false, {});
    };
    h["RepVP"] = [&window] {
        // The setting is stored the other way round from the mark: VernalPointOff true leaves the
        // item unmarked. The handler flips the setting and derives mark and caption from it,
        // without reading the mark.
        ProgramSettings.VernalPointOff = !ProgramSettings.VernalPointOff;
        const bool on = !ProgramSettings.VernalPointOff;
        window.SetItemChecked("RepVP", 0, on);
        window.SetItemText("RepVP", 0, ToggledMenuCaption(window.ItemText("RepVP", 0), on));
    };
    for (int i = 0; i <= 3; ++i)
        h[CommandKey("Parans", i)] = [&window, i] {
            // The item's own toggle has flipped the mark already.
            const int bit = 1 << i;
            // Each item owns one bit of ParanFlag: item 2 has bit 4, so marking it turns a flag of
            // 1 into 5, and unmarking it turns 5 back into 1 with the other bits untouched.
            if (window.ItemChecked("Parans", i))
                ProgramSettings.ParanFlag =
                    static_cast<std::int16_t>(ProgramSettings.ParanFlag | bit);
            else
                ProgramSettings.ParanFlag =
                    static_cast<std::int16_t>(ProgramSettings.ParanFlag & ~bit);
        };
    // The word processor settings are a page of the preferences dialog.
    h["InterpsWP"] = [&window] {
        // The tag has to be set before the command runs, because that command opens the dialog
        // which is to start on this page.
        SetNextPrefsTag("9");
        window.RunCommand("mnuPrefs");
    };
}

// The Firdaria interpretations of the current chart; the variant is the
// checked one of "&Normal" and "Nodal &Variation".
void AddFirdariaCommands(MenuCommandList& h, ChartMenuCommands& c, MainMenuItems& window)
{
    for (int i = 0; i <= 1; ++i)
        h[CommandKey("mnuFirdariaType", i)] = [&window, i] {
            // The variant is kept nowhere but in these marks; the mnuFirdaria commands read it
            // back from item 0.
            MarkOneOf(window, "mnuFirdariaType", 2, i);
        };
    for (int i = 0; i <= 2; ++i)
        h[CommandKey("mnuFirdaria", i)] = [&window, &c, i] {
            int id = 0;
            if (!c.GetChartIndex(id))
                return;
            // Read at the click, so a change of variant counts for the next command. Item 0 marked
            // passes 0, otherwise 1 is passed, and the item's own index goes along as the last
            // argument.
            const bool normal = window.ItemChecked("mnuFirdariaType", 0);
            ShowFirdariaInterps(ChartSlotOfId(id), normal ? 0 : 1, i);
        };
}

// The View menu's images and display switches, and the two popups' choices
// of the background and the preview.
void AddViewItemCommands(MenuCommandList& h, MainMenuItems& window)
{
    h["ClearImages"] = [&window] {
        // Any answer other than OK leaves the images as they are.
        if (ShowMessage("This will clear all existing chart and grid images and free associated "
                        "memory. Do you wish to proceed?",
                        msg::OKCancel | msg::Question, "Clear Images") != msg::OK)
            return;
        ClearChartImages();
        // Both items are turned off once the images are gone, and before the current chart is
        // shown again.
        for (const char* item : {"ViewLast", "ClearImages"})
            window.SetCommandEnabled(item, 0, false);
        window.ShowCurrentChart();
    };
    for (const DisplaySwitchItem& item : kDisplaySwitchItems)
        h[item.control] = [&window, item] {
            // The action's own toggle already flipped the mark: start from
            // the state before the click.
            DisplayMenuItem shown{window.ItemText(item.control, 0),
                                  !window.ItemChecked(item.control, 0)};
            // MenuToggle gets the state from before the click and does the flip itself. An item
            // that was off arrives here marked, is handed over as off, and then shows whatever
            // MenuToggle has left in the copy. Passing the mark as it stands would flip it twice.
            TheDisplayOptions().MenuToggle(shown, item.param);
            ShowDisplayMenuItem(window, item.control, shown);
        };
    h["SaveSettings"] = [&window] {
        // The click has flipped the mark already, so the setting simply takes it over.
        ProgramSettings.SaveOnExit = window.ItemChecked("SaveSettings", 0);
    };
    h["Popup1ClearGraphic"] = [&window] {
        ProgramSettings.MainBackGraphicFile.clear();
        std::error_code ignored;
        // The form with an error code doesn't throw, so a file that is missing or can't be removed
        // doesn't stop the repaint.
        std::filesystem::remove(FolderPaths[fpAppDataLocal] + "~ZNBack.bm~", ignored);
        window.RepaintBackground();
    };
    for (int i = 0; i <= 1; ++i)
        h[CommandKey("Popup1Tile", i)] = [&window, i] {
            MarkOneOf(window, "Popup1Tile", 2, i);
            // Item 0 stands for tiling, stored as -1, and item 1 for none, stored as 0.
            // ShowSettingsInMenus takes any value but 0 as tiling.
            ProgramSettings.TileMainBackGraphic = i == 0 ? -1 : 0;
            window.RepaintBackground();
        };
    for (int i = 0; i <= 2; ++i)
        h[CommandKey("Popup2Preview", i)] = [&window, i] {
            MarkOneOf(window, "Popup2Preview", 3, i);
            // The item's index is the stored option, and ShowSettingsInMenus marks the item by the
            // same number.
            ProgramSettings.PreviewOption = i;
            window.ShowCurrentChart();
        };
}

// The Dynamic menu's two report switches, the teacher settings switch, the
// print queue's Clear and the defaults of the settings file.
void AddSwitchCommands(MenuCommandList& h, MainMenuItems& window)
{
    for (const DynamicSwitchControl& item : kDynamicSwitches)
        h[item.control] = [&window, item] {
            // A reference into ProgramSettings, so the flip changes the setting itself, and the
            // items refreshed below already see the new value.
            bool& value = ProgramSettings.*item.value;
            value = !value;
            ShowDynamicSwitchItems(window);
            // The control is a plain character pointer; turning it into a string compares the text
            // rather than the addresses.
            if (std::string(item.control) == "DynMaxAccuracy")
                ShowMessage(MaxAccuracyMessage(value), msg::Information, "Zenthra");
        };
    h["UtilRemoveTSettings"] = [&window] {
        RemoveTeacherSettingsCommand([&window] { window.UpdateTeacherSettingsMenu(false); });
    };
    h["UtilUseTSettings"] = [&window] {
        TeacherSettingsInUse = !TeacherSettingsInUse;
        window.UpdateTeacherSettingsMenu(false);
    };
    h["PrintClear"] = [&window] {
        ClearPrintQueue();
        window.Repaint();
    };
    h["RestoreDefaults"] = [&window] {
        if (ShowMessage("Overwrite existing selections with defaults from file?",
                        msg::OKCancel | msg::Question, "Restore Defaults") != msg::OK)
            return;
        // The settings are loaded first, so that the repaint and the redrawn chart work from the
        // restored values.
        LoadProgramSettings();
        RecordSettingsStep(TaskRestoreSettings);
        PanelTickCount = kPanelFullUpdateCount;
        window.Repaint();
        window.ShowCurrentChart();
    };
}

// The Help menu's pages, web pages and the two mails; the support mail
// first offers the update check.
void AddHelpCommands(MenuCommandList& h, MainMenuItems& window)
{
    for (const char* command : {"HelpIndex", "HelpSearch"})
        h[command] = [] { ShowHelpPage(kHelpGuidePage); };
    for (const char* command : {"HelpEncylopedia", "HelpEncylopediaSearch"})
        h[command] = [] { ShowHelpPage(kHelpEncyclopediaPage); };
    for (auto& [command, run] : HelpWebPageCommands())
        h[command] = std::move(run);
    h["HelpSupport"] = [&window] {
        // When the update check is wanted it takes the place of the mail, which is not sent on
        // this click.
        if (SupportWantsUpdateCheck()) {
            window.RunCommand("HelpCheckUpdate");
            return;
        }
        window.Repaint();
        SendSupportMail();
    };
    h["HelpSuggest"] = [&window] { SendSuggestionMail([&window] { window.Repaint(); }); };
}

} // namespace

// Only registers the closures; nothing is switched or shown until one of them runs. They capture
// both arguments by reference, which is why the two objects have to live longer than the list.
MenuCommandList MenuItemCommands(ChartMenuCommands& chart, MainMenuItems& window)
{
    MenuCommandList h;
    AddReportItemCommands(h, window);
    AddFirdariaCommands(h, chart, window);
    AddViewItemCommands(h, window);
    AddSwitchCommands(h, window);
    AddHelpCommands(h, window);
    return h;
}

void ShowDisplaySwitchItems(MainMenuItems& window)
{
    for (const DisplaySwitchItem& item : kDisplaySwitchItems) {
        // No click has come before this, so the mark is passed as it stands, unlike in the click
        // handlers, which undo the flip first.
        DisplayMenuItem shown{window.ItemText(item.control, 0),
                              window.ItemChecked(item.control, 0)};
        TheDisplayOptions().MenuUpdate(shown, item.param);
        ShowDisplayMenuItem(window, item.control, shown);
    }
}

void ShowDynamicSwitchItems(MainMenuItems& window)
{
    for (const DynamicSwitchControl& item : kDynamicSwitches) {
        const bool on = ProgramSettings.*item.value;
        window.SetItemChecked(item.control, 0, on);
        // The new caption is worked out from the one the item shows now together with the state,
        // so the item must have its text before this is called.
        window.SetItemText(item.control, 0,
                           ToggledMenuCaption(window.ItemText(item.control, 0), on));
    }
}

void ShowSettingsInMenus(MainMenuItems& window)
{
    ShowDisplaySwitchItems(window);
    ShowDynamicSwitchItems(window);
    window.SetItemChecked("SaveSettings", 0, ProgramSettings.SaveOnExit);
    // A stored -1 marks item 0 and a stored 0 marks item 1.
    MarkOneOf(window, "Popup1Tile", 2, ProgramSettings.TileMainBackGraphic != 0 ? 0 : 1);
    // An option outside 0 to 2 leaves all three items unmarked.
    MarkOneOf(window, "Popup2Preview", 3, ProgramSettings.PreviewOption);
}

void ShowTeacherSettingsItems(MainMenuItems& window, bool flag)
{
    if (flag) {
        window.SetItemVisible("UtilCreateTSettings", 0, ProgramSettings.IsTeacher);
        window.SetItemVisible("SepBar97", 0, ProgramSettings.IsTeacher);
    }
    // The use is settled before any item is touched, because all the marks and enabled states
    // below depend on the result.
    const TeacherSettingsMenuState state = SettleTeacherSettingsUse();
    window.SetCommandEnabled("UtilUseTSettings", 0, state.present);
    window.SetCommandEnabled("UtilRemoveTSettings", 0, state.present);
    window.SetItemChecked("UtilUseTSettings", 0, state.inUse);
    window.SetItemText("UtilUseTSettings", 0, state.useCaption);
    // While the teacher settings are in use, the defaults can neither be saved nor restored.
    for (const char* item : {"SaveDefaults", "RestoreDefaults"})
        window.SetCommandEnabled(item, 0, !state.inUse);
    window.SetCommandEnabled("SaveSettings", 0, !state.inUse);
    // The item is shown unmarked while the teacher settings are in use, but
    // ProgramSettings.SaveOnExit is not changed. If it was true, the mark comes back with the
    // first call after they are switched off.
    window.SetItemChecked("SaveSettings", 0, !state.inUse && ProgramSettings.SaveOnExit);
    window.SetCommandEnabled("UtilLoadTSettings", 0, true);
}

void RunToolbarButton(MainMenuItems& window, int button, int tag)
{
    // A button number without an entry is ignored.
    const ToolbarButton* entry = FindToolbarButton(button);
    if (!entry)
        return;
    if (tag == 1) {
        ShowMessage(ChartNeededWarning(entry->tip), msg::Exclamation, "Zenthra");
        return;
    }
    // Control and index form the same kind of key that the menu commands are stored under, so a
    // button runs the command of its menu item.
    window.RunCommand(CommandKey(entry->control, entry->index));
}

void ShowCurrentChartOffers(MainMenuItems& window, const CurrentChartOffers& offers)
{
    for (const char* item : {"ChartSave", "ChartEdit", "ChartEditComment"})
        window.SetCommandEnabled(item, 0, offers.ownData);
    window.SetCommandEnabled("ChartEditEvents", 0, offers.events);
}

void RunSettingsGridCell(MainMenuItems& window, const SettingsCell& cell)
{
    // An empty tag is not passed on. A tag that is given must be set before the command, which may
    // open the preferences.
    if (!cell.prefsTag.empty())
        SetNextPrefsTag(cell.prefsTag);
    window.RunCommand(cell.command);
}

} // namespace zn

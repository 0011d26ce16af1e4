// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/program_close.h"

#include <filesystem>
#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/settings_access.h"
#include "core/files/settings_first_run.h"
#include "core/files/settings_names.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "core/shell/teacher_settings.h"
#include "data/places/place_lookup.h"
#include "pages/output/recent_pages.h"
#include "pages/print/print_queue.h"
#include "ui/main/window_services.h"
#include "ui/tasks/task_startup.h"

// What the program writes and removes when it closes; the windows it closes
// stay with the main window.

namespace zn {

bool UnsavedChartsListed()
{
    bool unsaved = false;
    for (int row = ChartListCount; row >= 1 && !unsaved; --row) {
        const int slot = ChartSlotOfId(ChartListIds[static_cast<size_t>(row)]);
        unsaved =
            ChartNeedsSaving(slot, ChartSlot(slot).Saved != 0) && ChartSlot(slot).Retained == 0;
    }
    return unsaved;
}

void SaveProgramAtClose(bool removeScratchFiles)
{
    TeacherSettingsInUse = false;
    UseTeacherFolders(false);
    if (ProgramSettings.SaveOnExit)
        SaveProgramSettings();
    WriteVersionMark();
    SaveRecentPages();
    // Only the program's own scratch files, each by its exact name. While
    // charts that were neither saved nor retained are listed they are kept:
    // the next start offers those charts back instead of losing them.
    if (removeScratchFiles)
        for (const std::string& file : RetainedScratchFiles(ChartIdCounter)) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    if (ThePrintQueue)
        ThePrintQueue->Clear();
    WriteCloseSettings();
    RememberLastTaskFile();
    SavePlaceLists();
}

void WriteCloseSettings()
{
    const SettingsWriteBatch batch; // one rewrite of each file for the group
    const ProgramSettingsData& s = ProgramSettings;
    for (const char* key :
         {"RepGlyphsOn", "RepColorsOn", "RepBoldOn", "RepHeaderOn", "RepModulus", "RepOrb"})
        WriteLoadedSetting(key);
    for (size_t n = 0; n < s.ChartsMRU.size() && n < kMostRecentListEntries; ++n)
        WriteSetting(kChartsMRUList, static_cast<int>(n + 1), s.ChartsMRU[n]);
    for (const char* key : {"ShowAnglesInGrid", "AngleInDMS", "AngleBaseTo180"})
        WriteLoadedSetting(key);
    for (size_t n = 0; n < s.FoldersMRU.size() && n < kMostRecentListEntries; ++n)
        WriteSetting(kFoldersMRUList, static_cast<int>(n + 1), s.FoldersMRU[n]);
}

void WritePanelViews(std::string_view form, const PanelViewSet& views)
{
    const SettingsWriteBatch batch;
    for (int i = 0; i < 5; ++i)
        WriteFormSettingValue(form, PanelViewKey(i), views[static_cast<size_t>(i)] ? 1 : 0);
}

PanelViewSet ReadPanelViews(std::string_view form)
{
    PanelViewSet views{};
    for (int i = 0; i < 5; ++i)
        views[static_cast<size_t>(i)] = ReadFormSettingValue(form, PanelViewKey(i), {}, 1) != 0;
    return views;
}

} // namespace zn

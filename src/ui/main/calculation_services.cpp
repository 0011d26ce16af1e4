// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/calculation_services.h"

#include <memory>
#include <string>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/orb_spans.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/point_positions.h"
#include "core/files/settings_access.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/planet_order.h"
#include "pages/wheel/display_options.h"
#include "ui/database/chart_export_calculation.h"
#include "ui/database/chart_saving.h"
#include "ui/database/new_chart.h"
#include "ui/entry/special_chart_search.h"

// The services the calculations and the chart saving ask of the program,
// and the settings they follow: nothing here opens a window of its own.

namespace zn {

namespace {

// The searches of stored derived charts ask through the search commands'
// windows.
class SearchWindowsStoredChartDoor : public StoredChartDoor {
  public:
    int RunSubsidiaryChart(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                           const DerivedChartSettings& settings, const KeepChartCallback& keep,
                           const ProgressCallback& progress, PlaceZoneLookup* zones) override
    {
        return zn::RunSubsidiaryChart(baseSlot, targetSlot, request, settings, keep, progress,
                                      zones);
    }
};

// The missing ephemeris files warning is remembered in the main settings file,
// so that it greets one start, not every start.
class SettingsNoticeMemory : public SwissEphNoticeMemory {
  public:
    std::string LastNotice() override { return ReadSetting(kSwissEphFilesNotedKey); }
    void Remember(const std::string& notice) override
    {
        WriteSetting(kSwissEphFilesNotedKey, notice);
    }
};

// Saving asks the file manager for the chart file to write into.
class FileManagerChartChoice : public ChartSaveServices {
  public:
    std::string ChooseChartFile() override
    {
        OpenFileManagerFor(fkChartTarget, ProgramSettings.ChartFileName, 0,
                           ProgramSettings.ChartFileExt);
        return FileManagerChoice;
    }
    OstrelCalculation* OstrelPositions() override { return &positions_; }

  private:
    ChartExportCalculation positions_;
};

} // namespace

std::shared_ptr<StoredChartDoor> MakeSearchStoredChartDoor()
{
    return std::make_shared<SearchWindowsStoredChartDoor>();
}

std::shared_ptr<SwissEphNoticeMemory> MakeSettingsNoticeMemory()
{
    return std::make_shared<SettingsNoticeMemory>();
}

std::shared_ptr<ChartSaveServices> MakeFileManagerChartChoice()
{
    return std::make_shared<FileManagerChartChoice>();
}

// The aspect manager, aspect order, aspect test options and the standing
// point selections follow the settings just loaded.
void ApplyAspectSettings(const ProgramSettingsData& s)
{
    TheAspectManager.ReadIni(
        {s.AspectFileName, s.AspectStarName, s.AspectAstName, s.AspectPartName});
    ParseAspectOrder(s.AspectOrder);
    AspectTestOptions options;
    options.PartileType = s.PartileType;
    options.PartileOrb = s.PartileOrb;
    options.UseTranOrbsForTranCharts = s.UseTranOrbsForTranCharts;
    options.NodalOpposition = TheDisplayOptions().NodalOpposition();
    SetAspectTestOptions(options);
    LoadPointSelectionFiles({s.PointFileName, s.AspPntFileName, s.WheelTransitFileName});
    std::int16_t result = 0;
    LoadAspectSet(false, result);
}

} // namespace zn

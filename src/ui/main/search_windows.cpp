// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/search_windows.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/search/chart_search.h"
#include "calc/search/electional_search.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/text/path_text.h"
#include "core/time/date_text.h"
#include "data/chartfiles/chart_file_search_source.h"
#include "data/places/atlas_zone_lookup.h"
#include "platform/message_service.h"
#include "ui/common/dialog_state.h"
#include "ui/database/chart_db_window.h"
#include "ui/database/chart_email.h"
#include "ui/database/chart_listing_commands.h"
#include "ui/database/chart_reading_settings.h"
#include "ui/database/new_chart.h"
#include "ui/entry/column_chooser_dialog.h"
#include "ui/entry/column_chooser_model.h"
#include "ui/main/main_window.h"
#include "ui/main/search_services.h"
#include "ui/prefs/patterns_dialog.h"
#include "ui/search/criteria_editor_window.h"
#include "ui/search/electional_results_window.h"
#include "ui/search/found_charts_window.h"
#include "ui/search/search_runs.h"
#include "ui/search/search_window_doors.h"
#include "ui/views/animate_window.h"
#include "ui/views/chart_view_model.h"
#include "ui/views/preview_window.h"

namespace zn {

namespace {

// The design name the preview draws: the file name without its extension.
std::string DesignName(const std::string& file)
{
    return NameWithoutExtension(std::filesystem::path(file).filename().string());
}

// The aspect filter of one preview drawing: the search's single aspect
// pattern (its position among the definitions) when it has one, and the
// user's own filter back afterwards.
class PreviewAspectFilter {
  public:
    explicit PreviewAspectFilter(int pattern)
        : algorithm_(ProgramSettings.FilterAlgorithm), pattern_(ProgramSettings.FilterAspectPattern)
    {
        if (pattern >= 0) {
            ProgramSettings.FilterAlgorithm = 6;
            ProgramSettings.FilterAspectPattern = static_cast<std::uint8_t>(pattern);
        }
    }
    ~PreviewAspectFilter()
    {
        ProgramSettings.FilterAlgorithm = algorithm_;
        ProgramSettings.FilterAspectPattern = pattern_;
    }
    PreviewAspectFilter(const PreviewAspectFilter&) = delete;
    PreviewAspectFilter& operator=(const PreviewAspectFilter&) = delete;

  private:
    std::int32_t algorithm_;
    std::uint8_t pattern_;
};

// Found charts as the mail of charts reads them.
class FoundMailedCharts : public MailedCharts {
  public:
    explicit FoundMailedCharts(std::vector<FoundChartEntry> charts) : charts_(std::move(charts)) {}
    bool Open(int& rows) override
    {
        rows = static_cast<int>(charts_.size());
        return true;
    }
    bool Included(int) override { return true; }
    bool Load(int row, int tempSlot, MailedChart& chart) override
    {
        if (row < 1 || row > static_cast<int>(charts_.size()))
            return false;
        const FoundChartEntry& e = charts_[static_cast<size_t>(row - 1)];
        std::int16_t status = 0;
        ReadChartRecord(e.Folder + e.FileName, e.RecordNumber, chart.Chart, chart.Comment,
                        chart.Events, status);
        return status == 0 && CalcMailedChart(chart, tempSlot);
    }

  private:
    std::vector<FoundChartEntry> charts_;
};

class ProgramSearchDoors : public SearchWindowDoors {
  public:
    bool OpenInChartDatabase(const std::string& folder, const std::string& fileName,
                             int chartNumber) override
    {
        ShowSavedChartInChartDB(folder + fileName, chartNumber);
        return true;
    }
    bool AddToChartList(const FoundChartEntry& e) override
    {
        ChartRecord record;
        std::string comment;
        EventList events;
        std::int16_t status = 0;
        const std::string path = e.Folder + e.FileName;
        ReadChartRecord(path, e.RecordNumber, record, comment, events, status);
        if (status != 0)
            return false;
        const int slot =
            CalcStoredChart(record, comment, events, path, e.RecordNumber, 0, CalcOptions());
        if (slot < 1)
            return false;
        KeepNewChart(slot, 0, false);
        return true;
    }
    void PreviewChartFile(const std::string& path, int chartNumber, int pattern) override
    {
        const PreviewAspectFilter filter(pattern);
        PreviewWindow& preview = ThePreviewWindow();
        if (!preview.isVisible())
            preview.show();
        preview.DrawPreviewFromFile(path, chartNumber, DesignName(ProgramSettings.WheelFile[6]));
    }
    void PreviewSlot(int slot, int radixSlot, bool dial, int design, int pattern) override
    {
        const PreviewAspectFilter filter(pattern);
        PreviewWindow& preview = ThePreviewWindow();
        if (!preview.isVisible())
            preview.show();
        const auto& files = dial ? ProgramSettings.DialFile : ProgramSettings.WheelFile;
        const std::string file = files[static_cast<size_t>(std::clamp(design, 1, 7) - 1)];
        if (radixSlot > 0) {
            // The number of rings is the last character of the design's
            // extension.
            const char last = file.empty() ? '2' : file.back();
            const int rings = last >= '1' && last <= '5' ? last - '0' : 2;
            std::vector<int> slots = {radixSlot, slot};
            slots.resize(static_cast<size_t>(std::max(rings, 2)), slot);
            preview.DrawMultiPreview(slots, DesignName(file), true);
        } else {
            preview.DrawPreview(slot, DesignName(file));
        }
    }
    bool PreviewVisible() override
    {
        PreviewWindow* preview = LoadedPreviewWindow();
        return preview && preview->isVisible();
    }
    void ClosePreview() override
    {
        if (PreviewWindow* preview = LoadedPreviewWindow())
            preview->close();
    }
    int WheelType() override { return zn::WheelType; }
    void SetWheelType(int type) override { zn::WheelType = type; }
    void AnimateChart(int chartId) override
    {
        if (AnimateWindow* open = LoadedAnimateWindow())
            open->close();
        AnimateWindow& window = TheAnimateWindow();
        window.InitializeToSingleChart(chartId, -1);
        window.show();
    }
    bool ChooseColumns(std::vector<int>& types, std::vector<int>& widths) override
    {
        SetFoundChartsColumnFlags();
        ChosenListColumns.Columns.clear();
        for (size_t i = 0; i < types.size(); ++i)
            ChosenListColumns.Columns.push_back({types[i], i < widths.size() ? widths[i] : 0});
        ColumnChooserDialog dialog(LoadedFoundChartsWindow());
        dialog.exec();
        if (DialogCancelled)
            return false;
        types.clear();
        widths.clear();
        for (const ListColumn& c : ChosenListColumns.Columns) {
            types.push_back(c.Type);
            widths.push_back(c.Width);
        }
        return true;
    }
    void EmailCharts(const std::vector<FoundChartEntry>& charts) override
    {
        FoundMailedCharts mailed(charts);
        zn::EmailCharts(mailed);
    }
    void PrintListing(const std::string& source, const std::vector<FoundChartEntry>& charts,
                      const std::vector<int>& positions, const QString&) override
    {
        PrintFoundChartsListing(source, charts, positions);
    }
    void ShowPatterns(int) override
    {
        PatternsDialog dialog(LoadedCriteriaEditor());
        dialog.exec();
    }
};

AtlasZoneLookup& SearchZones()
{
    static AtlasZoneLookup zones;
    return zones;
}

} // namespace

void InstallSearchWindows()
{
    InstallSearchWindowDoors(std::make_shared<ProgramSearchDoors>());
    CriteriaEditorEngines engines;
    engines.chartSearch = [](const std::vector<std::string>& files, SearchCriteria& criteria,
                             const SearchTextGlyphs& glyphs) {
        ChartSearchRun run;
        run.files =
            std::make_shared<ChartFileSearchSource>(static_cast<float>(ProgramSettings.UserSVP));
        run.context = MakeSearchContext();
        run.glyphs = glyphs;
        run.radixSlotOfId = ChartSlotOfId;
        run.today = CurrentDateTimeRecord();
        ShowChartSearch(files, kCriteriaEditorForm, criteria, run, *MakeFoundChartsView());
    };
    engines.electionalSearch = [](ElectionalSearchSpec& spec, const SearchTextGlyphs& glyphs) {
        ElectionalRun run;
        run.context = MakeSearchContext();
        run.glyphs = glyphs;
        run.radixSlotOfId = ChartSlotOfId;
        run.atlas = &SearchZones();
        std::string error;
        if (!ShowElectionalSearch(spec, run, *MakeElectionalResultsView(), &error) &&
            !error.empty())
            ShowMessage(error, msg::Exclamation, "Zenthra");
    };
    engines.chartFolderFiles = [](const std::string& folder) {
        std::vector<std::string> files;
        int count = 0;
        ChartFileSearchSource source;
        ListChartFiles(source, folder, files, count);
        return files;
    };
    SetCriteriaEditorEngines(std::move(engines));
}

namespace {

void OpenCriteriaEditor(int mode)
{
    frmResearch& editor = CriteriaEditorWindow();
    editor.currentChartRow = [] {
        MainMenu* main = LoadedMainMenu();
        return main ? main->GetChartListIndex() : -1;
    };
    editor.ShowInMode(mode);
}

} // namespace

void OpenChartSearch()
{
    OpenCriteriaEditor(0);
}

void OpenElectionalSearch()
{
    OpenCriteriaEditor(1);
}

} // namespace zn

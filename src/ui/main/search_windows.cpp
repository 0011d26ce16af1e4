// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/search_windows.h"

#include <QString>

#include <memory>

#include "calc/search/chart_search.h"
#include "calc/search/electional_search.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "platform/message_service.h"
#include "ui/common/dialog_state.h"
#include "ui/database/chart_db_window.h"
#include "ui/entry/column_chooser_dialog.h"
#include "ui/entry/column_chooser_model.h"
#include "ui/main/main_window.h"
#include "ui/main/search_window_actions.h"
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

// Connects the search windows to the program's other windows and starts the searches themselves.
// The doors class adds the database, preview, animation, column and pattern windows to the chart
// list actions it inherits. InstallSearchWindows registers one shared doors object and the engines
// of the criteria editor, so it has to run before a search window relies on them. The two open
// commands then show the same editor in different modes, and its Search calls back into an engine,
// which builds a run and hands it a results view.
class ProgramSearchDoors : public SearchListDoors {
  public:
    bool OpenInChartDatabase(const std::string& folder, const std::string& fileName,
                             int chartNumber) override
    {
        ShowSavedChartInChartDB(folder + fileName, chartNumber);
        return true;
    }
    void PreviewChartFile(const std::string& path, int chartNumber, int pattern) override
    {
        // Must stay a named local: it holds the search's pattern in the global filter until the
        // drawing below is done and then restores the user's filter.
        const SearchPreviewFilter filter(pattern);
        PreviewWindow& preview = ThePreviewWindow();
        if (!preview.isVisible())
            preview.show();
        preview.DrawPreviewFromFile(path, chartNumber,
                                    PreviewDesignName(ProgramSettings.WheelFile[6]));
    }
    void PreviewSlot(int slot, int radixSlot, bool dial, int design, int pattern) override
    {
        const SearchPreviewFilter filter(pattern);
        PreviewWindow& preview = ThePreviewWindow();
        if (!preview.isVisible())
            preview.show();
        const std::string file = PreviewDesignFile(dial, design);
        // A radix slot above 0 selects the multi-ring drawing; 0 or less draws the chart alone.
        if (radixSlot > 0) {
            preview.DrawMultiPreview(PreviewRingSlots(file, radixSlot, slot),
                                     PreviewDesignName(file), true);
        } else {
            preview.DrawPreview(slot, PreviewDesignName(file));
        }
    }
    bool PreviewVisible() override
    {
        // The pointer is null when no preview is loaded, which counts as not visible.
        PreviewWindow* preview = LoadedPreviewWindow();
        return preview && preview->isVisible();
    }
    void ClosePreview() override
    {
        if (PreviewWindow* preview = LoadedPreviewWindow())
            preview->close();
    }
    void AnimateChart(int chartId) override
    {
        // A running animation is closed before the window is set up for the new chart.
        if (AnimateWindow* open = LoadedAnimateWindow())
            open->close();
        AnimateWindow& window = TheAnimateWindow();
        window.InitializeToSingleChart(chartId, -1);
        window.show();
    }
    bool ChooseColumns(std::vector<int>& types, std::vector<int>& widths) override
    {
        SetFoundChartsColumnFlags();
        // ChosenListColumns is shared with the dialog: it is filled before the dialog runs and
        // read back afterwards. Entries left from an earlier use have to go first.
        ChosenListColumns.Columns.clear();
        // Types lead and missing widths become 0: types 4 and 7 with the single width 60 give the
        // columns (4, 60) and (7, 0).
        for (size_t i = 0; i < types.size(); ++i)
            ChosenListColumns.Columns.push_back({types[i], i < widths.size() ? widths[i] : 0});
        ColumnChooserDialog dialog(LoadedFoundChartsWindow());
        dialog.exec();
        // Tested before the caller's vectors are cleared, so cancelling leaves both untouched.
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
    void ShowPatterns(int) override
    {
        PatternsDialog dialog(LoadedCriteriaEditor());
        dialog.exec();
    }
};

} // namespace

void InstallSearchWindows()
{
    InstallSearchWindowDoors(std::make_shared<ProgramSearchDoors>());
    CriteriaEditorEngines engines;
    engines.chartSearch = [](const std::vector<std::string>& files, SearchCriteria& criteria,
                             const SearchTextGlyphs& glyphs) {
        // The run is built inside the engine, so each search takes the settings as they are when
        // it starts, not as they were at installation.
        ChartSearchRun run = ProgramChartSearchRun(glyphs);
        ShowChartSearch(files, kCriteriaEditorForm, criteria, run, *MakeFoundChartsView());
    };
    engines.electionalSearch = [](ElectionalSearchSpec& spec, const SearchTextGlyphs& glyphs) {
        ElectionalRun run = ProgramElectionalRun(glyphs);
        std::string error;
        // A search can return false without an error text; it then ends with no message.
        if (!ShowElectionalSearch(spec, run, *MakeElectionalResultsView(), &error) &&
            !error.empty())
            ShowMessage(error, msg::Exclamation, "Zenthra");
    };
    engines.chartFolderFiles = ChartFolderFiles;
    SetCriteriaEditorEngines(std::move(engines));
}

namespace {

void OpenCriteriaEditor(int mode)
{
    frmResearch& editor = CriteriaEditorWindow();
    // Set before the editor is shown. The main window is looked up at each call instead of being
    // captured, and -1 stands for no main window.
    editor.currentChartRow = [] {
        MainMenu* main = LoadedMainMenu();
        return main ? main->GetChartListIndex() : -1;
    };
    editor.ShowInMode(mode);
}

} // namespace

void OpenChartSearch()
{
    // Mode 0 is the chart search and mode 1 the electional search.
    OpenCriteriaEditor(0);
}

void OpenElectionalSearch()
{
    OpenCriteriaEditor(1);
}

} // namespace zn

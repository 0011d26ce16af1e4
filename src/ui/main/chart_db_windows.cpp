// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/chart_db_windows.h"

#include <QApplication>

#include "calc/search/search_criteria.h"
#include "ui/clients/client_list_window.h"
#include "ui/common/dialog_state.h"
#include "ui/common/form_services.h"
#include "ui/database/chart_db_services.h"
#include "ui/database/chart_db_window.h"
#include "ui/database/chart_email.h"
#include "ui/database/chart_listing_commands.h"
#include "ui/database/new_chart.h"
#include "ui/entry/chart_entry_dialog.h"
#include "ui/entry/column_chooser_dialog.h"
#include "ui/entry/comment_dialog.h"
#include "ui/entry/event_entry_dialog.h"
#include "ui/files/position_export_dialog.h"
#include "ui/main/chart_db_links.h"
#include "ui/main/search_window_actions.h"
#include "ui/search/found_charts_window.h"
#include "ui/search/search_runs.h"

namespace zn {

namespace {

// Answers the chart database's requests with real windows and dialogs, on top of the list services
// it inherits. Most methods fetch the one database window through TheChartDB, read its model and
// selected rows at that moment, and pass them to a dialog or command. Comments and column layouts
// come in by reference and are changed in place, so the caller sees the result when the method
// returns.
class ChartDbWindows : public ChartDbListServices {
  public:
    ChartClientList& Clients() override { return clients_; }
    void ShowClientList(std::int32_t clientId) override
    {
        zn::Clients().SaveClients();
        frmClients& window = ClientListWindow();
        // The list is refreshed before scrolling, so that a client just added has a row to scroll
        // to. An id of 0 or less shows the list without scrolling.
        window.RefreshClientList();
        if (clientId > 0)
            window.ScrollToClientID(clientId);
        ShowOrActivateForm(window);
    }
    void EditChartInForm(const ChartRecord& chart, const std::string& comment,
                         const EventList& events, const std::string& path, std::int32_t n,
                         bool showReplace) override
    {
        SharedChartEntry(&TheChartDB())
            .ShowDatabaseEdit(chart, comment, events, path, n, showReplace);
    }
    void EditComment(const std::string& chartName, std::string& memo) override
    {
        // The boxes refer to the caller's memo, so what the editor sets lands there directly. They
        // are declared before the editor and so outlive it, which matters because its model holds
        // a plain pointer to them.
        DatabaseCommentBoxes boxes(chartName, memo);
        CommentDialog editor(&TheChartDB());
        editor.Model().Tag = std::to_string(kCommentOwnerDatabase);
        editor.Model().Owner = &boxes;
        // exec returns only when the dialog closes, so the local boxes last for the whole edit.
        editor.exec();
    }
    void EditLifeEvents(const std::string& chartName) override
    {
        EventEntryDialog editor(&TheChartDB());
        editor.SetChartName(chartName);
        editor.exec();
    }
    // The database's name search replaces the program's search criteria, so
    // the criteria window shows it next, and lists what it finds in the
    // found-charts window, which opens charts back in the database.
    void RunChartSearch(const std::vector<ChartSearchCriterion>& criteria,
                        const std::vector<std::string>& files) override
    {
        TheSearchCriteria = SearchCriteriaOfDatabase(criteria);
        const SearchTextGlyphs glyphs = GlyphSetSearchTextGlyphs();
        ChartSearchRun run = ProgramChartSearchRun(glyphs);
        ShowChartSearch(files, "ChartDB", TheSearchCriteria, run, *MakeFoundChartsView());
    }
    void PrintListing(const std::string& requester, int charts) override
    {
        ChartDB& window = TheChartDB();
        // The level is the last character of the requester read as a digit: a name ending in "3"
        // gives '3' - '0' = 3, and an empty one gives 1. A name that is not empty has to end in a
        // digit for the level to make sense.
        const int level = requester.empty() ? 1 : requester.back() - '0';
        PrintChartDbListing(window.Model(), window.Selection().Rows, window.AllChartsChecked(),
                            level, charts);
    }
    void EmailCharts(bool selectedOnly) override
    {
        ChartDB& window = TheChartDB();
        ChartDbMailedCharts charts(window.Model(), window.Selection().Rows, selectedOnly);
        zn::EmailCharts(charts);
    }
    void ExportCharts(bool selectedOnly) override
    {
        ChartDB& window = TheChartDB();
        // The callback builds its chart list when it is called, so it uses the rows selected at
        // that time, not those selected when the dialog was asked for. It refers to the window,
        // which must still exist then, and keeps its own copy of selectedOnly.
        ShowPositionExport(&window, selectedOnly, [&window, selectedOnly] {
            return ExportChartsOfList(std::make_unique<ChartDbMailedCharts>(
                window.Model(), window.Selection().Rows, selectedOnly));
        });
    }
    bool ChooseColumns(ListColumnLayout& columns) override
    {
        SetChartDatabaseColumnFlags();
        // The layout travels to the dialog and back through the shared ChosenListColumns, so it
        // has to be filled before the dialog is built.
        ChosenListColumns = columns;
        ColumnChooserDialog dialog(&TheChartDB());
        dialog.exec();
        // On cancel the caller's columns stay untouched, whatever ChosenListColumns holds by then.
        if (DialogCancelled)
            return false;
        columns = ChosenListColumns;
        return true;
    }

  protected:
    // This is the same shared entry dialog that EditChartInForm uses; OpenChart fills its model,
    // and nothing here brings the dialog up.
    ChartEntryForm& EntryForm() override { return SharedChartEntry().Model(); }

  private:
    ProgramClientList clients_;
};

} // namespace

void InstallChartDbWindows()
{
    // The client list adapter is a member of the installed object, so the reference Clients
    // returns stays valid as long as that object lives.
    InstallChartDbServices(std::make_shared<ChartDbWindows>());
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMenu>
#include <QTreeWidget>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/chart_list_text.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/shell/user_menu.h"
#include "core/text/number_text.h"
#include "data/calendar/birthday_reminders.h"
#include "data/places/atlas_interface.h"
#include "data/places/personal_atlas.h"
#include "pages/output/object_properties.h"
#include "pages/output/page_windows.h"
#include "pages/output/recent_pages.h"
#include "pages/render/page_renderer.h"
#include "pages/wheel/display_options.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "reports/interpretations/interp_file.h"
#include "reports/interpretations/interp_topics.h"
#include "ui/clients/client_list_window.h"
#include "ui/common/animated_charts.h"
#include "ui/common/form_services.h"
#include "ui/common/interps_window.h"
#include "ui/common/user_input.h"
#include "ui/database/chart_backup_commands.h"
#include "ui/database/chart_db_window.h"
#include "ui/database/chart_email.h"
#include "ui/database/import_window.h"
#include "ui/designer/page_browser.h"
#include "ui/entry/chart_entry_dialog.h"
#include "ui/entry/chart_sel_model.h"
#include "ui/entry/chart_sel_window.h"
#include "ui/entry/comment_dialog.h"
#include "ui/entry/dynamic_entry_dialog.h"
#include "ui/entry/subsid_entry_dialog.h"
#include "ui/files/font_select_dialog.h"
#include "ui/files/position_export_dialog.h"
#include "ui/main/about_window.h"
#include "ui/main/chart_list_menu_commands.h"
#include "ui/main/chart_menu_actions.h"
#include "ui/main/chart_options_commands.h"
#include "ui/main/diagnostics_window.h"
#include "ui/main/eclipse_search_opening.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/main_window_parts.h"
#include "ui/main/main_window_print.h"
#include "ui/main/menu_item_commands.h"
#include "ui/main/practice_windows.h"
#include "ui/main/retained_chart_commands.h"
#include "ui/main/search_windows.h"
#include "ui/main/window_services.h"
#include "ui/net/server_sync_window.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/print/queue_run.h"
#include "ui/shell/report_opening.h"
#include "ui/tasks/task_bar_window.h"
#include "ui/tasks/task_replay.h"
#include "ui/views/animate_window.h"
#include "ui/views/asp_high_dialog.h"
#include "ui/views/chart_view.h"
#include "ui/views/dynamic_view.h"
#include "ui/views/int_print_dialog.h"
#include "ui/views/interp_commands.h"
#include "ui/views/interps_model.h"
#include "ui/views/midp_mod_dialog.h"
#include "ui/views/preview_window.h"
#include "ui/views/report_view.h"
#include "ui/views/superimpose_dialog.h"

// The commands of the menus: what each menu item and popup item runs.

namespace zn {

using namespace main_window_parts;

namespace {

// What the chart selection window reaches of the chart page window (caller
// "A") and of the report window (caller "B").
class ChartPageSelHost : public ChartSelHost {
  public:
    explicit ChartPageSelHost(std::function<void()> reDisplay) : reDisplay_(std::move(reDisplay)) {}
    int PageListIndex() override { return TheChartView().ChartListIndex(); }
    std::string PageListText(int row) override { return TheChartView().ChartListItemText(row); }
    void SetPageListText(int row, const std::string& text) override
    {
        TheChartView().SetChartListItem(row, text);
    }
    void RedrawChartWindow() override { TheChartView().DoReDraw(); }
    void ReDisplayReport() override
    {
        if (reDisplay_)
            reDisplay_();
    }

  private:
    std::function<void()> reDisplay_;
};

} // namespace

void MainMenu::OpenChartSelection(const std::string& caller, int chartId,
                                  const std::function<void()>& reDisplay)
{
    ChartSelCaller = caller;
    ChartPageSelHost host(reDisplay);
    ChartSelWindow window(&host, lvCharts,
                          caller == "A" ? static_cast<QWidget*>(&TheChartView()) : this);
    window.editChart = [this](int slot, bool copy) {
        if (copy)
            SharedChartEntry(this).ShowCopyOf(slot);
        else
            SharedChartEntry(this).ShowEdit(slot);
    };
    window.editEvents = SharedChartEntry(this).LifeEventsEditor;
    window.editComments = [this](int id) {
        CommentDialog editor(this);
        editor.OpenForChart(id);
        editor.exec();
    };
    window.SelectChart(chartId);
    window.exec();
}

// The popup menus and the chart menu's new, open, copy and edit items.
void MainMenu::BuildChartMenuHandlers()
{
    auto& h = handlers_;
    ChartMenuCommands& c = *commands_;
    h["Popup1BackGraphic"] = [this] { Popup1BackGraphic_Click(); };
    h["Popup1BackColor"] = [this] { Popup1BackColor_Click(); };
    h["ChartCreate"] = [this] { SharedChartEntry(this).ShowNew(); };
    h["ChartOpen"] = [] { LaunchChartDB(0); };
    h["mnuClients"] = [] { ShowOrActivateForm(ClientListWindow()); };
    BuildPracticeHandlers(*this);
    h["ChartCopy"] = [this, &c] {
        int id = 0;
        if (c.GetChartIndex(id))
            if (const int slot = ChartSlotOfId(id); slot >= 1)
                SharedChartEntry(this).ShowCopyOf(slot);
    };
    h["ChartEdit"] = [this, &c] {
        int id = 0;
        if (!c.GetChartIndex(id))
            return;
        if (const int slot = ChartSlotOfId(id); slot >= 1)
            SharedChartEntry(this).ShowEdit(slot);
        RefreshCurrentChart();
    };
}

// The Interps menu: the firdaria, midpoint, full and synastry reports.
void MainMenu::BuildInterpHandlers()
{
    auto& h = handlers_;
    ChartMenuCommands& c = *commands_;
    // Midpoint interpretations: planets to midpoints asks for its modulus and
    // orb first; the general texts go straight on.
    for (int i = 0; i <= 1; ++i)
        h[CommandKey("mnuMidpoints", i)] = [this, &c, i] {
            if (i == 0) {
                MidpointReportCancelled = false;
                MidpModDialog options(this);
                options.exec();
                if (MidpointReportCancelled)
                    return;
            }
            int id = 0;
            if (!c.GetChartIndex(id))
                return;
            ShowMidpointInterps(ChartSlotOfId(id), i, MidpointReportModulus, MidpointReportOrb);
        };
    // The full interpretations report of the current chart.
    h["InterpsFull"] = [this, &c] {
        int id = 0;
        if (!c.GetChartIndex(id))
            return;
        const int slot = ChartSlotOfId(id);
        if (!PrepareFullInterps(slot))
            return;
        IntPrintDialog dialog(this, true, slot, 0);
        dialog.exec();
    };
    // The synastry interpretations report: the two selected charts, or the
    // chart selection window for two charts when not exactly two are.
    h["InterpsSyn"] = [this] {
        if (GetChartSelCount() == 2) {
            int first = 0, second = 0;
            if (SelectedSynastrySlots(*this, first, second))
                ShowSynastryInterps(this, first, second);
            return;
        }
        if (ChartViewShowMultiWheel)
            ChartViewShowMultiWheel("Synastry Interpretations Reports",
                                    {" 1st  Chart", " 2nd  Chart"}, {}, false, {});
        MultiWheelAltMode = true;
    };
}

// The server sync, imports and exports of chart files, and the chart's
// events and comments.
void MainMenu::BuildChartFileHandlers()
{
    auto& h = handlers_;
    ChartMenuCommands& c = *commands_;
    h["UtilServerSync"] = [this] { ShowServerSync(this); };
    h["UtilAssist"] = [this] { ShowTaskBar(this); };
    h["TarvelTestFormLaunch"] = [this] { ShowDiagnosticsWindow(this); };
    // The page object a chart window's right click last chose.
    h["mnuObjectProperties"] = [] {
        if (SelectedObjectIndex > 0)
            TheChartView().EditObjectProperties(SelectedObjectWindow, SelectedObjectIndex);
    };
    h["UtilImport"] = [this] {
        ImportServices services;
        services.ReloadSettings = [] { LoadProgramSettings(); };
        services.InitAtlas = [] {
            const AtlasPaths paths = ProgramAtlasPaths();
            bool builtIn = ProgramSettings.ACSEmbedded;
            return InitAtlas(builtIn, paths);
        };
        ImportWindow window(services, SystemSettingsFolder(), this);
        window.exec();
    };
    h["ReportExport"] = [this] {
        ShowPositionExport(this, true, [this]() -> std::unique_ptr<PositionExportCharts> {
            return std::make_unique<CalculatedExportCharts>(SelectedChartIds(*this));
        });
    };
    h["ChartEditEvents"] = [this, &c] {
        int id = 0;
        if (!c.GetChartIndex(id))
            return;
        EditChartSlotEvents(ChartSlotOfId(id), SharedChartEntry(this).LifeEventsEditor);
        RefreshCurrentChart();
    };
    h["ChartEditComment"] = [this, &c] {
        int id = 0;
        if (!c.GetChartIndex(id))
            return;
        CommentDialog editor(this);
        editor.OpenForChart(id);
        editor.exec();
        RefreshCurrentChart();
    };
}

// The derived charts, the dynamic, eclipse and animation windows, and the
// recent pages.
void MainMenu::BuildChartActionHandlers()
{
    auto& h = handlers_;
    // The derived-chart commands: the window prepared for the group's chart
    // class, shown modeless.
    for (const auto& [command, group] : DerivedChartCommands())
        h[command] = [this, group = group] {
            SubsidChartGroup = static_cast<std::int16_t>(group);
            static_cast<SubsidEntryDialog*>(SubsidEntry)->ShowForGroup();
        };
    // The dynamic entry window in report mode and in ephemeris mode.
    for (const auto& [command, mode] : {std::pair{"DynTransits", 0}, std::pair{"DynEphemeris", 1}})
        h[command] = [this, mode] {
            static_cast<DynamicEntryDialog*>(DynamicEntry)->ShowForMode(mode);
        };
    h["DynEclipses"] = [this] { OpenEclipseSearch(*this, [this] { return dynamicView_.data(); }); };
    // The animated chart window for the current chart: a transits wheel, or
    // the natal chart fixed under moving charts (bi- to quadri-wheel).
    for (int item = 1; item <= 4; ++item)
        h[CommandKey("Animate", item)] = [this, item] { Animate_Click(item); };
    h["AnimatePage"] = [this] { AnimatePage_Click(); };
    for (int i = 1; i <= kRecentPageLimit; ++i)
        h[CommandKey("mnuViewUser", i)] = [this, i] { mnuViewUser_Click(i); };
}

// The View menu's page browser and images, the display switches and toolbar
// views, exit and About.
void MainMenu::BuildViewHandlers()
{
    auto& h = handlers_;
    // "&Page Topic Index...": any page from the browser, for the charts
    // selected in the list.
    h["ViewPage"] = [this] {
        const std::string page =
            RunPageBrowser(-1, TheChartView().CurrentPageFile(), false, "", false, {}, this);
        if (page.empty())
            return;
        OpenPageForSelectedCharts(*this, page);
        ShowCurrentChart();
    };
    h["ViewLast"] = [] {
        if (ChartWindowCount < 1) {
            ShowMessage("There are no existing images to display.", msg::Exclamation, "Zenthra");
            return;
        }
        TheChartView().ShowChartView(true);
    };
    h["mnuAspectHighlighting"] = [this] { ShowAspHigh(this); };
    // The Chart Options fonts; the chart windows are refreshed also after
    // Cancel, as after the menu's file choices.
    h["Fonts"] = [this] {
        ShowFontSelectionDialog(this);
        TheDisplayOptions().UpdateForms();
    };
    h["Super"] = [this] {
        SuperimposeDialog dialog(this);
        dialog.exec();
        TheDisplayOptions().UpdateForms();
    };
    for (int i = 0; i <= 4; ++i)
        h[CommandKey("mnuPrefView", i)] = [this, i] { mnuPrefView_Click(i); };
    h["ExitSystem"] = [this] { close(); };
    h["About"] = [this] { About_Click(); };
}

// Page margins, printing and the print queue.
void MainMenu::BuildPrintHandlers()
{
    auto& h = handlers_;
    h["Margins"] = [] {
        const ProgramSettingsData& s = ProgramSettings;
        AskUserInput("Page Margins",
                     "Enter the Left, Right, Top and Bottom margins, as a proportion of page "
                     "size, separated by spaces.",
                     GeneralNumberText(s.LMargin) + "  " + GeneralNumberText(s.RMargin) + "  " +
                         GeneralNumberText(s.TMargin) + "  " + GeneralNumberText(s.BMargin),
                     kInputMargins);
    };
    for (const auto& [command, grid] :
         {std::pair{"PrintChart", false}, std::pair{"PrintGrid", true}})
        h[command] = [this, grid = grid] {
            if (GetChartSelCount() < 1)
                return;
            ShowPrintWait(MainMenuPrintRequest(*this, grid), this);
            update();
        };
    h["PrintQueue"] = [this] {
        StartPrintQueue(this);
        update();
    };
}

void MainMenu::BuildHandlers()
{
    // The commands that need only the chart list, then the window's own.
    for (auto& [command, run] : ChartListMenuCommands(*commands_, *this))
        handlers_[command] = std::move(run);
    for (auto& [command, run] : MenuItemCommands(*commands_, *this))
        handlers_[command] = std::move(run);
    BuildChartMenuHandlers();
    BuildInterpHandlers();
    BuildChartFileHandlers();
    BuildChartActionHandlers();
    BuildViewHandlers();
    BuildTeacherHandlers();
    BuildHelpHandlers();
    BuildOutsideProgramHandlers();
    BuildDynamicHandlers();
    BuildUtilityHandlers();
    BuildPrintHandlers();
    BuildSettingsWindowHandlers();
    for (auto& [command, run] : ChartOptionsCommands(*commands_))
        handlers_[command] = std::move(run);
}

void MainMenu::LoadUserMenuItems()
{
    LoadUserMenu();
    QMenu* menu = Menu("Util");
    for (int k = 2; k <= UserMenuCount; ++k) {
        const QString key = Q(CommandKey("Utility", k));
        if (items_.count(key))
            continue;
        const UserMenuItem& item = UserMenuItems[static_cast<size_t>(k - 1)];
        QAction* action = menu->addAction(Q(item.caption));
        action->setObjectName(key);
        action->setStatusTip(Q(item.tip));
        action->setToolTip(Q(item.tip));
        const std::string command = key.toStdString();
        handlers_[command] = [k] { RunUserMenuItem(k); };
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
        items_[key] = action;
    }
}

void MainMenu::About_Click()
{
    AboutScreen about(this);
    about.exec();
}

// ---- Popup commands -------------------------------------------------------

void MainMenu::Popup1BackColor_Click()
{
    const QColor start = ColourOf(BackColourDialogStart(ProgramSettings.MainBackColor), palette());
    const QColor chosen = QColorDialog::getColor(start, this, "Select Background Color");
    if (!chosen.isValid())
        return;
    ProgramSettings.MainBackColor = DrawColourOf(chosen);
    SetMainColors();
}

void MainMenu::Popup1BackGraphic_Click()
{
    const std::string current = ProgramSettings.MainBackGraphicFile;
    const QString start = Q(current.empty() ? FolderPaths[fpProgram] : current);
    const QString chosen = QFileDialog::getOpenFileName(
        this, "Background Graphic", start,
        "Pictures (*.bmp *.rle *.gif *.jpg *.jpeg *.png *.svg *.ico *.wmf *.emf);;All files (*)");
    if (chosen.isEmpty())
        return;
    ProgramSettings.MainBackGraphicFile = chosen.toStdString();
    area_->update();
}

void MainMenu::OpenClone(const CloneRequest& request)
{
    // A separate preview window with its own copy of the chart, so it keeps
    // showing it whatever happens to the chart list.
    OpenPreviewInstance(request.caption,
                        request.hasChart ? std::make_shared<const CalcChartSlot>(request.chart.slot)
                                         : nullptr,
                        request.chart.preview.wheelDesign);
}

void MainMenu::Animate_Click(int index)
{
    int id = 0;
    if (!commands_->GetChartIndex(id))
        return;
    // The page the chart page window shows is animated when it needs the
    // command's number of charts.
    std::string currentPage;
    if (zn::ChartView* view = LoadedChartView(); view && view->SelectedWindow() >= 1)
        currentPage = PageWindows.WindowPageFile[static_cast<size_t>(view->SelectedWindow())];
    zn::Animate_Click(index, id, currentPage);
}

void MainMenu::AnimatePage_Click()
{
    // Any page of up to five charts, for the charts selected in the list;
    // the animation window asks for the charts the page still needs.
    const std::string page =
        RunPageBrowser(-kAnimWheels, AnimationPageFile, false, "", false, {}, this);
    if (page.empty())
        return;
    const std::vector<std::int16_t> charts = SelectedPageCharts(*this);
    const int count = static_cast<int>(charts.size()) - 1;
    TheAnimateWindow().ViewAnimCharts(page, charts, count);
}

void MainMenu::mnuViewUser_Click(int index)
{
    OpenRecentPage(index, *commands_, [this] { RunCommand("ViewPage"); });
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calc/chartlist/chart_list_management.h"
#include "core/shell/chart_command_state.h"
#include "ui/common/chart_list_windows.h"
#include "ui/main/chart_list_forms.h"
#include "ui/main/main_menu_items.h"
#include "ui/main/main_window_model.h"
#include "ui/main/report_writer_model.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace zn {

class DynamicView;
class MultiWheelServices;
class SingleInstance;
class MainArea;
class SettingsGrid;
class PreviewBox;

class MainMenu;
// The main window while one is loaded (nullptr otherwise).
MainMenu* LoadedMainMenu();

// The main window: menus and toolbar built from the command tables, the date
// and place bar, the current-settings grid, the current chart's preview, the
// list of calculated charts, the planet and news bars, and the clock timer
// that picks up a second start's command line. Closing it is the program's
// shut-down. Its rules live in main_window_model.h.
class MainMenu : public QMainWindow, public ChartListWindows, public MainMenuItems {
  public:
    MainMenu();
    ~MainMenu() override;

    // The named menu item ("Animate" with index 1..4 is item "Animate_1").
    QAction* MenuItem(const QString& control, int index = 0) const;
    // A top-level menu or submenu by control name.
    QMenu* Menu(const QString& control) const;
    // Sets the caption of the View menu's recent page item n (1..8) and shows it.
    void ShowRecentPageItem(int item, const std::string& caption);
    // The toolbar button 1..53 (nullptr when there is none).
    QAction* ToolbarButtonAction(int button) const;
    // Runs the command registered under the key (CommandKey); false when no
    // handler is registered.
    bool RunCommand(const std::string& key) override;
    // Whether a handler is registered under the key.
    bool HasHandler(const std::string& key) const;
    // Replaces a command's handler (the chart entry window installs New).
    void SetHandler(const std::string& key, std::function<void()> handler);

    QToolBar* Toolbar1 = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QToolBar* Toolbar3 = nullptr;
    QToolBar* Toolbar4 = nullptr;
    QFrame* PanelInfo = nullptr;
    QFrame* PanelCurChart = nullptr;
    QFrame* PanelCharts = nullptr;
    QLabel* lblSaved = nullptr;
    QLabel* lblEvents = nullptr;
    QLabel* lblComments = nullptr;
    QLabel* txtLive = nullptr;
    QTreeWidget* lvCharts = nullptr;
    QTimer* Timer1 = nullptr;
    std::vector<QLineEdit*> PanelNow; // items 1..7 (element 0 unused)
    ChartListForm* SubsidEntry = nullptr;
    ChartListForm* DynamicEntry = nullptr;
    ChartListForm* MultiWheel = nullptr;
    ChartListForm* ChartView = nullptr;

    PanelViewSet PanelViews{true, true, true, true, true};
    bool MainWindowActive = false;

    // Builds the toolbar from a layout string (empty: the default layout).
    void LoadButtonImages(const std::string& buttonOrder);
    // A button marked (false) answers a click with a warning.
    void SetButtonStatus(int button, bool enabled) override;
    // The button's mark: 0 none, 1 needs a chart, 2 runs.
    int ButtonTag(int button) const;
    void Toolbar1_ButtonClick(int button);

    // The chart list's public members.
    int GetChartCount() override;
    int GetChartSelCount() override;
    bool ChartItemIsSelected(int row) override;
    int GetChartListIndex() override;
    int GetChartIndex(bool& found);
    void ClearChartSelection() override;
    void SelectSingleChart(int row) override;
    void OnChartClick(int chartId) override;
    void DisplayOptionRefresh();
    void RefreshCurrentChart();
    void DoReDraw();
    void ShowCurrentChart() override;

    // The preview of the current chart, as last drawn.
    const PreviewContent& CurrentPreview() const { return preview_; }
    // The current-settings grid's cells, as last painted.
    std::array<SettingsCell, 14> CurrentSettingsCells() const;
    // A left click on the settings grid at x, y (pixels of the grid).
    void Info_MouseDown(double x, double y);
    // Whether the background picture is drawn behind the panels.
    bool BackgroundPictureShown() const;

    void mnuPrefView_Click(int index);
    // A recent page of the View menu (1..8) for the current chart.
    void mnuViewUser_Click(int index);
    // Animate 1..4 for the current chart (the Dynamic menu, toolbar 23 and
    // the chart page window's "&Animate").
    void Animate_Click(int index);
    void AnimatePage_Click();
    void SetMainColors();
    // Lays the panels out (the window's resize).
    void Form_Resize();

    // Picks up a second start's hand-over on every tick of Timer1.
    void SetHandOver(SingleInstance* instance);
    // What a hand-over line is passed to (the chart loader).
    void SetCommandLineLoader(std::function<void(const std::string&)> loader);
    // One tick of the clock timer: picks up a second start's hand-over
    // unless a dynamic or ephemeris run is in progress (CalcRunBusy; the
    // line waits for a later tick then) and, while the main window is the
    // active window, brings the current-time panel up to date.
    void Timer1_Timer();
    // The current-time panel's boxes: a click on the date, time, zone or
    // place box (1..7), a double click on a planet box (point number).
    void PanelNow_Click(int index);
    void PanelPlanet_DblClick(int point);
    // The planet boxes by point number (1, 3, 5..12).
    QLineEdit* PanelPlanet(int point) const;
    // The window part of putting the loaded settings into the menus.
    void ApplySettingsToMenus();
    // The display switch items show the current switches (on activation).
    void UpdateDisplaySwitchItems();
    // Runs the shut-down; false when the close was cancelled. A stop of the
    // program (`mayCancel` false) asks nothing and cannot be cancelled; the
    // unsaved charts stay in their scratch files for the next start.
    bool Unload(bool mayCancel = true);
    // The window's place, size and state in ZNDesktop.ini: restored before
    // it is first shown (maximised when nothing is stored), stored when it
    // unloads.
    void RestorePlacement();
    void StorePlacement();
    // Asked on close while unsaved charts are listed; true cancels the close.
    // Unset: the charts stay in their retained files for the next start.
    std::function<bool()> UnsavedChartsCancelClose;

    ChartMenuCommands& Commands() { return *commands_; }

    // Reads the user menu file and puts its items (Utility 2..) into the
    // utilities menu after the built-in item; once, at start-up.
    void LoadUserMenuItems();
    // Shows the items of the sibling programs and of the planetarium whose
    // program is there; the Lite maps item also needs the start's command
    // line to hold its switch.
    void OtherProgramLinks(const std::string& commandLine = {});
    // The report writer's menu: one item per report of its folder, sorted
    // by caption; the menu stays hidden when there is none. Once, at
    // start-up.
    void ListLumivarReports();
    // Runs report writer menu item n (1-based) on the current chart, or on
    // the two charts selected in the chart list for a synastry report.
    void RunLumivarReport(int n);

    // ChartListWindows
    // Kinds of the chart list's columns, left to right (see ChartListCellText).
    std::vector<int> ColumnKinds();
    void AddChartRow(int position, int slot) override;
    void SetChartRow(int position, int slot) override;
    void RemoveChartRow(int position) override;
    void SelectChartRow(int position) override;
    int SelectedChartId(bool& found) override;
    void AddMirrorEntry(const std::string& text, const std::string& plain) override;
    void SetMirrorEntry(int index, const std::string& text, const std::string& plain) override;
    void RemoveMirrorEntry(int index) override;
    void ClearChartLists() override;
    void ProcessEvents() override;

    // ChartCommandHost
    void SetCommandEnabled(const std::string& control, int index, bool enabled) override;
    void UpdateTeacherSettingsMenu(bool flag) override;

    // MainMenuItems
    bool ItemChecked(const std::string& control, int index) const override;
    void SetItemChecked(const std::string& control, int index, bool checked) override;
    std::string ItemText(const std::string& control, int index) const override;
    void SetItemText(const std::string& control, int index, const std::string& text) override;
    void SetItemVisible(const std::string& control, int index, bool visible) override;
    void Repaint() override;
    void RepaintBackground() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenus();
    void BuildHandlers();
    // The handler groups BuildHandlers registers, in its order.
    void BuildChartMenuHandlers();
    void BuildInterpHandlers();
    void BuildChartFileHandlers();
    void BuildChartActionHandlers();
    void BuildViewHandlers();
    void BuildPrintHandlers();
    void BuildBars();
    void BuildPanels();
    void CreateDynamicEntry();
    void Form_Load();
    void Form_Activate();
    void ApplyPanelViews();
    // The questions of the program's first run ("FirstRun" on), once.
    void FirstRunQuestions();
    void ShowBar(int index);
    void FitNameColumn();
    void ApplyListColours();
    // The report switches, recent chart files and folders and grid options
    // that the close writes whatever "Save Settings on Exit" says.
    void DrawCurrentChartPreview();
    void RefreshNewsLine();
    void ShowChartPopup(const QPoint& global);
    // The current-time panel (current_time_panel.cpp).
    void TakeHandOver();
    void PanelTick();
    void PanelPlanetUpdate(int count);
    void PanelShowTime();
    void InstallPanelClicks();
    // The chart selection window for the chart page window's "C&harts..."
    // (caller "A") or the report window's chart button ("B", whose reDisplay
    // builds the report again), with the row of chartId selected.
    void OpenChartSelection(const std::string& caller, int chartId,
                            const std::function<void()>& reDisplay);
    void Popup1BackColor_Click();
    void Popup1BackGraphic_Click();
    void About_Click();
    void BuildTeacherHandlers();
    void BuildHelpHandlers();
    void BuildOutsideProgramHandlers();
    // The Dynamic menu's clock and switches (main_window_dynamic.cpp).
    void BuildDynamicHandlers();
    // The folder and settings-file commands (main_window_utilities.cpp).
    void BuildUtilityHandlers();
    void AstroClock_Click();
    // The smaller settings windows: the toolbar editor, colour schemes.
    void BuildSettingsWindowHandlers();
    void Planetarium_Stell_Click();
    void HelpCheckUpdate_Click();
    void UtilCreateTSettings_Click();
    void UtilLoadTSettings_Click();
    void OpenClone(const CloneRequest& request);
    SettingsGridValues GridValues() const;

    std::map<QString, QAction*> items_;
    std::map<QString, QMenu*> menus_;
    ReportWriterMenu reportWriter_;
    std::map<std::string, std::function<void()>> handlers_;
    std::map<int, QAction*> buttons_;
    std::map<int, int> buttonTags_;
    std::vector<int> columnKinds_;
    std::unique_ptr<ChartMenuCommands> commands_;
    std::unique_ptr<MultiWheelServices> multiWheelServices_;
    // The dynamic events window of the last report run (made by a run).
    QPointer<DynamicView> dynamicView_;
    PreviewContent preview_;
    MainArea* area_ = nullptr;
    SettingsGrid* Info = nullptr;
    PreviewBox* Window = nullptr;
    SingleInstance* handOver_ = nullptr;
    std::function<void(const std::string&)> loader_;
    // What the date, time, Ascendant and MC boxes show last: a box is
    // rewritten only when its text changes.
    std::array<std::string, 4> panelShown_{};
    bool lumoraChecked_ = false;
    bool coloursSet_ = false;
    bool dragSelect_ = false;
    bool unloaded_ = false;
};

} // namespace zn

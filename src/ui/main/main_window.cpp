// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <cmath>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/shell/startup_command_line.h"
#include "core/tables/colour_files.h"
#include "pages/drawing/draw_context.h"
#include "pages/drawing/qt_text.h"
#include "pages/output/page_windows.h"
#include "pages/wheel/display_options.h"
#include "ui/common/chart_list_windows.h"
#include "ui/common/copy_destination.h"
#include "ui/common/extra_points_editor.h"
#include "ui/common/line_scroll_view.h"
#include "ui/common/pattern_selection.h"
#include "ui/common/report_chart_choice.h"
#include "ui/common/window_placement.h"
#include "ui/database/chart_db_model.h"
#include "ui/database/chart_db_window.h"
#include "ui/designer/page_browser.h"
#include "ui/entry/anim_sel_window.h"
#include "ui/entry/dynamic_entry_dialog.h"
#include "ui/entry/event_entry_dialog.h"
#include "ui/entry/multi_wheel_window.h"
#include "ui/entry/subsid_entry_dialog.h"
#include "ui/ephemerides/graphic_ephemeris_window.h"
#include "ui/main/chart_menu_actions.h"
#include "ui/main/eclipse_search_opening.h"
#include "ui/main/graphic_ephemeris_tasks.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/main_window_doors.h"
#include "ui/main/main_window_parts.h"
#include "ui/main/multi_wheel_services.h"
#include "ui/main/queue_dynamic_jobs.h"
#include "ui/main/retained_chart_commands.h"
#include "ui/net/news_service.h"
#include "ui/prefs/copy_options_dialog.h"
#include "ui/prefs/dyn_columns_dialog.h"
#include "ui/prefs/extras_dialog.h"
#include "ui/prefs/patterns_dialog.h"
#include "ui/print/queue_print_host.h"
#include "ui/tasks/task_output_dynamic.h"
#include "ui/tasks/task_output_steps.h"
#include "ui/tasks/task_replay.h"
#include "ui/views/animate_window.h"
#include "ui/views/asp_high_dialog.h"
#include "ui/views/chart_view.h"
#include "ui/views/chart_window_mouse.h"
#include "ui/views/dyn_info_dialog.h"
#include "ui/views/dynamic_view.h"
#include "ui/views/preview_window.h"
#include "ui/views/report_view.h"
#include "ui/views/superimpose_model.h"

namespace zn {

namespace main_window_parts {

int Px(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// A colour as the settings store it; system colours take the palette's.
QColor ColourOf(std::int32_t value, const QPalette& palette)
{
    // The three named values are compared before the sign test below, so that a negative one among
    // them gets its own palette role and not the general Window colour.
    if (value == kSysButtonFace)
        return palette.color(QPalette::Button);
    if (value == kSysButtonText)
        return palette.color(QPalette::ButtonText);
    if (value == kSysWindow)
        return palette.color(QPalette::Base);
    // What is still negative here takes the window colour, so QColorOf receives values from 0
    // upwards.
    if (value < 0)
        return palette.color(QPalette::Window);
    return QColorOf(value);
}

} // namespace main_window_parts

using namespace main_window_parts;

namespace {

// Not an owning pointer. It is null until the constructor is about to call Form_Load, and again
// once that window is destroyed.
MainMenu* g_loadedMainMenu = nullptr;

// What a display switch or a changed chart option redraws: the main
// window's preview and the chart page window while it shows.
class WindowDisplayRefresh : public DisplayRefreshServices {
  public:
    // Looks the window up at each call and stores no pointer, so this object may outlive the
    // windows it refreshes. The main window is refreshed whether visible or not; the other three
    // are refreshed only while they show.
    void RefreshMainWindow() override
    {
        if (MainMenu* main = LoadedMainMenu())
            main->DisplayOptionRefresh();
    }
    void RefreshChartWindow() override
    {
        if (ChartView* view = LoadedChartView(); view && view->isVisible())
            view->DisplayOptionRefresh();
    }
    void RefreshAnimationWindow() override
    {
        if (AnimateWindow* window = LoadedAnimateWindow(); window && window->isVisible())
            window->DisplayOptionRefresh();
    }
    void RefreshReportWindow() override
    {
        if (ReportView* view = LoadedReportView(); view && view->isVisible())
            view->DisplayOptionRefresh();
    }
};

} // namespace

// Returns nullptr while the main window is still being built, so callers have to test the result.
MainMenu* LoadedMainMenu()
{
    return g_loadedMainMenu;
}

// Builds the window in dependency order: command services, menus, handlers, bars and panels first,
// then the entry windows with their hooks, then the global registrations, and Form_Load last. Many
// hooks are lambdas holding this window or one of its dialogs; they read their state when called,
// not when installed here.
MainMenu::MainMenu()
{
    setObjectName("MainMenu");
    // Every window opens wholly on the screen this window stands on.
    KeepWindowsOnScreen(this);
    // Starts from the default services and replaces the two that need this window, its list and
    // its clone opening, before the set is moved into the command object.
    ChartCommandServices services = DefaultChartCommandServices();
    services.retainSelected = [this](bool clearFirst) {
        RetainSelectedCharts(*lvCharts, clearFirst);
    };
    services.openClone = [this](const CloneRequest& request) { OpenClone(request); };
    commands_ = std::make_unique<ChartMenuCommands>(*this, std::move(services));
    // The menus can be built before the handlers exist, because a menu action keeps only its
    // command key and looks the handler up when it is triggered.
    BuildMenus();
    BuildHandlers();
    BuildBars();
    BuildPanels();
    // Collects the selected rows counted from 0, in list order and not in the order of clicking:
    // with the first and fourth rows selected it gives 0 and 3. The derived-chart window and the
    // multi-wheel window each get a copy of this function.
    auto selectedRows = [this] {
        std::vector<int> rows;
        for (int row = 0; row < lvCharts->topLevelItemCount(); ++row)
            if (lvCharts->topLevelItem(row)->isSelected())
                rows.push_back(row);
        return rows;
    };
    auto* subsid = new SubsidEntryDialog(this);
    subsid->mainSelection = selectedRows;
    SubsidEntry = subsid;
    TaskReplayHooks taskHooks;
    taskHooks.selectedCharts = [this] {
        const std::vector<int> ids = SelectedChartIds(*this);
        // The ids are narrowed to 16 bits here, so a chart id has to stay within the range of
        // int16_t.
        return std::vector<std::int16_t>(ids.begin(), ids.end());
    };
    taskHooks.subsidiaryRelocation = [subsid] { return subsid->Model().OptionReloc; };
    // Only sets a flag; nothing is redrawn at this point.
    taskHooks.markReportRedraw = [] { ReportRedrawPending = true; };
    SetTaskReplayHooks(std::move(taskHooks));
    ChartViewChooseCharts = [this] {
        const int w = TheChartView().SelectedWindow();
        // Window numbers count from 1. With no window selected (0 or less) the table is not read
        // and chart id 0 is passed on.
        OpenChartSelection("A", w >= 1 ? PageWindows.WindowChartIds[static_cast<size_t>(w)][1] : 0,
                           nullptr);
    };
    InstallTaskOutputWindows({[] { TheChartView(); }, [](bool dial) { WheelType = dial ? 1 : 0; },
                              [](int first, int second) { ShowReportView(first, second); },
                              [](int entry) { TheReportView().SelectReport(entry); },
                              [] {
                                  if (ReportView* view = LoadedReportView())
                                      view->hide();
                              }});
    ReportViewChooseChart = [this](int chartId, const std::function<void()>& reDisplay) {
        OpenChartSelection("B", chartId, reDisplay);
    };
    CreateDynamicEntry();
    ChartViewAnimate = [this](int mode) { Animate_Click(mode); };
    // Passes on RunCommand's result, so the caller learns with false that no handler is registered
    // under that name.
    RunChartOptionsCommand = [this](const std::string& control) { return RunCommand(control); };
    ShowCopyOptions = RunCopyOptionsDialog;
    ShowAspectPatterns = RunPatternsDialog;
    ShowExtraPointsEditor = RunExtrasDialog;
    AnimateLifeEventsEditor = [this](EventList& events, const std::string& name, int pointer) {
        return EditLifeEventsModal(this, events, name, pointer);
    };
    // The animation window's "Page...": OK and Apply show the page in the
    // animation at once.
    AnimateBrowsePages = [](int positions, const std::string& pageFile, const std::string& caller) {
        return RunPageBrowser(
            static_cast<std::int16_t>(positions), pageFile, false, caller, true,
            [](const std::string& path) { TheAnimateWindow().ApplyPage(path); },
            &TheAnimateWindow());
    };
    // The animation window's chart selection offers the charts of the user's
    // chart list, in the rows the derived-chart window shows them.
    AnimateShowAnimSel = [this](const std::string& caption,
                                const std::vector<std::string>& placements, bool fromCharts) {
        // Read afresh at each opening, so the rows follow the present content of the list.
        // SubsidEntry was set further up, before this hook could be called.
        std::vector<std::string> rows;
        for (int i = 0; i < SubsidEntry->ChartList->count(); ++i)
            rows.push_back(SubsidEntry->ChartList->item(i)->text().toStdString());
        return TheAnimSelWindow().Open(caption, placements, fromCharts, rows);
    };
    auto* multiWheel = new MultiWheelWindow(this);
    multiWheel->mainSelection = selectedRows;
    // This window owns the services; the multi-wheel window receives a plain pointer and must not
    // delete them.
    multiWheelServices_ = std::make_unique<MainMultiWheelServices>();
    multiWheel->SetServices(multiWheelServices_.get());
    MultiWheel = multiWheel;
    SetTaskChartChooser([multiWheel](const std::string& caption,
                                     const std::vector<std::string>& lines,
                                     const TaskReplayServices::PassRunner& runPass) {
        multiWheel->ChooseForTask(caption, lines, runPass);
    });
    ChartViewShowMultiWheel = [multiWheel](const std::string& caption,
                                           const std::vector<std::string>& placements,
                                           const std::string& pageFile, bool modal,
                                           const std::vector<std::int16_t>& charts) {
        // Set before Prepare and left set even when Prepare refuses. The order after it matters
        // too: prepare the window, choose the given charts in it, then show it, so that it opens
        // with those charts already chosen.
        MultiWheelPageFile = pageFile;
        if (!multiWheel->Prepare(caption, placements))
            return;
        for (const std::int16_t id : charts)
            multiWheel->ChooseChart(id);
        multiWheel->ShowPrepared(modal);
    };
    ChartView = new ChartListForm("ChartView", this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    InstallPanelClicks();
    // This only arms the timer; Timer1_Timer runs when an event loop delivers the timeout, not
    // inside this call.
    Timer1->start();
    resize(1100, 760);
    SetChartListWindows(this);
    SetChartCommandHost(this);
    InstallDisplayRefreshServices(std::make_shared<WindowDisplayRefresh>());
    // What the aspect highlighting dialog redraws; the animated chart window
    // joins when it is built.
    InstallAspHighWindows({{[this] { return isVisible(); }, [this] { DoReDraw(); }},
                           {[] {
                                // Within this class ChartView names the member, the chart list
                                // form, so the view class needs its namespace in front.
                                zn::ChartView* view = LoadedChartView();
                                return view && view->isVisible();
                            },
                            [] { LoadedChartView()->DoReDraw(); }},
                           {[] {
                                const PreviewWindow* preview = LoadedPreviewWindow();
                                return preview && preview->isVisible();
                            },
                            [] { LoadedPreviewWindow()->DoReDraw(); }}});
    // The chart database previews its records in the preview window.
    InstallPreviewWindow();
    // Set before Form_Load, so that code reached from there already finds this window through
    // LoadedMainMenu.
    g_loadedMainMenu = this;
    Form_Load();
}

// The dynamic entry window and what its runs reach: the dynamic events
// window for reports, the graphic ephemeris window, the tasks and the print
// queue.
void MainMenu::CreateDynamicEntry()
{
    // The dialog is a child of this window, and the hooks below keep plain pointers to both. It
    // becomes DynamicEntry only at the end, when its hooks are in place.
    auto* dynamic = new DynamicEntryDialog(this);
    dynamic->mainCurrentRow = [this] { return GetChartListIndex(); };
    // Rows count from 0 in the dialog, while SelectSingleChart is given a number one higher: row 0
    // becomes 1.
    dynamic->selectMainRow = [this](int row) { SelectSingleChart(row + 1); };
    dynamic->refreshCurrentChart = [this] { RefreshCurrentChart(); };
    // A report run goes to the dynamic events window: a fresh one once the
    // last was closed, shown before the run writes into it.
    dynamic->runReport = [this, dynamic](DynamicRunContext& context, bool merge) {
        // A hidden window counts as closed. deleteLater keeps the old object alive until control
        // returns to the event loop, so a call still running inside it can finish; the member is
        // cleared at once so that a new window is made below.
        if (dynamicView_ && !dynamicView_->isVisible()) {
            dynamicView_->deleteLater();
            dynamicView_ = nullptr;
        }
        if (!dynamicView_) {
            // Created without a parent, so it stands as a window of its own and Qt does not delete
            // it along with this one; the destructor does that. The hooks are attached once per
            // window, and a window that is still visible is reused with them.
            dynamicView_ = new DynamicView(nullptr);
            ConnectDynamicViewCommands(*dynamicView_);
            dynamicView_->displaySwitchesChanged = NotifyEclipseSearchOfSwitches;
            dynamicView_->chooseColumns = [this] {
                return RunDynColumnsDialog(DynamicState.DynamicReportColumns, dynamicView_);
            };
            dynamicView_->newReport = [dynamic] { dynamic->ShowForMode(0); };
            dynamicView_->hideEntry = [dynamic] { dynamic->hide(); };
            dynamicView_->showMainWindow = [this] {
                show();
                raise();
                activateWindow();
            };
        }
        dynamicView_->show();
        dynamicView_->raise();
        RunDynamicReportInView(*dynamicView_, 0, 0, 0, merge, context);
        // Tested again because the member can have changed while the report was running.
        if (dynamicView_)
            dynamicView_->Lines()->setFocus();
    };
    // While recording, a run made for the window becomes a task step; a
    // replayed step runs through the same window.
    dynamic->reportRunMade = RecordDynamicReportRun;
    InstallTaskDynamicWindows({[dynamic](int radixId, int positionId, bool merge) {
                                   dynamic->RunReportOn(radixId, positionId, merge, true, {});
                               },
                               [this] {
                                   // Hiding is enough: the next report run finds the window
                                   // invisible, discards it and builds a new one.
                                   if (dynamicView_)
                                       dynamicView_->hide();
                               }});
    // An ephemeris run draws into the one graphic ephemeris window, which
    // shows itself when asked for its sink; the graph is complete when the
    // run returns.
    dynamic->ephemerisSink = [this] { return GraphicEphemerisSink(this); };
    InstallGraphicEphemerisTasks(this);
    // A function that does nothing, since no step is left to do when the run ends. It is set all
    // the same, because calling an empty std::function throws.
    dynamic->ephemerisReady = [](int) {};
    // Its Queue button and the print queue's dynamic and ephemeris jobs.
    InstallQueueDynamicJobs(*dynamic);
    DynamicEntry = dynamic;
    ChartViewShowTransits = [dynamic] { dynamic->ShowForMode(0); };
}

MainMenu::~MainMenu()
{
    // Compared first, so that destroying one window does not clear the registration of another
    // that has taken its place. The chart list registration below is treated the same way.
    if (g_loadedMainMenu == this)
        g_loadedMainMenu = nullptr;
    if (CurrentChartListWindows() == this)
        SetChartListWindows(nullptr);
    SetChartCommandHost(nullptr);
    InstallAspHighWindows({});
    RunChartOptionsCommand = nullptr;
    CloseMainWindowDoors();
    UnloadAnimateWindow();
    ResetAnimSelWindow();
    // The dynamic events window has no parent to delete it. When none was opened the pointer is
    // null and the delete does nothing.
    delete dynamicView_;
}

// ---- Menus and commands ---------------------------------------------------

void MainMenu::BuildMenus()
{
    // Works in two passes: all top-level menus first, then the entries, because an entry looks its
    // parent up by name in menus_. The parent is used without a null test, so the table must list
    // a submenu before the items it holds.
    for (const TopMenu& top : TopMenus()) {
        QMenu* menu = nullptr;
        const std::string control = top.control;
        // The popup menus belong to this window but are not added to the menu bar; they are found
        // by name like the others.
        if (control == "Popup1" || control == "Popup2") {
            menu = new QMenu(Q(top.caption), this);
        } else {
            menu = menuBar()->addMenu(Q(top.caption));
        }
        menu->setObjectName(Q(control));
        menus_[Q(control)] = menu;
        // The menu's own action is stored as an item as well, so a whole menu can be shown, hidden
        // or renamed with the same calls as a single item.
        items_[Q(control)] = menu->menuAction();
    }
    // Only top-level menus are registered at this point, so mnuDebug has to be one of them: the
    // result is used without a null test.
    MenuItem("mnuDebug")->setVisible(DebugMode);
    // Runs each time the menu is about to open, so the item matches the current chart at that
    // moment.
    connect(Menu("ChartOptions"), &QMenu::aboutToShow, this,
            [this] { ShowCurrentChartPointsItem(*this, *commands_, MainWindowActive); });

    for (const MenuEntry& entry : MenuEntries()) {
        // An empty `within` puts the item directly into its top-level menu; otherwise the submenu
        // of that name is the parent.
        QMenu* parent = Menu(Q(entry.within[0] ? entry.within : entry.menu));
        // The same key names the action, finds it in items_ and finds its handler. Index 0 gives
        // the bare control name, while mnuViewUser with index 3 gives "mnuViewUser_3". If two
        // entries had the same key, the later one would replace the earlier in items_.
        const QString key = Q(CommandKey(entry.control, entry.index));
        QAction* action = nullptr;
        if (entry.kind == MenuEntryKind::Sep) {
            action = parent->addSeparator();
        } else if (entry.kind == MenuEntryKind::Sub) {
            QMenu* sub = parent->addMenu(Q(entry.caption));
            sub->setObjectName(Q(entry.control));
            menus_[Q(entry.control)] = sub;
            action = sub->menuAction();
        } else {
            action = parent->addAction(Q(entry.caption));
            if (entry.key[0])
                action->setShortcut(QKeySequence(Q(entry.key)));
            action->setCheckable(IsCheckItem(entry));
            const std::string command = key.toStdString();
            // Qt flips the mark of a checkable item before it sends triggered, so a handler that
            // reads ItemChecked sees the new state. The key is captured by value because the loop
            // variable is gone by then.
            connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
        }
        action->setObjectName(key);
        // The starting states are bits that combine: 3 gives a hidden and disabled item, 4 a
        // shown, enabled and checked one. Separators and submenus pass through here too.
        action->setVisible((entry.start & kHidden) == 0);
        action->setEnabled((entry.start & kDisabled) == 0);
        if (entry.start & kChecked)
            action->setChecked(true);
        items_[key] = action;
    }
}

// Fills one element of the mnuViewUser control array and makes it visible; it never hides one. An
// element that does not exist is ignored.
void MainMenu::ShowRecentPageItem(int item, const std::string& caption)
{
    if (QAction* action = MenuItem("mnuViewUser", item)) {
        action->setText(Q(caption));
        action->setVisible(true);
    }
}

// The result says whether a handler was found, not whether the command succeeded. The enabled
// state of the menu item is not looked at, so a caller that should respect it has to test it
// first.
bool MainMenu::RunCommand(const std::string& key)
{
    const auto found = handlers_.find(key);
    if (found == handlers_.end())
        return false;
    // The handler runs from its place in the map, so it must not replace its own entry while it is
    // running.
    found->second();
    return true;
}

bool MainMenu::HasHandler(const std::string& key) const
{
    return handlers_.count(key) != 0;
}

// Replaces a handler already registered under the key without notice. The key must have the form
// CommandKey gives, or menu items will not find it.
void MainMenu::SetHandler(const std::string& key, std::function<void()> handler)
{
    handlers_[key] = std::move(handler);
}

// Returns nullptr for an unknown control or index. The map keeps ownership with Qt's menus, so the
// result must not be deleted.
QAction* MainMenu::MenuItem(const QString& control, int index) const
{
    const auto found = items_.find(Q(CommandKey(control.toStdString(), index)));
    return found == items_.end() ? nullptr : found->second;
}

// Finds top-level menus and submenus alike, by the bare control name without an index; nullptr
// when there is none.
QMenu* MainMenu::Menu(const QString& control) const
{
    const auto found = menus_.find(control);
    return found == menus_.end() ? nullptr : found->second;
}

// An unknown item counts as unchecked.
bool MainMenu::ItemChecked(const std::string& control, int index) const
{
    const QAction* item = MenuItem(Q(control), index);
    return item && item->isChecked();
}

void MainMenu::SetItemChecked(const std::string& control, int index, bool checked)
{
    if (QAction* item = MenuItem(Q(control), index)) {
        // setChecked would send toggled and changed; the blocker drops both until the end of this
        // block, so a mark set from code does not look like a user's action.
        const QSignalBlocker quiet(item);
        item->setChecked(checked);
    }
}

// The text comes back as stored, with its "&" marks; an unknown item gives an empty string.
std::string MainMenu::ItemText(const std::string& control, int index) const
{
    const QAction* item = MenuItem(Q(control), index);
    return item ? item->text().toStdString() : std::string();
}

void MainMenu::SetItemText(const std::string& control, int index, const std::string& text)
{
    if (QAction* item = MenuItem(Q(control), index))
        item->setText(Q(text));
}

void MainMenu::SetItemVisible(const std::string& control, int index, bool visible)
{
    if (QAction* item = MenuItem(Q(control), index))
        item->setVisible(visible);
}

void MainMenu::Repaint()
{
    // Only schedules the painting, so several calls in a row can end in one repaint when control
    // returns to the event loop.
    update();
}

void MainMenu::RepaintBackground()
{
    area_->update();
}

// ---- Events ---------------------------------------------------------------

void MainMenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        // The event arrives both on gaining and on losing activation, so the present state
        // decides. activeWindow() is null when no window of this program has the focus.
        if (isActiveWindow())
            Form_Activate();
        else if (QApplication::activeWindow())
            // Another application taking the focus leaves the panel running;
            // another window of this program stops it.
            MainWindowActive = false;
    }
    QMainWindow::changeEvent(event);
}

// Returning true swallows the event, returning false lets the watched widget handle it as well.
// The chart list is dealt with first and completely; its events never reach the label and toolbar
// tests below.
bool MainMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (lvCharts && watched == lvCharts->viewport()) {
        const QEvent::Type type = event->type();
        // Paint, resize and the other events of the viewport are no mouse
        // events: only these three are cast.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
            QTreeWidgetItem* item = lvCharts->itemAt(mouse->position().toPoint());
            if (item) {
                // With at most one chart selected, the clicked row replaces the selection; with
                // several, it joins them. So three selected rows stay selected and a right click
                // on a fourth makes four. A click below the last row leaves the selection as it
                // is.
                if (GetChartSelCount() <= 1)
                    lvCharts->clearSelection();
                item->setSelected(true);
            }
            ShowChartPopup(mouse->globalPosition().toPoint());
            return true;
        }
        // Only notes that a drag may begin. The press still goes on to the list, which does its
        // own selecting.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            dragSelect_ = true;
        // During a move, buttons() tells which buttons are held, while button() names none. Rows
        // passed over are added to the selection; dragging back does not remove them here.
        if (event->type() == QEvent::MouseMove && dragSelect_ &&
            (mouse->buttons() & Qt::LeftButton))
            if (QTreeWidgetItem* item = lvCharts->itemAt(mouse->position().toPoint()))
                item->setSelected(true);
        if (event->type() == QEvent::MouseButtonRelease)
            dragSelect_ = false;
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == lblComments) {
            RunCommand("ChartEditComment");
            return true;
        }
        if (watched == lblEvents) {
            // RunCommand does not check whether the item is enabled, so that is done here. The
            // click is consumed in either case.
            if (MenuItem("ChartEditEvents")->isEnabled())
                RunCommand("ChartEditEvents");
            return true;
        }
        if (watched == lblSaved) {
            OpenSavedCurrentChart(*commands_, ShowSavedChartInChartDB);
            return true;
        }
        if (watched == txtLive) {
            ShowLumoraLinks(false, ProgramLumoraService(this));
            // Follows the links window, so the news line is brought up to date after that call
            // returns.
            RefreshNewsLine();
            return true;
        }
    }
    if (watched == Toolbar1 && event->type() == QEvent::MouseButtonDblClick) {
        RunCommand("mnuToolbar");
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainMenu::ShowChartPopup(const QPoint& global)
{
    // The popup is the Chart menu itself, so the items that do not act on the selection are hidden
    // for its duration and shown again afterwards. This depends on exec, which returns when the
    // menu has closed; a call that returned at once would bring the items back while the popup is
    // still open.
    ShowPopupHiddenChartItems(*this, false);
    Menu("Chartx")->exec(global);
    ShowPopupHiddenChartItems(*this, true);
}

} // namespace zn

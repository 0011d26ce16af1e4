#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calc/chartlist/chart_list_management.h"
#include "core/shell/chart_command_state.h"
#include "ui/main/chart_list_forms.h"

class QAction;
class QTimer;
class QToolBar;
class QTreeWidget;

namespace zn {

class SingleInstance;

// The number the next cloned chart preview window takes; 1 at start.
extern int PreviewCloneCount;

class MainMenu;
// The main window while one is loaded (nullptr otherwise).
MainMenu* LoadedMainMenu();

// The main window: menus and toolbar of the chart commands, the list of
// calculated charts and the clock timer that picks up a second start's
// command line. Closing it is the program's shut-down.
class MainMenu : public QMainWindow, public ChartListWindows, public ChartCommandHost {
  public:
    MainMenu();
    ~MainMenu() override;

    // The named menu item ("Animate" with index 1..4 is item "Animate_1").
    QAction* MenuItem(const QString& control, int index = 0) const;
    QToolBar* Toolbar1 = nullptr;
    QTreeWidget* lvCharts = nullptr;
    QTimer* Timer1 = nullptr;
    ChartListForm* SubsidEntry = nullptr;
    ChartListForm* DynamicEntry = nullptr;
    ChartListForm* MultiWheel = nullptr;
    ChartListForm* ChartView = nullptr;

    // The chart id of the selected row; found false when none.
    int GetChartIndex(bool& found);
    // Picks up a second start's hand-over on every tick of Timer1.
    void SetHandOver(SingleInstance* instance);
    // What a hand-over line is passed to (the chart loader).
    void SetCommandLineLoader(std::function<void(const std::string&)> loader);
    // Picks up a second start's hand-over unless a dynamic or ephemeris run
    // is in progress (CalcRunBusy); the line waits for a later tick then.
    void Timer1_Timer();
    // The window part of putting the loaded settings into the menus.
    void ApplySettingsToMenus();
    // The display switch items show the current switches (on activation).
    void UpdateDisplaySwitchItems();
    // Runs the shut-down; false when the close was cancelled.
    bool Unload();
    // The window's place, size and state in ZNDesktop.ini: restored before
    // it is first shown (maximised when nothing is stored), stored when it
    // unloads.
    void RestorePlacement();
    void StorePlacement();

    // ChartListWindows
    std::vector<int> ColumnKinds() override;
    int GetChartCount() override;
    void ClearChartSelection() override;
    void AddChartRow(int position, const std::vector<std::string>& cells) override;
    void SetChartRow(int position, const std::vector<std::string>& cells) override;
    void RemoveChartRow(int position) override;
    void SelectChartRow(int position) override;
    int SelectedChartId(bool& found) override;
    void OnChartClick(int chartId) override;
    void AddMirrorEntry(const std::string& text, const std::string& plain) override;
    void SetMirrorEntry(int index, const std::string& text, const std::string& plain) override;
    void RemoveMirrorEntry(int index) override;
    void ClearChartLists() override;
    void ProcessEvents() override;

    // ChartCommandHost
    void SetCommandEnabled(const std::string& control, int index, bool enabled) override;
    void SetButtonStatus(int button, bool enabled) override;
    void UpdateTeacherSettingsMenu(bool flag) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void BuildMenus();
    void BuildToolbar();
    void BuildChartList();
    void About_Click();
    QAction* AddItem(QMenu* menu, const QString& control, const QString& caption);

    std::map<QString, QAction*> items_;
    std::vector<int> columnKinds_;
    SingleInstance* handOver_ = nullptr;
    std::function<void(const std::string&)> loader_;
    bool unloaded_ = false;
};

} // namespace zn

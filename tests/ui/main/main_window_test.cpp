// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "../../pages/model/catalogue_fixture.h"
#include "../ui_pictures.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_charts.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "core/shell/startup_command_line.h"
#include "core/tables/builtin_tables.h"
#include "data/chartfiles/chart_file_access.h"
#include "net/news/lumora_options.h"
#include "pages/fonts/font_manager.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/accessible_names.h"
#include "ui/common/chart_list_windows.h"
#include "ui/common/control_helpers.h"
#include "ui/database/chart_db_window.h"
#include "ui/designer/page_browser.h"
#include "ui/entry/anim_sel_window.h"
#include "ui/entry/dynamic_entry_dialog.h"
#include "ui/entry/multi_wheel_window.h"
#include "ui/ephemerides/graphic_ephemeris_window.h"
#include "ui/files/font_select_dialog.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_parts.h"
#include "ui/main/startup.h"
#include "ui/prefs/prefs_dialog.h"
#include "ui/print/queue_print_host.h"
#include "ui/views/animate_window.h"
#include "ui/views/asp_high_dialog.h"
#include "ui/views/chart_view.h"
#include "ui/views/preview_window.h"
#include "ui/views/report_view.h"
#include "ui/views/report_view_model.h"

#include "ui/common/accessibility_walk.h"

namespace zn {
namespace {

// A window of its own in a private home, with messages recorded.
class MainWindowTest : public ::testing::Test {
  protected:
    // Keep this order: the state is reset, the home is made, the folders and settings file are
    // named from FolderPaths, and only then is the window built, so that it starts on the private
    // home.
    void SetUp() override
    {
        test::ResetProgramState();
        home = std::make_unique<test::TempHome>();
        for (int folder : {fpSettings, fpAppDataLocal, fpAppDataRoaming})
            std::filesystem::create_directories(FolderPaths[folder]);
        MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
        ChartMenuState = false;
        main = std::make_unique<MainMenu>();
    }
    // The window goes first, while the home and its settings files still exist. The state is reset
    // last, so that nothing of this test reaches the next one.
    void TearDown() override
    {
        main.reset();
        home.reset();
        test::ResetProgramState();
    }
    std::unique_ptr<test::TempHome> home;
    // Constructed before SetUp runs and destroyed after TearDown, so messages raised while the
    // window is being built or taken down are recorded too.
    ScopedRecordingMessages messages;
    std::unique_ptr<MainMenu> main;
};

// Joins three tables to the live window: each menu entry must have an item, each command entry and
// toolbar button a handler under its CommandKey, and each top menu a menu object.
TEST_F(MainWindowTest, EveryMenuItemAndButtonHasAHandler)
{
    int commands = 0;
    for (const MenuEntry& entry : MenuEntries()) {
        ASSERT_NE(main->MenuItem(entry.control, entry.index), nullptr) << entry.control;
        // Entries of another kind need an item but have nothing to run, so they are not asked for
        // a handler.
        if (entry.kind != MenuEntryKind::Cmd)
            continue;
        ++commands;
        EXPECT_TRUE(main->HasHandler(CommandKey(entry.control, entry.index)))
            << CommandKey(entry.control, entry.index);
    }
    // Guards against a table that is empty or cut short, with which the loop above would pass
    // after checking next to nothing.
    EXPECT_GT(commands, 150);
    for (const ToolbarButton& button : ToolbarButtons())
        EXPECT_TRUE(main->HasHandler(CommandKey(button.control, button.index)))
            << "button " << button.number;
    for (const TopMenu& top : TopMenus())
        EXPECT_NE(main->Menu(top.control), nullptr) << top.control;
}

// View > Page Topic Index opens the page browser on every page, without
// Apply; Cancel opens nothing.
TEST_F(MainWindowTest, PageTopicIndexOpensThePageBrowser)
{
    // The target folder is made first so that the copy puts the page files straight into it.
    // Without copy options only the files directly in the source folder are taken, not its
    // subfolders.
    std::filesystem::create_directories(FolderPaths[fpPages]);
    std::filesystem::copy(std::string(ZN_RESOURCES_DIR) + "User Files/Pages", FolderPaths[fpPages]);
    bool shown = false;
    // The hook runs inside RunCommand, as shown is read right after the command returns with no
    // event processing in between. It presses Cancel itself because nobody else will close the
    // window.
    PageBrowserShown = [&shown](PageBrowser& window) {
        shown = true;
        // The value tells the browser which pages to offer: -1 goes with every page here, 2 is the
        // animation's own chart count, and -5 in a later test means up to five charts.
        EXPECT_EQ(window.Model().request.requiredCharts, -1);
        EXPECT_EQ(window.Model().request.callerName, "");
        EXPECT_FALSE(window.btnApply->isVisible());
        EXPECT_GT(window.CategoryList->count(), 0);
        window.btnCancel->click();
    };
    ASSERT_TRUE(main->RunCommand("ViewPage"));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(ChartWindowCount, 0);
}

// The animation window's "Page..." reaches the page browser through the
// door the main window installs: the animation's chart count, Apply shown.
TEST_F(MainWindowTest, AnimationPageButtonOpensThePageBrowser)
{
    std::filesystem::create_directories(FolderPaths[fpPages]);
    std::filesystem::copy(std::string(ZN_RESOURCES_DIR) + "User Files/Pages", FolderPaths[fpPages]);
    // The door is a global callable that the MainMenu built in SetUp fills in. It is asserted
    // first because the test goes on to call it directly.
    ASSERT_TRUE(AnimateBrowsePages);
    bool shown = false;
    PageBrowserShown = [&shown](PageBrowser& window) {
        shown = true;
        EXPECT_EQ(window.Model().request.requiredCharts, 2);
        EXPECT_EQ(window.Model().request.callerName, "frmAnimate");
        EXPECT_TRUE(window.btnApply->isVisible());
        window.btnCancel->click();
    };
    // The arguments come back in the browser's request as requiredCharts 2 and callerName
    // "frmAnimate". An empty result is how Cancel reaches the caller.
    EXPECT_EQ(AnimateBrowsePages(2, "", "frmAnimate"), "");
    EXPECT_TRUE(shown);
}

// The commands of the birthday list and of an absent report writer say
// plainly what there is; the derived-chart, dynamic and chart page commands
// open their windows.
TEST_F(MainWindowTest, CommandsOpenTheirWindowsOrSayWhatThereIs)
{
    struct Said {
        const char* command;
        const char* text;
    };
    // The private home has no Birthday.ini at this point, so UtilBirthdays takes its "no
    // reminders" path.
    for (const Said& c :
         {Said{"UtilBirthdays", "There are currently no birthday reminders.\r\n\r\nUse the Help "
                                "button to find out how to add reminders to the list."},
          Said{"mnuWriterReport_1", "The report writer is not installed."}}) {
        messages->Clear();
        ASSERT_TRUE(main->RunCommand(c.command));
        // Exactly one message is asserted before Last() is read, so that a silent command ends the
        // test instead of reading an empty record.
        ASSERT_EQ(messages->shown.size(), 1u) << c.command;
        EXPECT_EQ(messages->Last().text, c.text);
    }
    // A single entry is enough to send the same command down its other path, with a different
    // message.
    test::WriteFileBytes(FolderPaths[fpSettings] + "Birthday.ini",
                         "[19800314 Ann Lee]\r\nBirthday=14/03/1980\r\n");
    messages->Clear();
    main->RunCommand("UtilBirthdays");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("not part of this version"), std::string::npos);
    // The derived-chart commands open their window, prepared for the group.
    messages->Clear();
    // ChartProgressed and toolbar button 40 share the one SubsidEntry window. Its title is what
    // shows which group it was prepared for.
    main->RunCommand("ChartProgressed");
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_TRUE(main->SubsidEntry->isVisible());
    EXPECT_EQ(main->SubsidEntry->windowTitle().toStdString(),
              "Transits, Progressions & Directions");
    main->Toolbar1_ButtonClick(40);
    EXPECT_EQ(main->SubsidEntry->windowTitle().toStdString(), "Vedic Charts");
    main->SubsidEntry->hide();
    // The dynamic commands (toolbar buttons 16 and 17, which need a chart)
    // open the dynamic selection window in their mode; so does the chart
    // page's "&Transits...".
    main->RunCommand("DynTransits");
    EXPECT_TRUE(main->DynamicEntry->isVisible());
    EXPECT_EQ(main->DynamicEntry->windowTitle().toStdString(), "Dynamic Reports Selection");
    // The window is still open from DynTransits, so this also covers switching the mode of a
    // window that is already on show.
    main->RunCommand("DynEphemeris");
    EXPECT_EQ(main->DynamicEntry->windowTitle().toStdString(), "Graphic Ephemeris Selection");
    EXPECT_EQ(DynamicState.DynamicEntryMode, 1);
    // Its runs draw into the graphic ephemeris window.
    auto* entry = dynamic_cast<DynamicEntryDialog*>(main->DynamicEntry);
    // ephemerisSink belongs to DynamicEntryDialog, whereas the main window holds the dialog
    // through a more general pointer, hence the cast and its check.
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->ephemerisSink);
    // The sink is called before LoadedGraphicEphemeris() is looked at. After the call the window
    // has to be both loaded and visible.
    EXPECT_NE(entry->ephemerisSink(), nullptr);
    ASSERT_NE(LoadedGraphicEphemeris(), nullptr);
    EXPECT_TRUE(LoadedGraphicEphemeris()->isVisible());
    LoadedGraphicEphemeris()->close();
    main->DynamicEntry->hide();
    for (QPushButton* b : TheChartView().findChildren<QPushButton*>())
        if (b->objectName() == "TransitButton") {
            // click() does nothing on a disabled button, so this check gives the reason if the
            // window below fails to open.
            EXPECT_TRUE(b->isEnabled());
            b->click();
        }
    EXPECT_TRUE(main->DynamicEntry->isVisible());
    // The mode was 1 from DynEphemeris, so 0 shows that the chart page's button sets the mode
    // itself and does not inherit the last one.
    EXPECT_EQ(DynamicState.DynamicEntryMode, 0);
    main->DynamicEntry->hide();
    // The chart page window's "C&harts..." opens the chart selection window.
    bool chartsButton = false;
    for (const QPushButton* b : TheChartView().findChildren<QPushButton*>())
        if (b->text() == "C&harts...") {
            chartsButton = true;
            EXPECT_TRUE(b->isEnabled());
        }
    // Without this flag a chart page that has no such button would pass, since the loop would have
    // nothing to check.
    EXPECT_TRUE(chartsButton);
    // Toolbar button 44 opens the aspect highlighting dialog; Apply waits
    // for a chart window that shows.
    main->Toolbar1_ButtonClick(44);
    ASSERT_NE(LoadedAspHigh(), nullptr);
    EXPECT_TRUE(LoadedAspHigh()->isVisible());
    // Compared with the window's real state rather than a fixed value, because the test never
    // shows the main window itself.
    EXPECT_EQ(LoadedAspHigh()->btnApply->isEnabled(), main->isVisible());
    LoadedAspHigh()->btnOK->click();
    // Chart > Open shows the chart database window.
    messages->Clear();
    main->RunCommand("ChartOpen");
    EXPECT_TRUE(TheChartDB().isVisible());
    TheChartDB().hide();
}

// One shortcut to check: name labels the case in the test output, key is the text QKeySequence
// parses, and control with index finds the menu item.
struct KeyCase {
    const char* name;
    const char* key;
    const char* control;
    int index;
};
// GoogleTest finds this by argument lookup and prints the case name in place of the struct's raw
// bytes.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes the whole fixture along, so each key case gets a fresh home and a window of its own.
class MainWindowKeyTest : public MainWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MainWindowKeyTest, KeyIsBoundToItsItem)
{
    QAction* item = main->MenuItem(GetParam().control, GetParam().index);
    ASSERT_NE(item, nullptr);
    // Both sides are compared as QKeySequence, so the spelling of a key in the case, such as "Del"
    // or "Ctrl+Ins", does not matter as long as it parses to the same key.
    EXPECT_EQ(item->shortcut(), QKeySequence(GetParam().key));
}

// These keys are written out by hand on purpose: the next test compares the window with the menu
// table itself and so cannot notice a key that was changed in the table.
INSTANTIATE_TEST_SUITE_P(
    Keys, MainWindowKeyTest,
    ::testing::Values(KeyCase{"F1UserGuide", "F1", "HelpIndex", 0},
                      KeyCase{"F2New", "F2", "ChartCreate", 0},
                      KeyCase{"F3Open", "F3", "ChartOpen", 0},
                      KeyCase{"F11LunarPhase", "F11", "ChartPhase", 0},
                      KeyCase{"F12Save", "F12", "ChartSave", 0},
                      KeyCase{"ShiftF12Locality", "Shift+F12", "ChartLocality", 0},
                      KeyCase{"DelDeletes", "Del", "ChartDelete", 0},
                      KeyCase{"CtrlCShowsChart", "Ctrl+C", "ViewChart", 0},
                      KeyCase{"CtrlInsCopyEdit", "Ctrl+Ins", "ChartCopy", 0},
                      KeyCase{"ShiftInsComments", "Shift+Ins", "ChartEditComment", 0},
                      KeyCase{"CtrlOClone", "Ctrl+O", "mnuChartClone", 0},
                      KeyCase{"CtrlF5Synastry", "Ctrl+F5", "ChartSynastry", 0},
                      KeyCase{"ShiftF6Electional", "Shift+F6", "mnuElectionalSearch", 0},
                      KeyCase{"CtrlTAspectedPoints", "Ctrl+T", "AspectPoints", 0},
                      KeyCase{"CtrlSSaveSettings", "Ctrl+S", "SaveDefaults", 0}),
    test::NameOfCase());

TEST_F(MainWindowTest, EveryKeyOfTheTreeIsBoundOnce)
{
    // Holds the keys met so far. insert() reports false in its second member when the key is
    // already there, which is how a duplicate shows up.
    std::set<QString> keys;
    for (const MenuEntry& entry : MenuEntries()) {
        // An entry without a shortcut has an empty key, whose first character is the terminating
        // zero. Skipping it also keeps empty sequences from counting as duplicates of each other.
        if (!entry.key[0])
            continue;
        const QKeySequence bound = main->MenuItem(entry.control, entry.index)->shortcut();
        EXPECT_EQ(bound, QKeySequence(QString::fromStdString(entry.key))) << entry.control;
        // The bound sequence is stored in its normalised text form, so two spellings of one key in
        // the table still collide.
        EXPECT_TRUE(keys.insert(bound.toString()).second) << "twice: " << entry.key;
    }
}

TEST_F(MainWindowTest, StartingStates)
{
    // The four Parans items are independent switches and all start on, while of the two
    // mnuFirdariaType items only the first starts on.
    for (int i = 0; i <= 3; ++i)
        EXPECT_TRUE(main->MenuItem("Parans", i)->isChecked());
    EXPECT_TRUE(main->MenuItem("mnuFirdariaType", 0)->isChecked());
    EXPECT_FALSE(main->MenuItem("mnuFirdariaType", 1)->isChecked());
    for (const char* disabled : {"PrintQueue", "PrintClear", "ViewLast", "ClearImages"})
        EXPECT_FALSE(main->MenuItem(disabled)->isEnabled()) << disabled;
    // The user view items exist from the start but stay hidden, so code can look them up by index
    // before any of them is in use.
    for (int i = 1; i <= 8; ++i)
        EXPECT_FALSE(main->MenuItem("mnuViewUser", i)->isVisible());
    for (const char* hidden :
         {"RepVP", "SepSW", "mnuLumivar", "mnuObjectProperties", "mnuObjectPropertiesSep",
          "HelpSearch", "HelpEncylopediaSearch", "mnuDebug"})
        EXPECT_FALSE(main->MenuItem(hidden)->isVisible()) << hidden;
    for (const char* shown : {"ChartSave", "HelpUpdate"})
        EXPECT_TRUE(main->MenuItem(shown)->isVisible()) << shown;
}

// The chart-dependent commands are switched off together with the marks of
// the buttons that need a chart; a marked button warns instead of running.
TEST_F(MainWindowTest, NeedsAChartRules)
{
    // Gathers every button number that the chart commands name. The toolbar table keeps its own
    // needsChart mark, and the two must agree in both directions.
    std::set<int> marked;
    for (const ChartCommand& command : ChartCommands())
        for (int button : command.buttons)
            marked.insert(button);
    for (const ToolbarButton& button : ToolbarButtons())
        EXPECT_EQ(button.needsChart, marked.count(button.number) != 0)
            << "button " << button.number;

    // Switches the chart commands off explicitly, so the checks below do not depend on the state
    // the window started in.
    EnableChartMenuItems(false, true);
    for (const ChartCommand& command : ChartCommands()) {
        // A chart command may have no menu item, in which case the lookup gives null and the entry
        // is passed over.
        if (QAction* item =
                main->MenuItem(QString::fromStdString(command.control), command.index)) {
            EXPECT_FALSE(item->isEnabled()) << command.control;
        }
    }
    // The tag carries three states: 0 for a button that needs no chart, 1 for one that needs a
    // chart while there is none, and 2 once the commands are enabled.
    for (const ToolbarButton& button : ToolbarButtons())
        EXPECT_EQ(main->ButtonTag(button.number), button.needsChart ? 1 : 0) << button.number;

    // Button 10 is tagged 1 at this point, so the click must produce a warning whose first line is
    // the button's own tooltip text.
    main->Toolbar1_ButtonClick(10);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text.substr(0, messages->Last().text.find('\r')),
              "Save chart to file");
    EXPECT_EQ(messages->Last().style, msg::Exclamation);
    EXPECT_EQ(messages->Last().title, "Zenthra");
    messages->Clear();
    bool entryOpened = false;
    // Queued before the click because the entry window is modal: the click does not return until
    // the window closes, and the timer fires inside the window's own event loop. Without it the
    // test would wait for ever.
    QTimer::singleShot(0, [&entryOpened] {
        // If no modal window is up the pointer is null and entryOpened stays false, so the failure
        // is reported by the check below rather than by a crash.
        if (QWidget* window = QApplication::activeModalWidget();
            window && window->objectName() == "ChartEntry") {
            entryOpened = true;
            window->close();
        }
    });
    main->Toolbar1_ButtonClick(1);
    EXPECT_TRUE(entryOpened) << "New Chart needs no chart: it opens the chart entry window";
    messages->Clear();
    main->Toolbar1_ButtonClick(25);
    // Copied out as a string because the record is cleared before button 26 is pressed.
    const std::string first = messages->Last().text;
    messages->Clear();
    main->Toolbar1_ButtonClick(26);
    EXPECT_EQ(messages->Last().text, first) << "buttons 25 and 26 behave the same";

    EnableChartMenuItems(true, true);
    EXPECT_TRUE(main->MenuItem("ChartSave")->isEnabled());
    // The same button was tagged 1 above; enabling the commands moves it to 2.
    EXPECT_EQ(main->ButtonTag(10), 2);
}

TEST_F(MainWindowTest, ToolbarFollowsTheStoredLayout)
{
    // The layout lists the buttons by two-digit number: 01 and 02 are shown, and 53, which is not
    // in it, has to be hidden.
    main->LoadButtonImages("0102uu");
    EXPECT_TRUE(main->ToolbarButtonAction(1)->isVisible());
    EXPECT_TRUE(main->ToolbarButtonAction(2)->isVisible());
    EXPECT_FALSE(main->ToolbarButtonAction(53)->isVisible());
    // A hidden button still has its action and object name, with the number padded to three
    // digits, so lookups by number work whatever the layout is.
    EXPECT_EQ(main->ToolbarButtonAction(53)->objectName(), "Btn053");
    EXPECT_EQ(main->ToolbarButtonAction(10)->toolTip(), "Save chart to file");
}

TEST_F(MainWindowTest, ViewSwitchesHideAndShowTheirBars)
{
    // A child widget reports isVisible() only when its parents are shown, so the toolbar check at
    // the end needs the main window on screen.
    main->show();
    QApplication::processEvents();
    // The starting state is read rather than assumed, so the test holds whether the bar starts on
    // or off.
    const bool wasOn = main->PanelViews[3];
    main->MenuItem("mnuPrefView", 3)->trigger();
    EXPECT_EQ(main->PanelViews[3], !wasOn);
    EXPECT_EQ(main->MenuItem("mnuPrefView", 3)->isChecked(), !wasOn);
    EXPECT_EQ(main->Toolbar3->isVisible(), !wasOn);
}

// The caption names the state the switch is in, not the one a click would lead to: "Off" goes with
// no mark and "On" with a mark. Caption and mark have to change together.
TEST_F(MainWindowTest, DisplaySwitchItemsFlipCaptionAndMark)
{
    QAction* prop = main->MenuItem("PutPropOn");
    EXPECT_EQ(prop->text(), "&Proportional Houses Off");
    prop->trigger();
    EXPECT_TRUE(prop->isChecked());
    EXPECT_EQ(prop->text(), "&Proportional Houses On");
    prop->trigger();
    EXPECT_FALSE(prop->isChecked());
    EXPECT_EQ(prop->text(), "&Proportional Houses Off");
}

TEST_F(MainWindowTest, PreviewOptionIsStoredAndChecked)
{
    // The preview options exclude one another, so choosing item 2 has to store 2 and leave item 0
    // without its mark.
    main->MenuItem("Popup2Preview", 2)->trigger();
    EXPECT_EQ(ProgramSettings.PreviewOption, 2);
    EXPECT_TRUE(main->MenuItem("Popup2Preview", 2)->isChecked());
    EXPECT_FALSE(main->MenuItem("Popup2Preview", 0)->isChecked());
    main->MenuItem("Popup1Tile", 1)->trigger();
    // Index and stored value differ here: choosing item 1 stores 0, and the mark leaves item 0.
    EXPECT_EQ(ProgramSettings.TileMainBackGraphic, 0);
    EXPECT_FALSE(main->MenuItem("Popup1Tile", 0)->isChecked());
}

TEST_F(MainWindowTest, EmptyListMembers)
{
    // Starts as true so that the false expected below can only come from GetChartIndex() writing
    // to it.
    bool found = true;
    EXPECT_EQ(main->GetChartCount(), 0);
    EXPECT_EQ(main->GetChartSelCount(), 0);
    // The list index counts from 0, so -1 is left to mean that there is no current row.
    EXPECT_EQ(main->GetChartListIndex(), -1);
    main->GetChartIndex(found);
    EXPECT_FALSE(found);
    // Redrawing has to cope with an empty list and leave the preview without a chart.
    main->DoReDraw();
    EXPECT_FALSE(main->CurrentPreview().hasChart);
}

// A chart typed in and neither saved nor retained must survive the close:
// its own scratch file stays for the next start to offer it back.
TEST_F(MainWindowTest, UnsavedChartKeepsItsScratchFileAtClose)
{
    // A chart enters the list in this order: take a slot, give it an id and details, set its saved
    // state, then add the slot to the list.
    int slot = TakeChartSlot();
    ChartSlot(slot).ChartId = NextChartId();
    ChartSlot(slot).Chart.Details.Name = "Typed In";
    // 0 marks the chart as unsaved, where ListThreeCharts below uses -1 for charts with nothing
    // left to save.
    ChartSlot(slot).Saved = 0;
    const int id = ChartSlot(slot).ChartId;
    AddChartToList(slot, false, true, false);
    // The scratch file is written by hand, since only its existence matters here and not its
    // contents. The name is built from the chart's id.
    test::WriteFileBytes(RetainedChartFileName(id, 1, false), "image");
    // True means that the close goes ahead: an unsaved chart does not hold it up, it only keeps
    // its file.
    EXPECT_TRUE(main->Unload());
    EXPECT_TRUE(std::filesystem::exists(RetainedChartFileName(id, 1, false)));
}

// Three charts in the list, in slots of their own, the last one current.
void ListThreeCharts()
{
    // Afterwards ChartListIds[1] to [3] belong to Ann Lee, Bob Ray and Cy Dee, while the tree
    // widget's items for them are 0 to 2. Several tests below rely on this order.
    for (const char* name : {"Ann Lee", "Bob Ray", "Cy Dee"}) {
        int slot = TakeChartSlot();
        ChartSlot(slot).ChartId = NextChartId();
        ChartSlot(slot).Chart.Details.Name = name;
        ChartSlot(slot).Saved = -1;
        AddChartToList(slot, false, true, false);
    }
}

// The task recorder is named so in its menu item, its toolbar button and
// its window.
TEST_F(MainWindowTest, TheTaskRecorderIsNamedPlainly)
{
    // The ampersand marks the menu's access key and the dots say that a window follows. The
    // toolbar tip and the window title carry the bare name.
    EXPECT_EQ(main->MenuItem("UtilAssist")->text().toStdString(), "&Task Recorder...");
    EXPECT_STREQ(FindToolbarButton(21)->tip, "Task Recorder");
    main->RunCommand("UtilAssist");
    QWidget* recorder = nullptr;
    // The recorder does not block the command, so it is still open afterwards and can be looked
    // for among the application's top-level windows. Hidden ones are ignored.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Task Recorder")
            recorder = w;
    ASSERT_NE(recorder, nullptr);
    recorder->hide();
}

// Ashtkoot Compatibility with two charts of known sex: the chart choice's
// Reports button opens the report window on the two Ashtkoot reports.
TEST_F(MainWindowTest, AshtkootReportsOpenFromTheChartChoice)
{
    // What start-up loads: the page object kinds and the event type names.
    test::MakeStandardCatalogue();
    InitBuiltinTables();
    ListThreeCharts();
    // Event types 1 and 2 are male and female.
    ChartSlot(ChartSlotOfId(ChartListIds[1])).Chart.EventType = 1;
    // ChartListIds counts from 1, so entries 1 and 2 are the charts of tree items 0 and 1, which
    // are selected below.
    ChartSlot(ChartSlotOfId(ChartListIds[2])).Chart.EventType = 2;
    // Adding charts can leave a row selected, so the selection is emptied first to make sure that
    // exactly two charts go into the choice.
    main->lvCharts->clearSelection();
    main->lvCharts->topLevelItem(0)->setSelected(true);
    main->lvCharts->topLevelItem(1)->setSelected(true);
    main->RunCommand("mnuAshtkoot");
    ASSERT_NE(main->MultiWheel, nullptr);
    ASSERT_TRUE(main->MultiWheel->isVisible());
    auto* choice = dynamic_cast<MultiWheelWindow*>(main->MultiWheel);
    ASSERT_NE(choice, nullptr);
    // A disabled button would swallow the click below, so its state is asserted first.
    ASSERT_TRUE(choice->ReportButton->isEnabled());
    messages->Clear();
    choice->ReportButton->click();
    // GoogleTest evaluates the streamed text only when the check fails, so Last() is not read from
    // an empty record.
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    ReportView& reports = TheReportView();
    ASSERT_TRUE(reports.isVisible());
    ASSERT_EQ(reports.ReportList()->count(), 2);
    EXPECT_EQ(reports.ReportList()->item(0)->text().toStdString(), "Ashtkoot Summary");
    EXPECT_EQ(reports.ReportList()->item(1)->text().toStdString(), "Ashtkoot Detailed");
    reports.hide();
    choice->hide();
    // This is a global switch that outlives the windows, so it is put back by hand for the tests
    // that follow.
    AshtkootReportMode = false;
}

// A right click on a row shows the Chart menu without the items that do not
// act on the selected charts, and the menu bar's Chart menu is whole again
// afterwards. With one row selected the clicked row replaces it; with two,
// it is added.
TEST_F(MainWindowTest, RightClickChartMenu)
{
    ListThreeCharts();
    // The rows need a laid-out, visible list before visualItemRect() gives a usable place to
    // click.
    main->show();
    QApplication::processEvents();
    // Clicks a row, counted from 1, and returns which Chart menu items were visible while the
    // popup was up. It has to look from a timer because the popup holds up the mouse click until
    // it closes.
    auto rightClick = [this](int row) {
        std::map<std::string, bool> seen;
        // The timer holds a reference to the local map. It fires inside the popup's event loop,
        // before the lambda returns, so the map is still alive.
        QTimer::singleShot(0, [this, &seen] {
            for (const char* item : {"ChartCreate", "ExitSystem", "SepBar13", "ChartSave",
                                     "mnuChartClone", "ChartDelete"})
                seen[item] = main->MenuItem(item)->isVisible();
            // Closing the popup is what lets mouseClick() return. If Qt reports no active popup,
            // the Chart menu is closed directly instead.
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            else
                main->Menu("Chartx")->close();
        });
        const QRect cell = main->lvCharts->visualItemRect(main->lvCharts->topLevelItem(row - 1));
        // The click goes to the viewport because visualItemRect() gives its rectangle in the
        // viewport's coordinates.
        QTest::mouseClick(main->lvCharts->viewport(), Qt::RightButton, {}, cell.center());
        return seen;
    };
    // Makes row 3 both the only selected row and the current one, so the next click can show that
    // selection and current chart move separately.
    main->SelectSingleChart(3);
    auto seen = rightClick(1);
    EXPECT_FALSE(seen["ChartCreate"]);
    EXPECT_FALSE(seen["ExitSystem"]);
    EXPECT_FALSE(seen["SepBar13"]);
    EXPECT_TRUE(seen["ChartSave"]);
    EXPECT_TRUE(seen["mnuChartClone"]);
    EXPECT_TRUE(seen["ChartDelete"]);
    // The hidden items belong to the menu that the popup shares with the menu bar, so they have to
    // be made visible again once the popup has closed.
    EXPECT_TRUE(main->MenuItem("ChartCreate")->isVisible()) << "shown again after the popup";
    EXPECT_TRUE(main->ChartItemIsSelected(1));
    EXPECT_FALSE(main->ChartItemIsSelected(3)) << "one selected row is replaced";
    // Tree item 1 is row 2. Together with row 1 from the first click two rows are now selected, so
    // a right click on row 3 brings the count to three.
    main->lvCharts->topLevelItem(1)->setSelected(true);
    rightClick(3);
    EXPECT_EQ(main->GetChartSelCount(), 3) << "with two selected the row is added";
    bool found = false;
    // Still row 3, as SelectSingleChart(3) left it, although the first right click moved the
    // selection to row 1.
    EXPECT_EQ(main->GetChartIndex(found), ChartListIds[3])
        << "a right click leaves the current chart";
}

TEST_F(MainWindowTest, ListMembersAndSelection)
{
    ListThreeCharts();
    EXPECT_EQ(main->GetChartCount(), 3);
    EXPECT_EQ(main->GetChartListIndex(), 2) << "0-based: the last row added is current";
    // The argument counts rows from 1 while GetChartListIndex() counts from 0, so selecting row 1
    // gives index 0.
    main->SelectSingleChart(1);
    EXPECT_EQ(main->GetChartListIndex(), 0);
    EXPECT_EQ(main->GetChartSelCount(), 1);
    EXPECT_TRUE(main->ChartItemIsSelected(1));
    // CurrentChartSlot holds a slot number, neither a row nor a chart id, so the expected value
    // goes from row to id to slot.
    EXPECT_EQ(CurrentChartSlot, ChartSlotOfId(ChartListIds[1]));
    EXPECT_EQ(main->CurrentPreview().name, "Ann Lee");
    // Clearing removes only the highlighting. The current row is kept separately, so the window
    // still has a chart to show and to act on.
    main->ClearChartSelection();
    EXPECT_EQ(main->GetChartSelCount(), 0);
    bool found = false;
    EXPECT_EQ(main->GetChartIndex(found), ChartListIds[1]) << "the current row stays";
    EXPECT_TRUE(found);
}

// Delete through the window: the selected rows leave the list, the first row
// becomes current; deleting the rest switches the chart commands off.
TEST_F(MainWindowTest, DeleteFromTheList)
{
    ListThreeCharts();
    // Switched on by hand, so that finding them off at the end is evidence of what the last delete
    // did.
    EnableChartMenuItems(true, true);
    main->SelectSingleChart(2);
    // Tree item 2 is row 3, so rows 2 and 3 are selected and only Ann Lee is left after the
    // delete.
    main->lvCharts->topLevelItem(2)->setSelected(true);
    main->RunCommand("ChartDelete");
    ASSERT_EQ(main->GetChartCount(), 1);
    // The widget's rows and the program's own ChartListCount are separate counts and have to
    // shrink together.
    EXPECT_EQ(ChartListCount, 1);
    EXPECT_EQ(main->lvCharts->topLevelItem(0)->text(2), "Ann Lee");
    EXPECT_EQ(main->GetChartListIndex(), 0);
    EXPECT_EQ(main->CurrentPreview().name, "Ann Lee");
    // Delete works on the selected rows, so row 1 is selected explicitly instead of relying on
    // what the first delete left selected.
    main->SelectSingleChart(1);
    main->RunCommand("ChartDelete");
    EXPECT_EQ(main->GetChartCount(), 0);
    EXPECT_FALSE(main->MenuItem("ChartSave")->isEnabled());
    // Back to 1, the state of a button that needs a chart while there is none.
    EXPECT_EQ(main->ButtonTag(10), 1);
}

// A click on the settings grid runs its cell's command, clamped to the grid.
TEST_F(MainWindowTest, SettingsGridClickRunsTheCellsCommand)
{
    QWidget* info = main->findChild<QWidget*>("Info");
    ASSERT_NE(info, nullptr);
    // Clicks are given as fractions of the panel's size, so the test does not depend on its pixel
    // dimensions. The 14 cells lie in two columns of seven rows.
    const double w = info->width(), h = info->height();
    // The print queue cell starts the queue, which asks when it holds jobs.
    ThePrintQueue = std::make_unique<PrintQueue>();
    QueuePrintHost settingsOnly;
    // One job with a size of 2: the question below speaks of "2 items", so it counts copies and
    // not jobs.
    ASSERT_TRUE(ThePrintQueue->AddToQueue(settingsOnly, "report3", {1}, 0, 0, 2, false));
    // The answer is lined up before the click, because the question is asked and answered while
    // the click is being handled.
    messages->Answer(msg::Cancel);
    // The height works out at about 0.989 of h, which times seven rows is 6.9 and so falls in the
    // last row. Three quarters of the width is the right-hand column.
    main->Info_MouseDown(w * 0.75, h * 7.5 / 7 * 0.99 - h / 7 * 0.5 + 0.0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Start Print Queue") << "print queue cell";
    EXPECT_EQ(messages->Last().text,
              "There are 2 items on the print queue.  Do you wish to print them all now?");
    EXPECT_EQ(ThePrintQueue->QueueSize(), 2) << "Cancel prints nothing";
    messages->Clear();
    int prefsTab = -1;
    // Notes which tab is in front at the moment the dialog is shown, since the dialog may be gone
    // again when the click returns.
    PrefsDialogShown = [&prefsTab](PrefsDialog& dialog) {
        prefsTab = dialog.Tabs()->currentIndex();
    };
    // Height 0 in the right-hand column is that column's top cell.
    main->Info_MouseDown(w * 0.75, 0);
    EXPECT_EQ(prefsTab, 2) << "zodiac: the preferences open on their Zodiac tab";
    messages->Clear();
    messages->Answer(msg::Cancel);
    // The point lies far outside the panel to the lower right. The jobs are still queued because
    // the first question was answered with Cancel, so the same question comes up again.
    main->Info_MouseDown(w * 3, h * 3);
    EXPECT_EQ(messages->Last().title, "Start Print Queue") << "clamped to the last cell";
    messages->Clear();
    // Takes the place of the file chooser: it notes the title it was asked to show and opens no
    // window, so the click returns at once.
    struct Seen : FileChooserUi {
        void ShowFileList(const FileListRequest& request) override { title = request.displayName; }
        std::string title;
    };
    auto seen = std::make_shared<Seen>();
    InstallFileChooserUi(seen);
    main->Info_MouseDown(-10, -10);
    // The recorder is taken out before anything else can reach it. The shared pointer in this test
    // keeps it alive, so its title can still be read.
    InstallFileChooserUi(nullptr);
    EXPECT_EQ(seen->title, "Displayed Points") << "clamped to cell 0";
}

// "Saved" opens the chart's file only for a chart that was saved to a file
// with a record; a file that has gone away is reported.
TEST_F(MainWindowTest, SavedLabelClick)
{
    ListThreeCharts();
    QLabel* saved = main->lblSaved;
    // A real mouse click on the label, not a direct call, so the way from label to handler is
    // tested as well.
    auto click = [saved] { QTest::mouseClick(saved, Qt::LeftButton); };
    click();
    EXPECT_TRUE(messages->shown.empty()) << "never saved to a file: nothing";
    // Row 3 is the chart added last and so the current one, which the label speaks for. The
    // reference changes the slot in place.
    CalcChartSlot& slot = ChartSlot(ChartSlotOfId(ChartListIds[3]));
    slot.SavedFile = home->Path() + "gone.ZNcht";
    // Record numbers count from 1, as WriteThreeCharts shows, so 0 stands for no record even
    // though a file is named.
    slot.RecordNumber = 0;
    click();
    EXPECT_TRUE(messages->shown.empty()) << "no record: nothing";
    // Now the chart has both a file name and a record, so the click tries to open the file. It was
    // never created, which leads to the message.
    slot.RecordNumber = 4;
    click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, "This chart no longer exists in its original location.");
    EXPECT_EQ(messages->Last().style, msg::Exclamation);
}

TEST_F(MainWindowTest, CloneWindowKeepsItsChartAndPlace)
{
    ListThreeCharts();
    // Run twice so that the numbering of the titles and the separate settings of the two windows
    // can be checked.
    main->RunCommand("mnuChartClone");
    main->RunCommand("mnuChartClone");
    PreviewWindow* first = nullptr;
    PreviewWindow* second = nullptr;
    // The windows are told apart by title, so the test does not depend on the order in which they
    // are listed.
    for (PreviewWindow* window : OpenPreviewWindows()) {
        if (window->windowTitle() == "Clone1")
            first = window;
        if (window->windowTitle() == "Clone2")
            second = window;
    }
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->IsInst());
    EXPECT_TRUE(first->chkOnTop->isChecked());
    // The chart changes in the list; the clone still shows its own copy.
    ChartSlot(ChartSlotOfId(ChartListIds[3])).Chart.Details.Name = "Changed";
    // Asserted before it is dereferenced below. It holds the clone's own copy of the chart, which
    // is why the new name in the slot does not reach it.
    ASSERT_TRUE(first->Model().Last().ownChart);
    EXPECT_EQ(first->Model().Last().ownChart->Chart.Details.Name, "Cy Dee");
    const QImage picture = first->grab().toImage();
    EXPECT_TRUE(picture.save(QString::fromStdString(test::ArtifactPath("clone_window.png"))));
    // Set just before the close, because the position and size at closing are what should be found
    // in the settings file.
    first->setGeometry(30, 40, 310, 330);
    first->close();
    second->close();
    // Lets any work queued by the two closes run before the settings file is read.
    QApplication::processEvents();
    // Positions and sizes are stored at 15 units to a pixel: a left edge of 30 is written as 450
    // and a width of 310 as 4650.
    EXPECT_EQ(ReadProfileString(DesktopSettingsFile(), "Form frmPreview_Clone1", "Left"),
              std::to_string(30 * 15));
    EXPECT_EQ(ReadProfileString(DesktopSettingsFile(), "Form frmPreview_Clone1", "Width"),
              std::to_string(310 * 15));
    // The section name contains the window's title, so the second clone has its own place and does
    // not overwrite the first one's.
    EXPECT_FALSE(
        ReadProfileString(DesktopSettingsFile(), "Form frmPreview_Clone2", "Width").empty());
}

TEST_F(MainWindowTest, CloseWritesTheReportSwitchesAndRecentLists)
{
    // One switch on and one off, so that neither result can come from a fixed value. On is stored
    // as -1 and off as 0.
    ProgramSettings.RepGlyphsOn = true;
    ProgramSettings.RepBoldOn = false;
    ProgramSettings.ChartsMRU = {"/a/one.ZNcht", "/b/two.ZNcht"};
    ProgramSettings.FoldersMRU = {"/a/"};
    EXPECT_TRUE(main->Unload());
    // The default "x" is never written as a switch, so a key that is absent cannot pass for a
    // stored value.
    EXPECT_EQ(ReadIniString(kMainSection, "RepGlyphsOn", "x"), "-1");
    EXPECT_EQ(ReadIniString(kMainSection, "RepBoldOn", "x"), "0");
    // The keys of both lists are numbered from 1, so the second chart file is File2 and the only
    // folder is Folder1.
    EXPECT_EQ(ReadIniString("ChartsMRU", "File2", ""), "/b/two.ZNcht");
    EXPECT_EQ(ReadIniString("FoldersMRU", "Folder1", ""), "/a/");
    // The view switches are stored as 1 for on, unlike the report switches with their -1. The
    // default of -5 gives away an entry that was not written.
    EXPECT_EQ(ReadFormSettingValue("MainMenu", "ViewItem2", {}, -5), 1);
}

// The switches keep the form they always had in the file: off as " 0".
TEST_F(MainWindowTest, CloseWritesTheSwitchesInTheirStoredForm)
{
    ProgramSettings.RepBoldOn = false;
    // 22.5 and 0.75 are exact in binary, so their text has no rounding tail and can be compared
    // literally.
    ProgramSettings.RepModulus = 22.5f;
    ProgramSettings.RepOrb = 0.75;
    ProgramSettings.ShowAnglesInGrid = false;
    ProgramSettings.AngleInDMS = true;
    ProgramSettings.ChartsMRU = {"/a/one.ZNcht", "/b/two.ZNcht"};
    EXPECT_TRUE(main->Unload());
    // The raw bytes are read because the settings reader does not show the blank: the test above
    // gets "0" for a switch that the file holds as " 0".
    const std::string bytes = test::ReadFileBytes(MainSettingsFile);
    // The leading line feed and the closing line end pin each entry to a whole line, so a longer
    // key that ends in the same letters, or a longer value, does not match.
    for (const char* line : {"\nRepBoldOn= 0\r\n", "\nRepModulus=22.5\r\n", "\nRepOrb=0.75\r\n",
                             "\nShowAnglesInGrid= 0\r\n", "\nAngleInDMS=-1\r\n",
                             "[ChartsMRU]\r\nFile1=/a/one.ZNcht\r\nFile2=/b/two.ZNcht\r\n"})
        EXPECT_NE(bytes.find(line), std::string::npos) << line;
}

// The first activation asks the first run's questions once: the import
// question only when an earlier version's settings name their data folder,
// the news question always; then "FirstRun" is off.
TEST_F(MainWindowTest, FirstRunQuestions)
{
    // This is the earlier version's settings file. Its SystemDataPath entry is what brings up the
    // import question, which would otherwise be left out.
    test::WriteFileBytes(SystemSettingsFolder() + "Zenthra5.INI",
                         "[Zenthra]\r\nSystemDataPath=C:\\Zenthra5\r\n");
    // The answers are used in the order of the questions: No for the import, then Yes for the
    // news.
    messages->Answer(msg::No);
    messages->Answer(msg::Yes);
    main->show();
    main->activateWindow();
    // The questions hang on the window's activation, which arrives as an event, so the events have
    // to be processed before anything is checked.
    QApplication::processEvents();
    ASSERT_TRUE(FirstActivationDone);
    // Two questions and the one message that follows the Yes. The exact count also protects the
    // indexing below.
    ASSERT_EQ(messages->shown.size(), 3u);
    EXPECT_EQ(messages->shown[0].title, kImportQuestionTitle);
    EXPECT_EQ(messages->shown[0].style, msg::YesNo | msg::Question);
    EXPECT_EQ(messages->shown[1].title, kNewsQuestionTitle);
    // Yes runs the news command, which says that no news server is set.
    EXPECT_EQ(messages->shown[2].text.rfind("Lumora was unable to obtain updated information, as "
                                            "no server is set",
                                            0),
              0u);
    EXPECT_FALSE(LumoraAutoCheck) << "the offer stands in for this run's automatic check";
    // The default of -1 keeps an absent entry from being taken for the stored 0.
    EXPECT_EQ(ReadIniValue(kMainSection, "FirstRun", -1.0), 0);
}

// The window's colours: a stored white turns into the button face; the chart
// list takes the charts' screen background with text that reads on it.
TEST_F(MainWindowTest, MainAndListColours)
{
    ProgramSettings.MainBackColor = kWhiteColour;
    ProgramSettings.BackColor = 0x401010; // dark blue
    UpdateContrastColor();                // as applying a scheme with it does
    main->SetMainColors();
    EXPECT_EQ(ProgramSettings.MainBackColor, kSysButtonFace);
    // The stored colour has blue in its highest byte and red in its lowest, so 0x401010 is red
    // 0x10, green 0x10 and blue 0x40, the reverse of the order QColor takes.
    EXPECT_EQ(main->lvCharts->palette().color(QPalette::Base), QColor(0x10, 0x10, 0x40));
    // White is the contrast colour for the dark background. It depends on UpdateContrastColor()
    // having run after BackColor was changed.
    EXPECT_EQ(main->lvCharts->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(main->txtLive->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(main->txtLive->font().bold());
}

// Every control of the main window has a name and a description for a screen
// reader, and the panels that draw their own text expose it.
TEST_F(MainWindowTest, EveryControlIsNamedForAssistiveTechnology)
{
    // Installed before the window is shown, so the naming is in place when its controls appear.
    InstallAccessibleNaming();
    main->show();
    QApplication::processEvents();
    int controls = 0;
    const std::vector<std::string> unnamed = test::UnnamedControls(main.get(), controls);
    // Without a lower limit the walk could find no controls at all and still report that none is
    // unnamed.
    EXPECT_GT(controls, 20);
    EXPECT_TRUE(unnamed.empty()) << testing::PrintToString(unnamed);

    // Gives an empty string for a widget that has no accessible interface, so a check on it fails
    // with a readable message instead of following a null pointer.
    auto textOf = [](QWidget* w, QAccessible::Text kind) {
        QAccessibleInterface* at = QAccessible::queryAccessibleInterface(w);
        return at ? at->text(kind).toStdString() : std::string();
    };
    EXPECT_EQ(textOf(main->lvCharts, QAccessible::Name), "Calculated Charts");
    QWidget* info = main->findChild<QWidget*>("Info");
    ASSERT_NE(info, nullptr);
    // grab() renders the panel, so its text has been drawn at least once before the description is
    // read.
    info->grab();
    EXPECT_EQ(textOf(info, QAccessible::Name), "Current Settings");
    const std::array<SettingsCell, 14> cells = main->CurrentSettingsCells();
    const std::string spoken = textOf(info, QAccessible::Description);
    // Each of the 14 cells must appear in the description as "label: value", so what is spoken
    // carries the same settings as the panel shows.
    for (const SettingsCell& cell : cells)
        EXPECT_NE(spoken.find(cell.label + ": " + cell.value), std::string::npos)
            << cell.label << " in " << spoken;
    QWidget* preview = main->findChild<QWidget*>("Window");
    ASSERT_NE(preview, nullptr);
    preview->grab();
    EXPECT_EQ(textOf(preview, QAccessible::Name), "Current Chart Preview");
    EXPECT_FALSE(textOf(preview, QAccessible::Description).empty());
    main->hide();
}

// The current-time boxes take the width and height their text needs in their
// font (a larger system font, a long weekday, a zone with minutes), never
// less than they were laid out with.
TEST_F(MainWindowTest, CurrentTimeBoxesFitTheirTextInTheirFont)
{
    // The box number completes the object name, so box 1 is looked up as "PanelNow_1".
    struct BoxText {
        int box;
        const char* text;
    };
    // Each text is a long one for its box, such as the longest weekday name or a zone with half an
    // hour, so the box has to grow if its layout width is too small.
    const BoxText texts[] = {{1, "Wednesday, 27 September 2026"},
                             {2, "12:59 pm CST -9:30"},
                             {5, "CST -9:30"},
                             {6, "Llanfairpwllgwyngyll, United Kingdom"},
                             {7, "52\u00B0N30'  13\u00B0E24'"}};
    for (double points : {9.0, 16.0}) {
        for (const BoxText& t : texts) {
            auto* box = main->findChild<QLineEdit*>(QString("PanelNow_%1").arg(t.box));
            ASSERT_NE(box, nullptr);
            QFont font = box->font();
            font.setPointSizeF(points);
            box->setFont(font);
            // Emptied first so that setting the text is a real change. On the second round at 16
            // points the box already holds the same text, and QLineEdit signals only a change.
            box->setText(QString());
            box->setText(QString::fromUtf8(t.text));
            const QFontMetrics metrics(box->font());
            // The text needs its own advance plus two pixels on either side, measured inside the
            // frame, or its ends would be cut off.
            EXPECT_GE(box->contentsRect().width(), metrics.horizontalAdvance(box->text()) + 2 * 2)
                << t.text << " at " << points << " points";
            EXPECT_GE(box->contentsRect().height(), metrics.height()) << t.text;
            // The laid-out width is kept as a property on the box and serves as the lower limit: a
            // short text must not shrink the box below it.
            EXPECT_GE(box->width(), box->property(main_window_parts::kLeastWidthProperty).toInt());
        }
    }
}

// The current-settings grid's text reads on the button colour of a light and
// of a dark theme: the brightest (dark theme) or darkest (light theme) text
// pixels stand well apart from the background.
TEST_F(MainWindowTest, SettingsGridTextReadsOnLightAndDarkPalettes)
{
    QWidget* info = main->findChild<QWidget*>("Info");
    ASSERT_NE(info, nullptr);
    // The button colour is the background; light and shadow are the colours of the raised edges,
    // which the scan below has to tell apart from text.
    struct Theme {
        const char* name;
        QColor button, light, shadow;
    };
    for (const Theme& theme :
         {Theme{"light", QColor(240, 240, 240), Qt::white, Qt::gray},
          Theme{"dark", QColor(45, 45, 48), QColor(70, 70, 74), QColor(20, 20, 20)}}) {
        // Starts from the panel's own palette and changes just three roles, so the text colour is
        // whatever the panel works out for the new background.
        QPalette palette = info->palette();
        palette.setColor(QPalette::Button, theme.button);
        palette.setColor(QPalette::Light, theme.light);
        palette.setColor(QPalette::Shadow, theme.shadow);
        info->setPalette(palette);
        const QImage image = info->grab().toImage();
        int best = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Edge pixels are left out, as they differ from the background too and could raise
                // the result without any text being readable.
                if (c == theme.light || c == theme.shadow)
                    continue;
                // Takes the pixel that differs most, since the smoothed edges of letters are paler
                // than their cores. On the light theme, lightness 240, text must reach 130 or
                // darker; on the dark one, about 46, it must reach about 156 or lighter.
                best = std::max(best, std::abs(c.lightness() - theme.button.lightness()));
            }
        EXPECT_GE(best, 110) << theme.name << ": text too close to the background";
    }
}

// Every toolbar picture draws; the sheet of all 53 is kept for a person to
// look at.
TEST_F(MainWindowTest, ToolbarPicturesDraw)
{
    // Twelve columns and five rows give 60 places, enough for 53 pictures. Each place is 52
    // pixels, a 48 pixel picture and a 4 pixel gap, which makes a sheet of 628 by 264.
    QImage sheet(12 * 52 + 4, 5 * 52 + 4, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int n = 1; n <= kToolbarButtonCount; ++n) {
        char name[32];
        // The number is padded to two digits, so button 1 reads btn01.svg. snprintf() never writes
        // past the buffer.
        std::snprintf(name, sizeof name, "toolbar/btn%02d.svg", n);
        QSvgRenderer drawing(QString(ZN_RESOURCES_DIR) + name);
        ASSERT_TRUE(drawing.isValid()) << name;
        // Each picture is also drawn alone on a transparent ground, where a pixel with any opacity
        // counts as ink. This catches a file that is valid but draws nothing.
        QImage picture(24, 24, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter onPicture(&picture);
        drawing.render(&onPicture);
        // Painting is ended before the pixels are read below.
        onPicture.end();
        int inked = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                inked += qAlpha(picture.pixel(x, y)) > 0;
        // The picture has 576 pixels, so more than 40 is a low limit that a simple line drawing
        // meets and an almost empty one does not.
        EXPECT_GT(inked, 40) << name;
        // Numbers count from 1, so picture 53 goes to column 4 of row 4, with its corner at 212,
        // 212.
        const int column = (n - 1) % 12, row = (n - 1) / 12; // a grid 12 wide
        drawing.render(&painter, QRectF(4 + column * 52, 4 + row * 52, 48, 48));
    }
    // The painter has to let go of the sheet before the image is saved.
    painter.end();
    sheet.save(QString::fromStdString(test::ArtifactPath("toolbar_pictures.png")));
}

// ---- A real start -----------------------------------------------------------

// Three charts in a chart file of the current kind.
void WriteThreeCharts(const std::string& path)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Starts as a failure value, so the 0 asserted below must have been set by CreateChartFile().
    int status = -1;
    CreateChartFile(path, ChartFileV67, "Test", status);
    // An ASSERT in a helper leaves only the helper. The test that called it goes on and then fails
    // at its own check of the chart count.
    ASSERT_EQ(status, 0);
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    // A file number of 0 means that the file could not be opened.
    ASSERT_NE(file, 0);
    struct Person {
        const char* name;
        const char* place;
        const char* country;
        float longitude, latitude, zone;
        int year, month, day, hour, minute;
    };
    // Longitudes count west as positive, so Milano and Sydney are negative, and the zones follow
    // suit with -1 and -10. Latitudes are positive to the north.
    const Person people[3] = {
        {"Ada Fairweather", "London", "England", 0.1167f, 51.5f, 0, 1961, 7, 1, 19, 45},
        {"Bruno Castellan", "Milano", "Italy", -9.1833f, 45.4667f, -1, 1975, 3, 22, 6, 10},
        {"Clara Nightingale", "Sydney", "Australia", -151.2167f, -33.8667f, -10, 1988, 11, 9, 14,
         30}};
    for (int i = 0; i < 3; ++i) {
        const Person& p = people[i];
        ChartRecord chart;
        chart.Details.Name = p.name;
        chart.Details.Place = p.place;
        chart.Details.Country = p.country;
        chart.Details.Longitude = p.longitude;
        chart.Details.Latitude = p.latitude;
        chart.Details.Zone.hours = p.zone;
        // The record keeps the year in 16 bits and the other parts in 8, so each int is narrowed
        // explicitly.
        chart.Details.DateTime.year = static_cast<std::int16_t>(p.year);
        chart.Details.DateTime.month = static_cast<std::uint8_t>(p.month);
        chart.Details.DateTime.day = static_cast<std::uint8_t>(p.day);
        chart.Details.DateTime.hour = static_cast<std::uint8_t>(p.hour);
        chart.Details.DateTime.minute = static_cast<std::uint8_t>(p.minute);
        chart.HouseSystem = 1;
        // Records in the file count from 1, hence i + 1. The same file number is closed after the
        // loop.
        ASSERT_TRUE(WriteChartFileRecord(ChartFileV67, file, i + 1, chart));
    }
    CloseChartFile(ChartFileV67, file);
}

// Started offscreen with LOAD and a chart file: the window lists the charts,
// shows the current one, is photographed with its three charts, and closes
// through its normal path writing its settings.
TEST(MainWindowStart, LoadsChartsShowsThemAndClosesWritingSettings)
{
    // This test does without the fixture because Startup builds the main window itself. It
    // therefore makes the same preparations by hand, in the same order.
    test::ResetProgramState();
    test::TempHome home;
    ChartMenuState = false;
    DebugMode = false;
    ScopedRecordingMessages messages;
    // Has to be written before Run(), so that the start finds a settings file already there.
    test::WriteFileBytes(SystemSettingsFolder() + "Zenthra9.ini",
                         "[Zenthra]\r\nSystemDataPath=/opt/zenthra\r\nBypassINIRepair=2\r\n");
    const std::string chartFile = home / "Charts in test/three.ZNcht";
    WriteThreeCharts(chartFile);

    // Startup owns the main window. The pointer taken from it below is valid only until
    // startup.reset().
    auto startup = std::make_unique<Startup>(test::MakeTempFolder("runtime"));
    ASSERT_EQ(startup->Run(CommandLineFromArguments({"LOAD", chartFile}), false),
              StartupOutcome::Running);
    MainMenu* main = startup->Main();
    ASSERT_NE(main, nullptr);
    // Asserted before the rows are read, so a chart file that was not loaded completely ends the
    // test here.
    ASSERT_EQ(main->lvCharts->topLevelItemCount(), 3);
    EXPECT_EQ(main->lvCharts->headerItem()->text(0), "Type");
    EXPECT_EQ(main->lvCharts->headerItem()->text(1), "#");
    EXPECT_EQ(main->lvCharts->headerItem()->text(2), "Name");
    EXPECT_EQ(main->lvCharts->topLevelItem(0)->text(2), "Ada Fairweather");
    EXPECT_EQ(main->lvCharts->topLevelItem(2)->text(2), "Clara Nightingale");
    EXPECT_TRUE(main->MenuItem("ChartSave")->isEnabled());
    // With charts loaded the chart commands are on without the test enabling them, so button 10
    // already has its tag of 2.
    EXPECT_EQ(main->ButtonTag(10), 2);

    // The last chart loaded is the current one and its preview is drawn.
    bool found = false;
    const int id = main->GetChartIndex(found);
    ASSERT_TRUE(found);
    EXPECT_EQ(id, ChartListIds[3]);
    EXPECT_TRUE(main->CurrentPreview().hasChart);
    EXPECT_EQ(main->CurrentPreview().name, "Clara Nightingale");
    EXPECT_FALSE(main->lblSaved->text().isEmpty());
    EXPECT_EQ(main->CurrentSettingsCells()[0].label, "Displayed Points:");

    // The photograph for a person to look at.
    main->showNormal();
    main->setGeometry(0, 0, 1280, 800);
    main->SelectSingleChart(2);
    // Row 2 is current and row 1 is selected in addition, so the picture shows both kinds of row.
    main->lvCharts->topLevelItem(0)->setSelected(true);
    QApplication::processEvents();
    const QImage shot = main->grab().toImage();
    EXPECT_EQ(shot.width(), 1280);
    ASSERT_TRUE(
        shot.save(QString::fromStdString(test::ArtifactPath("main_window_three_charts.png"))));
    EXPECT_TRUE(main->BackgroundPictureShown());
    // The preview holds the chart's wheel: glyphs and lines in many colours.
    const QImage preview = main->findChild<QWidget*>("Window")->grab().toImage();
    std::set<QRgb> colours;
    int inked = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x) {
            const QRgb c = preview.pixel(x, y);
            // Counts the pixels that are not white, while the set gathers the different colours.
            inked += c != qRgb(255, 255, 255);
            colours.insert(c);
        }
    // At least a twentieth of the area must be drawn on: a preview of 200 by 200 would need more
    // than 2000 pixels. The colour count then rules out a plain filled shape.
    EXPECT_GT(inked, preview.width() * preview.height() / 20);
    EXPECT_GT(colours.size(), 20u);
    EXPECT_NE(main->CurrentSettingsCells()[0].value.find("Points)"), std::string::npos);

    // A stranger's file in the private folder that begins like the scratch
    // files survives the close; the scratch files of the charts do not.
    const std::string stranger = FolderPaths[fpAppDataLocal] + "~S7 keep me.txt";
    test::WriteFileBytes(stranger, "mine");
    const std::string scratch = RetainedChartFileName(ChartListIds[1], 1, false);
    // The scratch file must exist before the close, or finding it gone afterwards would say
    // nothing.
    ASSERT_TRUE(std::filesystem::exists(scratch));

    // One view is switched off so that both stored values, 1 for ViewItem0 and 0 for ViewItem4,
    // are seen in the file.
    main->PanelViews[4] = false;
    // Goes through the window's ordinary close, not Unload(), so the whole closing path is
    // covered.
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(std::filesystem::exists(stranger));
    EXPECT_FALSE(std::filesystem::exists(scratch));
    const std::string desktop = DesktopSettingsFile();
    EXPECT_EQ(ReadProfileString(desktop, "Form MainMenu", "State"), "0");
    // The width of 1280 pixels is stored at 15 units to a pixel, as 19200.
    EXPECT_EQ(ReadProfileString(desktop, "Form MainMenu", "Width"), std::to_string(1280 * 15));
    EXPECT_EQ(ReadProfileString(FormSettingsFile(), "Form MainMenu", "ViewItem0"), "1");
    EXPECT_EQ(ReadProfileString(FormSettingsFile(), "Form MainMenu", "ViewItem4"), "0");
    EXPECT_FALSE(ReadProfileString(MainSettingsFile, "Zenthra", "VersionMark").empty());
    // Destroyed while the home and the message recorder still exist, and before the state it uses
    // is reset.
    startup.reset();
    test::ResetProgramState();
}

// Dynamic > Animate Page offers the pages of up to five charts; Cancel opens
// nothing. The animation window's chart selection, through the door the main
// window installs, offers the charts of the user's list.
TEST_F(MainWindowTest, AnimatePageAndTheAnimationsChartSelection)
{
    std::filesystem::create_directories(FolderPaths[fpPages]);
    std::filesystem::copy(std::string(ZN_RESOURCES_DIR) + "User Files/Pages", FolderPaths[fpPages]);
    ListThreeCharts();
    bool browsed = false;
    PageBrowserShown = [&browsed](PageBrowser& window) {
        browsed = true;
        // The minus sign makes the number an upper limit: pages for one to five charts, not just
        // for five.
        EXPECT_EQ(window.Model().request.requiredCharts, -5);
        EXPECT_FALSE(window.btnApply->isVisible());
        window.btnCancel->click();
    };
    ASSERT_TRUE(main->RunCommand("AnimatePage"));
    EXPECT_TRUE(browsed);
    EXPECT_TRUE(messages->shown.empty());
    // Either the animation window was never created or it is not on show; both count as "nothing
    // opened".
    EXPECT_TRUE(!LoadedAnimateWindow() || !LoadedAnimateWindow()->isVisible());

    ASSERT_TRUE(AnimateShowAnimSel);
    bool chosen = false;
    // This hook belongs to the window object itself, whereas the page browser's is a global. It
    // too runs within the call below and presses Cancel.
    TheAnimSelWindow().shown = [&chosen](AnimSelWindow& window) {
        chosen = true;
        EXPECT_EQ(window.windowTitle(), "Tri-Wheel");
        ASSERT_EQ(window.ChartList->count(), 3);
        // Item 2 is the third chart added, which shows that the window fills its list in the order
        // of the user's list.
        EXPECT_NE(window.ChartList->item(2)->text().toStdString().find("Cy Dee"),
                  std::string::npos);
        // One entry for each wheel name passed to AnimateShowAnimSel() below.
        EXPECT_EQ(window.WheelList->count(), 3);
        window.CancelButton->click();
    };
    // The first argument becomes the window's title, and Cancel comes back as false.
    EXPECT_FALSE(AnimateShowAnimSel("Tri-Wheel", {"Inner", "Middle", "Outer"}, false));
    EXPECT_TRUE(chosen);
}

// The Chart Options file commands, the design styles and the preview's
// wheel style open the file manager on their kind; Fonts opens the font
// dialog.
TEST_F(MainWindowTest, ChartOptionsFileCommandsOpenTheFileManager)
{
    // Reads the global FileSelectionState rather than the request, so it also checks that the
    // command sets the kind before it calls the chooser.
    struct Seen : FileChooserUi {
        void ShowFileList(const FileListRequest&) override
        {
            kind = FileSelectionState.kind;
            subkind = FileSelectionState.subkind;
        }
        int kind = -1, subkind = -1;
    };
    auto seen = std::make_shared<Seen>();
    InstallFileChooserUi(seen);
    struct Case {
        const char* command;
        int kind, subkind;
    };
    // The number after the underscore is the menu index. It can differ from the subkind:
    // WheelStyle_4 opens subkind 4, but Aspects_3 opens subkind 2.
    for (const Case& c :
         {Case{"SelectPoints", 0, 0}, Case{"AspectPoints", 0, 1}, Case{"SelectPointTran", 0, 8},
          Case{"mnuUserDefinedPoints", 16, 0}, Case{"ExtraPoints", 13, 0}, Case{"Aspects_3", 1, 2},
          Case{"SelectStars", 11, 0}, Case{"SelectParts", 9, 0}, Case{"SelectAst", 10, 0},
          Case{"SelectExtra", 12, 0}, Case{"WheelStyle_4", 3, 4}, Case{"DialStyle_6", 4, 6},
          Case{"Popup2WheelStyle", 3, 7}}) {
        // Put back to -1, which no case expects, so a command that opens nothing cannot pass on
        // the values of the one before.
        seen->kind = seen->subkind = -1;
        messages->Clear();
        ASSERT_TRUE(main->RunCommand(c.command));
        EXPECT_EQ(seen->kind, c.kind) << c.command;
        EXPECT_EQ(seen->subkind, c.subkind) << c.command;
        EXPECT_TRUE(messages->shown.empty()) << c.command;
    }
    InstallFileChooserUi(nullptr);

    // Created only when there is none yet, so that the Fonts command finds a font manager.
    if (!TheFontManager)
        CreateFontManager();
    bool fontDialog = false;
    // The font dialog is modal, so the check and the closing are queued first and run inside its
    // event loop. A null or different window gives a null cast and leaves the flag false.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<FontSelectDialog*>(QApplication::activeModalWidget());
        fontDialog = dialog != nullptr;
        if (dialog)
            dialog->reject();
    });
    ASSERT_TRUE(main->RunCommand("Fonts"));
    EXPECT_TRUE(fontDialog);
}

} // namespace
} // namespace zn

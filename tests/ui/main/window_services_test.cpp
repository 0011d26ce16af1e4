// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_charts.h"
#include "core/files/file_utils.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/records/calc_chart_image.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/case_free_filters.h"
#include "ui/common/file_dialogs.h"
#include "ui/files/file_manager_window.h"
#include "ui/main/startup.h"
#include "ui/main/window_services.h"
#include "ui/prefs/prefs_dialog.h"
#include "ui/views/interps_view.h"

namespace zn {
namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Gives both sides of a comparison the same spelling: cleanPath drops a trailing slash and doubled
// separators, so "/tmp/a/" and "/tmp/a" come out equal.
std::string Clean(const QString& path)
{
    return QDir::cleanPath(path).toStdString();
}

// Runs `act` on the file dialog once it is shown modally and cancels the
// dialog when `act` left it open. A dialog that never shows stops the
// watch after three seconds, so no test can hang on a modal window.
void OnFileDialog(std::function<void(QFileDialog&)> act)
{
    // The watch has to be started before the call that opens the dialog, because that call blocks.
    // The timer has no parent and outlives this function; its own callback ends it.
    auto* timer = new QTimer;
    // Shared, because the callback is copied into the connection and still needs the start time
    // after this function has returned.
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    QObject::connect(timer, &QTimer::timeout, [timer, act, since] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog && since->elapsed() < 3000)
            return;
        // Stopped before `act` runs: the action may spin an event loop of its own, and another
        // tick there would run the action a second time. deleteLater is used because the timer is
        // still emitting its signal.
        timer->stop();
        timer->deleteLater();
        if (!dialog)
            return;
        // A message box the dialog opens itself (a missing file) is closed too.
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->reject();
        });
        // The box watch is local to this tick, so it covers just the time `act` takes. It repeats
        // every 20 ms and therefore also closes a second box that follows the first.
        boxes.start(20);
        act(*dialog);
        // An accepted dialog has hidden itself by now. One whose checks refused the name is still
        // visible and would keep the blocked caller waiting.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start(10);
}

// Runs `act` on the file manager once it is shown modally and cancels it
// when `act` left it open; after three seconds without one the watch stops.
void OnFileManager(std::function<void(FileManagerWindow&)> act)
{
    // Works as in OnFileDialog: start it before the blocking call, and it serves a single window.
    // A test that opens the manager twice needs two watches.
    auto* timer = new QTimer;
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    QObject::connect(timer, &QTimer::timeout, [timer, act, since] {
        auto* window = dynamic_cast<FileManagerWindow*>(QApplication::activeModalWidget());
        if (!window && since->elapsed() < 3000)
            return;
        timer->stop();
        timer->deleteLater();
        if (!window)
            return;
        act(*window);
        // Leaves through the window's own Cancel handler, so a test that only looks also exercises
        // the cancel path.
        if (window->isVisible())
            window->CancelButton_Click();
    });
    timer->start(10);
}

// Types the name, as the user would, and presses the OK button.
void Choose(QFileDialog& dialog, const std::string& name)
{
    // A row still selected in one of the views could count instead of the typed name, so the
    // selections are cleared before the text is set.
    for (auto* view : dialog.findChildren<QAbstractItemView*>())
        if (view->selectionModel())
            view->selectionModel()->clearSelection();
    // "fileNameEdit" is the object name inside Qt's own dialog; a native dialog has no such child.
    // The assertion then leaves only this helper, and OnFileDialog cancels the dialog.
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(Q(name));
    // QFileDialog declares accept() protected while QDialog has it public. The call is virtual, so
    // the cast changes the access but not the function that runs.
    static_cast<QDialog&>(dialog).accept(); // the file dialog's own checks run
}

// Every test starts with nothing installed and the folders in a home of its own.
class WindowServicesTest : public ::testing::Test {
  protected:
    // The three services are cleared first, so a test that calls neither InstallNow nor Startup
    // has none of them. The home comes last, after the state has been reset.
    void SetUp() override
    {
        InstallFileServicesUi(nullptr);
        InstallFileChooserUi(nullptr);
        InstallFileSelectionEffects(nullptr);
        test::ResetProgramState();
        home.emplace();
    }
    // Runs backwards: the Startup object ends while the program state and the home folder it ran
    // with still exist.
    void TearDown() override
    {
        startup.reset();
        test::ResetProgramState();
        home.reset();
    }

    // The short way to the services, without a whole start-up. It also makes the folders, as the
    // tests write files straight into them.
    void InstallNow()
    {
        InstallWindowServices();
        for (int entry : {fpCharts, fpPlaces, fpPointsColors, fpReportsGraphics, fpAppDataLocal})
            MakeFolderPath(FolderPaths[entry]);
    }

    // Optional, so that SetUp and TearDown decide when the folder comes and goes rather than the
    // fixture's constructor.
    std::optional<test::TempHome> home;
    ScopedRecordingMessages messages;
    // Stays null except in the test that goes through Startup::Run; resetting a null pointer in
    // TearDown does nothing.
    std::unique_ptr<Startup> startup;
};

TEST_F(WindowServicesTest, StartUpInstallsEveryService)
{
    // Written ahead of Run, so that the settings file is already in place when the program starts
    // up.
    test::WriteFileBytes(SystemSettingsFolder() + "Zenthra9.ini",
                         "[Zenthra]\r\nBypassINIRepair=2\r\n");
    // Kept in the fixture and not in a local, so that the start-up object stays alive for
    // everything the test does afterwards and TearDown can end it in order.
    startup = std::make_unique<Startup>(test::MakeTempFolder("runtime"));
    ASSERT_EQ(startup->Run("", false), StartupOutcome::Running);

    // The empty result alone proves little, since it stands for a cancelled dialog. The flag set
    // from inside the watch shows that a dialog really came up.
    bool browserShown = false;
    OnFileDialog([&](QFileDialog&) { browserShown = true; });
    EXPECT_EQ(BrowseForFolderPath("Select folder", 16384, SpecialFolderComputer, false), "");
    EXPECT_TRUE(browserShown) << "the folder browser";

    bool listShown = false;
    OnFileManager([&](FileManagerWindow&) { listShown = true; });
    OpenFileManagerFor(fkPlaces, "", 0);
    EXPECT_TRUE(listShown) << "the file manager";

    MakeFolderPath(FolderPaths[fpCharts]);
    // The stem carries no extension. The creator is asked for "new.cht", yet the file opened below
    // is "new.ZNcht": a new chart file gets the current extension whatever was asked for.
    const std::string stem = FolderPaths[fpCharts] + "new";
    ASSERT_TRUE(CreateNewChartFile(stem + ".cht", ".cht")) << "the chart file creator";
    // Starts at -1 so that the 0 expected below has to come from OpenChartFile.
    std::int32_t count = -1;
    int file = OpenChartFile(stem + ".ZNcht", count);
    ASSERT_NE(file, 0);
    EXPECT_EQ(CurrentChartFileKind, ChartFileV67);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ChartFileTitle(ChartFileV67, file), "New Chart File");
    CloseChartFile(ChartFileV67, file);

    // Sign colours as 16-bit palette numbers: entry 1 takes palette colour 4.
    std::string bytes(28, '\0');
    // The 28 bytes are 14 entries of two bytes, low byte first. Setting byte 0 makes the first
    // pair 04 00, which reads as 4, and leaves the other 13 entries at 0.
    bytes[0] = 4;
    test::WriteFileBytes(FolderPaths[fpPointsColors] + "Warm.csg", bytes);
    ApplyFileSelection(2, 0, ".csg", "Warm");
    EXPECT_EQ(SignColours[1], PaletteColour(4)) << "the file selection effects";

    // The interpretations window's Options > Word Processor Options... opens
    // the preferences on the tab that chooses the word processor.
    InterpsView interps;
    // The action is looked up by its visible text, shortcut mark included, so rewording the menu
    // entry makes the assertion below fail.
    QAction* wordProcessor = nullptr;
    for (QAction* action : interps.findChildren<QAction*>())
        if (action->text() == "&Word Processor Options...")
            wordProcessor = action;
    ASSERT_NE(wordProcessor, nullptr);
    std::string tab;
    // The hook stands in for the user: it notes the current tab and closes the dialog, so that
    // trigger() can return.
    PrefsDialogShown = [&tab](PrefsDialog& dialog) {
        tab = dialog.Tabs()->tabText(dialog.Tabs()->currentIndex()).toStdString();
        dialog.reject();
    };
    wordProcessor->trigger();
    // The hook holds a reference to the local `tab`, so it must not stay installed after this
    // test.
    PrefsDialogShown = {};
    EXPECT_EQ(tab, "Interps") << "the word processor options";
}

// One run of the folder browser: whether new folders may be made, and whether the user picks a
// folder or cancels. The name becomes part of the test's name.
struct BrowseCase {
    const char* name;
    bool allowNewFolder;
    bool choose;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the raw bytes of the case.
void PrintTo(const BrowseCase& c, std::ostream* os)
{
    *os << c.name;
}

// The base is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in ::testing::Test a second time.
class FolderBrowserTest : public WindowServicesTest,
                          public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(FolderBrowserTest, StartsAtTheRootAndGivesTheFolderOrNothing)
{
    InstallNow();
    const std::string folder = test::MakeTempFolder("chosen");
    bool shown = false;
    OnFileDialog([&](QFileDialog& dialog) {
        shown = true;
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Select folder containing Stellarium.exe");
        // SpecialFolderComputer has no direct counterpart here; the browser is expected to start
        // at the file system root for it.
        EXPECT_EQ(Clean(dialog.directory().absolutePath()), "/");
        EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
        EXPECT_FALSE(dialog.testOption(QFileDialog::ShowDirsOnly)) << "files are shown too";
        EXPECT_EQ(dialog.testOption(QFileDialog::ReadOnly), !GetParam().allowNewFolder)
            << "no way to make a folder";
        if (GetParam().choose)
            Choose(dialog, folder);
    });
    const std::string result =
        BrowseForFolderPath("Select folder containing Stellarium.exe", 16384, SpecialFolderComputer,
                            GetParam().allowNewFolder);
    EXPECT_TRUE(shown);
    // MakeTempFolder ends its path with a slash and the browser's answer has none, so the last
    // character is dropped: "/tmp/x/" is expected back as "/tmp/x". A cancelled dialog gives an
    // empty text.
    EXPECT_EQ(result, GetParam().choose ? folder.substr(0, folder.size() - 1) : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderBrowserTest,
                         ::testing::Values(BrowseCase{"ChosenWithNewFolder", true, true},
                                           BrowseCase{"CancelledWithoutNewFolder", false, false}),
                         test::NameOfCase{});

TEST_F(WindowServicesTest, FileManagerSelectsTheCurrentFileAndAppliesTheChoice)
{
    InstallNow();
    // "home.PLC" has to be listed in spite of its upper-case extension, while "notes.txt" has to
    // be left out.
    for (const char* name : {"Alpha.plc", "home.PLC", "notes.txt"})
        test::WriteFileBytes(FolderPaths[fpPlaces] + name, "");
    ProgramSettings.PlaceFileName = "home";

    bool shown = false;
    OnFileManager([&](FileManagerWindow& window) {
        shown = true;
        EXPECT_EQ(window.windowTitle().toStdString(), "File Management");
        EXPECT_EQ(window.ListFolder(), FolderPaths[fpPlaces]);
        EXPECT_EQ(window.Entries(), (std::vector<std::string>{"Alpha.plc", "home.PLC"}));
        EXPECT_EQ(window.SelectedIndex(), 1) << "the current file, found without regard to case";
    });
    // A value planted beforehand shows that opening the manager and cancelling it clears an
    // earlier choice instead of leaving it to be taken for a new one.
    FileManagerChoice = "left from before";
    // The name is given as "HOME" while the file is "home.PLC"; index 1 in the watch above shows
    // that they were matched.
    OpenFileManagerFor(fkPlaces, "HOME", 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(ProgramSettings.PlaceFileName, "home") << "Cancel changes nothing";
    EXPECT_EQ(FileManagerChoice, "") << "and chooses nothing";

    // The first watch ended with its window, so a new one is needed. Index 0 is "Alpha.plc", not
    // the current file, which makes the change visible.
    OnFileManager([](FileManagerWindow& window) {
        window.SelectIndex(0);
        window.OKButton_Click();
    });
    OpenFileManagerFor(fkPlaces, "home", 0);
    EXPECT_EQ(ProgramSettings.PlaceFileName, "Alpha");
    // The same choice is kept in two forms: the selection state holds name and extension apart,
    // and FileManagerChoice holds the full path.
    EXPECT_EQ(FileSelectionState.currentName, "Alpha");
    EXPECT_EQ(FileSelectionState.extension, ".plc");
    EXPECT_EQ(FileManagerChoice, FolderPaths[fpPlaces] + "Alpha.plc");
}

// The chart file to save, copy, import or export to is one of the list; a
// new one is made with Create first.
TEST_F(WindowServicesTest, ChartTargetsAreChosenFromTheChartFiles)
{
    InstallNow();
    test::WriteFileBytes(FolderPaths[fpCharts] + "Old.ost", "");
    test::WriteFileBytes(FolderPaths[fpCharts] + "Kept.ZNcht", "charts");
    // All four subkinds have to show the same list and give the same answer. A new watch is set up
    // in each round because each one serves a single window.
    for (int subkind = 0; subkind <= 3; ++subkind) {
        SCOPED_TRACE(subkind);
        OnFileManager([](FileManagerWindow& window) {
            EXPECT_EQ(window.Entries(), (std::vector<std::string>{"Kept.ZNcht", "Old.ost"}));
            // "Old" together with the extension ".ost" selects the second entry, so pressing OK
            // without touching the list returns that file.
            EXPECT_EQ(window.SelectedIndex(), 1);
            window.OKButton_Click();
        });
        OpenFileManagerFor(fkChartTarget, "Old", static_cast<int16_t>(subkind), ".ost");
        EXPECT_EQ(FileManagerChoice, FolderPaths[fpCharts] + "Old.ost");
    }
    // Choosing a target must not write to the files listed beside it, so the other file's bytes
    // are compared.
    EXPECT_EQ(test::ReadFileBytes(FolderPaths[fpCharts] + "Kept.ZNcht"), "charts");
}

TEST_F(WindowServicesTest, ChartPointSelectionIsRetainedWithTheChart)
{
    InstallNow();
    // The slot is only where the chart lies; the id set below is what the file selection and the
    // retained copy are found by.
    const int slot = TakeChartSlot();
    const std::int16_t id = NextChartId();
    ChartSlot(slot).ChartId = id;
    ChartSlot(slot).Chart.Details.Name = "Own Points";
    // The negated id in the second argument addresses a chart: id 5 is passed as -5. The choice
    // reaches the chart in its slot and its retained copy, which is loaded below with the positive
    // id.
    ApplyFileSelection(0, static_cast<int16_t>(-id), ".pts", "Mine");
    EXPECT_EQ(ChartSlot(slot).PointFile, "Mine");
    CalcChartImage image;
    std::string comment;
    EventList events;
    ASSERT_TRUE(LoadRetainedChart(id, image, comment, events));
    // Both texts are compared by their beginning only, so characters after the name do not matter.
    // rfind from position 0 can match nowhere but at the start.
    EXPECT_EQ(image.PointFile.substr(0, 4), "Mine");
    EXPECT_EQ(image.Chart.Details.Name.rfind("Own Points", 0), 0u);

    // A chart id that is in no slot and has no retained file writes nothing.
    ApplyFileSelection(0, -99, ".pts", "Stray");
    // Id 99 is the positive form of the -99 just passed. A retained chart found here would mean
    // that the selection had created one.
    EXPECT_FALSE(LoadRetainedChart(99, image, comment, events));
}

// A filter text holds pairs of label and patterns split by "|", and the expected list has one
// entry for each pair.
struct FilterCase {
    const char* name;
    const char* filter;
    QStringList expected;
};

void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

// Needs neither services nor folders, so it does without the fixture of the other tests.
class NameFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(NameFilterTest, PairsBecomeQtFilters)
{
    // The patterns go in brackets with spaces for semicolons. A list already in the label is
    // replaced and not doubled: "JPEG Files (*.jpg;*.jpeg)" with "*.jpg;*.jpeg" gives "JPEG Files
    // (*.jpg *.jpeg)". A label without a list, as "Metafiles", gets one, and an empty text gives
    // no filters.
    EXPECT_EQ(QtNameFilters(GetParam().filter), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameFilterTest,
    ::testing::Values(FilterCase{"TwoPatterns",
                                 "JPEG Files (*.jpg;*.jpeg)|*.jpg;*.jpeg",
                                 {"JPEG Files (*.jpg *.jpeg)"}},
                      FilterCase{"NoOwnList", "Metafiles|*.svg", {"Metafiles (*.svg)"}},
                      FilterCase{"TwoPairs",
                                 "BMP Files (*.bmp)|*.bmp|All|*.*",
                                 {"BMP Files (*.bmp)", "All (*.*)"}},
                      FilterCase{"Empty", "", {}}),
    test::NameOfCase{});

TEST_F(WindowServicesTest, ImageDialogProposesTheNameAndRemembersTheFolder)
{
    InstallNow();
    // One object serves both calls below, since the folder of the first save has to be known to
    // the second.
    QtSaveFileDialog dialog;
    const std::string other = test::MakeTempFolder("images");
    // Only the bare name is taken over: the dialog starts in the graphics folder, not in
    // "/somewhere", and proposes "Chart One.gif" because the extension follows the image kind.
    std::string fileName = "/somewhere/Chart One.bmp";
    bool cancelled = false;

    OnFileDialog([&](QFileDialog& shown) {
        EXPECT_EQ(shown.windowTitle().toStdString(), "Save Image to File As...");
        EXPECT_EQ(Clean(shown.directory().absolutePath()),
                  Clean(Q(FolderPaths[fpReportsGraphics])));
        EXPECT_EQ(shown.defaultSuffix().toStdString(), "gif");
        EXPECT_FALSE(shown.testOption(QFileDialog::DontConfirmOverwrite));
        // A failure here leaves only the callback, before Choose. OnFileDialog then cancels the
        // dialog, so the test goes on and does not hang.
        ASSERT_EQ(shown.selectedFiles().size(), 1);
        EXPECT_EQ(FileNameOf(shown.selectedFiles()[0].toStdString()), "Chart One.gif");
        Choose(shown, other + "Picture.gif");
    });
    AskImageFileName(dialog, 7, fileName, cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(fileName, other + "Picture.gif");

    // The second dialog has to open in the folder of the picture just saved. Nothing is chosen
    // here, so the watch cancels it.
    OnFileDialog([&](QFileDialog& shown) {
        EXPECT_EQ(Clean(shown.directory().absolutePath()), Clean(Q(other)));
    });
    AskImageFileName(dialog, 9, fileName, cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(fileName, other + "Picture.gif") << "Cancel keeps the name";
}

} // namespace
} // namespace zn

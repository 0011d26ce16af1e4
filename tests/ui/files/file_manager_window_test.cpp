// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/eliding_label.h"
#include "ui/files/file_manager_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <optional>

#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/output/page_windows.h"
#include "pages/preview/chart_previews.h"
#include "platform/message_service.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/files/new_file_dialog.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Drives the real file manager window over a temporary home that holds a few copied or written
// files. Tests pass a request through a capturing chooser, prepare the window from it and call its
// button handlers directly, mostly without showing it. They then check the buttons, the files on
// disk, the recorded messages and the shared selection state. The chooser and program state are
// global, so the fixture installs and clears them around each test. Two tests go further, with a
// chooser nested in another and a drawn preview.
const std::string kShipped = std::string(ZN_RESOURCES_DIR) + "User Files/";

// Hands the request back instead of showing a window.
struct CapturingChooser : FileChooserUi {
    void ShowFileList(const FileListRequest& request) override { last = request; }
    FileListRequest last;
};

// Returns the path for a picture kept for viewing. The folder is made first if it is missing,
// since saving a picture does not create it.
std::string Artifact(const std::string& name)
{
    const std::string folder = std::string(ZN_ARTIFACTS_DIR);
    QDir().mkpath(QString::fromStdString(folder));
    return folder + name;
}

// Adds a home with empty folders and a capturing chooser to the calculation fixture, whose message
// recorder the tests read.
class FileManagerWindowTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        home_.emplace();
        // The folder paths are read after the temporary home is set up. The folders have to exist,
        // because copying a file into one does not create it.
        for (int folder : {fpAspects, fpPointsColors, fpWheelsDials, fpCharts, fpPages, fpSettings,
                           fpAppDataLocal, fpAppDataRoaming})
            fs::create_directories(FolderPaths[folder]);
        chooser_ = std::make_shared<CapturingChooser>();
        InstallFileChooserUi(chooser_);
        // Tests count messages from zero, so any shown during set-up are dropped.
        messages->Clear();
    }
    void TearDown() override
    {
        InstallFileChooserUi(nullptr);
        test::ResetProgramState();
        home_.reset();
    }
    // The window prepared as OpenFileManagerFor leaves it, not yet shown.
    void Open(FileManagerWindow& window, int16_t kind, const std::string& name, int16_t subkind = 0)
    {
        // This call reaches the installed chooser, which stores the request, and Prepare then uses
        // it. The capturing chooser must therefore be the installed one at this point, or the
        // request is an old one.
        OpenFileManagerFor(kind, name, subkind);
        window.Prepare(chooser_->last);
    }
    // Buttons are found by their object name, so the text must match the name set in the window.
    static bool Enabled(FileManagerWindow& w, const char* button)
    {
        return w.findChild<QPushButton*>(button)->isEnabled();
    }

    std::optional<test::TempHome> home_;
    std::shared_ptr<CapturingChooser> chooser_;
};

TEST_F(FileManagerWindowTest, AnEmptyFolderOffersOnlyCreate)
{
    FileManagerWindow window;
    Open(window, fkAspectSet, "standard");
    for (const char* b : {"OKButton", "EditButton", "CopyButton", "RenameButton", "DeleteButton"})
        EXPECT_FALSE(Enabled(window, b)) << b;
    EXPECT_TRUE(Enabled(window, "CreateButton"));
    EXPECT_EQ(window.FileText()->text().toStdString(), kNoDescriptionText);
    EXPECT_EQ(window.findChild<QLabel*>("FileType")->text(), "Aspect Set");
    // The folder keeps its letter case in the path line, shortened in the
    // middle to the line's width, whole in its tool tip.
    const auto* path = dynamic_cast<ElidingLabel*>(window.findChild<QLabel*>("FilePath"));
    ASSERT_NE(path, nullptr);
    const std::string full =
        FolderPaths[fpAspects].substr(0, FolderPaths[fpAspects].size() - 1) + "/*.asp";
    EXPECT_EQ(path->FullText().toStdString(), full);
    EXPECT_EQ(path->toolTip().toStdString(), full);
    // The shown text is measured with the label's own font, which proves that it was shortened
    // enough to fit.
    EXPECT_LE(path->fontMetrics().horizontalAdvance(path->text()), path->contentsRect().width());
}

TEST_F(FileManagerWindowTest, DeletingTheLastFileDisablesTheFileCommands)
{
    fs::copy_file(kShipped + "Aspects/standard.asp", FolderPaths[fpAspects] + "Standard.asp");
    FileManagerWindow window;
    Open(window, fkAspectSet, "missing");
    EXPECT_EQ(window.SelectedIndex(), 0) << "a name not in the folder selects the first";
    EXPECT_TRUE(Enabled(window, "EditButton"));
    EXPECT_EQ(window.FileText()->text(), "Standard Aspect Set");
    // The recorder answers the question without a dialog, and its answer lets the deletion go
    // ahead, as the file check below shows.
    window.DeleteButton_Click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, "Permanently delete the following file?\r\n\r\nStandard.asp");
    EXPECT_EQ(messages->Last().title, "Confirm Deletion");
    EXPECT_EQ(messages->Last().style, msg::OKCancel | msg::Question);
    EXPECT_FALSE(fs::exists(FolderPaths[fpAspects] + "Standard.asp"));
    // The window refreshes its list after the deletion, which is what turns the file commands off.
    EXPECT_EQ(window.Files()->count(), 0);
    for (const char* b : {"OKButton", "EditButton", "CopyButton", "RenameButton", "DeleteButton"})
        EXPECT_FALSE(Enabled(window, b)) << b;
}

TEST_F(FileManagerWindowTest, SelectHandsTheFileBackAndCancelLeavesNothing)
{
    test::WriteFileBytes(FolderPaths[fpPointsColors] + "Outer.trp", "x");
    test::WriteFileBytes(FolderPaths[fpPointsColors] + "inner.trp", "x");
    FileManagerWindow window;
    Open(window, fkPoints, "OUTER", 2);
    // The order ignores letter case: by plain byte values the capital O would come before the
    // small i.
    ASSERT_EQ(window.Entries(), (std::vector<std::string>{"inner.trp", "Outer.trp"}));
    // The name asked for has no extension and other letter case, and still selects Outer.trp.
    EXPECT_EQ(window.SelectedIndex(), 1);
    window.OKButton_Click();
    EXPECT_EQ(FileManagerChoice, FolderPaths[fpPointsColors] + "Outer.trp");
    EXPECT_EQ(FileSelectionState.currentName, "Outer");
    EXPECT_EQ(ProgramSettings.FoldersMRU.front(), FolderPaths[fpPointsColors]);

    Open(window, fkPoints, "inner", 2);
    EXPECT_TRUE(FileManagerChoice.empty()) << "emptied on activation";
    window.CancelButton_Click();
    EXPECT_TRUE(FileManagerChoice.empty());
    // The fallback value is 5, so reading 0 shows that closing the window stored the setting.
    EXPECT_EQ(ReadFormSettingValue("FileManager", "PreviewOn", {}, 5), 0);
}

// An editor's own choice runs in a window of its own and leaves the file
// manager's kind, folder and selection as they were.
TEST_F(FileManagerWindowTest, ANestedChooserLeavesTheOuterWindow)
{
    fs::copy_file(kShipped + "Aspects/standard.asp", FolderPaths[fpAspects] + "a.asp");
    fs::copy_file(kShipped + "Aspects/standard.asp", FolderPaths[fpAspects] + "b.asp");
    fs::copy_file(kShipped + "Points & Colors/brady.fst",
                  FolderPaths[fpPointsColors] + "brady.fst");
    auto chooser = std::make_shared<FileManagerChooser>();
    InstallFileChooserUi(chooser);
    FileManagerWindow& outer = chooser->Window();
    // The capturing chooser is put in for a moment, so that the outer window can be prepared
    // without being shown and waiting for an answer. The real chooser then goes back in for the
    // nested call.
    InstallFileChooserUi(chooser_);
    OpenFileManagerFor(fkAspectSet, "b", 0);
    outer.Prepare(chooser_->last);
    InstallFileChooserUi(chooser);
    ASSERT_EQ(outer.SelectedIndex(), 1);

    bool nestedSeen = false;
    // ShowFileSelectForm does not return until its window closes, so the click is queued
    // beforehand and runs in that window's event loop.
    QTimer::singleShot(0, [&] {
        auto* nested = dynamic_cast<FileManagerWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(nested, nullptr);
        // Noted in a flag and checked after the call, since this also shows that the queued
        // function ran at all.
        nestedSeen = nested != &outer;
        nested->OKButton_Click();
    });
    ShowFileSelectForm("frmExtras", fkFixedStars, "brady", 0);
    EXPECT_TRUE(nestedSeen);
    EXPECT_EQ(ProgramSettings.StarFileName, "brady");
    // The nested choice was of fixed stars, so an aspect set here means that the shared selection
    // state was put back as well as the window's own.
    EXPECT_EQ(FileSelectionState.kind, fkAspectSet);
    EXPECT_EQ(outer.Kind(), fkAspectSet);
    EXPECT_EQ(outer.ListFolder(), FolderPaths[fpAspects]);
    EXPECT_EQ(outer.SelectedIndex(), 1);
    EXPECT_EQ(CurrentFileManager(), &outer);
    InstallFileChooserUi(nullptr);
}

TEST_F(FileManagerWindowTest, AThreeChartDesignPreviewsThreeChartsOfSlotOne)
{
    // The preview draws real wheels, so it needs the catalogue, glyphs, fonts and sign colours in
    // place. The glyph map is named before the glyph set is created.
    test::MakeStandardCatalogue();
    FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
    UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
    CreateGlyphSet();
    CreateFontManager();
    std::int16_t status = 0;
    LoadColourFile(kShipped + "Points & Colors/elements.csg", SignColours, 14, status);
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = "Preview";
    r.Details.DateTime.year = 1990;
    r.Details.DateTime.month = 6;
    r.Details.DateTime.day = 1;
    r.Details.Zone = MakeZoneRecord(0, "UT");
    r.Details.Latitude = 51.5f;
    r.HouseSystem = 1;
    // The preview needs a calculated chart in slot 1. A result other than 1 stops the test here,
    // before any drawing.
    ASSERT_EQ(CalcRadixChart(r, "", EventList{}, "", 0, 1, CalcOptions()), 1);
    for (const char* design : {"tri2.wh3", "uni2.wh1"})
        fs::copy_file(kShipped + "Wheels & Dials/" + design, FolderPaths[fpWheelsDials] + design);

    FileManagerWindow window;
    Open(window, fkWheelDesign, "tri2", 3);
    ASSERT_TRUE(window.PreviewShown());
    const WheelLayoutRecord& layout = PageWindows.WindowWheelLayout[kPreviewWindow][1];
    EXPECT_EQ(layout.NumCharts, 3);
    // The design has three chart positions but a single chart is loaded, so the layout repeats it.
    EXPECT_EQ(layout.PointerChartRef, -1) << "every position shows chart slot 1";
    const QPixmap preview = window.findChild<QLabel*>("picPreview")->pixmap();
    const QImage image = preview.toImage();
    ASSERT_FALSE(image.isNull());
    // Samples every second pixel of the middle row and counts those that are not white. A blank
    // picture gives 0, and the low limit of 10 leaves room for differences in fonts and line
    // drawing.
    int inked = 0;
    for (int x = 0; x < image.width(); x += 2)
        if (image.pixelColor(x, image.height() / 2) != QColor(Qt::white))
            ++inked;
    EXPECT_GT(inked, 10) << "the wheels cross the middle row";
    window.show();
    window.grab().save(QString::fromStdString(Artifact("file_manager_wheels.png")));
    window.hide();

    // The same window is used again for a kind without a preview, so the wheel picture must go
    // away.
    Open(window, fkAspectSet, "standard");
    EXPECT_FALSE(window.PreviewShown());
}

} // namespace
} // namespace zn

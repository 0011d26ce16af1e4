// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/settings/file_kinds.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/settings/program_settings.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks how a file kind and subkind lead to a display name, an extension, a list request and,
// after a choice, to the current file in the program settings. The table test calls
// GetFileKindInfo alone; FileSelectionTest puts a recorder in place of the file chooser, opens the
// file manager or a select form and reads both the request and FileSelectionState, which carries
// over from one call to the next. Applying a selection and asking for an image file name are
// tested without opening a list.
struct KindCase {
    const char* name;
    int16_t kind, subkind;
    const char* display;
    const char* extension;
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileKindInfoTest : public testing::TestWithParam<KindCase> {};

TEST_P(FileKindInfoTest, NameAndExtension)
{
    // The marker text shows which outputs were left alone: a kind or subkind outside the table
    // must not clear what the caller passed in.
    std::string display = "unchanged", extension = "unchanged";
    GetFileKindInfo(GetParam().kind, GetParam().subkind, display, extension);
    EXPECT_EQ(display, GetParam().display);
    EXPECT_EQ(extension, GetParam().extension);
}

// Name and extension are settled separately: kind 1 with subkind 9 still gets .asp but no name,
// while wheel subkind 6 gets both, with the extension of the first wheel.
INSTANTIATE_TEST_SUITE_P(
    Table, FileKindInfoTest,
    testing::Values(KindCase{"CurrentChartPoints", 0, -3, "Current Chart's Displayed Points",
                             ".pts"},
                    KindCase{"AspectedPoints", 0, 1, "Aspected Points", ".adp"},
                    KindCase{"PointSubkindOutside", 0, 10, "unchanged", "unchanged"},
                    KindCase{"AsteroidAspects", 15, 3, "Asteroid Aspect Set", ".asp"},
                    KindCase{"AspectSubkindOutside", 1, 9, "unchanged", ".asp"},
                    KindCase{"NakshatraFill", 2, 5, "Nakshatra Fill Colors", ".cnk"},
                    KindCase{"ColourSubkindOutside", 2, 6, "unchanged", "unchanged"},
                    KindCase{"WheelThree", 3, 3, "Wheel Design", ".wh3"},
                    KindCase{"WheelSixIsOne", 3, 6, "Wheel Design", ".wh1"},
                    KindCase{"DialFive", 4, 5, "Dial Design", ".di5"},
                    KindCase{"ExportEvents", 14, 3, "Export Events To...", ".cht"},
                    KindCase{"ChartDialogOutside", 14, 7, "unchanged", ".cht"},
                    KindCase{"Charts", 7, 99, "Charts", ".cht"},
                    KindCase{"UserDefinedPoints", 16, 0, "User-Defined Points", ".ptu"},
                    KindCase{"UnknownKind", 17, 0, "unchanged", "unchanged"}),
    test::NameOfCase{});

class RecordingChooser : public FileChooserUi {
  public:
    void ShowFileList(const FileListRequest& r) override { last = r; }
    FileListRequest last;
};

class FileSelectionTest : public testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // Made here and not as a plain member, because a member would be constructed before SetUp
        // has reset the program state.
        home_.emplace();
        MainSettingsFile = test::MakeTempFolder("s") + "Zenthra9.ini";
        InstallFileChooserUi(chooser_);
    }
    void TearDown() override
    {
        InstallFileChooserUi(nullptr);
        test::ResetProgramState();
    }
    std::optional<test::TempHome> home_;
    std::shared_ptr<RecordingChooser> chooser_ = std::make_shared<RecordingChooser>();
};

TEST_F(FileSelectionTest, FileManagerForChartsAndInterpretations)
{
    // .ZNcht is only the extension preselected in the list; the state takes the kind's own .cht.
    OpenFileManagerFor(7, "My Family", 0, ".ZNcht");
    EXPECT_EQ(chooser_->last.displayName, "Charts");
    EXPECT_EQ(chooser_->last.folder, FolderPaths[fpCharts]);
    EXPECT_EQ(chooser_->last.pattern, "*.cht;*.ZNcht;*.ost");
    EXPECT_EQ(chooser_->last.selectExtension, ".ZNcht");
    EXPECT_EQ(FileSelectionState.extension, ".cht");
    EXPECT_EQ(FileSelectionState.selectionForm, "FileManager");

    OpenFileManagerFor(6, "standard", 1);
    EXPECT_EQ(chooser_->last.folder, FolderPaths[fpInterpretations]);
    // The key is picked up by the next opening without a reload, it wins over the folder table,
    // and the missing final slash is added.
    WriteIniString("Zenthra", "InterpPath", "/shared/interps");
    OpenFileManagerFor(6, "standard", 1);
    EXPECT_EQ(chooser_->last.folder, "/shared/interps/");
    EXPECT_EQ(chooser_->last.pattern, "*.int");

    ShowFileSelectForm("frmMidpoints", 9, "allparts", 4);
    EXPECT_EQ(chooser_->last.folder, FolderPaths[fpPointsColors]);
    EXPECT_EQ(FileSelectionState.subkind, 1) << "the subkind is not stored";
    EXPECT_EQ(chooser_->last.form, "frmMidpoints");
    // The file manager's own choice in progress is given back.
    EXPECT_EQ(FileSelectionState.kind, 6);
    EXPECT_EQ(FileSelectionState.selectionForm, "FileManager");
}

TEST_F(FileSelectionTest, ApplyMakesTheFileCurrent)
{
    ApplyFileSelection(4, 2, ".di2", "dial45");
    ApplyFileSelection(3, 2, ".wh2", "bi3");
    ApplyFileSelection(7, 0, ".ZNcht", "Clients");
    ApplyFileSelection(2, 3, ".cas", "mono");
    ApplyFileSelection(0, 1, ".adp", "majors");
    ApplyFileSelection(4, 8, ".di1", "ignored");
    // Subkinds count from 1 and the arrays from 0, so subkind 2 lands in entry 1. What is stored
    // differs: a dial with its folder, a wheel as name and extension, charts with the extension in
    // a field of its own, the others as bare names.
    EXPECT_EQ(ProgramSettings.DialFile[1], FolderPaths[fpWheelsDials] + "dial45.di2");
    EXPECT_EQ(ProgramSettings.WheelFile[1], "bi3.wh2");
    EXPECT_EQ(ProgramSettings.ChartFileName, "Clients");
    EXPECT_EQ(ProgramSettings.ChartFileExt, ".ZNcht");
    EXPECT_EQ(ProgramSettings.ColAspFileName, "mono");
    EXPECT_EQ(ProgramSettings.AspPntFileName, "majors");
}

class ScriptedDialog : public SaveFileDialog {
  public:
    bool Show(const SaveDialogRequest& r, std::string& chosen) override
    {
        asked = r;
        chosen = answer;
        // An empty answer plays the part of the Cancel button.
        return !answer.empty();
    }
    SaveDialogRequest asked;
    std::string answer;
};

TEST_F(FileSelectionTest, ImageFileDialog)
{
    ScriptedDialog dialog;
    std::string name = "/old/Ann natal.bmp";
    bool cancelled = false;
    // Format 7 turns the proposed .bmp into .gif; the blanks around the answer are cut off before
    // it reaches name.
    dialog.answer = " /pictures/Ann.gif ";
    AskImageFileName(dialog, 7, name, cancelled);
    EXPECT_EQ(dialog.asked.fileName, "/old/Ann natal.gif");
    EXPECT_EQ(dialog.asked.filter, "GIF Files (*.gif)|*.gif");
    EXPECT_EQ(dialog.asked.title, "Save Image to File As...");
    EXPECT_EQ(dialog.asked.flags, 0x8806);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(name, "/pictures/Ann.gif");

    // On cancel the name keeps the answer confirmed before, whose folder, /pictures/, is also
    // where this dialog starts.
    dialog.answer.clear();
    AskImageFileName(dialog, 9, name, cancelled);
    EXPECT_EQ(dialog.asked.initialFolder, "/pictures/") << "the next dialog starts there";
    EXPECT_EQ(dialog.asked.defaultExtension, "pdf");
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(name, "/pictures/Ann.gif");
}

} // namespace
} // namespace zn

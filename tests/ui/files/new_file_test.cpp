// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/new_file_model.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <optional>

#include "core/files/folder_paths.h"
#include "core/settings/file_kinds.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/files/editor_registry.h"
#include "ui/files/file_manager_model.h"
#include "ui/files/file_manager_window.h"
#include "ui/files/new_file_dialog.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Checks how a typed name becomes a new file, first by calling CheckNewFileName() alone and then
// through the file manager. In the full path, OpenFileManagerFor() hands a request to the
// installed chooser, which here just records it; the window is prepared from that record, and OK
// in its create dialog writes the file, selects it and opens an editor where one is due. The
// request must therefore be recorded before window.Prepare() reads it. Chooser and editors are
// global registrations, so the fixture resets both after each test.
struct NewFileChooser : FileChooserUi {
    void ShowFileList(const FileListRequest& request) override { last = request; }
    FileListRequest last;
};

class NewFile : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home_.emplace();
        for (int folder : {fpAspects, fpPointsColors, fpCharts, fpPlaces, fpSettings,
                           fpAppDataLocal, fpAppDataRoaming})
            fs::create_directories(FolderPaths[folder]);
        // File names are appended to folder_ directly, so the path has to end in a separator.
        folder_ = FolderPaths[fpCharts];
    }
    void TearDown() override
    {
        // The second test registers lambdas that refer to its local vector. That vector is gone by
        // now, so the registrations must not stay in use after the test.
        InstallFileEditors();
        InstallFileChooserUi(nullptr);
        test::ResetProgramState();
        home_.reset();
    }
    std::optional<test::TempHome> home_;
    std::string folder_;
};

TEST_F(NewFile, NamesAreCheckedBeforeAnythingIsWritten)
{
    test::WriteFileBytes(folder_ + "Family.ZNcht", "x");
    test::WriteFileBytes(folder_ + "Friends.cht", "x");
    struct Case {
        std::string typed;
        const char* message; // nullptr: accepted
    };
    // Sized so that folder, name and the four characters of ".cht" come to 257. With a folder path
    // of 40 characters the name has 213: 40 + 213 + 4 = 257. Dropping one character gives 256, the
    // longest path accepted.
    const std::string longName(256 - folder_.size() - 4 + 1, 'n');
    // The explicit length 3 keeps the NUL inside the name; built from the bare literal, the string
    // would end after "a" and no longer test it.
    const Case cases[] = {
        {"   ", kBlankNameText},
        {"a/b", kInvalidNameText},
        {"..", kInvalidNameText},
        {"a\tb", kInvalidNameText},
        {std::string("a\0b", 3), kInvalidNameText},
        {"family", kDuplicateNameText},  // the ".ZNcht" twin of "family.cht"
        {"FRIENDS", kDuplicateNameText}, // a case twin
        {longName, kInvalidNameText},    // 257 characters with the extension
        {longName.substr(1), nullptr},   // 256
        {"  New People  ", nullptr},
        {"report.old", nullptr}, // a typed extension stays part of the name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const NewFileName file = CheckNewFileName(folder_, c.typed, ".cht");
        EXPECT_EQ(file.ok, c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(file.message, c.message);
        }
    }
    // Outer blanks go, inner ones stay. path carries the extension passed in, while createPath
    // carries ".ZNcht", the form in which a chart file is written.
    const NewFileName file = CheckNewFileName(folder_, "  New People  ", ".cht");
    EXPECT_EQ(file.name, "New People");
    EXPECT_EQ(file.path, folder_ + "New People.cht");
    EXPECT_EQ(file.createPath, folder_ + "New People.ZNcht");
    EXPECT_EQ(CheckNewFileName(folder_, "report.old", ".pts").path, folder_ + "report.old.pts");
    // The titles separate cases that the message text does not: an overlong name shares
    // kInvalidNameText with a bad character but has a title of its own.
    EXPECT_EQ(CheckNewFileName(folder_, "   ", ".cht").title, "Invalid File Name");
    EXPECT_EQ(CheckNewFileName(folder_, "FRIENDS", ".cht").title, "Duplicate File Name");
    EXPECT_EQ(CheckNewFileName(folder_, longName, ".cht").title, "File Name Error");
}

// The dialog over the file manager: the creator of the kind writes the file,
// the list selects it, and the kind's editor opens on it.
TEST_F(NewFile, TheCreatorOfTheKindWritesTheFileAndTheEditorOpens)
{
    auto chooser = std::make_shared<NewFileChooser>();
    InstallFileChooserUi(chooser);
    std::vector<std::string> opened;
    // Places get a recording editor too, although the table expects none to open for them, so that
    // case shows the editor is held back and not just absent. kAnySubkind lets one registration
    // serve point subkinds 0 and 5.
    for (int16_t kind : {fkPoints, fkAspectSet, fkColours, fkAsteroids, fkPlaces})
        RegisterFileEditor(kind, kAnySubkind, [&](const FileEditRequest& r) {
            opened.push_back(std::to_string(r.kind) + " " + r.entry + (r.created ? " new" : ""));
        });
    struct Case {
        int16_t kind, subkind;
        std::string typed, entry;
        bool editor;
    };
    // The extension follows from kind and subkind together: fkPoints gives ".pts" with subkind 0
    // and ".etp" with subkind 5.
    const Case cases[] = {
        {fkAspectSet, 0, "tight", "tight.asp", true},   {fkPoints, 0, "mine", "mine.pts", true},
        {fkPoints, 5, "extra", "extra.etp", true},      {fkColours, 3, "mono", "mono.cas", true},
        {fkAsteroids, 0, "belt", "belt.ast", true},     {fkPlaces, 0, "trips", "trips.plc", false},
        {fkCharts, 0, "people", "people.ZNcht", false},
    };
    FileManagerWindow window;
    ScopedRecordingMessages messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        opened.clear();
        OpenFileManagerFor(c.kind, "", c.subkind);
        window.Prepare(chooser->last);
        NewFileDialog& dialog = window.CreateDialog();
        // The name goes in before Prepare(), so the test also relies on Prepare() leaving the
        // typed text alone.
        dialog.FileName()->setText(QString::fromStdString(c.typed));
        dialog.Prepare(c.kind, c.subkind);
        dialog.OKButton_Click();
        const std::string path = window.ListFolder() + c.entry;
        EXPECT_TRUE(fs::exists(path));
        // EditFileName keeps the name as typed, "tight" and not "tight.asp".
        EXPECT_EQ(EditFileName, c.typed);
        // This has to stop the test: a negative index cast to size_t below would reach far outside
        // the list.
        ASSERT_GE(window.SelectedIndex(), 0);
        EXPECT_EQ(window.Entries()[static_cast<size_t>(window.SelectedIndex())], c.entry);
        EXPECT_EQ(opened.size(), c.editor ? 1u : 0u);
        if (c.editor && !opened.empty()) {
            EXPECT_EQ(opened[0], std::to_string(c.kind) + " " + c.entry + " new");
        }
    }
    // Initial contents differ by kind: an asteroid selection starts with a title line ending in CR
    // LF, while a places file starts with no bytes at all.
    EXPECT_EQ(test::ReadFileBytes(FolderPaths[fpPointsColors] + "belt.ast"),
              "New Asteroid Selection\r\n");
    EXPECT_EQ(fs::file_size(FolderPaths[fpPlaces] + "trips.plc"), 0u);
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "chart_db_fixture.h"
#include "core/files/file_utils.h"
#include "ui/common/file_dialogs.h"
#include "ui/database/merge_charts_model.h"
#include "ui/database/merge_charts_window.h"

namespace zn {
namespace {

// Checks how chart files are collected, shown and merged into a destination file, first on the
// model and then through the window. The tests write real chart files into temporary folders, hand
// their names to the model and compare its list, its summary text and the recorded messages. The
// model is given folders without a trailing slash, while the fixture's folders end in one, so this
// helper cuts it off; the folder must not be empty. Recent folders and the folder browser have
// tests of their own, the last of which runs without the fixture.
std::string WithoutSlashForTest(std::string folder)
{
    folder.pop_back();
    return folder;
}

class MergeCharts : public test::ChartDbFixture {
  protected:
    // A kind-3 file in the folder holding charts of the names.
    std::string FileWith(const std::string& folder, const std::string& name,
                         const std::vector<std::string>& people)
    {
        // The title is made from the file name, which the description test relies on.
        // OpenChartFile sets `count` to the number of records, so ++count is the next free record
        // number, 1 in a new file. The file is closed before returning so that a merge can open it
        // again.
        const std::string path = folder + name;
        int status = -1;
        CreateChartFile(path, ChartFileV67, "Title of " + name, status);
        std::int32_t count = 0;
        int file = OpenChartFile(path, count);
        for (const std::string& person : people)
            EXPECT_TRUE(WriteChartFileRecord(ChartFileV67, file, ++count, Person(person)));
        CloseChartFile(ChartFileV67, file);
        return path;
    }
    // Created with the fixture object, so before SetUp runs.
    std::string other = test::MakeTempFolder("other");
};

TEST_F(MergeCharts, OpenedForADestinationThatAloneClosesSilently)
{
    MergeChartsModel model;
    // The folder need not exist: the model just joins folder and name with a slash.
    model.SetDestination("/f", "D.ZNcht");
    EXPECT_EQ(model.MergeList, (std::vector<std::string>{"D.ZNcht"}));
    EXPECT_EQ(model.DestinationCaption, "D.ZNcht");
    EXPECT_EQ(model.DestinationPath, "/f/D.ZNcht");
    EXPECT_TRUE(model.NothingToMerge());
    // A list holding nothing but the destination, in whatever case, and an empty list both count
    // as nothing to merge.
    model.MergeList = {"d.znCHT"};
    EXPECT_TRUE(model.NothingToMerge()) << "the destination compares ignoring case";
    model.MergeList.clear();
    EXPECT_TRUE(model.NothingToMerge());
}

TEST_F(MergeCharts, ListKeepsBareNamesUntilAnotherFolderJoins)
{
    MergeChartsModel model;
    model.SetDestination("/f", "D.ZNcht");
    // The destination is already listed, so adding it again changes nothing. Upper case sorts
    // before lower case by character code, which puts "b" after "D".
    model.Add("/f", {"b.ZNcht", "A.ZNcht", "D.ZNcht"});
    EXPECT_EQ(model.MergeList, (std::vector<std::string>{"A.ZNcht", "D.ZNcht", "b.ZNcht"}))
        << "sorted by character code, never twice";
    // One file from another folder makes bare names ambiguous, so every entry and the caption
    // change to full paths.
    model.Add("/g", {"C.ZNcht"});
    EXPECT_TRUE(model.FullPaths);
    EXPECT_EQ(model.MergeList,
              (std::vector<std::string>{"/f/A.ZNcht", "/f/D.ZNcht", "/f/b.ZNcht", "/g/C.ZNcht"}));
    EXPECT_EQ(model.DestinationCaption, "/f/D.ZNcht");
    // Rows count from 0, so 3 is the entry from "/g". With it gone the names can be shortened
    // again.
    model.Remove({3});
    EXPECT_FALSE(model.FullPaths) << "all in the destination's folder again";
    EXPECT_EQ(model.MergeList, (std::vector<std::string>{"A.ZNcht", "D.ZNcht", "b.ZNcht"}));
    EXPECT_EQ(model.DestinationCaption, "D.ZNcht");
}

TEST_F(MergeCharts, ButtonStatesFollowTheSelection)
{
    struct Case {
        int f, m, count;
        bool setDestination, add, remove, merge;
    };
    // In these rows Set Destination is on when f + m is exactly one: 1+0 and 0+1 allow it, 2+0 and
    // 1+1 do not. Add follows f, Remove follows m, and Merge is on as soon as the count is above
    // zero.
    for (const Case& c :
         {Case{2, 0, 1, false, true, false, true}, Case{1, 0, 0, true, true, false, false},
          Case{0, 1, 3, true, false, true, true}, Case{1, 1, 3, false, true, true, true}}) {
        const MergeButtonStates s = MergeButtons(c.f, c.m, c.count);
        EXPECT_EQ(s.SetDestination, c.setDestination) << c.f << c.m;
        EXPECT_EQ(s.Add, c.add);
        EXPECT_EQ(s.Remove, c.remove);
        EXPECT_EQ(s.Merge, c.merge);
    }
}

TEST_F(MergeCharts, RecentFoldersMoveToTheTopAndDropTheEleventh)
{
    EXPECT_EQ(RecentFolderCaptions(), (std::vector<std::string>{"[Empty]"}));
    // Ten folders are kept, so the eleventh pushes out "/f1/" and leaves "/f11/" at the top and
    // "/f2/" at the bottom.
    for (int k = 1; k <= 11; ++k)
        AddRecentFolder("/f" + std::to_string(k) + "/");
    EXPECT_EQ(ProgramSettings.FoldersMRU.size(), 10u);
    // Matches "/f5/" without regard to case: the entry moves to the top in its new spelling, and
    // since nothing is added, "/f2/" stays tenth.
    AddRecentFolder("/F5/");
    EXPECT_EQ(RecentFolderCaptions().front(), "1 /F5/");
    EXPECT_EQ(RecentFolderCaptions().back(), "10 /f2/");
    // Positions count from 1 like the captions, so this removes "/F5/".
    RemoveRecentFolder(1);
    EXPECT_EQ(RecentFolderCaptions().front(), "1 /f11/");
}

TEST_F(MergeCharts, DescriptionIsTheChartFileTitle)
{
    const std::string path = FileWith(charts, "D.ZNcht", {});
    EXPECT_EQ(MergeFileDescription(path), "Title of D.ZNcht");
    // Forty bytes are too few to hold a title. That is answered with a placeholder text and no
    // message, whereas a file that cannot be opened gives no value and a message.
    test::WriteFileBytes(other + "short.cht", std::string(40, 'x'));
    EXPECT_EQ(MergeFileDescription(other + "short.cht"), "(No description found)");
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(MergeFileDescription(other + "missing.cht"), std::nullopt);
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_NE(messages->Last().text.find("missing.cht"), std::string::npos);
    // A name that cannot be read as a file is reported with its path too.
    const std::string folder = other + "folder.cht";
    std::filesystem::create_directories(folder);
    // Clears the message about the missing file, so the checks below see the folder's own message.
    messages->Clear();
    EXPECT_EQ(MergeFileDescription(folder), std::nullopt);
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_NE(messages->Last().text.find(folder), std::string::npos);
}

TEST_F(MergeCharts, MergeSummaryCountsFilesAndChartsAndGoesOnAfterAFailure)
{
    FileWith(charts, "D.ZNcht", {"Ann"});
    FileWith(charts, "A.ZNcht", {"Ann", "Bob"});
    FileWith(charts, "B.ZNcht", {"Cid"});
    int status = -1;
    CreateChartFile(other + "K2.cht", ChartFileV5, "kind 2", status);
    MergeChartsModel model;
    model.SetDestination(WithoutSlashForTest(charts), "D.ZNcht");
    model.Add(WithoutSlashForTest(charts), {"A.ZNcht", "B.ZNcht"});
    const std::string summary = model.Merge();
    // The destination is not counted as a merged file. Ann is in it already, so of the charts in A
    // and B just Bob and Cid are brought in.
    EXPECT_EQ(summary, "Merge finished.\r\n\r\n2 files were merged into \"" + charts +
                           "D.ZNcht\", bringing in 2 merged charts.");
    EXPECT_TRUE(messages->shown.empty());
    // A destination that cannot take charts is reported; the other files merge.
    MergeChartsModel second;
    second.SetDestination(WithoutSlashForTest(other), "K2.cht");
    second.Add(WithoutSlashForTest(charts), {"A.ZNcht"});
    // Position 19 is right after "Merge finished." (15 characters) and two line breaks of two
    // characters each. The summary still comes back although the merge of the one file failed.
    EXPECT_EQ(second.Merge().find("0 files were merged"), 19u);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->shown[0].text.find("Error occurred whilst merging file."),
              std::string::npos);
}

TEST_F(MergeCharts, WindowMergesAndRendersItsList)
{
    FileWith(charts, "D.ZNcht", {"Ann"});
    FileWith(charts, "A.ZNcht", {"Bob"});
    test::WriteFileBytes(charts + "notes.txt", "not a chart file");
    MergeChartsWindow window;
    window.SetDestination(WithoutSlashForTest(charts), "D.ZNcht");
    window.show();
    auto* files = window.findChild<QListWidget*>("Files");
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->count(), 2) << "chart files only";
    // Row 0 has to be A: adding D, the destination, would leave the merge list at one entry.
    files->item(0)->setSelected(true);
    window.findChild<QPushButton*>("AddButton")->click();
    EXPECT_EQ(window.findChild<QListWidget*>("MergeList")->count(), 2);
    // A picture is saved only when the environment variable names a folder for it.
    if (const char* shot = std::getenv("ZN_WINDOW_SHOTS"))
        window.grab().save(QString(shot) + "/merge_charts.png");
    window.findChild<QPushButton*>("OKButton")->click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text.find("1 files were merged"), 19u);
    // After a merge the window shows the summary, closes and empties its list.
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.Model().MergeList.empty());
}

// Set Destination takes the first file selected in the file list before the
// first entry selected in the merge list, and keeps the destination when
// neither list has a selection.
TEST_F(MergeCharts, SetDestinationPrefersTheFileListsSelection)
{
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::vector<int> rows;
        const char* path;
    };
    const Case cases[] = {
        {"a file and an entry", {"B.ZNcht", "C.ZNcht"}, {1}, "/g/B.ZNcht"},
        {"entries only", {}, {1, 0}, "/f/E.ZNcht"},
        {"nothing selected", {}, {}, "/f/D.ZNcht"},
    };
    for (const Case& c : cases) {
        MergeChartsModel model;
        model.SetDestination("/f", "D.ZNcht");
        model.MergeList = {"D.ZNcht", "E.ZNcht"};
        model.SetDestinationFromSelection("/g", c.files, c.rows);
        EXPECT_EQ(model.DestinationPath, c.path) << c.name;
    }
}

TEST(FolderBrowse, StartFolderIsPreselectedAndCancelGivesEmptyText)
{
    InstallFileServicesUi(std::make_shared<QtFileServicesUi>());
    const std::string start = test::MakeTempFolder("start");
    QString selected;
    // ChooseFolder blocks until its dialog is closed, so the answer is scheduled beforehand and
    // runs inside the dialog's own event loop. It notes the preselected folder and then cancels,
    // which lets the call return.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                selected = dialog->selectedFiles().value(0);
                dialog->reject();
            }
    });
    EXPECT_EQ(ChooseFolder("Select the folder containing Zenthra User Files", start, false), "");
    // Qt reports the folder without the trailing slash that `start` carries.
    EXPECT_EQ(selected.toStdString() + "/", start);
    // Takes the real dialogs out again, so that later tests do not open them.
    InstallFileServicesUi(nullptr);
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>

#include "chart_db_window_fixture.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "data/chartfiles/record_comments.h"
#include "ui/database/chart_db_delete.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Runs the chart delete command against real chart files and checks what is left on disk, what was
// asked and which row is selected next. Make writes a file, makes it the current one and lists it
// in the model; a test then queues message box answers, calls mnuDel_Click and reads the file back
// through Contents. The queued answers must be in place before the call, because the command asks
// its questions while it runs. Mode 1 deletes the selected rows, mode 2 the duplicates.
struct Stored {
    std::string name;
    std::string comment;
};

class ChartDbDelete : public test::ChartDbWindow, public ::testing::WithParamInterface<int> {
  protected:
    // A file of the kind with the charts and comments, current and listed in
    // file order.
    std::string Make(const std::vector<Stored>& charts, int kind = -2)
    {
        // -2 stands for "use the test's parameter". Tests without a parameter must pass a kind, as
        // GetParam has no value there.
        if (kind == -2)
            kind = GetParam();
        const std::string path = NewFile("people.cht", kind);
        std::int32_t count = 0;
        int file = OpenChartFile(path, count);
        // Taken right after opening, so that writing and closing use the kind of this file even if
        // the global changes later.
        const int k = CurrentChartFileKind;
        for (const Stored& s : charts) {
            ChartRecord chart = Person(s.name);
            // Record numbers start at 1, so the count is raised before each write: in a new file
            // the first chart becomes record 1.
            EXPECT_TRUE(WriteRecordWithComment(k, file, path, ++count, 0, chart, s.comment));
        }
        CloseChartFile(k, file);
        MakeCurrentChartFile("people", ".cht");
        model.Load();
        // With -1 the rows keep file order, so row r shows record r + 1 and the tests can name
        // charts by their position in the list passed to Make.
        model.Settings.SortBy = -1;
        model.List(0);
        return path;
    }

    // Opens the file afresh instead of asking the model, so the tests see what was really written.
    // Each comment is fetched through the link stored in its own record.
    static std::vector<Stored> Contents(const std::string& path)
    {
        std::vector<Stored> seen;
        std::int32_t count = 0;
        int file = OpenChartFile(path, count);
        const int kind = CurrentChartFileKind;
        for (std::int32_t n = 1; n <= count; ++n) {
            ChartRecord chart;
            EXPECT_TRUE(ReadChartFileRecord(kind, file, n, chart));
            seen.push_back({TrimBlanks(StripAtNull(chart.Details.Name)),
                            RecordComment(kind, file, path, n, chart.CommentLink)});
        }
        CloseChartFile(kind, file);
        return seen;
    }

    // Joins name and comment for one-line comparisons: {"A", "a"} gives "A:a", and a chart without
    // a comment gives just "E".
    static std::vector<std::string> Names(const std::vector<Stored>& charts)
    {
        std::vector<std::string> names;
        for (const Stored& s : charts)
            names.push_back(s.name + (s.comment.empty() ? "" : ":" + s.comment));
        return names;
    }

    std::vector<Stored> Five()
    {
        return {{"A", "a"}, {"B", ""}, {"C", "c"}, {"D", "d"}, {"E", ""}};
    }

    ChartDbModel model;
};

TEST_P(ChartDbDelete, SelectedChartsGoAndANearbyRowIsSelected)
{
    const std::string path = Make(Five());
    // No declines the individual questions, so both charts go after this single message.
    messages->Answer(msg::No);
    const ChartDeleteResult result = mnuDel_Click(model, {{1, 3}, 3}, 1);
    EXPECT_EQ(result.Deleted, 2);
    // Position counts from 1. The current row 3 is the fourth chart; less the 2 deleted, plus 1,
    // that gives 3, which is E in the shortened list.
    EXPECT_EQ(result.Position, 4 - 2 + 1);
    EXPECT_EQ(Names(Contents(path)), (std::vector<std::string>{"A:a", "C:c", "E"}));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "2 charts have been selected for deletion.  Do you wish to "
                                       "confirm the deletion of each chart individually?");
    EXPECT_EQ(messages->shown[0].title, "Delete charts");
}

TEST_P(ChartDbDelete, CancelAtTheSecondQuestionKeepsEveryLaterChart)
{
    const std::string path = Make(Five());
    // The answers are used in order: Yes to being asked one by one, Yes for A, Cancel at C. E is
    // therefore never asked about and stays.
    for (int answer : {msg::Yes, msg::Yes, msg::Cancel})
        messages->Answer(answer);
    const ChartDeleteResult result = mnuDel_Click(model, {{0, 2, 4}, 4}, 1);
    EXPECT_EQ(result.Deleted, 1);
    EXPECT_EQ(Names(Contents(path)), (std::vector<std::string>{"B", "C:c", "D:d", "E"}));
    ASSERT_EQ(messages->shown.size(), 3u) << "no question after Cancel";
    // A search from the end limited to index 0 returns 0 only if the text begins with this string.
    EXPECT_EQ(messages->shown[1].text.rfind("Delete the following chart?\r\n\r\nA\r\n", 0), 0u);
    EXPECT_TRUE(fs::exists(path + ".bak")) << "the old file stays recoverable";
}

TEST_P(ChartDbDelete, TheLastRowDeletedSelectsTheNewLastRow)
{
    Make(Five());
    messages->Answer(msg::No);
    // The same sum gives 5 - 1 + 1 = 5, but only four charts remain, so the position is held at 4.
    EXPECT_EQ(mnuDel_Click(model, {{4}, 4}, 1).Position, 4);
}

TEST_P(ChartDbDelete, DuplicatesGoTheirCommentsMoveForward)
{
    const std::string path = Make(
        {{"Twin", "X"}, {"Solo", ""}, {"Twin", ""}, {"Twin", ""}, {"Pair", "Y"}, {"Pair", ""}});
    messages->Answer(msg::OK);
    EXPECT_EQ(mnuDel_Click(model, {{}, 0}, 2).Deleted, 3);
    // Twin:X comes after Solo because a later Twin is the one kept, and it takes over the comment
    // X of the deleted first record. Pair works the same way: the second record stays and receives
    // Y.
    EXPECT_EQ(Names(Contents(path)), (std::vector<std::string>{"Solo", "Twin:X", "Pair:Y"}));
    EXPECT_EQ(messages->Last().text, "Charts deleted: 3");
    EXPECT_EQ(messages->Last().title, "Finished");
}

TEST_P(ChartDbDelete, DifferingCommentsAreCountedInTheSummary)
{
    const std::string path = Make({{"Twin", "X"}, {"Twin", "Y"}, {"Twin", ""}});
    messages->Answer(msg::OK);
    mnuDel_Click(model, {{}, 0}, 2);
    // X and Y can't be merged into one record, so two Twins remain. Only the spare without a
    // comment of its own is lost from the count.
    EXPECT_EQ(Names(Contents(path)), (std::vector<std::string>{"Twin:X", "Twin:Y"}));
    EXPECT_EQ(messages->Last().text, "Charts deleted: 1\r\n\r\n1 duplicate charts were not deleted "
                                     "because they had differing comments text.");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChartDbDelete, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Kind" + std::to_string(info.param); });

// Holds the tests that need one particular file kind, so they run once each and name the kind
// themselves.
class ChartDbDeleteRefusals : public ChartDbDelete {};

TEST_F(ChartDbDeleteRefusals, TheOldestKindIsReadOnlyAndStaysByteIdentical)
{
    // No charts are passed because NewFile already puts one record into a file of this kind, which
    // gives row 0 something to select.
    const std::string path = Make({}, ChartFileV12);
    const std::string before = test::ReadFileBytes(path);
    EXPECT_FALSE(mnuDel_Click(model, {{0}, 0}, 1).Relist);
    EXPECT_FALSE(mnuDel_Click(model, {{}, 0}, 2).Relist);
    EXPECT_EQ(test::ReadFileBytes(path), before);
    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_NE(messages->shown[0].text.find("read only"), std::string::npos);
}

TEST_F(ChartDbDeleteRefusals, ADamagedMiddleRecordRewritesNothing)
{
    // The two A charts are duplicates, so there is a deletion to make and the damage is what
    // prevents it.
    const std::string path = Make({{"A", ""}, {"A", ""}, {"B", ""}}, ChartFileV5);
    // Record 2's latitude (record at 2 x 292, details at +2, latitude at +94)
    // far outside its range.
    std::string bytes = test::ReadFileBytes(path);
    const float bad = 999.0f;
    // The latitude starts at byte 584 + 2 + 94 = 680. Four bytes replace four, so the file length
    // and all later offsets stay the same.
    bytes.replace(2 * 292 + 2 + 94, 4, reinterpret_cast<const char*>(&bad), 4);
    test::WriteFileBytes(path, bytes);
    messages->Answer(msg::OK);
    const ChartDeleteResult result = mnuDel_Click(model, {{}, 0}, 2);
    EXPECT_EQ(result.Deleted, 0);
    EXPECT_EQ(test::ReadFileBytes(path), bytes);
    // No backup means the command stopped before it began to replace the file.
    EXPECT_FALSE(fs::exists(path + ".bak"));
    EXPECT_NE(messages->Last().text.find("could not be read"), std::string::npos);
}

TEST_F(ChartDbDeleteRefusals, CancelAtTheOpeningQuestionReadsNothing)
{
    const std::string path = Make({{"A", ""}, {"A", ""}}, ChartFileV67);
    messages->Answer(msg::Cancel);
    EXPECT_FALSE(mnuDel_Click(model, {{}, 0}, 2).Relist);
    messages->Answer(msg::Cancel);
    EXPECT_FALSE(mnuDel_Click(model, {{0}, 0}, 1).Relist);
    EXPECT_EQ(Contents(path).size(), 2u);
    EXPECT_FALSE(mnuDel_Click(model, {{}, 0}, 1).Relist) << "no row selected: no question";
    // Two messages for three calls: the last one, with no row selected, returns before asking.
    EXPECT_EQ(messages->shown.size(), 2u);
}

// The window's delete items run the command and list the file again.
TEST_F(ChartDbDeleteRefusals, TheWindowsDuplicateItemRewritesAndRelists)
{
    Make({{"Twin", ""}, {"Twin", ""}, {"Solo", ""}}, ChartFileV67);
    ChartDB& w = Window();
    messages->Answer(msg::OK);
    QAction* item = w.findChild<QAction*>("mnuDel2");
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(messages->Last().text, "Charts deleted: 1");
    EXPECT_EQ(w.findChild<QTreeView*>("lstPrimary")->model()->rowCount(), 2);
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>

#include "data/chartfiles/chart_file_images.h"
#include "data/chartfiles/chart_file_test_files.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

using test::OsloChart;

// Tests finding and removing duplicate charts, and reading a chart file whole and writing it back.
// The first two suites are tables: a row changes one field of a copied chart and says whether the
// pair still counts as a duplicate, or lists the comments of equal copies and which of them stay.
// The last two go through real files, where entries are read with ReadChartFileEntries, and the
// intact ones are turned into an image, written and compared.
struct DuplicateCase {
    const char* name;
    std::function<void(ChartRecord&)> change;
    bool duplicate;
};

class DuplicateRule : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(DuplicateRule, ComparesTheListedFieldsOnly)
{
    // b starts as an exact copy, so the one change decides the result. Both orders are tried
    // because the rule has to be symmetric.
    const ChartRecord a = OsloChart("John Smith");
    ChartRecord b = a;
    GetParam().change(b);
    EXPECT_EQ(DuplicateCharts(a, b), GetParam().duplicate);
    EXPECT_EQ(DuplicateCharts(b, a), GetParam().duplicate);
}

// Rows with true are differences the rule passes over: letter case, the comment link, option bits,
// the type value and the base chart's calendar style. The chart's own calendar style, a second of
// time or a full stop in the name does make two charts different.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateRule,
    ::testing::Values(
        DuplicateCase{"NameInOtherCase", [](ChartRecord& c) { c.Details.Name = "JOHN SMITH"; },
                      true},
        DuplicateCase{"NameWithFullStop", [](ChartRecord& c) { c.Details.Name = "John Smith."; },
                      false},
        DuplicateCase{"PlaceCase", [](ChartRecord& c) { c.Details.Place = "OSLO"; }, true},
        DuplicateCase{"TypeValue", [](ChartRecord& c) { c.TypeValue = 2.5; }, true},
        DuplicateCase{"OptionBits", [](ChartRecord& c) { c.OptionBits = 2; }, true},
        DuplicateCase{"BaseCalendarStyle", [](ChartRecord& c) { c.BaseDetails.CalendarStyle = 2; },
                      true},
        DuplicateCase{"CommentLink", [](ChartRecord& c) { c.CommentLink = 9; }, true},
        DuplicateCase{"UserSVP", [](ChartRecord& c) { c.UserSVP = 24.5f; }, false},
        DuplicateCase{"Coordinates", [](ChartRecord& c) { c.Coordinates = 2; }, false},
        DuplicateCase{"CalendarStyle", [](ChartRecord& c) { c.Details.CalendarStyle = 1; }, false},
        DuplicateCase{"Second", [](ChartRecord& c) { c.Details.DateTime.second = 1; }, false},
        DuplicateCase{"BaseName", [](ChartRecord& c) { c.BaseDetails.Name = "Other"; }, false},
        DuplicateCase{"SourceCase", [](ChartRecord& c) { c.Source = "BIRTH CERTIFICATE"; }, true},
        DuplicateCase{"Rating", [](ChartRecord& c) { c.Rating = "AA"; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// In each row, deleted plus the size of kept equals the number of copies.
struct CommentCase {
    const char* name;
    std::vector<std::string> comments; // of equal copies, in file order
    std::vector<std::string> kept;     // comments of the copies that stay
    int deleted;
    int differing;
};

class DuplicateComments : public ::testing::TestWithParam<CommentCase> {};

TEST_P(DuplicateComments, TheLastCopyStaysAndCommentsMoveForward)
{
    std::vector<HeldChartEntry> entries;
    for (const std::string& comment : GetParam().comments) {
        HeldChartEntry e;
        e.Chart = OsloChart("Twin");
        e.Comment = comment;
        entries.push_back(e);
    }
    HeldChartEntry other;
    other.Chart = OsloChart("Other");
    // The other chart goes between the first copy and the rest, so equal charts are not neighbours
    // and the removal has to look past it. With a single copy, begin() + 1 is end(), a valid place
    // to insert.
    entries.insert(entries.begin() + 1, other);
    const DuplicateRemoval removal = RemoveDuplicateCharts(entries);
    std::vector<std::string> kept;
    for (const HeldChartEntry& e : removal.Kept)
        if (e.Chart.Details.Name == "Twin")
            kept.push_back(e.Comment);
    EXPECT_EQ(kept, GetParam().kept);
    EXPECT_EQ(removal.Deleted, GetParam().deleted);
    EXPECT_EQ(removal.DifferingComments, GetParam().differing);
    EXPECT_EQ(removal.Kept.size(), GetParam().kept.size() + 1) << "the other chart stays";
}

// XThenYThenNone shows both rules: the last copy has no comment and takes Y, whose own copy is
// deleted, while X differs from Y and therefore stays with its chart. That leaves X and Y, one
// deletion and one differing comment. Case counts here, so "note" and "Note" both stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateComments,
    ::testing::Values(CommentCase{"XThenNone", {"X", "", ""}, {"X"}, 2, 0},
                      CommentCase{"XThenYThenNone", {"X", "Y", ""}, {"X", "Y"}, 1, 1},
                      CommentCase{"CaseDifferent", {"note", "Note"}, {"note", "Note"}, 0, 1},
                      CommentCase{"NoneThenX", {"", "X"}, {"X"}, 1, 0},
                      CommentCase{"SameComment", {"X", "X", "X"}, {"X"}, 2, 0},
                      CommentCase{"Single", {"X"}, {"X"}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class ChartFileEntries : public ::testing::TestWithParam<int> {
  protected:
    void TearDown() override { test::ResetProgramState(); }
    ScopedRecordingMessages messages;
    std::string folder = test::MakeTempFolder("entries");
};

// Every chart comes back with its comment and (kind 3) its events; a
// rewrite of the image keeps them and gives kind 1 and 2 fresh chains.
TEST_P(ChartFileEntries, ReadWholeAndWrittenBackWithComments)
{
    const int kind = GetParam();
    const std::string path = folder + "people.cht";
    // In kinds 1 and 2 the 70 characters of Cid take three chain pieces, 28 + 28 + 14.
    test::WriteTestChartFile(path, kind,
                             {{OsloChart("Ann"), "first comment", test::OneEvent("wedding")},
                              {OsloChart("Bob"), "", {}},
                              {OsloChart("Cid"), std::string(70, 'c'), {}}});
    std::int32_t count = 0;
    int number = OpenChartFile(path, count);
    ASSERT_NE(number, 0);
    std::vector<HeldChartEntry> entries;
    ASSERT_TRUE(ReadChartFileEntries(kind, number, path, count, entries));
    // The title is fetched before the close, since the number is of no use afterwards.
    const std::string title = ChartFileTitle(kind, number);
    CloseChartFile(kind, number);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Comment, "first comment");
    EXPECT_EQ(entries[2].Comment, std::string(70, 'c'));
    EXPECT_EQ(entries[0].Events.Count(), kind == ChartFileV67 ? 1 : 0);

    // Without Ann, Bob moves from record 2 to record 1, where a leftover link would give him her
    // comment.
    entries.erase(entries.begin());
    HeldChartFile image = MakeChartFileImage(kind, title, entries);
    ASSERT_TRUE(WriteChartFileImage(path, kind, image));
    const auto back = test::ReadTestChartFile(path);
    ASSERT_EQ(test::NamesOf(back), (std::vector<std::string>{"Bob", "Cid"}));
    EXPECT_EQ(back[0].Comment, "") << "no stale chain for a chart without comment";
    EXPECT_EQ(back[1].Comment, std::string(70, 'c'));
    EXPECT_TRUE(messages->shown.empty());
}

// A comment chain that runs past the end of the comment file stops the read:
// no image is built from a partial chart.
class DamagedCommentFile : public ChartFileEntries {};

TEST_P(DamagedCommentFile, StopsTheRead)
{
    const int kind = GetParam();
    const std::string path = folder + "damaged.cht";
    test::WriteTestChartFile(path, kind, {{OsloChart("Ann"), "a comment", {}}});
    std::string chains = test::ReadFileBytes(folder + "damaged.chm");
    // The short comment fills one 32-byte record, the second in the file. Cutting 16 bytes leaves
    // half of it, so 64 bytes become 48.
    chains.resize(chains.size() - 16);
    test::WriteFileBytes(folder + "damaged.chm", chains);
    std::int32_t count = 0;
    int number = OpenChartFile(path, count);
    std::vector<HeldChartEntry> entries;
    EXPECT_FALSE(ReadChartFileEntries(kind, number, path, count, entries));
    CloseChartFile(kind, number);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChartFileEntries, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Kind" + std::to_string(info.param); });
// Kind 3 has no separate comment file to damage. The derived fixture is a suite of its own, so
// ReadWholeAndWrittenBackWithComments does not run again under it.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedCommentFile, ::testing::Values(1, 2),
                         [](const auto& info) { return "Kind" + std::to_string(info.param); });

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "data/chartfiles/chart_file_test_files.h"
#include "data/chartfiles/file_merger.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

using test::OsloChart;
using test::TestChart;

// Scores worked by hand: 25 x exp(-d^2) rounded half to even, plus 50 for
// the fields. One hour: t = 1/24, 25 x 0.99826 = 24.96 -> 25. Four hours:
// t = 1/6, 25 x 0.97260 = 24.31 -> 24. Latitude 0.1: 25 x 0.99005 = 24.75 ->
// 25; 0.2: 25 x 0.96079 = 24.02 -> 24. 179.95 against -179.95 is 0.1 apart.
struct ScoreCase {
    // Reported as part of the test's own name through the lambda at the end of the instantiation,
    // so each name must be unique and made of letters, digits or underscores.
    const char* name;
    // Applied to a copy of the base chart, so a case lists just the one difference that costs
    // points.
    std::function<void(ChartRecord&)> change;
    int score;
};

// Each case scores a chart against an altered copy of itself. The score adds up to 25 points for
// time, 25 for position and 50 for matching fields, so an unaltered copy reaches 100.
class MergeScore : public ::testing::TestWithParam<ScoreCase> {};

// The two charts start out equal, so whatever is missing from 100 comes from the one change the
// case makes.
TEST_P(MergeScore, WorkedByHand)
{
    const ChartRecord a = OsloChart("Smith");
    ChartRecord b = a;
    GetParam().change(b);
    EXPECT_EQ(ChartMergeScore(a, b), GetParam().score);
}

// OneDay gives t = 1 and 25 x 0.36788 = 9.20 -> 9, so 9 + 25 + 50 = 84. The field cases keep the
// full 50 for time and position and lose a fixed weight: 4 for the house system, 7 for the source,
// 3 for UserSVP, 4 for TypeValue. The rating carries no weight.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeScore,
    ::testing::Values(
        ScoreCase{"Same", [](ChartRecord&) {}, 100},
        ScoreCase{"OneHour", [](ChartRecord& c) { c.Details.DateTime.hour += 1; }, 100},
        ScoreCase{"FourHours", [](ChartRecord& c) { c.Details.DateTime.hour += 4; }, 99},
        ScoreCase{"OneDay", [](ChartRecord& c) { c.Details.DateTime.day += 1; }, 84},
        ScoreCase{"LatitudeTenth", [](ChartRecord& c) { c.Details.Latitude += 0.1f; }, 100},
        ScoreCase{"LatitudeFifth", [](ChartRecord& c) { c.Details.Latitude += 0.2f; }, 99},
        ScoreCase{"HouseSystem", [](ChartRecord& c) { c.HouseSystem = 2; }, 96},
        ScoreCase{"Source", [](ChartRecord& c) { c.Source = "Memory"; }, 93},
        ScoreCase{"UserSVP", [](ChartRecord& c) { c.UserSVP = 5; }, 97},
        ScoreCase{"TypeValue", [](ChartRecord& c) { c.TypeValue = 1; }, 96},
        ScoreCase{"RatingIgnored", [](ChartRecord& c) { c.Rating = "AA"; }, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// Subtracted directly, the longitudes differ by 359.9 degrees, the position part drops to 0 and
// the score to 75. Brought into the half-circle range the difference is 0.1, worth 24.75 -> 25,
// and the score stays 100.
TEST(MergeScoreDateLine, LongitudesAcrossTheDateLineAreCloseThroughNorm180)
{
    ChartRecord a = OsloChart("Smith");
    ChartRecord b = a;
    a.Details.Longitude = 179.95f;
    b.Details.Longitude = -179.95f;
    EXPECT_EQ(ChartMergeScore(a, b), 100);
}

// GoogleTest builds a new fixture for each test, so every test starts with its own message
// recorder and its own pair of source and destination folders. Tests join file names directly to
// the folder strings, which therefore have to end in a separator.
class FileMerging : public ::testing::Test {
  protected:
    // Runs before the members are destroyed, so the message recorder is still in place while the
    // program state is reset.
    void TearDown() override { test::ResetProgramState(); }
    ScopedRecordingMessages messages;
    std::string from = test::MakeTempFolder("from");
    std::string to = test::MakeTempFolder("to");
};

struct AppendCase {
    const char* name;
    std::function<void(ChartRecord&)> change;
    // True when the source chart must arrive as a second record, false when it must be taken for
    // the chart already there.
    bool appended;
};

// The parameter comes in through WithParamInterface because FileMerging already derives from Test;
// TestWithParam would bring in a second Test base.
class MergeAppend : public FileMerging, public ::testing::WithParamInterface<AppendCase> {};

// Destination and source hold one chart each, so the destination ends with two records or stays at
// one, depending on whether the score falls below 100.
TEST_P(MergeAppend, AChartScoring100IsSkippedAnyOtherAppended)
{
    ChartRecord source = OsloChart("Smith");
    GetParam().change(source);
    test::WriteTestChartFile(to + "d.ZNcht", ChartFileV67, {{OsloChart("Smith"), "", {}}});
    test::WriteTestChartFile(from + "s.ZNcht", ChartFileV67, {{source, "", {}}});
    // Starts at 7 rather than 0 so that a merge which set the counter instead of adding to it
    // would show up as 1 or 0.
    std::int32_t charts = 7;
    EXPECT_EQ(FileMerger().MergeCharts(from + "s.ZNcht", to + "d.ZNcht", charts),
              MergeOutcome::Merged);
    EXPECT_EQ(charts, GetParam().appended ? 8 : 7) << "the caller's counter is only added to";
    EXPECT_EQ(test::ReadTestChartFile(to + "d.ZNcht").size(), GetParam().appended ? 2u : 1u);
}

// The limit is the rounded score, not equality: an hour or a tenth of a degree still rounds to 25
// points, so those charts are skipped although their data differ. Four hours or 0.2 degrees give
// 24 points, a total of 99, and the chart is appended. A name differing only in case also costs
// points.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeAppend,
    ::testing::Values(
        AppendCase{"Same", [](ChartRecord&) {}, false},
        AppendCase{"OneHour", [](ChartRecord& c) { c.Details.DateTime.hour += 1; }, false},
        AppendCase{"FourHours", [](ChartRecord& c) { c.Details.DateTime.hour += 4; }, true},
        AppendCase{"LatitudeTenth", [](ChartRecord& c) { c.Details.Latitude += 0.1f; }, false},
        AppendCase{"LatitudeFifth", [](ChartRecord& c) { c.Details.Latitude += 0.2f; }, true},
        AppendCase{"HouseSystem", [](ChartRecord& c) { c.HouseSystem = 3; }, true},
        AppendCase{"NameInOtherCase", [](ChartRecord& c) { c.Details.Name = "smith"; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The second twin would score 100 against the first one once that is appended. Both must arrive,
// so a source chart is compared with what the destination held before the merge and not with
// charts added during it.
TEST_F(FileMerging, TwinsOfTheSourceAreBothAppendedWithTheirEventsAndComments)
{
    test::WriteTestChartFile(to + "d.ZNcht", ChartFileV67, {});
    test::WriteTestChartFile(from + "s.ZNcht", ChartFileV67,
                             {{OsloChart("Twin"), "note", test::OneEvent("move")},
                              {OsloChart("Twin"), "", {}},
                              {OsloChart("Ann"), "", {}}});
    std::int32_t charts = 0;
    EXPECT_EQ(FileMerger().MergeCharts(from + "s.ZNcht", to + "d.ZNcht", charts),
              MergeOutcome::Merged);
    EXPECT_EQ(charts, 3);
    const auto merged = test::ReadTestChartFile(to + "d.ZNcht");
    EXPECT_EQ(test::NamesOf(merged), (std::vector<std::string>{"Twin", "Twin", "Ann"}));
    EXPECT_EQ(merged[0].Comment, "note");
    EXPECT_EQ(merged[1].Comment, "");
    // Stops the test here if the event is missing, because the next line reads it. Event positions
    // count from 1.
    ASSERT_EQ(merged[0].Events.Count(), 1);
    EXPECT_EQ(merged[0].Events.At(1).Text, "move text");
    EXPECT_TRUE(std::filesystem::exists(to + "d.ZNcht.bak")) << "the old file stays recoverable";
}

// The destination is in the newest of the three kinds used here and the sources in two older ones.
// Ann survives the conversion from the V5 file with a score of 100 and is skipped, while Two and
// One are appended.
TEST_F(FileMerging, SourcesOfOlderKindsAreReadRecordByRecord)
{
    test::WriteTestChartFile(to + "d.ZNcht", ChartFileV67, {{OsloChart("Ann"), "", {}}});
    test::WriteTestChartFile(from + "k2.cht", ChartFileV5,
                             {{OsloChart("Ann"), "c", {}}, {OsloChart("Two"), "c", {}}});
    // The oldest record with comments keeps no source: nothing in it scores 100.
    test::WriteTestChartFile(from + "k1.cht", ChartFileV34, {{OsloChart("One"), "c", {}}});
    // Shared by both merges: Two raises it to 1 and One to 2.
    std::int32_t charts = 0;
    EXPECT_EQ(FileMerger().MergeCharts(from + "k2.cht", to + "d.ZNcht", charts),
              MergeOutcome::Merged);
    EXPECT_EQ(FileMerger().MergeCharts(from + "k1.cht", to + "d.ZNcht", charts),
              MergeOutcome::Merged);
    EXPECT_EQ(charts, 2);
    const auto merged = test::ReadTestChartFile(to + "d.ZNcht");
    EXPECT_EQ(test::NamesOf(merged), (std::vector<std::string>{"Ann", "Two", "One"}));
    // The comments come across from the source's own comment file.
    EXPECT_EQ(merged[1].Comment, "c");
    EXPECT_EQ(merged[2].Comment, "c");
}

// The source is the same valid file for each destination, so the refusal can only come from the
// destination's kind. A refused merge must leave both the counter and the file as they were.
TEST_F(FileMerging, DestinationsOfOtherKindsStayByteIdentical)
{
    test::WriteTestChartFile(from + "s.ZNcht", ChartFileV67, {{OsloChart("New"), "", {}}});
    for (int kind : {1, 2}) {
        const std::string path = to + "d" + std::to_string(kind) + ".cht";
        test::WriteTestChartFile(path, kind, {{OsloChart("Old"), "", {}}});
        // Taken after the file is written and before the merge, so the later comparison covers
        // every byte and not just the charts.
        const std::string before = test::ReadFileBytes(path);
        std::int32_t charts = 0;
        EXPECT_EQ(FileMerger().MergeCharts(from + "s.ZNcht", path, charts),
                  MergeOutcome::DestinationNotHeld);
        EXPECT_EQ(charts, 0);
        EXPECT_EQ(test::ReadFileBytes(path), before);
    }
    // The oldest kind: one 115-byte record, a name first.
    const std::string oldest = to + "d0.cht";
    std::string record(115, '\0');
    // Replaces nine bytes with nine characters, which keeps the record at 115 bytes.
    record.replace(0, 9, "Old Chart");
    record[30] = 1;
    record[32] = 1;
    test::WriteFileBytes(oldest, record);
    std::int32_t charts = 0;
    EXPECT_EQ(FileMerger().MergeCharts(from + "s.ZNcht", oldest, charts),
              MergeOutcome::DestinationNotHeld);
    EXPECT_EQ(test::ReadFileBytes(oldest), record);
}

// The destination is exactly full, so a single new chart is one too many. The merge has to notice
// this before it writes, because the file must stay byte-identical.
TEST_F(FileMerging, AMergePastTheRecordLimitWritesNothing)
{
    // All records are the same chart and the source's chart has another name, so it cannot be
    // skipped as a duplicate and really needs a free record.
    std::vector<TestChart> many(static_cast<size_t>(kMaxChartFileRecords),
                                TestChart{OsloChart("Same"), "", {}});
    HeldChartFile image;
    for (const TestChart& c : many)
        image.Entries.push_back({c.Chart, {}, {}});
    // The count has to agree with the number of entries pushed above.
    image.Header.Count = kMaxChartFileRecords;
    image.Header.Title = "Full";
    // Without the full file the checks below would prove nothing, so the test stops here if it
    // cannot be written.
    ASSERT_TRUE(WriteChartFileImage(to + "full.ZNcht", ChartFileV67, image));
    const std::string before = test::ReadFileBytes(to + "full.ZNcht");
    test::WriteTestChartFile(from + "s.ZNcht", ChartFileV67, {{OsloChart("New"), "", {}}});
    std::int32_t charts = 0;
    EXPECT_EQ(FileMerger().MergeCharts(from + "s.ZNcht", to + "full.ZNcht", charts),
              MergeOutcome::TooManyCharts);
    EXPECT_EQ(charts, 0);
    EXPECT_EQ(test::ReadFileBytes(to + "full.ZNcht"), before);
}

// The folder merge takes two paths: a.ZNcht has no namesake in the destination and is copied
// whole, while b.ZNcht has one and is merged chart by chart.
TEST_F(FileMerging, MergeChartFilesCopiesAFileWithoutNamesakeAndMergesTheOthers)
{
    test::WriteTestChartFile(from + "a.ZNcht", ChartFileV67, {{OsloChart("A"), "", {}}});
    test::WriteTestChartFile(from + "b.ZNcht", ChartFileV67, {{OsloChart("B"), "", {}}});
    test::WriteTestChartFile(to + "b.ZNcht", ChartFileV67, {{OsloChart("Old B"), "", {}}});
    // Both counters start at 1 to show that they are added to. Two files handled give 3; the one
    // chart appended to b.ZNcht gives 2.
    std::int32_t files = 1, charts = 1;
    FileMerger().MergeChartFiles(from, to, files, charts);
    EXPECT_EQ(files, 3);
    EXPECT_EQ(charts, 2) << "the copied file's charts are not counted";
    EXPECT_EQ(test::ReadFileBytes(to + "a.ZNcht"), test::ReadFileBytes(from + "a.ZNcht"));
    EXPECT_EQ(test::NamesOf(test::ReadTestChartFile(to + "b.ZNcht")),
              (std::vector<std::string>{"Old B", "B"}));
    EXPECT_TRUE(messages->shown.empty());
}

// The destination's a.ZNcht is of kind 2, which cannot be merged into, so the first file fails.
// After Ignore the run has to go on to b.ZNcht, which is copied.
TEST_F(FileMerging, AFailingFileAsksAbortRetryIgnoreAndIgnoreGoesOn)
{
    test::WriteTestChartFile(from + "a.ZNcht", ChartFileV67, {{OsloChart("A"), "", {}}});
    test::WriteTestChartFile(from + "b.ZNcht", ChartFileV67, {{OsloChart("B"), "", {}}});
    test::WriteTestChartFile(to + "a.ZNcht", 2, {{OsloChart("Kind 2"), "", {}}});
    // Set before the merge because the question is asked while MergeChartFiles is running.
    messages->Answer(msg::Ignore);
    std::int32_t files = 0, charts = 0;
    FileMerger().MergeChartFiles(from, to, files, charts);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].style, msg::AbortRetryIgnore + msg::Information);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The text after the blank line is left open.
    EXPECT_EQ(messages->shown[0].text.rfind("Error occurred whilst merging file.\r\nFrom: " + from +
                                                "a.ZNcht\r\nTo: " + to + "a.ZNcht\r\n\r\n",
                                            0),
              0u);
    // The ignored file is counted along with the copied one.
    EXPECT_EQ(files, 2);
    EXPECT_TRUE(std::filesystem::exists(to + "b.ZNcht"));
}

} // namespace
} // namespace zn

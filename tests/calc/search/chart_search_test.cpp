// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/chart_search.h"

#include <memory>

#include <gtest/gtest.h>

#include "calc/search/memory_chart_files.h"
#include "calc/search/search_control.h"
#include "core/messages/event_pump.h"

namespace zn {
namespace {

using ChartSearchTest = test::MemoryChartSearchTest;

// The expected names come from walking the in-memory files and their records in stored order,
// using an independent Sun sign routine. Comparing the two lists therefore pins the order of
// FoundCharts as well as its members.
TEST_F(ChartSearchTest, FindsExactlyTheChartsOfTheLibrarysSunSign)
{
    // FoundCharts is shared between runs, so going through three signs also shows that each search
    // starts from an empty list. A leftover entry from sign 1 would break the comparison for sign
    // 5.
    for (const int signNumber : {1, 5, 12}) {
        const auto sign = static_cast<std::int16_t>(signNumber);
        SearchCriteria criteria = Criteria({test::SunIn(sign)});
        const ChartSearchRecord counts = RunChartSearch(AllFiles(), criteria, run_);
        std::vector<std::string> expected;
        for (const auto& [path, records] : files_->files)
            for (const ChartRecord& r : records)
                if (test::LibrarySunSign(r) == sign)
                    expected.push_back(r.Details.Name);
        std::vector<std::string> names;
        for (const FoundChartEntry& e : FoundCharts)
            names.push_back(e.ChartName);
        EXPECT_EQ(names, expected) << sign;
        // Two empty lists would compare equal, so this makes sure that the sign really occurs in
        // the test charts.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(counts.searched, 60);
        EXPECT_EQ(counts.found, static_cast<std::int32_t>(expected.size()));
        EXPECT_TRUE(counts.started);
        EXPECT_FALSE(counts.cancelled);
        EXPECT_FALSE(counts.limitReached);
        ASSERT_FALSE(FoundCharts.empty());
        EXPECT_EQ(FoundCharts[0].Folder, "/charts/");
        EXPECT_GE(FoundCharts[0].RecordNumber, 1);
    }
    EXPECT_FALSE(SearchRunning());
}

// The runs share run_ and files_, and each step changes one of them for the next, so their order
// matters.
TEST_F(ChartSearchTest, NoFilesEmptyCriteriaUnreadableFilesAndStop)
{
    SearchCriteria criteria = Criteria({test::SunIn(1)});
    // A search over no files still counts as started and shows no message.
    const ChartSearchRecord nothing = RunChartSearch({}, criteria, run_);
    EXPECT_TRUE(nothing.started);
    EXPECT_EQ(nothing.searched, 0);
    EXPECT_TRUE(messages->shown.empty());

    // An empty list of criteria matches nothing rather than everything: all 60 charts are read and
    // none is found.
    SearchCriteria none = Criteria({});
    const ChartSearchRecord all = RunChartSearch(AllFiles(), none, run_);
    EXPECT_EQ(all.searched, 60);
    EXPECT_EQ(all.found, 0);

    // An unreadable file is skipped without ending the search. Its 20 charts drop out of the
    // count, leaving 60 - 20 = 40.
    files_->unreadable = {"/charts/file2.ZNcht"};
    EXPECT_EQ(RunChartSearch(AllFiles(), none, run_).searched, 40);

    // Stop during the first chart: the whole first file counts as searched.
    files_->unreadable.clear();
    run_.keepRunning = [] { return false; };
    const ChartSearchRecord stopped = RunChartSearch(AllFiles(), none, run_);
    EXPECT_EQ(stopped.searched, 20);
    EXPECT_TRUE(stopped.cancelled);

    // Nothing of the stop is left for the next search, which reads every file.
    run_.keepRunning = [] { return true; };
    const ChartSearchRecord next = RunChartSearch(AllFiles(), none, run_);
    EXPECT_FALSE(next.cancelled);
    EXPECT_EQ(next.searched, 60);
}

// The progress callback sees each file open with the counts before it and
// each chart as it is found; false ends the search there.
TEST_F(ChartSearchTest, ProgressSeesFilesAndFoundChartsAndCanStop)
{
    SearchCriteria criteria = Criteria({test::SunIn(1)});
    std::vector<std::string> opened;
    std::vector<size_t> foundSizes;
    // The callback is not told why it was called, so the test works it out. When a chart has just
    // been found, foundSizes is one entry behind: at the third match found.size() is 3 and
    // foundSizes.size() is 2, so 3 is recorded. When the two sizes agree, the call announces a
    // file.
    run_.progress = [&](const ChartSearchRecord& soFar, const std::vector<FoundChartEntry>& found) {
        if (static_cast<size_t>(soFar.found) == found.size() && foundSizes.size() == found.size())
            opened.push_back(soFar.fileName + ":" + std::to_string(soFar.searched));
        else
            foundSizes.push_back(found.size());
        return true;
    };
    const ChartSearchRecord whole = RunChartSearch(AllFiles(), criteria, run_);
    // The first entry has an empty file name because one call comes before any file is opened. The
    // later numbers are the charts searched before that file: 0, 20 and 40.
    EXPECT_EQ(opened, (std::vector<std::string>{":0", "file1.ZNcht:0", "file2.ZNcht:20",
                                                "file3.ZNcht:40"}));
    // One call per match, with the list growing by one each time, gives the sizes 1, 2, 3 and so
    // on.
    ASSERT_EQ(foundSizes.size(), static_cast<size_t>(whole.found));
    for (size_t i = 0; i < foundSizes.size(); ++i)
        EXPECT_EQ(foundSizes[i], i + 1);

    // This callback returns false as soon as the list holds an entry, so the search must end at
    // its first match.
    run_.progress = [](const ChartSearchRecord&, const std::vector<FoundChartEntry>& found) {
        return found.empty();
    };
    const ChartSearchRecord first = RunChartSearch(AllFiles(), criteria, run_);
    // Stopping through the callback is reported as a cancelled search, and the chart already found
    // stays in the list.
    EXPECT_TRUE(first.cancelled);
    EXPECT_EQ(first.found, 1);
    EXPECT_EQ(FoundCharts.size(), 1u);
    EXPECT_FALSE(SearchRunning());
}

TEST_F(ChartSearchTest, MatchLimitAndOverrideZodiac)
{
    // This criterion compares a text field of the chart with "Chart", the name given to every
    // record of the big file, so each of them matches.
    SearchCriterion any;
    any.Type = sctChartField;
    any.Point1 = 1;
    any.TextMatch = 0;
    any.Text = "Chart";
    auto& big = files_->files["/many/big.cht"];
    big.assign(5000, test::NoonChart(1, "Chart"));
    SearchCriteria criteria = Criteria({any});
    std::vector<std::string> files = {"/many/big.cht"};
    // Exactly 5000 matches already set limitReached, so the flag means that the list is full, not
    // that a match was left out.
    const ChartSearchRecord full = RunChartSearch(files, criteria, run_);
    EXPECT_EQ(full.found, 5000);
    EXPECT_TRUE(full.limitReached);
    EXPECT_TRUE(messages->shown.empty());
    // big refers to the stored file itself, so the next search reads 5001 matching charts and must
    // still stop at 5000.
    big.push_back(test::NoonChart(1, "Chart"));
    EXPECT_EQ(RunChartSearch(files, criteria, run_).found, 5000);
    EXPECT_EQ(FoundCharts.size(), 5000u);

    SearchCriterion zodiac = any;
    zodiac.Point1 = 10;
    zodiac.Text = ZodiacNames[3];
    SearchCriteria z = Criteria({zodiac});
    EXPECT_EQ(RunChartSearch(AllFiles(), z, run_).found, 0);
    // The same criterion goes from 0 to 60 matches with no chart changed, so the override replaces
    // the zodiac stored in each chart before the comparison.
    run_.context.options.OverrideZodiac = true;
    run_.context.options.DefaultZodiac = 3;
    EXPECT_EQ(RunChartSearch(AllFiles(), z, run_).found, 60);
}

TEST_F(ChartSearchTest, EqualKeysKeepFoundOrderBothWays)
{
    SearchCriteria criteria = Criteria({test::SunIn(1)});
    RunChartSearch(AllFiles(), criteria, run_);
    ASSERT_GE(FoundCharts.size(), 2u);
    // Negated keys turn an ascending sort into falling record numbers: records 1 and 4 get the
    // keys -1 and -4, so 4 comes first.
    auto byNumber = [](const FoundChartEntry& e, int) { return -e.RecordNumber; };
    const auto order = FoundChartOrder(FoundCharts, 15, false, byNumber);
    ASSERT_EQ(order.size(), FoundCharts.size());
    // FoundChartOrder returns positions counted from 1, hence the - 1 before indexing FoundCharts.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_GE(FoundCharts[static_cast<size_t>(order[i - 1] - 1)].RecordNumber,
                  FoundCharts[static_cast<size_t>(order[i] - 1)].RecordNumber);
    // With one key for all entries, the result depends on tie handling alone. Descending order
    // must be the exact mirror of ascending, such as 3, 2, 1 against 1, 2, 3.
    auto equal = [](const FoundChartEntry&, int) { return 7; };
    const auto ascending = FoundChartOrder(FoundCharts, 1, false, equal);
    auto descending = FoundChartOrder(FoundCharts, 1, true, equal);
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(ascending, descending);
}

} // namespace
} // namespace zn

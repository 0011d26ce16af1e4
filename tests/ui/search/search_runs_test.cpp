// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/search_runs.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/search/memory_chart_files.h"
#include "core/basic/vb.h"
#include "core/messages/event_pump.h"
#include "ui/common/search_cancel.h"

namespace zn {
namespace {

// Runs whole chart searches over files held in memory and checks what the results window is told.
// ShowChartSearch fills the global FoundCharts and sends the view its opening, status texts, rows
// and button caption; a recording view keeps these for comparison. A row holds the number of its
// entry in FoundCharts, counted from 1, and this link must survive sorting. The last test covers
// the relay that makes an electional results window only when one is needed.
class ShowChartSearchTest : public test::MemoryChartSearchTest {
  protected:
    RecordingChartSearchView view_;
};

// Three searches run in turn on the same view, so the rows must match the latest FoundCharts each
// time and not pile up.
TEST_F(ShowChartSearchTest, TheViewOpensShowsEachFileAndEndsWithTheSummary)
{
    for (const int signNumber : {1, 5, 12}) {
        const auto sign = static_cast<std::int16_t>(signNumber);
        SearchCriteria criteria = Criteria({test::SunIn(sign)});
        const ChartSearchRecord record =
            ShowChartSearch(AllFiles(), "frmResearch", criteria, run_, view_);
        EXPECT_EQ(view_.callingForm, "frmResearch");
        EXPECT_EQ(view_.cancelCaption, "&Quit");
        EXPECT_EQ(view_.criteriaLine, CriteriaText(criteria, run_.glyphs));
        ASSERT_EQ(view_.rows.size(), FoundCharts.size());
        for (size_t i = 0; i < view_.rows.size(); ++i)
            EXPECT_EQ(view_.rows[i], static_cast<int>(i + 1));
        // The cast keeps the division from being done in whole numbers, which would give 0 for
        // fewer than 60 matches. With 3 found, 3 / 60 is written as "5.00%".
        const std::string percent = Format(static_cast<double>(record.found) / 60, "0.00%");
        EXPECT_EQ(view_.statuses.back(),
                  "P3 in S" + std::to_string(sign) + " :  Finished - Found " +
                      std::to_string(record.found) + " from 60 searched (" + percent + ")");
        // The second file's status counts the first file's charts.
        int inFirst = 0;
        // Counts the matches by file name, so the expected text doesn't depend on how many charts
        // happen to fit the sign.
        for (const FoundChartEntry& e : FoundCharts)
            inFirst += e.FileName == "file1.ZNcht" ? 1 : 0;
        const std::string second = "Now searching file2.ZNcht : Found " + std::to_string(inFirst) +
                                   " from 20 searched (" +
                                   Format(static_cast<double>(inFirst) / 20, "0.00%") + ")";
        EXPECT_NE(std::find(view_.statuses.begin(), view_.statuses.end(), second),
                  view_.statuses.end());
        // The first file's status has no counts, as nothing has been searched at that point.
        EXPECT_NE(
            std::find(view_.statuses.begin(), view_.statuses.end(), "Now searching file1.ZNcht"),
            view_.statuses.end());
    }
    // The view is opened once for each of the three searches.
    EXPECT_EQ(view_.opened, 3);
    EXPECT_TRUE(messages->shown.empty());
}

// Stop pressed while the search lets the window's events run (the program's
// event pump) ends it after the chart it was reading: the view shows the
// rows the returned record found and the summary of what was searched, and
// no cancel is left for the next search, which reads every file.
class StopOnTheFifthPump : public EventPump {
  public:
    void RunPendingEvents() override
    {
        // The test is for exactly 5, so the flag is set once. Later pumps leave it alone, which
        // lets the next search run to its end with the same pump installed.
        if (++pumped == 5)
            CancelRequested = true; // the found-charts window's Stop
    }
    int pumped = 0;
};

TEST_F(ShowChartSearchTest, StopEndsTheSearchAndTheRowsAreTheRecordsCharts)
{
    SearchCriteria criteria = Criteria({test::SunIn(1)});
    // Kept here as well as installed, so that the test can read the count afterwards.
    auto pump = std::make_shared<StopOnTheFifthPump>();
    InstallEventPump(pump);
    const ChartSearchRecord stopped =
        ShowChartSearch(AllFiles(), "frmResearch", criteria, run_, view_);
    EXPECT_TRUE(stopped.cancelled);
    // No further pump may follow the one that set the flag: the search has to notice it before
    // going on.
    EXPECT_EQ(pump->pumped, 5);
    // A file's charts are counted when it is opened, so the total is 20 although the matches below
    // come from the first four records at most.
    EXPECT_EQ(stopped.searched, 20); // the first file, opened whole
    ASSERT_EQ(FoundCharts.size(), static_cast<size_t>(stopped.found));
    ASSERT_EQ(view_.rows.size(), FoundCharts.size());
    for (size_t i = 0; i < FoundCharts.size(); ++i) {
        EXPECT_EQ(view_.rows[i], static_cast<int>(i + 1));
        EXPECT_EQ(FoundCharts[i].FileName, "file1.ZNcht");
        EXPECT_LE(FoundCharts[i].RecordNumber, 4); // read before the Stop
    }
    EXPECT_EQ(view_.statuses.back(), "P3 in S1 :  Finished - Found " +
                                         std::to_string(stopped.found) + " from 20 searched (" +
                                         Format(static_cast<double>(stopped.found) / 20, "0.00%") +
                                         ")");
    EXPECT_EQ(view_.cancelCaption, "&Quit");
    // A flag left set would end the next search too.
    EXPECT_FALSE(CancelRequested);

    const ChartSearchRecord next =
        ShowChartSearch(AllFiles(), "frmResearch", criteria, run_, view_);
    // The pump is program-wide, so it is taken out as soon as the second search is over.
    InstallEventPump(nullptr);
    EXPECT_FALSE(next.cancelled);
    EXPECT_EQ(next.searched, 60);
    EXPECT_EQ(view_.rows.size(), static_cast<size_t>(next.found));
}

// The window's way of writing numbers reaches the percentage of the status
// line; the counts are whole numbers and stay as they are.
TEST_F(ShowChartSearchTest, TheSummaryPercentageIsWrittenTheWindowsWay)
{
    // Set before the search because the summary is written during it. The marks show exactly which
    // part goes through the function.
    run_.glyphs.number = [](const std::string& number) { return "<" + number + ">"; };
    SearchCriteria criteria = Criteria({test::SunIn(1)});
    const ChartSearchRecord record =
        ShowChartSearch(AllFiles(), "frmResearch", criteria, run_, view_);
    const std::string percent = Format(static_cast<double>(record.found) / 60, "0.00%");
    // The percent sign is cut off and put back outside the marks: "5.00%" becomes "<5.00>%".
    EXPECT_EQ(view_.statuses.back(), "P3 in S1 :  Finished - Found " +
                                         std::to_string(record.found) + " from 60 searched (<" +
                                         percent.substr(0, percent.size() - 1) + ">%)");
}

TEST_F(ShowChartSearchTest, NoFilesEmptyCriteriaAndARunningSearch)
{
    SearchCriteria criteria = Criteria({test::SunIn(1)});
    // With no files there is no summary: the opening status stays last, but the button still
    // changes to "&Quit".
    ShowChartSearch({}, "x", criteria, run_, view_);
    EXPECT_EQ(view_.statuses.back(), "Searching for charts matching criteria");
    EXPECT_EQ(view_.cancelCaption, "&Quit");
    EXPECT_TRUE(messages->shown.empty());

    SearchCriteria none = Criteria({});
    ShowChartSearch(AllFiles(), "x", none, run_, view_);
    // Compares the 22 characters up to "Finished" and leaves the counts open. Empty criteria still
    // bring the search to its summary.
    EXPECT_EQ(view_.statuses.back().substr(0, 22), "0 criteria :  Finished");

    // A second search while one runs shows nothing.
    RecordingChartSearchView other;
    {
        // Stands for a search in progress. The guard is released at the end of the inner block.
        SearchRunGuard running;
        ASSERT_TRUE(running.Held());
        // The refusal is reported through started, and the view passed in must not even be opened.
        EXPECT_FALSE(ShowChartSearch(AllFiles(), "x", none, run_, other).started);
    }
    EXPECT_EQ(other.opened, 0);
    EXPECT_TRUE(other.statuses.empty());
}

TEST_F(ShowChartSearchTest, TheMatchLimitIsToldOnce)
{
    SearchCriterion any;
    any.Type = sctChartField;
    any.Point1 = 1;
    any.TextMatch = 0;
    any.Text = "Chart";
    // All 5000 charts carry the text searched for, so the limit is met exactly on the last one.
    // The message comes even though no chart is left to read.
    files_->files["/many/big.cht"].assign(5000, test::NoonChart(1, "Chart"));
    SearchCriteria criteria = Criteria({any});
    EXPECT_EQ(ShowChartSearch({"/many/big.cht"}, "x", criteria, run_, view_).found, 5000);
    // One message for the whole search, and the matches found up to the limit are kept as rows.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text,
              "This search was terminated early as the limit of 5000 matches was reached.");
    EXPECT_EQ(view_.rows.size(), 5000u);
}

TEST_F(ShowChartSearchTest, SortedRowsKeepTheirEntryNumbers)
{
    SearchCriteria criteria = Criteria({test::SunIn(1)});
    ShowChartSearch(AllFiles(), "x", criteria, run_, view_);
    const size_t n = FoundCharts.size();
    // With fewer than two matches the order check below would compare nothing.
    ASSERT_GE(n, 2u);
    // The value is negated, so sorting with false, lowest value first, puts the highest record
    // number on top: 2 and 7 become -2 and -7, and 7 comes first.
    auto byNumber = [](const FoundChartEntry& e, int) { return -e.RecordNumber; };
    SortFoundCharts(FoundCharts, 15, false, byNumber, view_);
    ASSERT_EQ(view_.rows.size(), n);
    // Each row is followed back to its entry, with 1 taken off for the zero-based index. Equal
    // numbers are allowed, since different files can hold the same record number.
    for (size_t i = 1; i < n; ++i)
        EXPECT_GE(FoundCharts[static_cast<size_t>(view_.rows[i - 1] - 1)].RecordNumber,
                  FoundCharts[static_cast<size_t>(view_.rows[i] - 1)].RecordNumber);
    // Refilling drops the sort and lists the entries as 1 to n again.
    RefillFoundCharts(FoundCharts, view_);
    EXPECT_EQ(view_.rows.front(), 1);
    EXPECT_EQ(view_.rows.back(), static_cast<int>(n));
}

} // namespace
// A search asks whether the results window is shown before it has made it:
// asking makes no window, and once made the window answers each call.
TEST(SearchViewRelays, VisibleAsksOnlyAWindowAlreadyMade)
{
    // Empty until the relay first needs the window, so has_value shows whether a call has made it.
    std::optional<RecordingElectionalResultsView> window;
    // The first function makes the window if necessary; the second only looks and gives null when
    // there is none. Visible has to use the second.
    ElectionalResultsViewRelay relay(
        [&window]() -> ElectionalResultsView& {
            if (!window)
                window.emplace();
            return *window;
        },
        [&window]() -> ElectionalResultsView* { return window ? &*window : nullptr; });
    EXPECT_FALSE(relay.Visible());
    EXPECT_FALSE(window.has_value());
    // Open is the call that makes the window here, after which Visible is answered by the window
    // itself.
    relay.Open({"Event"});
    EXPECT_TRUE(relay.Visible());
    relay.SetStatus("3 events found");
    relay.SetCancelCaption("&Quit");
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->statuses, std::vector<std::string>{"3 events found"});
    EXPECT_EQ(window->cancelCaption, "&Quit");
}

} // namespace zn

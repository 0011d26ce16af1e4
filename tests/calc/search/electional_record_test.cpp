// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/electional_search.h"

#include <gtest/gtest.h>

#include "calc/search/search_control.h"
#include "calc/search/search_test_env.h"
#include "core/tables/vocabulary.h"

namespace zn {
namespace {

// The Moon in Aries through the first quarter of 2024, in one-day steps.
class ElectionalRecordTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        test::CalcTest::SetUp();
        InitVocabulary();
        run_.context.options.calc = CalcOptions();
        // Parallax can shift the Moon by up to about 1°, which would move its entry into a sign by
        // up to about two hours.
        run_.context.options.calc.parallax = false;
        // The place is given directly as a latitude, so no atlas entry is needed.
        spec_.SkipAtlas = true;
        spec_.Latitude = 51.5f;
        spec_.TimeStep = 30;
        SearchCriterion moonInAries;
        moonInAries.Type = sctInSign;
        moonInAries.Point1 = ptMoon;
        moonInAries.Operand = 1;
        // Count has to agree with the size of Criteria, as the two are kept separately.
        spec_.Count = 1;
        spec_.Criteria = {moonInAries};
        spec_.StartTime.year = spec_.EndTime.year = 2024;
        spec_.StartTime.month = spec_.StartTime.day = 1;
        spec_.EndTime.month = 3;
        spec_.EndTime.day = 31;
    }

    // Holds the callbacks and the context across several searches within one test, so a callback
    // stays in place until it is replaced.
    ElectionalRun run_;
    ElectionalSearchSpec spec_;
};

TEST_F(ElectionalRecordTest, TheRecordCountsTheWindowsAndProgressRunsToTheEnd)
{
    std::vector<double> done;
    std::vector<size_t> found;
    // Each call adds one entry to both lists, so the same index in done and found belongs to the
    // same moment. Returning true lets the search go on.
    run_.progress = [&](const ElectionalRecord& soFar, const std::vector<FoundEvent>& events) {
        done.push_back(soFar.done);
        found.push_back(events.size());
        return true;
    };
    const ElectionalRecord record = RunElectionalSearch(spec_, run_);
    ASSERT_TRUE(record.started);
    EXPECT_FALSE(record.cancelled);
    EXPECT_FALSE(record.limitReached);
    EXPECT_FALSE(record.combined);
    // The event list can hold other kinds besides entries, so its size would not do as the number
    // of windows.
    std::int64_t enters = 0;
    for (const FoundEvent& e : FoundEvents)
        enters += e.kind == fekEnters ? 1 : 0;
    EXPECT_EQ(record.matches, enters);
    // The Moon takes about 27.3 days to go round the zodiac, so the 91 days of the range (31 + 29
    // + 31) can hold three or four entries into one sign, here three.
    EXPECT_EQ(enters, 3); // 4 January, 31 January, 28 February ... 26 March
    ASSERT_GE(done.size(), 3u);
    EXPECT_EQ(found.front(), 0u); // the start, before any step
    EXPECT_DOUBLE_EQ(done.back(), 1);
    // Two of the calls are not steps: the one at the start and the one at the end.
    EXPECT_EQ(record.steps, static_cast<std::int64_t>(done.size()) - 2);
    for (size_t i = 1; i < done.size(); ++i) {
        EXPECT_GE(done[i], done[i - 1]);
        EXPECT_GE(found[i], found[i - 1]);
    }
    // The last call has to see the complete list, with nothing added after it.
    EXPECT_EQ(found.back(), FoundEvents.size());
}

// The window's keepRunning answer, asked before each step, stops the search
// after the step it said stop in.
TEST_F(ElectionalRecordTest, FalseFromKeepRunningStopsAfterThatStep)
{
    int asked = 0;
    // Answers true twice and false the third time, so asked must end at 3; a higher count would
    // mean that the search went on asking after the refusal.
    run_.keepRunning = [&] { return ++asked < 3; };
    std::vector<double> done;
    run_.progress = [&](const ElectionalRecord& soFar, const std::vector<FoundEvent>&) {
        done.push_back(soFar.done);
        return true;
    };
    const ElectionalRecord record = RunElectionalSearch(spec_, run_);
    // A cancelled search still counts as started; only a search that was refused reports false
    // here.
    EXPECT_TRUE(record.started);
    EXPECT_TRUE(record.cancelled);
    EXPECT_EQ(asked, 3);
    ASSERT_FALSE(done.empty());
    EXPECT_LT(done.back(), 1);
    EXPECT_FALSE(SearchRunning());
}

TEST_F(ElectionalRecordTest, FalseFromProgressStopsAtTheFirstEvent)
{
    run_.progress = [](const ElectionalRecord&, const std::vector<FoundEvent>& events) {
        // True while the list is empty, so the first call that sees an event asks for the stop.
        return events.empty();
    };
    const ElectionalRecord record = RunElectionalSearch(spec_, run_);
    EXPECT_TRUE(record.started);
    EXPECT_TRUE(record.cancelled);
    // Exactly one event shows that nothing more was added once the callback had refused.
    EXPECT_EQ(FoundEvents.size(), 1u);
    EXPECT_FALSE(SearchRunning());

    // Nothing of the stop is left for the next run, which searches the range.
    run_.progress = {};
    const ElectionalRecord next = RunElectionalSearch(spec_, run_);
    EXPECT_FALSE(next.cancelled);
    EXPECT_DOUBLE_EQ(next.done, 1);
    EXPECT_GT(FoundEvents.size(), 1u);

    // March has no day 32, so the search is refused before it starts and the reason goes into
    // error. This comes last because it spoils spec_ for further runs.
    spec_.EndTime.day = 32;
    std::string error;
    EXPECT_FALSE(RunElectionalSearch(spec_, run_, &error).started);
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace zn

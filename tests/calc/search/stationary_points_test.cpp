// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "calc/calc_test_env.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/station_files.h"
#include "calc/search/stationary_points.h"
#include "core/settings/calc_settings.h"
#include "core/tables/vocabulary.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Julian day of fixture record k: 100 days apart, the first eight before the
// century that begins at JD 2451545 (the margin of the file).
double FixtureDay(int k)
{
    // Record 7 falls on JD 2451495, 50 days before the century begins, and record 8 on 2451595, 50
    // days after it. Record 20 is JD 2452795.
    return 2451545 + 100.0 * (k - 8) + 50;
}

// Gives each test a temporary program folder for the station files and an empty chart 1, so
// neither files nor cached stations pass from one test to the next.
class Stations : public test::CalcTest {
  protected:
    void SetUp() override
    {
        // This override hides the base version, so the calculation environment has to be set up
        // explicitly, and first.
        CalcTest::SetUp();
        program = test::MakeTempFolder("program");
        home.emplace(program);
        PointAbbreviations[ptMercury] = "Mer";
        ClearChartSlot(1);
        ChartSlot(1).Chart.Zodiac = 1; // tropical
        // 1 is geocentric; the heliocentric test below switches to 2.
        ChartSlot(1).Chart.Coordinates = 1;
    }
    // Mercury's file of the 21st century: 40 stations, signed by kind.
    void WriteFixture(int records = 40)
    {
        std::vector<StationRecord> stations;
        // Even records are negative and odd ones positive, and the size grows by 3 degrees: record
        // 20 is stored as -70, record 21 as +73.
        for (int k = 0; k < records; ++k)
            stations.push_back({FixtureDay(k), (k % 2 ? 1.0 : -1.0) * (10 + 3 * k)});
        test::WriteFileBytes(StationFileName(20, ptMercury), EncodeStationRecords(stations));
    }
    std::string program;
    // Optional because TempHome needs the folder path, which is known only once SetUp has run.
    std::optional<test::TempHome> home;
};

TEST_F(Stations, TheFileGivesTheBracketingPairAndAStationAtTheMomentIsNext)
{
    WriteFixture();
    double prevDay = 0, nextDay = 0, prevLong = 0, nextLong = 0;
    LookupStationsAroundDate(ptMercury, 1, FixtureDay(20) + 30, prevDay, nextDay, prevLong,
                             nextLong, CalcOptions());
    EXPECT_EQ(prevDay, FixtureDay(20));
    EXPECT_EQ(nextDay, FixtureDay(21));
    // 10 + 3 * 20 = 70: the sign that marks the kind of station is stripped from the returned
    // longitude.
    EXPECT_EQ(prevLong, 70);
    EXPECT_EQ(nextLong, 73);

    // Exactly on record 20 the previous station is record 19, so only a station strictly before
    // the moment counts as previous.
    LookupStationsAroundDate(ptMercury, 1, FixtureDay(20), prevDay, nextDay, prevLong, nextLong,
                             CalcOptions());
    EXPECT_EQ(prevDay, FixtureDay(19));
    EXPECT_EQ(nextDay, FixtureDay(20));
    EXPECT_EQ(nextLong, 70);
}

TEST_F(Stations, NoFileFindsNothing)
{
    // The days start at 1 so that the zeros expected below must have been written by the lookup.
    double prevDay = 1, nextDay = 1, prevLong = 0, nextLong = 0;
    LookupStationsAroundDate(ptMercury, 1, FixtureDay(20), prevDay, nextDay, prevLong, nextLong,
                             CalcOptions());
    EXPECT_EQ(prevDay, 0);
    EXPECT_EQ(nextDay, 0);
}

TEST_F(Stations, ATimeOrbTakesTheNearerStationByTime)
{
    WriteFixture();
    CalcChartSlot& s = ChartSlot(1);
    // Half a day before record 20, inside the default orb of one day; record 19 is 99.5 days back.
    s.EphemerisJulianDay = FixtureDay(20) - 0.5;
    std::int16_t nearer = -1;
    double days = 0;
    StationSettings rule;
    ASSERT_TRUE(IsPointStationary(1, ptMercury, nearer, days, rule, CalcOptions()));
    // 1 stands for the next station.
    EXPECT_EQ(nearer, 1);
    EXPECT_DOUBLE_EQ(days, 0.5);
    EXPECT_EQ(s.StationCache[ptMercury].Flags, 7);

    // Halfway between records 20 and 21, 50 days from either, so the one-day orb cannot be met.
    s.EphemerisJulianDay = FixtureDay(20) + 50;
    // The cached pair, records 19 and 20, belongs to the earlier moment; emptying the record
    // forces a new lookup.
    s.StationCache[ptMercury] = {};
    EXPECT_FALSE(IsPointStationary(1, ptMercury, nearer, days, rule, CalcOptions()));
}

TEST_F(Stations, HeliocentricChartsAndPointFourNeverStation)
{
    WriteFixture();
    CalcChartSlot& s = ChartSlot(1);
    s.EphemerisJulianDay = FixtureDay(20);
    std::int16_t nearer = -1;
    double days = 0;
    s.Chart.Coordinates = 2;
    EXPECT_FALSE(IsPointStationary(1, ptMercury, nearer, days, {}, CalcOptions()));
    EXPECT_EQ(s.StationCache[ptMercury].Flags, 0) << "nothing looked up";
    s.Chart.Coordinates = 1;
    // PointCanStation accepts point 4, so this refusal is a separate rule of IsPointStationary.
    EXPECT_FALSE(IsPointStationary(1, ptVulcan, nearer, days, {}, CalcOptions()));
    s.NodeType = 0; // mean node: the nodes do not station
    EXPECT_FALSE(IsPointStationary(1, ptNorthNode, nearer, days, {}, CalcOptions()));
    // Still the starting value: none of the refusals has written to nearer.
    EXPECT_EQ(nearer, -1);
}

TEST_F(Stations, NodeLongitudesMirrorIntoTheOtherNode)
{
    CalcChartSlot& s = ChartSlot(1);
    s.NodeType = -1;
    s.StationCache[ptNorthNode] = {3, -1, 1, 2, 10, 350.5, 0};
    // The longitudes 99 and 98 are deliberately wrong for the opposite node, so the test can tell
    // that they were replaced.
    s.StationCache[ptSouthNode] = {3, -1, 5, 6, 99, 98, 0};
    FillPointStationData(1, ptNorthNode, s.StationCache[ptNorthNode], false, CalcOptions());
    // The opposite node is 180 degrees away: 10 becomes 190, and 350.5 becomes 530.5 - 360 =
    // 170.5.
    EXPECT_EQ(s.StationCache[ptSouthNode].PrevStationLong, 190);
    EXPECT_EQ(s.StationCache[ptSouthNode].NextStationLong, 170.5);
    EXPECT_EQ(s.StationCache[ptSouthNode].PrevStationDay, 5) << "days are not touched";
}

TEST_F(Stations, AMeanMotionOfZeroIsNeverARatio)
{
    CalcChartSlot& s = ChartSlot(1);
    s.StationCache[ptMars] = {7, -1, 1, 2, 0, 0, 0};
    // Speed and mean motion are both 0, so a plain ratio would be 0 / 0; the answer has to be no.
    s.LongitudeSpeed[ptMars] = 0;
    std::int16_t nearer = 0;
    double days = 0;
    StationSettings rule;
    rule.Method = srAverageRatio;
    EXPECT_FALSE(IsPointStationary(1, ptMars, nearer, days, rule, CalcOptions()));
    // 0.01 / 0.524 is about 1.9 percent, below the default limit of 3 percent.
    s.StationCache[ptMars].MeanMotion = 0.524;
    s.LongitudeSpeed[ptMars] = 0.01;
    EXPECT_TRUE(IsPointStationary(1, ptMars, nearer, days, rule, CalcOptions()));
}

// A file that yields only the previous station leads to the search for both:
// Mercury turned direct on 2023 January 18 (13:12 UT) and retrograde on
// 2023 April 21 (08:35 UT), as the almanacs list.
TEST_F(Stations, AFileWithoutTheNextStationFallsBackToTheSearch)
{
    // The last record, number 29, is JD 2453695, some 17 years before the chart, so the file can
    // offer a previous station but no next one.
    WriteFixture(30); // every record before 2023
    CalcChartSlot& s = ChartSlot(1);
    s.EphemerisJulianDay = 2460000.5; // 2023 February 25
    FillPointStationData(1, ptMercury, s.StationCache[ptMercury], false, CalcOptions());
    const StationCacheRecord& r = s.StationCache[ptMercury];
    // The file's stale previous station must be replaced too. The tolerance of 0.1 day, or 2.4
    // hours, easily absorbs the minute or so between UT and ephemeris time.
    EXPECT_NEAR(r.PrevStationDay, 2459963.05, 0.1);
    EXPECT_NEAR(r.NextStationDay, 2460055.86, 0.1);
}

TEST(StationRuleText, Phrases)
{
    StationSettings rule;
    EXPECT_EQ(StationaryRuleText(rule), "+/- 1.0 days of station");
    rule.Method = srAverageRatio;
    EXPECT_EQ(StationaryRuleText(rule), "Speed less than 3.00% of average speed");
    // An unknown method gives an empty text instead of one of the known phrases.
    rule.Method = 9;
    EXPECT_EQ(StationaryRuleText(rule), "");
}

} // namespace
} // namespace zn

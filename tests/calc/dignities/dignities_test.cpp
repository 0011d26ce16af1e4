// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dignities/almutens.h"
#include "calc/dignities/chinese_year.h"
#include "calc/dignities/dignity_rows.h"
#include "calc/dignities/planetary_hours.h"
#include "calc/dignities/time_lords.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/records/date_time_record.h"
#include "core/tables/vocabulary.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "platform/vedic_periods.h"
#include "support/temp_home.h"
#include "support/test_env.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// The Julian day (UT) of a date and hour.
double JD(int year, int month, int day, double hours)
{
    // JulianDayOfDate takes the day first and gives the Julian day of midnight, a value ending in
    // .5, so the hours are added as a fraction of a day. Hour 12 therefore lands on a whole
    // number.
    return JulianDayOfDate(day, month, year) + hours / 24;
}

// A slot holding only what the planetary hours read.
CalcChartSlot HourSlot(double jdUT, double zone, double latitude, double hourAngle,
                       double declination)
{
    // RAMC less the Sun's right ascension is the hour angle, so the 100 cancels out and is free to
    // choose. ModReal brings negative sums back into the circle: an hour angle of -150 gives 100 -
    // 150 = -50, stored as 310.
    CalcChartSlot s;
    s.EphemerisJulianDay = jdUT;
    s.DeltaT = 0;
    s.Chart.Details.Zone.hours = static_cast<float>(zone);
    s.LatitudeUsed = latitude;
    s.RightAscension[ptSun] = 100;
    s.RAMC = ModReal(100 + hourAngle, 360);
    s.Declination[ptSun] = declination;
    return s;
}

TEST(DignityPosition, RulesOfTheLongitude)
{
    struct Case {
        double longitude;
        int offset, sign, degree, decan;
    };
    // The offset moves the longitude back before the sign is taken: 0.5 with offset 1 falls behind
    // the start of the circle into sign 12, degree 360, and 30.2 with offset 1 is still in sign 1.
    // Just below 360 the sign wraps to 1 while degree and decan stay at the end of the circle.
    const std::vector<Case> cases{
        {0.5, 1, 12, 360, 3},        {0.5, 0, 1, 1, 1},   {10.5, 1, 1, 11, 1},
        {359.9999999, 0, 1, 360, 3}, {30.2, 1, 1, 30, 3}, {45.0, 0, 2, 46, 2},
    };
    for (const Case& c : cases) {
        const DignityPosition p = DignityPositionOf(c.longitude, c.offset);
        EXPECT_EQ(p.sign, c.sign) << c.longitude << " offset " << c.offset;
        EXPECT_EQ(p.degree, c.degree) << c.longitude;
        EXPECT_EQ(p.decan, c.decan) << c.longitude;
        // Signs run from 1 to 12, so the sixth sign onwards is found on a zero base and shifted
        // back: sign 12 gives 17 % 12 + 1 = 6 and sign 1 gives 6 % 12 + 1 = 7.
        EXPECT_EQ(p.opposite, (c.sign + 5) % 12 + 1);
    }
    EXPECT_EQ(DignityPositionOf(0.5, 1).opposite, 6); // Virgo
}

TEST(DignityRows, TermSchemesReadTheirByte)
{
    DignityTables tables;
    // Longitude 10.5 reads the record of degree 11. Its first three bytes hold different rulers,
    // so the answer shows which byte was read. Scheme 5 is expected to end at the same byte as
    // scheme 2.
    tables.degrees[11] = {ptJupiter, ptVenus, ptSaturn, 0, 0};
    AlmutenType type;
    for (const auto& [scheme, ruler] : std::vector<std::pair<int, int>>{
             {0, ptJupiter}, {1, ptVenus}, {2, ptSaturn}, {5, ptSaturn}}) {
        type.TermScheme = static_cast<std::int16_t>(scheme);
        EXPECT_EQ(DignityHoldersAt(tables, 10.5, type, true)[6], ruler) << scheme;
    }
}

TEST(DignitySect, ExactlyOppositeTheAscendantIsNight)
{
    // The Sun is above the horizon when it lies more than 180 degrees ahead of the Ascendant. With
    // the Ascendant at 10 the border is 190: that value itself counts as night, 190.001 as day,
    // and 100 is well below the horizon.
    CalcChartSlot s;
    s.Longitude[ptAscendant] = 10;
    s.Longitude[ptSun] = 190;
    EXPECT_FALSE(IsDayChart(s));
    s.Longitude[ptSun] = 190.001;
    EXPECT_TRUE(IsDayChart(s));
    s.Longitude[ptSun] = 100;
    EXPECT_FALSE(IsDayChart(s));
}

// 7 January 2024 was a Sunday, 9 January a Tuesday.
TEST(PlanetaryHours, RulersOfSundayHours)
{
    struct Case {
        double hourAngle; // the middle of the hour at the equator at equinox
        int hour, ruler;
    };
    // At the equator with declination 0 the Sun rises at hour angle -90 and an hour is 15 degrees
    // long. So 22.5 is 112.5 / 15 = 7.5 hours after sunrise, in hour 7, where the row of seven
    // rulers starts again with the Sun. 97.5 gives 12.5, the first night hour, and five steps on
    // from hour 7 is Jupiter.
    for (const Case& c : std::vector<Case>{
             {-82.5, 0, ptSun}, {-67.5, 1, ptVenus}, {22.5, 7, ptSun}, {97.5, 12, ptJupiter}}) {
        // Clock time and hour angle must describe the same moment, because the slot carries both:
        // -82.5 degrees is 5.5 hours before noon, so 6:30.
        const double local = 12 + c.hourAngle / 15;
        const PlanetaryHour h =
            PlanetaryHourRuler(HourSlot(JD(2024, 1, 7, local), 0, 0, c.hourAngle, 0));
        EXPECT_EQ(h.dayRuler, ptSun) << c.hour;
        EXPECT_EQ(h.hour, c.hour);
        EXPECT_EQ(h.hourRuler, c.ruler) << c.hour;
        // Equal hours of sixty minutes, the moment halfway through.
        EXPECT_EQ(h.minutesElapsed, 30);
        EXPECT_EQ(h.minutesLeft, 30);
    }
}

TEST(PlanetaryHours, NightBeforeSunriseBelongsToTheDayBefore)
{
    // At 2:00 the last sunset was at hour angle 90 of the day before, which is -270 on this day's
    // scale. From there to -150 are 120 degrees, or eight night hours, and the day ruler is still
    // Monday's Moon. At 22:00 only 60 degrees have passed since sunset, so the hour is 12 + 4.
    const PlanetaryHour early = PlanetaryHourRuler(HourSlot(JD(2024, 1, 9, 2), 0, 0, -150, 0));
    EXPECT_EQ(early.dayRuler, ptMoon);
    EXPECT_EQ(early.hour, 12 + 8);
    const PlanetaryHour late = PlanetaryHourRuler(HourSlot(JD(2024, 1, 9, 22), 0, 0, 150, 0));
    EXPECT_EQ(late.dayRuler, ptMars);
    EXPECT_EQ(late.hour, 12 + 4);
}

TEST(PlanetaryHours, SunExactlyRisingOpensTheNewDay)
{
    // The borders belong to the hour they open: the Sun at -90 starts hour 0 of the new day and
    // the Sun at 90 starts hour 12. Hour 0 has the same ruler as the day.
    const PlanetaryHour h = PlanetaryHourRuler(HourSlot(JD(2024, 1, 9, 6), 0, 0, -90, 0));
    EXPECT_EQ(h.dayRuler, ptMars);
    EXPECT_EQ(h.hour, 0);
    EXPECT_EQ(h.hourRuler, ptMars);
    const PlanetaryHour setting = PlanetaryHourRuler(HourSlot(JD(2024, 1, 9, 18), 0, 0, 90, 0));
    EXPECT_EQ(setting.hour, 12);
    const PlanetaryDayHours day =
        CalcPlanetaryHoursOfDay(HourSlot(JD(2024, 1, 9, 6), 0, 0, -90, 0));
    ASSERT_TRUE(day.found);
    EXPECT_EQ(day.dayRuler, ptMars);
}

TEST(PlanetaryHours, PolarDayHasNoPlanetaryHours)
{
    // At latitude 75 and declination -23 the product of the tangents is about 1.58 in size. The
    // semi-arc needs a cosine of at most 1, so the Sun has neither rising nor setting on this day
    // and there is nothing to divide into hours. Callers learn this from a day ruler of 0 or from
    // found being false.
    const CalcChartSlot polar = HourSlot(JD(2024, 1, 9, 12), 0, 75, 0, -23);
    EXPECT_EQ(PlanetaryHourRuler(polar).dayRuler, 0);
    EXPECT_FALSE(CalcPlanetaryHoursOfDay(polar).found);
}

TEST(PlanetaryHours, ChaldeanSteps)
{
    // Positions run from 1 to 7, with Sun 1, Moon 4, Saturn 5, Jupiter 6 and Mars 7. The step
    // after the last one needs the wrap in the final check: 7 % 7 + 1 = 1, the Sun.
    EXPECT_EQ(ChaldeanPosition(ptSaturn), 5);
    EXPECT_EQ(ChaldeanRuler(ChaldeanPosition(ptSaturn) - 1), ptMoon);
    EXPECT_EQ(ChaldeanRuler(ChaldeanPosition(ptSaturn) + 1), ptJupiter);
    EXPECT_EQ(ChaldeanRuler(ChaldeanPosition(ptMars) % 7 + 1), ptSun);
}

// Fixture for tests that need a really calculated chart. Charts go through CalcRadixChart and are
// then reached by slot number with ChartSlot, which hands out the slot itself, so a test that
// edits the chart changes what later calculations on that slot see.
class DignityCalcTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        test::CalcTest::SetUp();
        InitVocabulary();
    }

    // Zones and longitudes count west as positive: UT+8 is passed as -8 and Beijing as -116.4. The
    // slot check is an EXPECT because a fatal assertion cannot be used in a function that returns
    // a value, so a failed calculation still returns its slot number to the caller.
    int Chart(int year, int month, int day, int hour, int minute, float zone, float longitude,
              float latitude)
    {
        ChartRecord record;
        auto& d = record.Details;
        d.Name = "Test";
        d.DateTime.year = static_cast<std::int16_t>(year);
        d.DateTime.month = static_cast<std::uint8_t>(month);
        d.DateTime.day = static_cast<std::uint8_t>(day);
        d.DateTime.hour = static_cast<std::uint8_t>(hour);
        d.DateTime.minute = static_cast<std::uint8_t>(minute);
        d.Zone = MakeZoneRecord(zone, "LT");
        d.Longitude = longitude;
        d.Latitude = latitude;
        const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
        EXPECT_GE(slot, 1);
        return slot;
    }
};

// Sunrise and sunset by the library (disc centre, no refraction) against
// the starts of the first day and night hours, for noon charts through a
// year at the equator and at 20, 40 and 60 degrees north.
TEST_F(DignityCalcTest, HourStartsMatchTheLibrarysSunriseAndSunset)
{
    for (const double latitude : {0.0, 20.0, 40.0, 60.0}) {
        for (int month = 1; month <= 12; ++month) {
            const int slot = Chart(2023, month, 15, 12, 0, 0, 0, static_cast<float>(latitude));
            // Zone and longitude are both 0, so the starts, counted in hours from local midnight,
            // can be compared directly with UT hours. Index 0 is sunrise and index 12 is sunset.
            const PlanetaryDayHours day = CalcPlanetaryHoursOfDay(ChartSlot(slot));
            ASSERT_TRUE(day.found) << latitude << " " << month;
            double geopos[3] = {0, latitude, 0};
            char serr[AS_MAXCH] = {0};
            const double midnight = JD(2023, month, 15, 0);
            double rise = 0, set = 0;
            // The search begins at midnight and finds the next event after it, which is the one of
            // the same day here. The library returns 0 only when there is an event; 60 degrees
            // lies outside the polar circle, so the Sun rises and sets in each month tested.
            ASSERT_EQ(swe_rise_trans(midnight, SE_SUN, nullptr, SEFLG_SWIEPH,
                                     SE_CALC_RISE | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION,
                                     geopos, 0, 0, &rise, serr),
                      0);
            ASSERT_EQ(swe_rise_trans(midnight, SE_SUN, nullptr, SEFLG_SWIEPH,
                                     SE_CALC_SET | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION,
                                     geopos, 0, 0, &set, serr),
                      0);
            const double riseHours = (rise - midnight) * 24;
            const double setHours = (set - midnight) * 24;
            // Both sides are in hours, so 5.0 / 60 allows five minutes of difference.
            EXPECT_NEAR(day.starts[0], riseHours, 5.0 / 60) << latitude << " " << month;
            EXPECT_NEAR(day.starts[12], setHours, 5.0 / 60) << latitude << " " << month;
        }
    }
}

// The shipped dignity files in the test's own folders.
class ShippedTablesTest : public DignityCalcTest {
  protected:
    void SetUp() override
    {
        DignityCalcTest::SetUp();
        // The temporary home has to be in place before FolderPaths is read, because the settings
        // folder is created and rulers2.fil is copied at the path found there.
        home.emplace();
        MakeFolderPath(FolderPaths[fpSettings]);
        test::WriteFileBytes(
            FolderPaths[fpSettings] + "rulers2.fil",
            test::ReadFileBytes(std::string(ZN_RESOURCES_DIR) + "User Files/Settings/rulers2.fil"));
        SetSwissEphPath(EphemerisFolder(), CalcOptions());
    }
    void TearDown() override { home.reset(); }

    static std::string EphemerisFolder() { return test::EphemerisFolder(); }

    // Lilly's weights, every traditional dignity row.
    static AlmutenType Lilly()
    {
        AlmutenType t;
        t.Description = "Lilly  ";
        // Indexed by row number from 1, with index 0 as filler. Row 1 is rulership, row 6 the
        // terms and row 8 the detriment, so a planet in its own sign and its own terms scores 5 +
        // 2 = 7. Rows 4 and 5 count nothing.
        const std::array<int, 10> w{0, 5, 4, 3, 0, 0, 2, 1, -5, -4};
        for (int r = 1; r <= 9; ++r)
            t.Weights[At(r)] = static_cast<std::int16_t>(w[At(r)]);
        t.TriplicityScheme = 0;
        t.TermScheme = 0;
        t.RulershipNumber = 2;
        return t;
    }

    // Passed to both CalcAlmutens and LoadDignityTables. Each test gets a fresh fixture, so a
    // loader replaced in one test does not reach the next.
    AlmutenContext context;
    // Optional so that a test can end the first home and then build another over a different
    // program folder. The reset comes first so that the two homes never exist at once.
    std::optional<test::TempHome> home;
};

TEST_F(ShippedTablesTest, ScoreByHandUnderLillysWeights)
{
    const int slot = Chart(1985, 8, 10, 12, 0, 0, 0, 51.5f); // Sun in Leo, by day
    CalcChartSlot& chart = ChartSlot(slot);
    ASSERT_TRUE(IsDayChart(chart));
    DignityTables tables;
    ASSERT_TRUE(ReadDignityFiles(2, tables));
    AlmutenType type = Lilly();
    type.Places[1] = 22; // the Ascendant alone
    const double asc = chart.Longitude[ptAscendant];
    // The holders are read straight from the tables at the Ascendant, which gives a reckoning that
    // does not depend on CalcAlmutens. The same row is compared with the Holders of the result at
    // the end.
    const DignityHolderRow h = DignityHoldersAt(tables, asc, type, true);
    // Expected by hand: the weights of the rows each point holds, peregrine 0.
    std::array<int, 51> expected{};
    // A holder outside 1 to 50 stands for no point that could be credited, and the check also
    // keeps the index inside the 51 scores. A point holding several rows collects the weight of
    // each.
    for (int r = 1; r <= 9; ++r)
        if (h[At(r)] >= 1 && h[At(r)] <= 50)
            expected[At(h[At(r)])] += type.Weights[At(r)];
    AlmutenResult result;
    std::string error;
    ASSERT_TRUE(CalcAlmutens(slot, type, context, result, error)) << error;
    const PlanetaryHour hour = PlanetaryHourRuler(chart);
    for (int p : {ptSun, ptMoon, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn}) {
        if (p == hour.dayRuler || p == hour.hourRuler)
            continue; // weights 15 and 16 are 0 here anyway
        EXPECT_EQ(result.Scores[At(p)], expected[At(p)]) << p;
    }
    EXPECT_GT(result.Ranking[1], 0);
    // The first ranked point must carry the highest score. The search skips index 0, which is no
    // point number.
    EXPECT_EQ(result.Scores[At(result.Ranking[1])],
              *std::max_element(result.Scores.begin() + 1, result.Scores.end()));
    for (int r = 1; r <= 9; ++r)
        EXPECT_EQ(result.Holders[1][At(r)], h[At(r)]);
}

TEST_F(ShippedTablesTest, SectRestrictionAndEmptyPlaces)
{
    const int night = Chart(1985, 8, 10, 0, 0, 0, 0, 51.5f);
    ASSERT_FALSE(IsDayChart(ChartSlot(night)));
    AlmutenType type = Lilly();
    type.Places[1] = 3;
    type.SectRestriction = 1;
    AlmutenResult result;
    std::string error;
    // A chart on the wrong side of the sect restriction is not an error: the call succeeds and the
    // empty first rank, 0, tells the caller that there is no almuten.
    EXPECT_TRUE(CalcAlmutens(night, type, context, result, error));
    EXPECT_EQ(result.Ranking[1], 0);

    // No places: every candidate's count is 0, so a minimum of 1 leaves 0.
    type = Lilly();
    type.MinDignities = 1;
    result = {};
    ASSERT_TRUE(CalcAlmutens(night, type, context, result, error));
    for (int p : {ptSun, ptMoon, ptMars, ptSaturn})
        EXPECT_EQ(result.Scores[At(p)], 0) << p;
    EXPECT_EQ(result.Scores[ptNorthNode], 0); // no candidate, removed as well
}

TEST_F(ShippedTablesTest, PeregrineWeightAtEveryPlaceBeforeADignity)
{
    // The order of the places decides the score. The Sun is peregrine at the first two places,
    // losing 1 at each, and then gains 10 in Leo, which makes 8. Venus gains its 10 at the first
    // place and loses nothing afterwards.
    const int slot = Chart(1985, 8, 10, 12, 0, 0, 0, 51.5f);
    DignityTables tables;
    ASSERT_TRUE(ReadDignityFiles(2, tables));
    AlmutenType type;
    type.Description = "peregrine";
    type.Weights[1] = 10; // rulership alone
    type.PeregrineWeight = -1;
    type.RulershipNumber = 2;
    // Places in Taurus and Gemini, where the Sun holds nothing, then Leo.
    type.Places[1] = 201;
    type.Places[2] = 202;
    type.Places[3] = 203;
    CalcChartSlot& chart = ChartSlot(slot);
    // Places 201 to 203 read cusps 1 to 3, so the cusps of the slot are overwritten with 45, 75
    // and 125 degrees. They are the slot's own data and are put back after the calculation.
    const std::array<double, 13> cusps = chart.Cusps;
    chart.Cusps[1] = 45;
    chart.Cusps[2] = 75;
    chart.Cusps[3] = 125;
    AlmutenResult result;
    std::string error;
    ASSERT_TRUE(CalcAlmutens(slot, type, context, result, error)) << error;
    chart.Cusps = cusps;
    EXPECT_EQ(result.Scores[ptSun], 10 - 2);
    EXPECT_EQ(result.Marks[ptSun][1], '+');
    EXPECT_EQ(result.Marks[ptSun][10], 'p');
    // Venus rules the first place: never peregrine again, though it holds
    // nothing at the other two.
    EXPECT_EQ(result.Scores[ptVenus], 10);
}

TEST_F(ShippedTablesTest, TiesInBothProcedures)
{
    const int slot = Chart(1985, 8, 10, 12, 0, 0, 0, 51.5f);
    AlmutenType type;
    type.Description = "tie";
    type.RulershipNumber = 2;
    type.Weights[1] = 1; // ruler
    // A detriment normally counts against a point. The equal positive weight is what produces the
    // tie, with Mars and Venus at 1 each in Aries.
    type.Weights[8] = 1; // detriment counts the same
    type.Places[1] = 201;
    CalcChartSlot& chart = ChartSlot(slot);
    const double cusp = chart.Cusps[1];
    chart.Cusps[1] = 15; // Aries: Mars rules, Venus in detriment
    AlmutenResult result;
    std::string error;
    ASSERT_TRUE(CalcAlmutens(slot, type, context, result, error)) << error;
    chart.Cusps[1] = cusp;
    EXPECT_EQ(result.Ranking[1], ptMars); // the higher number first
    EXPECT_EQ(result.Ranking[2], ptVenus);
    // The two procedures break the same tie in opposite ways, so neither order can be taken over
    // into the other without changing results. The count is 2 because no other row has a weight.
    const DignityRanking ranking = LoadDignityTables(slot, 15, type, context);
    EXPECT_EQ(ranking.Count, 2);
    EXPECT_EQ(ranking.Points[1], ptVenus); // the lower number first
    EXPECT_EQ(ranking.Points[2], ptMars);
}

TEST_F(ShippedTablesTest, StoreIsKeyedByRulershipRecord)
{
    const int slot = Chart(1985, 8, 10, 12, 0, 0, 0, 51.5f);
    AlmutenType type;
    type.Weights[1] = 1;
    type.RulershipNumber = 2;
    // The counter runs on through the whole program, so only its growth is compared. The second
    // call, at 300 degrees, uses the same rulership record and adds no read; the change of record
    // adds one more.
    const int before = DignityStoreReads();
    const DignityRanking traditional = LoadDignityTables(slot, 315, type, context); // Aquarius
    EXPECT_EQ(traditional.Points[1], ptSaturn);
    LoadDignityTables(slot, 300, type, context);
    EXPECT_EQ(DignityStoreReads(), before + 1);
    type.RulershipNumber = 0; // record 1, the modern rulers: Uranus
    const DignityRanking modern = LoadDignityTables(slot, 315, type, context);
    EXPECT_EQ(DignityStoreReads(), before + 2);
    EXPECT_EQ(modern.Points[1], ptUranus);
}

TEST_F(ShippedTablesTest, InvalidPartGivesTheAlmutenMessage)
{
    const int slot = Chart(1985, 8, 10, 12, 0, 0, 0, 51.5f);
    AlmutenType type = Lilly();
    type.Description = "Parts type";
    type.PartsFile = "missing";
    // Places above 300 name parts, so 305 is part 5. The loader below reports 3, which puts part 5
    // out of range without a parts file being needed.
    type.Places[1] = 305;
    context.parts.load = [](const std::string&) { return 3; };
    AlmutenResult result;
    std::string error;
    // Taking a probe shows that a temporary slot can be had at all, so the failure expected below
    // cannot come from a lack of slots. The loop then frees the whole range, the probe included,
    // so that a slot still held at the end must have been left by CalcAlmutens.
    const bool slotsFree = TakeTempChartSlot("probe") > 0;
    ASSERT_TRUE(slotsFree);
    for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s) {
        int n = s;
        ReleaseTempChartSlot(n);
    }
    EXPECT_FALSE(CalcAlmutens(slot, type, context, result, error));
    EXPECT_NE(error.find("Error during almuten calculation: \r\nParts type\r\n\r\n"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("Part Number 5 does not exist."), std::string::npos);
    EXPECT_EQ(result.Ranking[1], 0);
    // The temporary slot came back.
    for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s)
        EXPECT_FALSE(IsTempChartSlotHeld(s)) << s;
}

TEST_F(ShippedTablesTest, PerPointMutualReception)
{
    const int slot = Chart(1985, 8, 10, 12, 0, 0, 0, 51.5f);
    CalcChartSlot& chart = ChartSlot(slot);
    const auto saved = chart.Longitude;
    // Each of the two stands in a sign the other rules, which makes the reception mutual. Weight
    // 10 is the only one set, so the 7 points must come from the reception and not from a dignity
    // of their own.
    chart.Longitude[ptMars] = 40;  // Taurus, Venus's sign
    chart.Longitude[ptVenus] = 10; // Aries, Mars's sign
    AlmutenType type;
    type.Description = "per point";
    type.RulershipNumber = 2;
    type.PerPoint = -1;
    type.Weights[10] = 7;
    AlmutenResult result;
    std::string error;
    ASSERT_TRUE(CalcAlmutens(slot, type, context, result, error)) << error;
    chart.Longitude = saved;
    EXPECT_EQ(result.Marks[ptMars][1], 'm');
    EXPECT_EQ(result.Marks[ptVenus][1], 'm');
    EXPECT_GE(result.Scores[ptMars], 7);
    EXPECT_GE(result.Scores[ptVenus], 7);
}

TEST_F(ShippedTablesTest, ShortTriplicityFileIsRefused)
{
    home.reset();
    // The program folder is a temporary one here, so the test can write its own dignity files
    // there.
    home.emplace(test::MakeTempFolder("program"));
    MakeFolderPath(FolderPaths[fpSettings]);
    test::WriteFileBytes(
        FolderPaths[fpSettings] + "rulers2.fil",
        test::ReadFileBytes(std::string(ZN_RESOURCES_DIR) + "User Files/Settings/rulers2.fil"));
    // Only the triplicity file is too short. The degree file has its full length, 360 degrees of 5
    // bytes, so the refusal must come from the 20 bytes.
    test::WriteFileBytes(FolderPaths[fpProgram] + "tripdig2.fil", std::string(20, '\3'));
    test::WriteFileBytes(FolderPaths[fpProgram] + "degdig2.fil", std::string(1800, '\3'));
    DignityTables tables;
    EXPECT_FALSE(ReadDignityFiles(2, tables));
}

// The stored tables never outlive a change of their files.
TEST_F(ShippedTablesTest, StoredTablesFollowTheFiles)
{
    const int slot = Chart(1985, 8, 10, 12, 0, 0, 0, 51.5f);
    home.reset();
    home.emplace(test::MakeTempFolder("program"));
    MakeFolderPath(FolderPaths[fpSettings]);
    test::WriteFileBytes(
        FolderPaths[fpSettings] + "rulers2.fil",
        test::ReadFileBytes(std::string(ZN_RESOURCES_DIR) + "User Files/Settings/rulers2.fil"));
    test::WriteFileBytes(FolderPaths[fpProgram] + "tripdig2.fil",
                         test::ReadFileBytes(std::string(ZN_RESOURCES_DIR) + "tripdig2.fil"));
    AlmutenType type;
    type.RulershipNumber = 2;
    type.Weights[6] = 1; // terms alone
    // Both rounds write 1800 bytes, so the size of the file does not give the change away. Every
    // byte names the same ruler, which makes it the holder of the terms at any longitude and under
    // any scheme. The second round fails if the tables of the first are still in use.
    for (const int ruler : {ptJupiter, ptSaturn}) {
        test::WriteFileBytes(FolderPaths[fpProgram] + "degdig2.fil",
                             std::string(1800, static_cast<char>(ruler)));
        EXPECT_EQ(LoadDignityTables(slot, 100, type, context).Points[1], ruler);
        AlmutenResult result;
        std::string error;
        // LoadDignityTables is given a longitude, but CalcAlmutens needs a place to judge. The
        // place is cleared again so that the next round starts with the same type.
        type.Places[1] = 3;
        ASSERT_TRUE(CalcAlmutens(slot, type, context, result, error)) << error;
        type.Places[1] = 0;
        EXPECT_EQ(result.Ranking[1], ruler);
    }
}

TEST(VedicPeriods, DasasFromTheMoon)
{
    const double birth = 2446000.5;
    // A lunar mansion spans 13.333 degrees, so the Moon at 100 is halfway through the eighth,
    // Saturn's, with 9.5 of 19 years gone. The sub-periods of Saturn, Mercury, Ketu and Venus end
    // after 3.008, 5.700, 6.808 and 9.975 years. Birth thus falls in Venus, and the Sun follows
    // after 0.475 years, or 173.49 days.
    const std::vector<TimeLordPeriod> saturn = DasaList(100, 3, birth);
    ASSERT_EQ(saturn.size(), 3u);
    EXPECT_EQ(saturn[0].major, ptSaturn);
    EXPECT_EQ(saturn[0].minor, ptVenus);
    EXPECT_NEAR(saturn[1].start - birth, 173.49, 0.01);
    EXPECT_EQ(saturn[1].minor, ptSun);
    // At 0 degrees the first mansion is just beginning, so nothing has elapsed. The first
    // sub-period lasts 7 * 7 / 120 years, or 149.14 days.
    const std::vector<TimeLordPeriod> ketu = DasaList(0, 2, birth);
    EXPECT_EQ(ketu[0].major, ptSouthNode);
    EXPECT_EQ(ketu[0].minor, ptSouthNode);
    EXPECT_NEAR(ketu[1].start - birth, 149.14, 0.01);
}

// The 36-year periods of the Chaldean order from year 1, and the years
// within them: at the turn of a period, of the 252-year round and before
// year 1.
TEST(TimeLords, ThirtySixYearCycleAndYearRulers)
{
    struct Case {
        std::int32_t year, cycle, ruler;
    };
    // Years are counted from year 1, so 2018 is 2017 years on: 56 whole periods, a multiple of
    // seven, lead back to Saturn, and the remainder 1 moves one step to Jupiter. Before year 1 the
    // division must round down: year 0 is the last year of a Moon period, and its offset of 35 is
    // five full rounds, so the Moon rules the year too.
    for (const Case c :
         {Case{1, ptSaturn, ptSaturn}, Case{36, ptSaturn, ptSaturn}, Case{37, ptJupiter, ptJupiter},
          Case{38, ptJupiter, ptMars}, Case{2016, ptMoon, ptMoon}, Case{2017, ptSaturn, ptSaturn},
          Case{2018, ptSaturn, ptJupiter}, Case{253, ptSaturn, ptSaturn}, Case{0, ptMoon, ptMoon},
          Case{-35, ptMoon, ptMoon}, Case{-36, ptMercury, ptMercury}}) {
        std::int32_t cycle = 0, year = 0;
        EXPECT_TRUE(GetCycle36Data(c.year, cycle, year));
        EXPECT_EQ(cycle, c.cycle) << c.year;
        EXPECT_EQ(year, c.ruler) << c.year;
    }
}

TEST(TimeLords, DirectedTermsNeverShowASubRuler)
{
    // Indexed by degree from 1, like the degree tables. The ruler in byte 0 changes every six
    // degrees, which gives the list enough borders to run through.
    std::array<DegreeRecord, 361> degrees{};
    for (int d = 1; d <= 360; ++d)
        degrees[At(d)][0] = static_cast<std::uint8_t>(d % 12 < 6 ? ptJupiter : ptVenus);
    double step = 0;
    const std::vector<TimeLordPeriod> list =
        DirectedTermsList(3.5, degrees, 0, 6, 100, [&step](double, double& jd) {
            // Each call returns a later date than the one before, so the list can go on until it
            // has the six periods asked for. A callback that returns false ends it after the first
            // period, as the second list shows.
            jd = 100 + ++step;
            return true;
        });
    ASSERT_EQ(list.size(), 6u);
    for (const TimeLordPeriod& p : list)
        EXPECT_LT(p.minor, 0);
    const std::vector<TimeLordPeriod> one =
        DirectedTermsList(3.5, degrees, 0, 6, 100, [](double, double&) { return false; });
    EXPECT_EQ(one.size(), 1u);
}

TEST_F(DignityCalcTest, ChineseYears)
{
    // The cycle is the place in the round of sixty, from 1 to 60, with 1 for the Chinese year that
    // begins in 1984. A chart of January 1985 is still in it, and one of January 1984 still
    // belongs to 60.
    struct Case {
        int year, month, day, hour, minute;
        float zone;
        int cycle;
    };
    const std::vector<Case> cases{
        {1984, 3, 1, 12, 0, 0, 1},
        {1985, 1, 10, 12, 0, 0, 1},
        {1984, 1, 25, 12, 0, 0, 60},
        {1985, 2, 10, 12, 0, -8, 1},
        {1985, 2, 20, 12, 0, -8, 2},
        // The new moon of 1 February 1984 at 23:46 UT is 2 February at UT+8:
        // a chart of 2 February at UT+8 is in the new year, at UT not yet
        // (its day, 2 February, is compared with the Beijing day).
        {1984, 2, 2, 0, 30, -8, 1},
        {1984, 2, 1, 23, 50, 0, 60},
    };
    for (const Case& c : cases) {
        const int slot = Chart(c.year, c.month, c.day, c.hour, c.minute, c.zone, 0, 0);
        EXPECT_EQ(ChineseYearCycleNumber(slot, CalcOptions()), c.cycle)
            << c.year << "-" << c.month << "-" << c.day;
    }
    int stem = 0, branch = 0;
    // Ten stems and twelve branches meet again after sixty years. Number 1 is the first of both
    // and number 60 the last of both, since 59 % 10 = 9 and 59 % 12 = 11, so the two checks cover
    // both ends of each round.
    ChineseYearStemBranch(1, stem, branch);
    EXPECT_EQ(ChineseYinYangName(stem) + " " + ChineseElementName(stem) + " - " +
                  ChineseAnimalName(branch),
              "Yang Wood - Rat");
    ChineseYearStemBranch(60, stem, branch);
    EXPECT_EQ(ChineseYinYangName(stem) + " " + ChineseElementName(stem) + " - " +
                  ChineseAnimalName(branch),
              "Yin Water - Pig");
}

// The published lunar new year days of a few years (among them those the
// "new moon before 0 Pisces" rule gets wrong), as (year, month, day).
TEST_F(DignityCalcTest, PublishedNewYearDays)
{
    struct Day {
        int year, month, day;
    };
    for (const Day& d : std::vector<Day>{{1950, 2, 17},
                                         {1984, 2, 2},
                                         {1985, 2, 20},
                                         {2000, 2, 5},
                                         {2020, 1, 25},
                                         {2023, 1, 22},
                                         {2033, 1, 31},
                                         {2034, 2, 19},
                                         {2053, 2, 19},
                                         {2072, 2, 19},
                                         {2100, 2, 9}}) {
        const std::optional<long> found = ChineseNewYearDay(d.year, CalcOptions());
        ASSERT_TRUE(found) << d.year;
        // The midnight of a date ends in .5 and lround takes it up to the whole number of that
        // day. For 5 February 2000, 2451579.5 becomes 2451580, the form in which ChineseNewYearDay
        // gives its result.
        EXPECT_EQ(*found, std::lround(JulianDayOfDate(d.day, d.month, d.year))) << d.year;
    }
}

// An independent reckoning of the lunar new year from the library's own
// positions (no published table of every year is at hand): new moons and
// the winter solstice by bisection on swe_calc_ut, months by Beijing days,
// the leap month the first of a thirteen-month year without a principal
// term.
class NewYearOracle {
  public:
    static double Longitude(double jd, int body)
    {
        double xx[6] = {0};
        char serr[AS_MAXCH] = {0};
        swe_calc_ut(jd, body, SEFLG_SWIEPH, xx, serr);
        return xx[0];
    }
    static double Elongation(double jd)
    {
        // Grows from 0 at one new moon to 360 at the next, so a new moon shows as a jump from high
        // values to low ones.
        return ModReal(Longitude(jd, SE_MOON) - Longitude(jd, SE_SUN), 360);
    }
    // Adding eight hours gives Beijing time, and the half day moves the change of number from noon
    // to midnight. The new moon of 1 February 1984 at 23:46 UT, 2445732.49, becomes 2445733, the
    // number of 2 February.
    static long Day(double jdUT) { return static_cast<long>(std::floor(jdUT + 8.0 / 24 + 0.5)); }
    // The inverse of Day: the UT moment at which the Beijing day with this number begins.
    static double DayStart(long day) { return static_cast<double>(day) - 0.5 - 8.0 / 24; }

    // New moons (UT) from jd over `days` days.
    static std::vector<double> NewMoons(double jd, int days)
    {
        std::vector<double> moons;
        for (int d = 0; d < days; ++d) {
            double a = jd + d, b = a + 1;
            // The Moon gains roughly 12 to 15 degrees a day on the Sun, so both conditions can
            // hold only for a day in which the elongation passes 360. The wide limits leave room
            // for any daily gain.
            if (!(Elongation(a) > 300 && Elongation(b) < 60))
                continue;
            for (int k = 0; k < 40; ++k) {
                // More than 180 means the new moon is still ahead, so the lower end moves up.
                // Forty halvings of one day go below what a double can resolve at this size of
                // Julian day.
                const double m = (a + b) / 2;
                (Elongation(m) > 180 ? a : b) = m;
            }
            moons.push_back((a + b) / 2);
        }
        return moons;
    }
    static double Solstice(int year)
    {
        // The Sun reaches 270 degrees between these two dates. Its longitude does not pass 360 in
        // that span, so a plain comparison with 270 is enough for the bisection.
        double a = JD(year, 12, 15, 0), b = JD(year, 12, 28, 0);
        for (int k = 0; k < 40; ++k) {
            const double m = (a + b) / 2;
            (Longitude(m, SE_SUN) < 270 ? a : b) = m;
        }
        return a;
    }
    static long NewYear(int year)
    {
        // 500 days from 1 November reach into March of the year after the one asked for, so the
        // list covers both winter solstices that month11 looks up.
        const std::vector<double> moons = NewMoons(JD(year - 1, 11, 1, 0), 500);
        std::vector<long> days;
        for (double m : moons)
            days.push_back(Day(m));
        // Month 11 is the month that contains the solstice. The list ascends, so the last day not
        // after the solstice remains in start. Whole Beijing days are compared, so a new moon
        // later on the solstice day itself still opens month 11.
        auto month11 = [&days](int y) {
            const long solstice = Day(Solstice(y));
            long start = 0;
            for (long d : days)
                if (d <= solstice)
                    start = d;
            return start;
        };
        const long a = month11(year - 1), b = month11(year);
        std::vector<long> months;
        for (long d : days)
            if (d >= a && d <= b)
                months.push_back(d);
        // Both ends are kept in the list, so 13 entries mean twelve months and 14 mean thirteen,
        // one of them a leap month. Index 0 is month 11 and index 1 is month 12, which puts the
        // new year at index 2 in a common year.
        std::size_t first = 2;
        if (months.size() == 14)
            for (std::size_t m = 1; m + 1 < months.size(); ++m) {
                // The Sun being in the same 30-degree sector at the start of this month and of the
                // next means that no principal term falls between. The starts of the days are
                // used, not the moments of the new moons, because a term belongs to the month by
                // its date.
                const int s1 = static_cast<int>(Longitude(DayStart(months[m]), SE_SUN) / 30);
                const int s2 = static_cast<int>(Longitude(DayStart(months[m + 1]), SE_SUN) / 30);
                if (s1 == s2) {
                    // A leap month at index 1 or 2 comes before the first month and pushes the new
                    // year to index 3, as for 2034, which begins on 19 February. A later leap
                    // month leaves it at 2.
                    first = m <= 2 ? 3 : 2;
                    break;
                }
            }
        return months[first];
    }
};

// A noon chart at UT+8 on each new year's day 1950 to 2100 is in the new
// year, one on the day before in the old.
TEST_F(DignityCalcTest, NewYearDaysOf1950To2100)
{
    for (int year = 1950; year <= 2100; ++year) {
        const long day = NewYearOracle::NewYear(year);
        const std::optional<long> found = ChineseNewYearDay(year, CalcOptions());
        ASSERT_TRUE(found) << year;
        EXPECT_EQ(*found, day) << year;
        // 1984 gives 1980 % 60 + 1 = 1 and 1950 gives 1946 % 60 + 1 = 27.
        const int expected = static_cast<int>(ModReal(year - 4, 60)) + 1;
        for (const long d : {day, day - 1}) {
            float dd = 0;
            int month = 0, y = 0;
            // A whole Julian day number falls at noon, in the middle of the civil day, so cutting
            // off the fraction of the day cannot slip to a neighbouring date.
            DateOfJulianDay(static_cast<double>(d), dd, month, y);
            const int slot = Chart(y, month, static_cast<int>(dd), 12, 0, -8, -116.4f, 39.9f);
            // The day before must give the preceding number in a round without 0: 27 becomes 85 %
            // 60 + 1 = 26, and 1 becomes 59 % 60 + 1 = 60.
            EXPECT_EQ(ChineseYearCycleNumber(slot, CalcOptions()),
                      d == day ? expected : (expected + 58) % 60 + 1)
                << year << " day " << d;
        }
    }
}

} // namespace
} // namespace zn

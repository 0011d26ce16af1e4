// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/extra_points.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/settings/calc_settings.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/time/julian_day.h"
#include "core/values/midpoints.h"
#include "reports/text/extra_point_sources.h"
#include "reports/text/fixed_star_files.h"
#include "support/case_names.h"
#include "support/temp_home.h"
#include "support/test_env.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

constexpr double kArcsec = 1.0 / 3600;

ChartRecord LondonRecord(int year)
{
    ChartRecord record;
    record.Details.Name = "London";
    record.Details.DateTime.year = static_cast<std::int16_t>(year);
    record.Details.DateTime.month = 3;
    record.Details.DateTime.day = 21;
    record.Details.DateTime.hour = 12;
    record.Details.Zone = MakeZoneRecord(0, "GMT");
    record.Details.Latitude = 51.5f;
    record.Details.Longitude = 0.12f;
    record.BaseDetails = record.Details;
    record.HouseSystem = 5;
    return record;
}

// A chart of the record calculated into slot `slot` with an id.
void Calculate(const ChartRecord& record, int slot, std::int16_t id)
{
    ChartRecord natal = record;
    CalcChartSlot& s = ChartSlot(slot);
    natal.ChartClass = ChartClassNatal;
    natal.ChartType = ChartTypeChart;
    CalcChartIntoSlot(natal, s, slot, 1, kFixedPoints, true, true, CalcOptions());
    s.Chart = record;
    s.ChartId = id;
}

// Stars, parts and selections as a test wants them.
class FakeFiles : public ExtraPointFiles {
  public:
    bool FixedStar(const std::string&, int number, StarCatalogueValues& star) override
    {
        ++starLoads;
        if (number != 1)
            return false;
        star = {152.0929625, 11.9672088, -248730, 5590, 411}; // Regulus
        return true;
    }
    int ArabicPartCount(const std::string&) override { return 3; }
    int ArabicPartDayNightFlag(int number) override { return number - 1; } // 0, 1, 2
    bool ArabicPart(int, int number, PointRecord& result) override
    {
        result.longitude = 100 + number;
        return true;
    }
    bool AsteroidSelection(const std::string&, std::vector<std::string>& identifiers,
                           std::vector<std::string>& names) override
    {
        identifiers = {"", "4", "U2000AB"};
        names = {"", "Vesta", "Nameless"};
        return true;
    }
    int starLoads = 0;
};

class ExtraPointTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        test::CalcTest::SetUp();
        files_ = std::make_shared<FakeFiles>();
        Calculate(LondonRecord(2000), 1, 11);
    }

    PointRecord At(int slot, ExtraPointEntry entry)
    {
        PointRecord result;
        CalcExtraPoints(slot, entry, result, CalcOptions(), files_.get());
        return result;
    }
    static ExtraPointEntry Entry(int kind, int number, int second = 0)
    {
        ExtraPointEntry e;
        e.kind = static_cast<std::int16_t>(kind);
        e.number = static_cast<std::int16_t>(number);
        e.secondNumber = static_cast<std::int16_t>(second);
        e.fileName = "any";
        return e;
    }
    bool AllTempSlotsFree() const
    {
        for (bool taken : TempSlotTaken)
            if (taken)
                return false;
        return true;
    }
    std::shared_ptr<FakeFiles> files_;
};

TEST_F(ExtraPointTest, MidpointOfThreeFiftyAndTenIsZero)
{
    CalcChartSlot& s = ChartSlot(1);
    s.Longitude[60] = 350;
    s.Longitude[61] = 10;
    s.Latitude[60] = 2;
    s.Latitude[61] = -1;
    const PointRecord m = At(1, Entry(epMidpoint, 60, 61));
    EXPECT_NEAR(m.longitude, 0, 1e-12);
    EXPECT_DOUBLE_EQ(m.latitude, 0.5);
    EXPECT_DOUBLE_EQ(m.distance, 1.0);
}

TEST_F(ExtraPointTest, DerivedChartsMoveTheStarWithTheirChart)
{
    const double radix = At(1, Entry(epFixedStar, 1)).longitude;
    ASSERT_GE(radix, 0);

    // Harmonic 5: the radix star times five; a chart point is the chart's own.
    ChartRecord harmonic = LondonRecord(2000);
    harmonic.ChartClass = ChartClassHarmonic;
    harmonic.ChartType = ChartTypeChart;
    harmonic.TypeValue = 5;
    CalcChartSlot& h = ChartSlot(2);
    h = ChartSlot(1);
    h.Chart = harmonic;
    h.ChartId = 12;
    h.Longitude[ptMars] = 123.0;
    EXPECT_NEAR(At(2, Entry(epFixedStar, 1)).longitude, Norm360(5 * radix), 1e-9);
    EXPECT_EQ(At(2, Entry(epChartPoint, ptMars)).longitude, 123.0);

    // Directed: every point moved by the arc of point 5.
    ChartRecord directed = LondonRecord(2000);
    directed.ChartClass = ChartClassDirected;
    directed.ChartType = ChartTypeSolarArc;
    CalcChartSlot& d = ChartSlot(3);
    d = ChartSlot(1);
    d.Chart = directed;
    d.ChartId = 13;
    d.Longitude[ptMercury] = Norm360(ChartSlot(1).Longitude[ptMercury] + 12.5);
    EXPECT_NEAR(At(3, Entry(epFixedStar, 1)).longitude, Norm360(radix + 12.5), 1e-9);

    // Antiscia: a fixed degree of 10 gives 170 in the 0 Capricorn type, else 350.
    ChartRecord antiscia = LondonRecord(2000);
    antiscia.ChartClass = ChartClassAntiscia;
    antiscia.ChartType = ChartTypeZeroCapricorn;
    CalcChartSlot& a = ChartSlot(4);
    a = ChartSlot(1);
    a.Chart = antiscia;
    a.ChartId = 14;
    ExtraPointEntry degree = Entry(epFixedDegree, 0);
    degree.fixedDegree = 10;
    EXPECT_NEAR(At(4, degree).longitude, 170, 1e-12);
    a.Chart.ChartType = ChartTypeZeroAries;
    a.ChartId = 15;
    EXPECT_NEAR(At(4, degree).longitude, 350, 1e-12);
    EXPECT_TRUE(AllTempSlotsFree());
}

TEST_F(ExtraPointTest, CombinedChartsJoinTheTwoPersonsPoints)
{
    // The Sun at the last syzygy of each person, computed in their own charts.
    ChartRecord first = LondonRecord(2000);
    ChartRecord second = LondonRecord(2000);
    second.Details.DateTime.month = 6;
    Calculate(first, 7, 50);
    Calculate(second, 8, 51);
    const double a = At(7, Entry(epLunation, 2)).longitude;
    const double b = At(8, Entry(epLunation, 2)).longitude;
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    double d = ModReal(a - b, 360);
    if (d > 180)
        d = 360 - d;
    ASSERT_GT(d, 1);

    ChartRecord combined = first;
    combined.ChartClass = ChartClassCombined;
    combined.ChartType = ChartTypeCoalescent;
    combined.BaseDetails = second.Details;
    CalcChartSlot& c = ChartSlot(5);
    c = ChartSlot(7);
    c.Chart = combined;
    c.ChartId = 21;
    EXPECT_NEAR(At(5, Entry(epLunation, 2)).longitude, ModReal(std::max(a, b) * 360 / d, 360),
                1e-6);
    c.Chart.ChartType = ChartTypeMidpoints;
    EXPECT_NEAR(At(5, Entry(epLunation, 2)).longitude, MidpointLongitude(a, b), 1e-6);
    // A fixed degree of a group chart has no position; of the others, itself.
    ExtraPointEntry degree = Entry(epFixedDegree, 0);
    degree.fixedDegree = 33;
    EXPECT_NEAR(At(5, degree).longitude, 33, 1e-12);
    c.Chart.ChartType = ChartTypeGroupDerivedAsc;
    EXPECT_LT(At(5, degree).longitude, 0);
    EXPECT_TRUE(AllTempSlotsFree());
}

TEST_F(ExtraPointTest, PartsByDayAndNight)
{
    // Noon in London in March: the Sun above the horizon, a day chart.
    ASSERT_LT(Norm360(ChartSlot(1).Longitude[ptAscendant] - ChartSlot(1).Longitude[ptSun]), 180);
    EXPECT_EQ(At(1, Entry(epArabicPart, 1)).longitude, 101); // flag 0: always
    EXPECT_EQ(At(1, Entry(epArabicPart, 2)).longitude, 102); // flag 1: by day
    EXPECT_LT(At(1, Entry(epArabicPart, 3)).longitude, 0);   // flag 2: by night only
    EXPECT_LT(At(1, Entry(epArabicPart, 4)).longitude, 0);   // beyond the file
    // Midnight: a night chart.
    ChartRecord night = LondonRecord(2000);
    night.Details.DateTime.hour = 0;
    Calculate(night, 6, 16);
    EXPECT_LT(At(6, Entry(epArabicPart, 2)).longitude, 0);
    EXPECT_EQ(At(6, Entry(epArabicPart, 3)).longitude, 103);
}

TEST_F(ExtraPointTest, AsteroidLabelNamesTheNumber)
{
    std::vector<ExtraPointEntry> entries;
    BuildExtraPointEntries(epAsteroid, "a", "standard", 2, {"", "Ceres", "Nameless"},
                           {"", "1", "U2000AB"}, entries);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].label.substr(0, 8), "Ceres 1 ");
    EXPECT_EQ(entries[1].tag, "a1 ");
    EXPECT_EQ(entries[2].label.substr(0, 9), "Nameless ");
    EXPECT_EQ(entries[1].fileName.size(), 80u);

    // "Ceres 1" is asteroid 1 whatever its place in the file.
    ExtraPointEntry ceres = entries[1];
    ceres.number = 2;
    const PointRecord p = At(1, ceres);
    double xx[6];
    char serr[AS_MAXCH];
    swe_calc(ChartSlot(1).EphemerisJulianDay, SE_CERES, SEFLG_SPEED, xx, serr);
    EXPECT_NEAR(p.longitude, xx[0], 1e-9);
    // The designation alone is taken from the selection by position: entry
    // 2 there is U2000AB, which has no file: no position.
    EXPECT_LT(At(1, entries[2]).longitude, 0);
    // Entry 1 of the selection by position (code "4", label without a number).
    ExtraPointEntry vesta = Entry(epAsteroid, 1);
    vesta.label = "Vesta";
    vesta.code = "U";
    swe_calc(ChartSlot(1).EphemerisJulianDay, SE_VESTA, SEFLG_SPEED, xx, serr);
    EXPECT_NEAR(At(1, vesta).longitude, xx[0], 1e-9);
}

TEST_F(ExtraPointTest, NumbersOutsideTheirTablesGiveNoPositionAndFreeTheSlots)
{
    ChartRecord harmonic = LondonRecord(2000);
    harmonic.ChartClass = ChartClassHarmonic;
    harmonic.TypeValue = 3;
    CalcChartSlot& h = ChartSlot(2);
    h = ChartSlot(1);
    h.Chart = harmonic;
    for (const ExtraPointEntry& e :
         {Entry(epExtraBody, 999), Entry(epExtraBody, 0), Entry(epAsteroid, 7),
          Entry(epFixedStar, 2), Entry(epLunation, 9), Entry(epEclipse, 0), Entry(12, 1)}) {
        EXPECT_LT(At(2, e).longitude, 0) << e.kind << "/" << e.number;
        EXPECT_TRUE(AllTempSlotsFree()) << e.kind << "/" << e.number;
    }
    // A negative asteroid number names no asteroid (a zero would mean: by
    // position in the selection).
    ExtraPointEntry negative = Entry(epAsteroid, 1);
    negative.label = "Minus -3";
    EXPECT_LT(At(1, negative).longitude, 0);
    negative.label = "Zero 0";
    EXPECT_GE(At(1, negative).longitude, 0);
}

TEST_F(ExtraPointTest, BaseChartIsReusedWhileTheChartIsTheSame)
{
    ChartRecord harmonic = LondonRecord(2000);
    harmonic.ChartClass = ChartClassHarmonic;
    harmonic.TypeValue = 7;
    CalcChartSlot& h = ChartSlot(2);
    h = ChartSlot(1);
    h.Chart = harmonic;
    h.ChartId = 40;
    ResetExtraPoints();
    At(2, Entry(epFixedStar, 1));
    At(2, Entry(epFixedStar, 1));
    ExtraPointEntry degree = Entry(epFixedDegree, 0);
    degree.fixedDegree = 10;
    EXPECT_NEAR(At(2, degree).longitude, 70, 1e-5);
    EXPECT_EQ(ExtraPointBaseCalculations(), 1);
    // The same id with another moment (a chart recalculated in place).
    h.Chart.Details.DateTime.year = 2001;
    At(2, Entry(epFixedStar, 1));
    EXPECT_EQ(ExtraPointBaseCalculations(), 2);
}

TEST_F(ExtraPointTest, ExtraBodyFromTheShippedFile)
{
    test::TempHome home;
    FolderPaths[fpPointsColors] = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
    ExtraPointEntry cupido = Entry(epExtraBody, 1);
    cupido.fileName = "extras";
    const PointRecord p = At(1, cupido);
    double xx[6];
    char serr[AS_MAXCH];
    {
        const SwissEphLocaleScope classicNumbers; // the library parses its elements file
        swe_calc(ChartSlot(1).EphemerisJulianDay, SE_CUPIDO, SEFLG_SPEED, xx, serr);
    }
    // The bodies file's own method against the library's apparent place.
    EXPECT_NEAR(Norm180(p.longitude - xx[0]), 0, 60 * kArcsec);
}

TEST_F(ExtraPointTest, PlanetNodesAndLunations)
{
    const PointRecord north = At(1, Entry(epPlanetNode, ptMars, 0));
    const PointRecord south = At(1, Entry(epPlanetNode, ptMars, 1));
    ASSERT_GE(north.longitude, 0);
    ASSERT_GE(south.longitude, 0);
    {
        double asc[6], dsc[6], peri[6], aph[6];
        char serr[AS_MAXCH];
        const SwissEphLocaleScope classicNumbers;
        swe_nod_aps(ChartSlot(1).EphemerisJulianDay, SE_MARS, SEFLG_SPEED,
                    SE_NODBIT_MEAN | SE_NODBIT_OSCU_BAR, asc, dsc, peri, aph, serr);
        EXPECT_NEAR(north.longitude, asc[0], 1e-9);
        EXPECT_NEAR(south.longitude, dsc[0], 1e-9);
        EXPECT_NEAR(south.longitudeSpeed, dsc[3], 1e-9);
    }
    // 2000 March 21 noon: the last new Moon was March 6 (Moon near 345.9),
    // the last full Moon March 20 (Moon near 179.9, Sun near 359.9), so the
    // syzygy is that full Moon.
    EXPECT_NEAR(At(1, Entry(epLunation, 4)).longitude, 345.9, 0.5);
    EXPECT_NEAR(At(1, Entry(epLunation, 5)).longitude, 179.9, 0.5);
    EXPECT_NEAR(At(1, Entry(epLunation, 1)).longitude, At(1, Entry(epLunation, 5)).longitude, 1e-6);
    EXPECT_NEAR(At(1, Entry(epLunation, 2)).longitude, 359.9, 0.5);
    EXPECT_NEAR(At(1, Entry(epLunation, 6)).longitude, 359.9, 0.5); // Sun at full Moon
    // The last eclipse before: the solar eclipse of 2000 February 5 (Sun
    // near 316.4); the last lunar one 2000 January 21 (Moon near 120.4).
    EXPECT_NEAR(At(1, Entry(epEclipse, 2)).longitude, 316.4, 0.5);
    EXPECT_NEAR(At(1, Entry(epEclipse, 4)).longitude, 120.4, 0.5);
    EXPECT_NEAR(At(1, Entry(epEclipse, 1)).longitude, 316.4, 0.5);
    // The last total solar eclipse: 1999 August 11, the Sun near 138.
    EXPECT_NEAR(At(1, Entry(epEclipse, 3)).longitude, 138.0, 0.5);
}

// Fixed stars through the whole path: the shipped star file, its reader and
// the star routine, against the library's swe_fixstar2 at two epochs.
struct StarCase {
    const char* name;
    int year;
};
void PrintTo(const StarCase& c, std::ostream* os)
{
    *os << c.name << " " << c.year;
}
class StarsThroughTheWholePath : public test::CalcTest,
                                 public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarsThroughTheWholePath, AgreeWithTheLibrary)
{
    const StarCase c = GetParam();
    ResetFixedStars();
    FolderPaths[fpPointsColors] = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
    Calculate(LondonRecord(c.year), 1, 31);
    std::string loaded;
    std::int16_t count = 0;
    bool failed = true;
    LoadFixedStarFile(FolderPaths[fpPointsColors] + "sefstars.fst", loaded, count, failed);
    ASSERT_FALSE(failed);
    int number = 0;
    for (int i = 1; i <= count && number == 0; ++i)
        if (FixedStars.StarRecord[static_cast<size_t>(i)].StarName.rfind(std::string(c.name) + " ",
                                                                         0) == 0)
            number = i;
    ASSERT_GT(number, 0);
    ExtraPointEntry entry;
    entry.kind = epFixedStar;
    entry.number = static_cast<std::int16_t>(number);
    entry.fileName = "sefstars";
    PointRecord p;
    CalcExtraPoints(1, entry, p, CalcOptions(), &LoadedExtraPointFiles());
    ResetFixedStars();

    const SwissEphLocaleScope classicNumbers;
    char name[AS_MAXCH];
    std::snprintf(name, sizeof name, "%s", c.name);
    double xx[6];
    char serr[AS_MAXCH] = {0};
    ASSERT_GE(swe_fixstar2(name, ChartSlot(1).EphemerisJulianDay, SEFLG_SWIEPH, xx, serr), 0);
    EXPECT_NEAR(Norm180(p.longitude - xx[0]), 0, kArcsec);
    EXPECT_NEAR(p.latitude, xx[1], kArcsec);
}

INSTANTIATE_TEST_SUITE_P(BrightStars, StarsThroughTheWholePath,
                         ::testing::Values(StarCase{"Regulus", 1850}, StarCase{"Regulus", 2150},
                                           StarCase{"Spica", 1850}, StarCase{"Spica", 2150},
                                           StarCase{"Aldebaran", 1850},
                                           StarCase{"Aldebaran", 2150}),
                         test::NameOfValue{});

} // namespace
} // namespace zn

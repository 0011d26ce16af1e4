// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/eclipses/eclipse_search.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_files.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/selected_points.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/eclipses/eclipse_catalogue_file.h"
#include "core/files/folder_paths.h"
#include "support/test_env.h"

// The library itself, as the oracle (its macros after our headers).
#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Runs SearchEclipses over short date ranges and compares the EclipseSet it fills with the Swiss
// Ephemeris called directly or with known eclipses. SetUp writes a standard aspect file into a
// temporary folder and points the program's aspect folder and the search options at it; AllTypes
// builds a request naming that file, which the tests then narrow by type, Saros, position or date.
// Some tests search several times into the fixture's one set, so their counts also show that a
// search replaces the earlier entries instead of adding to them.
constexpr double kSearchMinute = 1.0 / 1440;

class EclipseSearchTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        folder = test::MakeTempFolder("eclsearch");
        FolderPaths[fpAspects] = folder;
        AspectSet set;
        MakeStandardAspectSet(set);
        // AllTypes names this file without its extension, so the two names have to change
        // together.
        test::WriteFileBytes(folder + "eclipsetest.asp", AspectSetBytes(set));
        options.phaseTimes = false;
        options.calc = CalcOptions();
        options.pointsFolder = folder;
    }

    // The range includes both end days, so a direct library scan for the same years has to run up
    // to 1 January of toYear + 1. The years must fit an Int16.
    static EclipseSearchRequest AllTypes(int fromYear, int toYear)
    {
        EclipseSearchRequest r;
        r.SolarTypes = {true, true, true, true};
        r.LunarTypes = {true, true, true};
        r.DateFrom = {static_cast<std::int16_t>(fromYear), 1, 1};
        r.DateTo = {static_cast<std::int16_t>(toYear), 12, 31};
        r.AspectsFile = "eclipsetest";
        return r;
    }

    // Takes UT and returns the Sun's ecliptic longitude in degrees, which the library puts in
    // x[0].
    static double SunAt(double jdUT)
    {
        double x[6];
        char serr[AS_MAXCH];
        swe_calc_ut(jdUT, SE_SUN, SEFLG_SWIEPH, x, serr);
        return x[0];
    }

    std::string folder;
    EclipseSearchOptions options;
    EclipseSet set;
};

// The library's eclipses of 2020-2030, both kinds merged in time order.
TEST_F(EclipseSearchTest, ListsEveryEclipseOfTheRangeInTimeOrder)
{
    struct Known {
        int kind;
        double jd;
    };
    std::vector<Known> library;
    const double from = swe_julday(2020, 1, 1, 0, SE_GREG_CAL);
    // An exclusive limit: 0h on 1 January 2031 keeps all of 31 December 2030, which the request
    // counts as its last day.
    const double to = swe_julday(2031, 1, 1, 0, SE_GREG_CAL);
    for (int kind : {kEclipseSolar, kEclipseLunar}) {
        for (double jd = from;;) {
            double tret[10] = {0};
            char serr[AS_MAXCH] = {0};
            const int bits = kind == kEclipseSolar
                                 ? swe_sol_eclipse_when_glob(jd, SEFLG_SWIEPH, 0, tret, 0, serr)
                                 : swe_lun_eclipse_when(jd, SEFLG_SWIEPH, 0, tret, 0, serr);
            ASSERT_GT(bits, 0) << serr;
            if (tret[0] >= to)
                break;
            library.push_back({kind, tret[0]});
            // Starting again from the maximum itself could return the same eclipse. Two eclipses
            // of one kind are about a lunation apart at the least, so a day's step skips none.
            jd = tret[0] + 1;
        }
    }
    // The loop above collects all solar eclipses before the lunar ones, so the two runs still have
    // to be merged by time.
    std::stable_sort(library.begin(), library.end(),
                     [](const Known& a, const Known& b) { return a.jd < b.jd; });
    EXPECT_EQ(SearchEclipses(AllTypes(2020, 2030), set, options), "");
    ASSERT_EQ(set.Count(), static_cast<int>(library.size()));
    for (int i = 1; i <= set.Count(); ++i) {
        const EclipseEntry& e = *set.Eclipse(i);
        EXPECT_EQ(e.EcType(), library[static_cast<size_t>(i - 1)].kind) << i;
        EXPECT_NEAR(e.EcJD(), library[static_cast<size_t>(i - 1)].jd, kSearchMinute) << i;
        // The request names an aspect file, but neither UseFixed nor UseRadix is set, so there is
        // nothing to form an aspect with.
        EXPECT_TRUE(e.Aspects().empty());
    }
}

TEST_F(EclipseSearchTest, TypeAndSarosFiltersKeepOnlyWhatTheyAccept)
{
    EclipseSearchRequest r = AllTypes(2024, 2026);
    r.SolarTypes = {false, false, false, false};
    ASSERT_EQ(SearchEclipses(r, set, options), "");
    ASSERT_EQ(set.Count(), 6); // the canon's lunar eclipses of 2024-2026
    for (int i = 1; i <= set.Count(); ++i) {
        EXPECT_TRUE(set.Eclipse(i)->Lunar());
        if (i > 1) {
            EXPECT_GT(set.Eclipse(i)->EcJD(), set.Eclipse(i - 1)->EcJD());
        }
    }
    // Solar and lunar series share their numbers: the filter takes both.
    r = AllTypes(2000, 2030);
    r.Saros = 139;
    ASSERT_EQ(SearchEclipses(r, set, options), "");
    ASSERT_GE(set.Count(), 2);
    int solar = 0;
    for (int i = 1; i <= set.Count(); ++i) {
        EXPECT_EQ(set.Eclipse(i)->Saros(), 139);
        solar += set.Eclipse(i)->Solar() ? 1 : 0;
    }
    // Members of a series come about 18 years and 11 days apart, so two fall within 2000-2030.
    // Whatever else the set holds is from the lunar series with the same number.
    EXPECT_EQ(solar, 2); // 2006 March 29 and 2024 April 8
}

TEST_F(EclipseSearchTest, FixedPositionOppositeTheSunListsThatEclipseWithTheOpposition)
{
    const SolarEclipseFound april =
        FindSolarEclipse(swe_julday(2024, 4, 1, 0, SE_GREG_CAL), kEclipseAfter);
    ASSERT_FALSE(april.failed);
    EclipseSearchRequest r = AllTypes(2024, 2024);
    r.UseFixed = true;
    // The Sun stands near 19.4 degrees at this eclipse, so the fixed position is near 199.4.
    // Rounding to float costs far less than the 0.1 degree of orb allowed below.
    r.FixedPos = static_cast<float>(std::fmod(SunAt(april.jd) + 180, 360));
    ASSERT_EQ(SearchEclipses(r, set, options), "");
    bool seen = false;
    for (int i = 1; i <= set.Count(); ++i) {
        const EclipseEntry& e = *set.Eclipse(i);
        // With a position to test, an eclipse that makes no aspect to it is left out, so a listed
        // one has a first aspect to read.
        ASSERT_FALSE(e.Aspects().empty()) << i;
        // Point 0 stands for the fixed position; chart points count from 1.
        EXPECT_EQ(e.Aspects()[0].point, 0);
        if (e.Solar() && e.Record() == april.number) {
            seen = true;
            EXPECT_EQ(e.Aspects()[0].aspect, aspOpposition);
            EXPECT_LT(e.Aspects()[0].orb, 0.1);
        }
    }
    EXPECT_TRUE(seen);
}

TEST_F(EclipseSearchTest, RadixTestUsesTheNamedPointsAndRestoresTheUsers)
{
    const SolarEclipseFound april =
        FindSolarEclipse(swe_julday(2024, 4, 1, 0, SE_GREG_CAL), kEclipseAfter);
    const int radix = TakeChartSlot();
    CalcChartSlot& chart = ChartSlot(radix);
    chart.ChartId = 77;
    chart.Chart.Coordinates = CoordinatesGeocentric;
    // A longitude of -1 marks a point without a position, so point 5, set next, is the one point
    // of this chart that can be aspected.
    for (int i = 1; i <= PointCount; ++i)
        chart.Longitude[static_cast<size_t>(i)] = -1;
    chart.Longitude[5] = std::fmod(SunAt(april.jd) + 90, 360); // square the Sun
    PointSelection five;
    five.Select(5, 1, true);
    test::WriteFileBytes(folder + "five.pts", PointFileBytes(five));
    // A copy to compare with afterwards: the search uses the points of its own file and must leave
    // the user's displayed points as they were.
    const PointSelection users = DisplayedPoints;

    EclipseSearchRequest r = AllTypes(2024, 2024);
    r.UseRadix = true;
    r.RadixSlot = radix;
    r.PointsFile = "five";
    ASSERT_EQ(SearchEclipses(r, set, options), "");
    bool seen = false;
    for (int i = 1; i <= set.Count(); ++i) {
        const EclipseEntry& e = *set.Eclipse(i);
        ASSERT_FALSE(e.Aspects().empty());
        EXPECT_EQ(e.Aspects()[0].point, 5);
        // Other eclipses of the year may reach point 5 by other aspects, so one match anywhere in
        // the list is enough.
        seen =
            seen || (e.Solar() && e.Record() == april.number && e.Aspects()[0].aspect == aspSquare);
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(DisplayedPoints.flags, users.flags);

    // Names that leave the folder are refused before anything is read.
    for (const char* name : {"../five", "sub/five", "a\\b"}) {
        r.PointsFile = name;
        EXPECT_NE(SearchEclipses(r, set, options), "") << name;
        // The set was filled by the search above, so a count of 0 shows that a refused search
        // empties it too.
        EXPECT_EQ(set.Count(), 0);
    }
    // With a valid points name again, only the aspect file's name can cause the refusal.
    r.PointsFile = "five";
    r.AspectsFile = "../eclipsetest";
    EXPECT_NE(SearchEclipses(r, set, options), "");
}

TEST_F(EclipseSearchTest, TheLastDayIsSearchedToItsEnd)
{
    EclipseSearchRequest r = AllTypes(2024, 2024);
    // This eclipse reaches its maximum after 18h UT, so it is found only if the end date counts as
    // a whole day and not as its 0h.
    r.DateFrom = {2024, 4, 8};
    r.DateTo = {2024, 4, 8};
    ASSERT_EQ(SearchEclipses(r, set, options), "");
    ASSERT_EQ(set.Count(), 1);
    EXPECT_TRUE(set.Eclipse(1)->Solar());
    r.DateTo = {2024, 4, 7}; // before the start: nothing
    ASSERT_EQ(SearchEclipses(r, set, options), "");
    EXPECT_EQ(set.Count(), 0);
    // Progress stays within 0-100 on a one-day range.
    r.DateTo = {2024, 4, 8};
    // Start and end are the same date, where a percentage taken from the whole days between them
    // would divide by zero.
    std::vector<int> percents;
    SearchEclipses(r, set, options, [&](int p, const std::string&) { percents.push_back(p); });
    for (int p : percents)
        EXPECT_TRUE(p >= 0 && p <= 100) << p;
}

TEST_F(EclipseSearchTest, WithoutTheLunarFileSolarEclipsesAreStillListed)
{
    const std::string only = test::MakeTempFolder("solaronly");
    std::filesystem::copy_file(std::string(ZN_RESOURCES_DIR) + "SEclipse.bin",
                               only + "SEclipse.bin");
    // The folder holds the solar file alone. The same three years have six lunar eclipses as well,
    // so the check of each entry's kind matters beside the count.
    InstallEclipseCatalogue(std::make_shared<EclipseCatalogueFiles>(only));
    ASSERT_EQ(SearchEclipses(AllTypes(2024, 2026), set, options), "");
    ASSERT_EQ(set.Count(), 6);
    for (int i = 1; i <= set.Count(); ++i)
        EXPECT_TRUE(set.Eclipse(i)->Solar());
}

TEST_F(EclipseSearchTest, StopKeepsTheEclipsesFoundSoFar)
{
    int calls = 0;
    ASSERT_EQ(SearchEclipses(AllTypes(2020, 2030), set, options,
                             [&](int, const std::string&) {
                                 // The flag is global and is raised during the third progress
                                 // report. The search still keeps that eclipse, then ends with an
                                 // empty message, as a stop is not an error.
                                 if (++calls == 3)
                                     StopEclipseSearch = true;
                             }),
              "");
    EXPECT_EQ(set.Count(), 3);
    StopEclipseSearch = false;
}

} // namespace
} // namespace zn

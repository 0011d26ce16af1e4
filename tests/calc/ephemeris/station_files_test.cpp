// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemeris/station_files.h"
#include "core/settings/calc_settings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/search/point_motion.h"
#include "core/files/folder_paths.h"
#include "core/tables/vocabulary.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Exercises station files from both ends: synthetic runs of stations go straight to
// SearchStationRecords, while the tests on shipped data read a real Mercury file and compare it
// with FindStation. A Julian day selects a century, the century and point select a file name, and
// the file's records yield a StationWindow whose first and last delimit the passes over a degree.
// In a record the sign of the longitude marks a retrograde station, so its size alone is the
// position. File names depend on the global PointAbbreviations and FolderPaths, which is why this
// fixture resets program state around each test.
class StationFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // The indices are the point numbers the tests pass, and the texts are the first part of
        // the expected file names.
        PointAbbreviations[5] = "Mer";
        PointAbbreviations[6] = "Ven";
        PointAbbreviations[8] = "Jup";
    }
    // The abbreviations are global, so without this reset they would carry over into the next test
    // in the same process.
    void TearDown() override { test::ResetProgramState(); }
};

TEST_F(StationFileTest, CenturyTurnsAtNoonOfJanuaryFirst2000)
{
    // A thousandth of a day before the turn still belongs to the old century, and the turning
    // moment itself already belongs to the new one.
    EXPECT_EQ(StationCentury(2451544.999), 19);
    EXPECT_EQ(StationCentury(2451545.0), 20);
    // 2415020.0 is 2451545.0 - 36525, exactly one century earlier, so this pair checks the same
    // turn one step back.
    EXPECT_EQ(StationCentury(2415020.0), 19);
    EXPECT_EQ(StationCentury(2415019.999), 18);
    // The count has to round down, not towards zero. The day used next, 1702795.5, lies 20.4996
    // centuries before 2451545.0; rounding down gives -21 and so century -1, while cutting off the
    // fraction would give 0.
    EXPECT_EQ(StationCentury(2451545.0 + 36525.0), 21);
    // 50 years before the year 0.
    EXPECT_EQ(StationCentury(1721058.0 - 50 * 365.25), -1);
    // The start belongs to its own century: StationCentury gave 20 for this same day above.
    EXPECT_DOUBLE_EQ(StationCenturyStart(20), 2451545.0);
}

TEST_F(StationFileTest, NameJoinsDataFolderAbbreviationCenturyAndEra)
{
    // The folder is joined to the name with no separator added, so the entry in FolderPaths has to
    // bring its own.
    const std::string folder = FolderPaths[fpProgram];
    // 2451544.5 is midnight at the start of 1 January 2000, half a day before the turn at noon, so
    // the name still says 19.
    EXPECT_EQ(StationFileName(StationCentury(2451544.5), 5), folder + "Mer19AD.STA");
    EXPECT_EQ(StationFileName(StationCentury(2451545.0), 5), folder + "Mer20AD.STA");
    // The sign of the century goes into the era: -1 becomes 01 with BC. The number is padded to
    // two digits, as 3 becomes 03 below.
    EXPECT_EQ(StationFileName(-1, 6), folder + "Ven01BC.STA");
    EXPECT_EQ(StationFileName(3, 8), folder + "Jup03AD.STA");
}

TEST_F(StationFileTest, RecordsRoundTripByteExact)
{
    // These values have exact binary forms, so the round trip can be compared with plain equality.
    const std::vector<StationRecord> records = {{2451545.25, -123.5}, {2451600.0, 110.25}};
    const std::string bytes = EncodeStationRecords(records);
    // Two records of two 8-byte doubles make 2 * 16 = 32 bytes, with no header or count in front.
    ASSERT_EQ(bytes.size(), 32u);
    // offset 0: Julian day, offset 8: signed longitude, little-endian doubles
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x00\x00\x00\xA0\x2C\xB4\x42\x41", 8));
    // The three extra bytes do not fill a 16-byte record, so the decoder drops them: 35 bytes
    // still give two records.
    const std::vector<StationRecord> back = DecodeStationRecords(bytes + "abc");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].julianDay, 2451545.25);
    EXPECT_EQ(back[0].longitude, -123.5);
    EXPECT_EQ(back[1].longitude, 110.25);
}

// A run of stations 60 days apart inside century 20, alternating retrograde
// (negative) and direct stations; longitudes chosen per case.
std::vector<StationRecord> Stations(const std::vector<double>& longitudes, double start,
                                    double spacing = 60)
{
    std::vector<StationRecord> records;
    // Record i + 1 lies at start + spacing * i. With the default spacing record 6 is 300 days
    // after the start and record 7 is 360 days after it.
    for (size_t i = 0; i < longitudes.size(); ++i)
        records.push_back({start + spacing * static_cast<double>(i), longitudes[i]});
    return records;
}

// One run of twelve stations, a moment inside it and the window expected for a degree. The
// longitudes are picked to steer the search and need not follow a real orbit.
struct WindowCase {
    const char* name;
    int point;
    std::vector<double> longitudes; // 12 records; the moment lies between 6 and 7
    double spacing;                 // days between stations
    // Has to stay below the spacing, or the moment would pass record 7. Together they set the
    // distances the search weighs: with spacing 60 and 50 days, record 5 is 110 days back and
    // record 7 is 10 days ahead; with spacing 90, record 7 is 40 days ahead.
    double daysAfterRecord6;
    double degree;
    // Window entries counted from 1. In the first case entries 2 to 5 are 30, -60, 50 and -80, so
    // degree 55 is crossed three times: from 30 up to 60, back to 50, and up to 80.
    int first, last;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure, not the raw contents of the struct.
void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

class StationWindowRules : public StationFileTest,
                           public ::testing::WithParamInterface<WindowCase> {};

TEST_P(StationWindowRules, DelimitThePasses)
{
    const WindowCase& c = GetParam();
    // Starting 20000 days into century 20 leaves room for the longest run, 11 * 250 = 2750 days,
    // before the next century begins at 36525.
    const double start = 2451545.0 + 20000;
    const std::vector<StationRecord> records = Stations(c.longitudes, start, c.spacing);
    StationWindow window;
    // Record 6 has index 5, hence the factor 5. With spacing 60 and 10 days the moment is start +
    // 310, between the stations at 300 and 360.
    SearchStationRecords(records, start + 5 * c.spacing + c.daysAfterRecord6, c.point, c.degree,
                         window);
    EXPECT_EQ(window.first, c.first);
    EXPECT_EQ(window.last, c.last);
}

// Records 1..12; for the 6-window, entries 1..6 are records 4..9 (entry 3 is
// record 6, the last station before the moment).
INSTANTIATE_TEST_SUITE_P(
    Cases, StationWindowRules,
    ::testing::Values(WindowCase{"Venus retrograde three passes",
                                 6,
                                 {10, -20, 15, -40, 30, -60, 50, -80, 70, -100, 90, -120},
                                 60,
                                 10,
                                 55,
                                 2,
                                 5},
                      WindowCase{"Venus direct far from both stations one pass",
                                 6,
                                 {-10, 20, -15, 40, -30, 60, -50, 80, -70, 100, -90, 120},
                                 250,
                                 10,
                                 55,
                                 3,
                                 4},
                      WindowCase{"Mercury recent retrograde behind the degree",
                                 5,
                                 {-10, 20, -15, 40, -30, 60, -50, 80, -70, 100, -90, 120},
                                 60,
                                 20,
                                 25,
                                 1,
                                 4},
                      WindowCase{"Mercury recent retrograde ahead of the degree",
                                 5,
                                 {-10, 20, -15, 40, -30, 60, -50, 80, -70, 100, -90, 120},
                                 60,
                                 20,
                                 35,
                                 3,
                                 4},
                      WindowCase{"Mercury next retrograde ahead of the degree",
                                 5,
                                 {-10, 20, -15, 40, -30, 60, -50, 80, -70, 100, -90, 120},
                                 60,
                                 50,
                                 85,
                                 3,
                                 6},
                      WindowCase{"Venus station 110 days back is recent",
                                 6,
                                 {-10, 20, -15, 40, -30, 60, -50, 80, -70, 100, -90, 120},
                                 60,
                                 50,
                                 25,
                                 1,
                                 4},
                      WindowCase{"Mercury station 110 days back is not",
                                 5,
                                 {-10, 20, -15, 40, -30, 60, -50, 80, -70, 100, -90, 120},
                                 60,
                                 50,
                                 25,
                                 3,
                                 4},
                      WindowCase{"Mercury next retrograde after its limit",
                                 5,
                                 {-10, 20, -15, 40, -30, 60, -50, 80, -70, 100, -90, 120},
                                 90,
                                 50,
                                 85,
                                 3,
                                 4},
                      WindowCase{"Jupiter twelve window",
                                 8,
                                 {-10, 20, -15, 40, -30, 60, -50, 80, -70, 100, -90, 120},
                                 60,
                                 20,
                                 45,
                                 5,
                                 6}),
    test::NameOfCase());

TEST_F(StationFileTest, WindowOutsideTheRecordsGivesNoPasses)
{
    const double start = 2451545.0 + 20000;
    const std::vector<StationRecord> records =
        Stations({-10, 20, -15, 40, -30, 60, -50, 80, -70, 100, -90, 120}, start);
    StationWindow window;
    // Before the first record, after the last, and too near either end.
    for (double jd : {start - 10, start + 11 * 60 + 10, start + 30, start + 10 * 60 + 30}) {
        // Point 5 uses a window of six, three stations on each side. At start + 30 only one record
        // lies before the moment, and at start + 630 only one lies after it.
        SearchStationRecords(records, jd, 5, 50, window);
        // Entries count from 1, so 0 can stand for no passes.
        EXPECT_EQ(window.first, 0) << jd;
        EXPECT_EQ(window.last, 0) << jd;
    }
    // At start + 210 four records lie before the moment and eight after. That would do for a
    // window of six, but point 8 takes twelve.
    SearchStationRecords(records, start + 3 * 60 + 30, 8, 50, window);
    EXPECT_EQ(window.first, 0) << "twelve stations need six on each side";
}

// A day that is not a number would turn the walk back and forth for ever:
// the search ends with no passes.
TEST_F(StationFileTest, ADamagedOrderEndsTheSearchWithNoPasses)
{
    const double start = 2451545.0 + 20000;
    std::vector<StationRecord> records =
        Stations({-10, 20, -15, 40, -30, 60, -50, 80, -70, 100, -90, 120}, start);
    // Ordered comparisons with NaN are false, so this record counts neither as before the moment
    // nor as after it. It sits at index 6, right beside the moment searched below.
    records[6].julianDay = std::nan("");
    StationWindow window;
    // A value the search must overwrite; a default of 0 could not show that the window was reset.
    window.first = 7;
    SearchStationRecords(records, start + 6 * 60 + 30, 5, 50, window);
    EXPECT_EQ(window.first, 0);
}

TEST_F(StationFileTest, MissingFileGivesNoPasses)
{
    // Points the program folder at a temporary one without a station file, and has to be in place
    // before the read, which builds its path from that folder.
    test::TempHome home(test::MakeTempFolder("program"));
    StationWindow window;
    window.first = 7;
    ReadStationFile(2451545.0, 5, 10, window);
    EXPECT_EQ(window.first, 0);
    EXPECT_EQ(window.last, 0);
}

// The offset n is counted in steps from the middle of three equally spaced points, so -1, 0 and 1
// give back the points themselves.
struct InterpolationCase {
    const char* name;
    double n, expected;
};
void PrintTo(const InterpolationCase& c, std::ostream* os)
{
    *os << c.name;
}
class ThreePoints : public ::testing::TestWithParam<InterpolationCase> {};
TEST_P(ThreePoints, OfOneTwoFour)
{
    // The differences of 1, 2, 4 are 1 and 2, and the second difference is 1. At n = 0.5 the
    // result is 2 + 0.25 * (1 + 2 + 0.5) = 2.875.
    EXPECT_DOUBLE_EQ(InterpolateThreePoints(1, 2, 4, GetParam().n), GetParam().expected);
}
// The half step is the case that tells a curve from a straight line, which would give 3 between 2
// and 4.
INSTANTIATE_TEST_SUITE_P(Cases, ThreePoints,
                         ::testing::Values(InterpolationCase{"middle", 0, 2},
                                           InterpolationCase{"plus one", 1, 4},
                                           InterpolationCase{"minus one", -1, 1},
                                           InterpolationCase{"plus half", 0.5, 2.875}),
                         test::NameOfCase());

} // namespace
} // namespace zn

namespace zn {
namespace {

// The shipped files against the program's own station search: every Mercury
// station of 2000 in Mer20AD.STA is where FindStation puts it, with the
// retrograde stations negative.
class ShippedStationFiles : public test::CalcTest {};

TEST_F(ShippedStationFiles, MercuryStationsOf2000MatchTheSearch)
{
    const std::vector<StationRecord> records =
        ReadStationRecords(std::string(ZN_RESOURCES_DIR) + "Mer20AD.STA");
    // Asserted, not just expected, because the indices 7, 8 and size() - 8 further down need a
    // well-filled list.
    ASSERT_GT(records.size(), 600u);
    const double from = 2451544.5, to = 2451910.5; // 2000 January 1 to 2001 January 1
    double jd = from;
    int found = 0;
    for (;;) {
        const StationResult s = FindStation(ptMercury, false, 1, jd, 1, CalcOptions());
        // A failed search must end the test here: its day would otherwise be used to move jd, and
        // the loop might never reach the end date.
        ASSERT_GT(s.stationJD, 0);
        if (s.stationJD >= to)
            break;
        const auto match =
            std::find_if(records.begin(), records.end(), [&](const StationRecord& r) {
                // One second of time is the tolerance for taking a record and a found station as
                // the same event.
                return std::fabs(r.julianDay - s.stationJD) < 1.0 / 86400;
            });
        // Has to stop the test on failure, since the next line dereferences the iterator.
        ASSERT_NE(match, records.end()) << "station at JD " << s.stationJD;
        // The file's sign only marks the direction, so it is removed before comparing with the
        // search's plain longitude.
        EXPECT_NEAR(std::fabs(match->longitude), s.stationLongitude, 1e-6);
        ++found;
        // Half a day moves the start past the station just found, so that it is not found again;
        // Mercury's next station is weeks away and cannot be skipped.
        jd = s.stationJD + 0.5;
    }
    EXPECT_EQ(found, 6); // three retrograde loops in 2000
    // Signs alternate, and the margins reach eight stations into the
    // neighbouring centuries.
    for (size_t k = 1; k < records.size(); ++k)
        EXPECT_NE(records[k].longitude < 0, records[k - 1].longitude < 0) << k;
    EXPECT_LT(records[7].julianDay, StationCenturyStart(20));
    EXPECT_GT(records[8].julianDay, StationCenturyStart(20));
    EXPECT_GE(records[records.size() - 8].julianDay, StationCenturyStart(21));
}

TEST_F(ShippedStationFiles, MercuryRetrogradeOfSpring2000FromTheFile)
{
    // Mercury was retrograde from 2000 February 21 to March 14; on March 1
    // it is in its loop: the window's first and last enclose three passes.
    test::TempHome home; // the build's resources as the program folder
    // This class does not derive from StationFileTest, so the abbreviation that leads to
    // Mer20AD.STA is set here.
    PointAbbreviations[ptMercury] = "Mer";
    StationWindow window;
    ReadStationFile(2451604.5, ptMercury, 340, window);
    // Entries 2 to 5 bound three runs: direct from 2 to 3, retrograde from 3 to 4 and direct from
    // 4 to 5, each crossing degree 340.
    EXPECT_EQ(window.first, 2);
    EXPECT_EQ(window.last, 5);
    // The arrays are indexed by entry number. Entry 3 is the last station before the moment, here
    // the one where Mercury turned retrograde, hence the negative longitude.
    EXPECT_LT(window.longitudes[3], 0);
    EXPECT_LT(window.times[3], 2451604.5);
    EXPECT_GT(window.times[4], 2451604.5);
}

} // namespace
} // namespace zn

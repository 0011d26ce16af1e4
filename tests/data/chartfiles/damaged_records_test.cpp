// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/records/chart_ranges.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Reproducers found by fuzzing the chart file readers: one chart each whose
// zone, latitude or longitude no place or moment can have. Before the range
// check they reached the ephemeris library (zone NaN), recursed in the house
// calculation (latitude NaN) and overflowed the list texts (huge values).
struct DamagedFile {
    // Names the case in the test's name and in failure messages.
    const char* name;
    const char* file; // under tests/fixtures/data/damaged/
    // The kind that opening the file is expected to report; the test also reads and closes with
    // it.
    int kind;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const DamagedFile& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedRecords : public ::testing::TestWithParam<DamagedFile> {
  protected:
    // Opening a chart file sets program-wide state such as CurrentChartFileKind, which must not
    // reach the next test.
    void TearDown() override { test::ResetProgramState(); }
    ScopedRecordingMessages messages;
};

TEST_P(DamagedRecords, OpenButTheRecordIsNeverRead)
{
    const DamagedFile& k = GetParam();
    // Works on a copy, so that opening cannot change the fixture; the copy keeps the file's name
    // and with it the extension.
    const std::string path = test::MakeTempFolder("damaged") + k.file;
    test::WriteFileBytes(path, test::ReadFileBytes(test::FixturePath("data/damaged/") + k.file));
    std::int32_t count = 0;
    int f = OpenChartFile(path, count);
    // The file itself must open, with the right kind and count: the damage lies in the record, and
    // only the record read may refuse it.
    ASSERT_GT(f, 0);
    EXPECT_EQ(CurrentChartFileKind, k.kind);
    ASSERT_EQ(count, 1);
    ChartRecord chart;
    EXPECT_FALSE(ReadChartFileRecord(k.kind, f, 1, chart));
    CloseChartFile(k.kind, f);
}

// The cases cover four file kinds, so the range check has to hold in each kind's reader and not
// just in one.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, DamagedRecords,
    ::testing::Values(DamagedFile{"ZoneNaN", "zone_nan.cht", ChartFileV5},
                      DamagedFile{"LatitudeNaN", "latitude_nan.cht", ChartFileV5},
                      DamagedFile{"LongitudeHuge", "longitude_huge.cht", ChartFileV5},
                      DamagedFile{"HeldZoneInfinite", "zone_infinite.ZNcht", ChartFileV67},
                      DamagedFile{"OldVersionZoneNaN", "old_version_zone_nan.cht", ChartFileV34},
                      DamagedFile{"OstrelZoneFar", "zone_far.ost", ChartFileOstrel}),
    test::NameOfCase{});

TEST(DamagedRecords, SameFileWithSoundValuesIsRead)
{
    // The fixture with its zone mended reads: the refusal is the range, not the layout.
    const std::string bytes =
        test::Bytes()
            .Raw(test::ReadFileBytes(test::FixturePath("data/damaged/zone_nan.cht")))
            .At(292 + 2 + 105)
            .F32(-1.0f);
    const std::string path = test::MakeTempFolder("sound") + "sound.cht";
    test::WriteFileBytes(path, bytes);
    std::int32_t count = 0;
    int f = OpenChartFile(path, count);
    ChartRecord chart;
    EXPECT_TRUE(ReadChartFileRecord(ChartFileV5, f, 1, chart));
    EXPECT_FLOAT_EQ(chart.Details.Zone.hours, -1.0f);
    CloseChartFile(ChartFileV5, f);
    // This is a plain TEST without the fixture's TearDown, so it has to reset the program state
    // itself.
    test::ResetProgramState();
}

// One set of zone, latitude and longitude, with the answer expected from the range check.
struct RangeCase {
    const char* name;
    float zone, latitude, longitude;
    bool inRange;
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChartRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ChartRanges, BoundsIncludedNonFiniteRefused)
{
    // The check is called directly on a record in memory; what is not set here keeps its default.
    const RangeCase& k = GetParam();
    ChartRecord chart;
    chart.Details.Zone.hours = k.zone;
    chart.Details.Latitude = k.latitude;
    chart.Details.Longitude = k.longitude;
    EXPECT_EQ(ChartRecordInRange(chart), k.inRange);
}

constexpr float Inf = std::numeric_limits<float>::infinity();
// NaN makes every ordered comparison false, so a check that asks only whether a value is beyond
// its limit would let it pass.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The first two cases hold both ends of each range: 14, 90 and 180 with either sign are still
// accepted. In each later case one value alone is wrong, so a failure points to that field's
// check.
INSTANTIATE_TEST_SUITE_P(Cases, ChartRanges,
                         ::testing::Values(RangeCase{"Bounds", 14, 90, -180, true},
                                           RangeCase{"OtherBounds", -14, -90, 180, true},
                                           RangeCase{"ZoneBeyond", 14.01f, 0, 0, false},
                                           RangeCase{"LatitudeBeyond", 0, -90.01f, 0, false},
                                           RangeCase{"LongitudeBeyond", 0, 0, 180.01f, false},
                                           RangeCase{"ZoneNaN", NaN, 0, 0, false},
                                           RangeCase{"LatitudeInfinite", 0, -Inf, 0, false},
                                           RangeCase{"LongitudeInfinite", 0, 0, Inf, false}),
                         test::NameOfCase{});

TEST(ChartRanges, BaseDetailsCountForDerivedChartsOnly)
{
    ChartRecord chart;
    // Only the base latitude is bad; the chart's own zone, latitude and longitude stay at their
    // defaults.
    chart.BaseDetails.Latitude = NaN;
    EXPECT_TRUE(ChartRecordInRange(chart)) << "a natal chart's base details are unused";
    // Nothing but the class changes, and the same record is now refused: the answer holds only for
    // the class the record had when it was checked.
    chart.ChartClass = 4;
    EXPECT_FALSE(ChartRecordInRange(chart));
}

} // namespace
} // namespace zn

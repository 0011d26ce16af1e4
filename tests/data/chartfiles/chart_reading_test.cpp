// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_reading.h"
#include "data/chartfiles/stored_details.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks that reading one chart applies the caller's overrides to the returned record alone, that
// a failed read gives status -1, and that stored details still match after the losses their file
// kind causes. The fixture writes a two-chart file with WriteChartFileImage, and its tests read
// that file back through ReadChartRecord while messages are recorded. Tropical builds the sample
// chart; its zodiac, house system and coordinates codes are all 1, so an override shows up as a
// different number. The last test needs no fixture and passes a record through an old-kind file of
// its own.
ChartRecord Tropical(const char* name)
{
    ChartRecord c;
    c.Details.Name = name;
    c.Details.Place = "Quito";
    c.Details.Latitude = -0.2299f;
    c.Details.Longitude = 78.5249f;
    c.Details.DateTime.year = 1988;
    c.Details.DateTime.month = 8;
    c.Details.DateTime.day = 8;
    c.Zodiac = 1;
    c.HouseSystem = 1;
    c.Coordinates = 1;
    return c;
}

class ChartReading : public ::testing::Test {
  protected:
    void SetUp() override
    {
        HeldChartFile image;
        image.Header.Title = "Readings";
        EventRecord event;
        event.Details.Name = "Graduation";
        event.Text = "Cum laude";
        image.Entries.push_back({Tropical("Rosa"), {}, ""});
        // Only the second chart has an event and a comment, so record 2 shows that both are read
        // along and record 1 that they come back empty.
        image.Entries.push_back({Tropical("Luis"), {{event}}, "Met in Quito"});
        // Set by hand to agree with the two entries above; the failure test counts on record 3
        // being past the end.
        image.Header.Count = 2;
        ASSERT_TRUE(WriteChartFileImage(path, ChartFileV67, image));
    }
    void TearDown() override { test::ResetProgramState(); }

    ScopedRecordingMessages messages;
    std::string path = test::MakeTempFolder("reading") + "people.ZNcht";
};

// The flags switch the overrides on one by one; the After values are the codes expected in the
// returned record, where 1 is the stored code left alone.
struct OverrideCase {
    const char* name;
    bool zodiac, coords, houses;
    int zodiacAfter, coordsAfter, housesAfter;
};

void PrintTo(const OverrideCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadingOverrides : public ChartReading, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(ReadingOverrides, AppliedToTheCopyInOrderNeverToTheFile)
{
    const OverrideCase& c = GetParam();
    const std::string before = test::ReadFileBytes(path);
    ChartReadOverrides overrides;
    overrides.zodiac = c.zodiac;
    // The codes are set whatever the flags say, so the case None also proves that a code without
    // its flag is ignored.
    overrides.zodiacCode = 5;
    overrides.coords = c.coords;
    overrides.coordsCode = 2;
    overrides.houses = c.houses;
    // A stand-in rule that shows which zodiac it was asked about.
    overrides.houseSystemFor = [](int zodiac) { return zodiac + 20; };
    ChartRecord record;
    std::string comment;
    EventList events;
    // Starts at a value that is neither success nor failure, so the 0 checked below must come from
    // the call.
    std::int16_t status = 5;
    ReadChartRecord(path, 2, record, comment, events, status, overrides);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(record.Zodiac, c.zodiacAfter);
    EXPECT_EQ(record.Coordinates, c.coordsAfter);
    // The house rule has to see the zodiac after its override: 5 + 20 gives 25, while the stored
    // zodiac gives 1 + 20 = 21.
    EXPECT_EQ(record.HouseSystem, c.housesAfter);
    EXPECT_EQ(comment, "Met in Quito");
    ASSERT_EQ(events.Count(), 1);
    EXPECT_EQ(events.At(1).Text, "Cum laude");
    EXPECT_EQ(test::ReadFileBytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ReadingOverrides,
    ::testing::Values(OverrideCase{"None", false, false, false, 1, 1, 1},
                      OverrideCase{"ZodiacAndHouses", true, false, true, 5, 1, 25},
                      OverrideCase{"HousesOfTheStoredZodiac", false, false, true, 1, 1, 21},
                      OverrideCase{"Coordinates", false, true, false, 1, 2, 1},
                      OverrideCase{"All", true, true, true, 5, 2, 25}),
    test::NameOfCase{});

TEST_F(ChartReading, FailuresLeaveStatusMinusOne)
{
    ChartRecord record;
    std::string comment = "kept";
    EventList events;
    std::int16_t status = 0;
    ReadChartRecord(path + ".missing", 1, record, comment, events, status, {});
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(messages->shown.empty()) << "a missing file is not reported here";
    EXPECT_EQ(comment, "kept");

    ReadChartRecord(path, 3, record, comment, events, status, {});
    EXPECT_EQ(status, -1);
    ASSERT_EQ(messages->shown.size(), 1u);
    // A search from the back limited to position 0 is a prefix test: what follows the path in the
    // message is left open.
    EXPECT_EQ(messages->Last().text.rfind(
                  "Error whilst attempting to read chart file: \r\n" + path + "\r\n\r\n", 0),
              0u);
    EXPECT_EQ(messages->Last().style, 16);

    // The variables are used again after two failures, so a good read must set status back to 0
    // itself.
    ReadChartRecord(path, 1, record, comment, events, status, {});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(comment, "") << "record 1 has no comment";
    EXPECT_EQ(events.Count(), 0);
}

TEST(StoredDetails, ComparedAsTheFileKindHoldsThem)
{
    // The name has 38 characters: short enough to be padded to 50 below, too long for the 30 that
    // the old kind keeps.
    ChartDetails expected = Tropical("Maximiliana Theodora Konstantinopoulou").Details;
    ChartDetails stored = expected;
    stored.Name.resize(50, ' ');
    stored.Place.resize(20, ' ');
    EXPECT_TRUE(StoredDetailsMatch(ChartFileV67, stored, expected)) << "padding is not a change";
    stored.DateTime.hour = 1;
    EXPECT_FALSE(StoredDetailsMatch(ChartFileV67, stored, expected));

    // A kind-1 record keeps 30 characters of the name and whole seconds of
    // the coordinates: what such a file gives back still matches.
    const std::string file = test::MakeTempFolder("kind1") + "old.cht";
    int status = -1;
    CreateChartFile(file, ChartFileV34, "Old", status);
    ASSERT_EQ(status, 0);
    std::int32_t count = 0;
    int number = OpenChartFile(file, count);
    ChartRecord chart;
    chart.Details = expected;
    ASSERT_TRUE(WriteChartFileRecord(ChartFileV34, number, 1, chart));
    ChartRecord back;
    ASSERT_TRUE(ReadChartFileRecord(ChartFileV34, number, 1, back));
    CloseChartFile(ChartFileV34, number);
    // Makes sure the file really lost precision, or the match below would prove nothing: 0.2299
    // degrees is 13' 47.64", which whole seconds cannot hold.
    ASSERT_NE(back.Details.Latitude, expected.Latitude);
    EXPECT_TRUE(StoredDetailsMatch(ChartFileV34, back.Details, expected));
    // The same loss is a difference for a kind that stores the details more fully, so the
    // tolerance depends on the kind passed in.
    EXPECT_FALSE(StoredDetailsMatch(ChartFileV5, back.Details, expected));
    back.Details.Name = "Someone Else";
    EXPECT_FALSE(StoredDetailsMatch(ChartFileV34, back.Details, expected));
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/places/country_index.h"
#include "data/places/zone_table_builder.h"
#include "data/places/zone_tables.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "support/test_env.h"

#include <filesystem>

namespace zn {
namespace {

// The zone tables made from the system's IANA database (tzdata), checked
// against its published history: London kept double summer time (BDST,
// UTC+2) in the summers of 1941-1945 and 1947; New York kept war time (EWT,
// UTC-4) from 1942-02-09 to 1945-08-14; Adelaide keeps UTC+9:30 and daylight
// saving at UTC+10:30; India has kept IST (UTC+5:30) without daylight saving
// since 1945.

struct IanaCase {
    const char* name;
    const char* zone;
    int year, month, day, hour, minute;
    const char* abbreviation;
    float hours; // program sign: positive west
    bool uncertain;
};

void PrintTo(const IanaCase& c, std::ostream* os)
{
    *os << c.name;
}

const IanaCase kIanaCases[] = {
    {"LondonDoubleSummerTime", "Europe/London", 1944, 6, 6, 12, 0, "BDST", -2.0f, false},
    {"LondonSummerTime2023", "Europe/London", 2023, 7, 1, 12, 0, "BST", -1.0f, false},
    // Clocks went forward at 01:00 GMT on 2023-03-26.
    {"LondonMinuteBeforeChange", "Europe/London", 2023, 3, 26, 0, 59, "GMT", 0.0f, false},
    {"LondonAtTheChange", "Europe/London", 2023, 3, 26, 1, 0, "BST", -1.0f, false},
    {"NewYorkWarTime", "America/New_York", 1943, 7, 1, 12, 0, "EWT", 4.0f, false},
    {"NewYorkWinter", "America/New_York", 2000, 1, 15, 12, 0, "EST", 5.0f, false},
    {"AdelaideSummer", "Australia/Adelaide", 2020, 1, 15, 12, 0, "ACDT", -10.5f, false},
    {"IndiaStandard", "Asia/Kolkata", 2020, 1, 15, 12, 0, "IST", -5.5f, false},
    // After the last modelled year a zone with daylight saving is uncertain;
    // one without keeps its zone for good.
    {"LondonAfterTheTables", "Europe/London", 2050, 1, 15, 12, 0, "GMT", 0.0f, true},
    {"IndiaAfterTheTables", "Asia/Kolkata", 2050, 1, 15, 12, 0, "IST", -5.5f, false},
};

class IanaZoneTables : public ::testing::TestWithParam<IanaCase> {
  protected:
    static void SetUpTestSuite()
    {
        folder_ = test::MakeTempFolder("iana");
        std::vector<ZoneTable> tables;
        std::vector<ZoneListEntry> zones;
        std::string error;
        ASSERT_TRUE(BuildZoneTablesFromTzdb(ZoneNames(), 2037, tables, zones, error)) << error;
        ASSERT_TRUE(WriteZoneTableFiles(folder_, tables, zones, &error)) << error;
    }
    static std::vector<std::string> ZoneNames()
    {
        return {"Europe/London", "America/New_York", "Australia/Adelaide", "Asia/Kolkata"};
    }
    static int TableOf(const std::string& zone)
    {
        const auto names = ZoneNames();
        return static_cast<int>(std::find(names.begin(), names.end(), zone) - names.begin()) + 1;
    }
    static std::string folder_;
};
std::string IanaZoneTables::folder_;

TEST_P(IanaZoneTables, MatchThePublishedHistory)
{
    const IanaCase& c = GetParam();
    std::string abbreviation;
    float hours = 99;
    bool uncertain = true;
    LookupZoneOffset(TableOf(c.zone), static_cast<std::int16_t>(c.year),
                     static_cast<std::int16_t>(c.month), static_cast<std::int16_t>(c.day),
                     static_cast<std::int16_t>(c.hour), static_cast<std::int16_t>(c.minute), 0,
                     abbreviation, hours, uncertain, folder_);
    EXPECT_EQ(abbreviation, c.abbreviation);
    EXPECT_FLOAT_EQ(hours, c.hours);
    EXPECT_EQ(uncertain, c.uncertain);
}

INSTANTIATE_TEST_SUITE_P(Tzdata, IanaZoneTables, ::testing::ValuesIn(kIanaCases),
                         test::NameOfCase{});

TEST(IanaZoneTableBuilder, HistoryStartsAfterLocalMeanTimeAndUnknownZonesAreRefused)
{
    std::vector<ZoneTable> tables;
    std::vector<ZoneListEntry> zones;
    std::string error;
    ASSERT_TRUE(BuildZoneTablesFromTzdb({"Europe/London"}, 2037, tables, zones, error));
    // London left local mean time (-0:01:15) at midnight of 1847-12-01 on its
    // own clock (00:01:15 UT).
    EXPECT_EQ(tables[0].changes.front().year, 1847);
    EXPECT_EQ(tables[0].changes.front().monthDay, 1201);
    EXPECT_EQ(tables[0].changes.front().hourMinute, 0);
    EXPECT_EQ(tables[0].header.continuation, ZoneTableUncertain);
    EXPECT_FALSE(BuildZoneTablesFromTzdb({"Mars/Olympus_Mons"}, 2037, tables, zones, error));
    EXPECT_NE(error.find("Mars/Olympus_Mons"), std::string::npos);
}

// The tables shipped in the user files template, converted from tzdata by
// tools/gen_places.py: found by name, they give the same history.
TEST(ShippedZoneTables, LondonAndNewYorkWarTimes)
{
    const std::string places = std::string(ZN_RESOURCES_DIR) + "User Files/Places/";
    auto tableNamed = [&](const std::string& name) {
        for (const auto& item : ZoneTableListItems(places))
            if (item.text == name + " - #" + std::to_string(item.number))
                return item.number;
        return 0;
    };
    struct Case {
        const char* zone;
        std::int16_t year, month, day;
        float hours;
    };
    for (const Case c :
         {Case{"Europe/London", 1944, 6, 6, -2.0f}, Case{"America/New_York", 1943, 7, 1, 4.0f},
          Case{"Australia/Adelaide", 2020, 1, 15, -10.5f}}) {
        const int table = tableNamed(c.zone);
        ASSERT_GT(table, 0) << c.zone;
        std::string abbreviation;
        float hours = 99;
        bool uncertain = true;
        LookupZoneOffset(table, c.year, c.month, c.day, 12, 0, 0, abbreviation, hours, uncertain,
                         places);
        EXPECT_FLOAT_EQ(hours, c.hours) << c.zone;
        EXPECT_FALSE(uncertain) << c.zone;
    }
}

// The shipped country index is the one the program builds from the shipped
// place files.
TEST(ShippedCountryIndex, IsCurrent)
{
    ScopedRecordingMessages messages;
    const std::string shipped = std::string(ZN_RESOURCES_DIR) + "User Files/Places/";
    const std::string copy = test::MakeTempFolder("shipped");
    for (const char* name : {"australi.plc", "world.plc"})
        std::filesystem::copy_file(shipped + name, copy + name);
    ASSERT_TRUE(RebuildCountryIndex(true, copy));
    EXPECT_EQ(test::ReadFileBytes(copy + "Country.INI"),
              test::ReadFileBytes(shipped + "Country.INI"));
}

} // namespace
} // namespace zn

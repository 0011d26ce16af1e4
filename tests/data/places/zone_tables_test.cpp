// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/places/zone_calendar.h"
#include "data/places/zone_tables.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/case_names.h"
#include "support/test_env.h"

#include <filesystem>

namespace zn {
namespace {

using test::Bytes;

// Header, 52 bytes:  0 number | 4 continuation | 8 count | 12 name (40)
std::string Header(int number, int continuation, int count, std::string_view name)
{
    // Number, continuation and count take 12 bytes and the name field 40, so the first change of a
    // table starts 52 bytes after the table does.
    return Bytes().I32(number).I32(continuation).I32(count).Text(name, 40);
}
// Change, 10 bytes:  0 zone reference | 4 year | 6 month*100+day | 8 hour*100+minute
std::string Change(int reference, int year, int monthDay, int hourMinute)
{
    // The moment is packed into decimal pairs: 31 October at 02:00 is month*100+day = 1031 and
    // hour*100+minute = 200.
    return Bytes().I32(reference).I16(year).I16(monthDay).I16(hourMinute);
}
// Zone list entry, 11 bytes:  0 id | 4 units | 6 abbreviation (5)
std::string Zone(int id, int units, std::string_view abbreviation)
{
    // Units are 900 to the hour and positive west of Greenwich, so -8550 is 9.5 hours east.
    return Bytes().I32(id).I16(units).Text(abbreviation, 5);
}

// Four tables:
//  1 "Adelaide": ACST from 1899-05-01 00:00, ACDT 1971-10-31 02:00, ACST
//    1972-02-27 03:00; goes on in table 2.
//  2 "Adelaide later": ACDT 1980-10-26 02:00; uncertain after that.
//  3 "Fixed": raw offset 5 h (reference -17100) from 1900-01-01; complete.
//  4 "Loop": ACST from 1900-01-01; goes on in table 5, which goes back to 4.
//  5 "Loop back": ACDT 1910-01-01.
struct Fixture {
    std::string ndx, bin, lst;
};
// Builds the three files in memory. Calling it again gives the same bytes, which lets the
// write-back test compare against a fresh copy.
Fixture Tables()
{
    Fixture f;
    // The number stands both here, for the index, and in the table's own header. A look-up can
    // therefore notice an index entry that leads to the wrong table.
    std::vector<std::pair<int, std::string>> tables = {
        {1, Header(1, 2, 3, "Adelaide") + Change(1, 1899, 501, 0) + Change(2, 1971, 1031, 200) +
                Change(1, 1972, 227, 300)},
        {2, Header(2, -1, 1, "Adelaide later") + Change(2, 1980, 1026, 200)},
        {3, Header(3, 0, 1, "Fixed") + Change(-17100, 1900, 101, 0)},
        {4, Header(4, 5, 1, "Loop") + Change(1, 1900, 101, 0)},
        {5, Header(5, 4, 1, "Loop back") + Change(2, 1910, 101, 0)},
    };
    Bytes ndx;
    // The index opens with the entry count, followed by 8 bytes per table: number, then position.
    ndx.I32(static_cast<std::int32_t>(tables.size()));
    for (const auto& [number, bytes] : tables) {
        // Positions count from 1, and the size must be taken before the table is appended. Table 1
        // is 52 + 3*10 = 82 bytes long, so table 2 gets position 83.
        ndx.I32(number).I32(static_cast<std::int32_t>(f.bin.size()) + 1);
        f.bin += bytes;
    }
    f.ndx = ndx.Str();
    f.lst = Bytes().I32(2).Raw(Zone(1, -8550, "ACST")).Raw(Zone(2, -9450, "ACDT"));
    return f;
}

// Writes the fixture files into a temporary folder before each test, so a test may damage or
// rebuild them without affecting the next one.
class ZoneTableFiles : public ::testing::Test {
  protected:
    void SetUp() override
    {
        folder = test::MakeTempFolder("tz");
        const Fixture f = Tables();
        test::WriteFileBytes(folder + "tztable.ndx", f.ndx);
        test::WriteFileBytes(folder + "tztable.bin", f.bin);
        test::WriteFileBytes(folder + "tztable.lst", f.lst);
    }
    // The starting values are ones no fixture table yields. A test that still finds "init" or 99
    // knows that the look-up left the output alone.
    struct Result {
        std::string abbreviation = "init";
        float hours = 99;
        bool uncertain = false;
    };
    // Longitude is in degrees, positive west, and matters for moments before a table's first
    // change, where local mean time applies.
    Result Lookup(int table, int year, int month, int day, int hour, int minute,
                  double longitude = 0)
    {
        Result r;
        LookupZoneOffset(table, static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                         static_cast<std::int16_t>(day), static_cast<std::int16_t>(hour),
                         static_cast<std::int16_t>(minute), longitude, r.abbreviation, r.hours,
                         r.uncertain, folder);
        return r;
    }
    std::string folder;
    // Records the messages shown during a test, so tests can check both that a fault is reported
    // and that a missing file is passed over silently.
    ScopedRecordingMessages messages;
};

TEST_F(ZoneTableFiles, HandBuiltFilesDecodeAndWriteBackByteForByte)
{
    std::vector<ZoneTable> tables;
    for (int n = 1; n <= 5; ++n) {
        ZoneTable t;
        const std::int32_t position = FindZoneTable(folder + "tztable.ndx", n);
        // Position 0 means that the number is not in the index; real positions start at 1.
        ASSERT_GT(position, 0);
        ASSERT_TRUE(LoadZoneTable(folder + "tztable.bin", position, t.header, t.changes));
        tables.push_back(t);
    }
    EXPECT_EQ(tables[0].header, (ZoneTableHeader{1, 2, 3, "Adelaide"}));
    EXPECT_EQ(tables[0].changes[1], (ZoneChange{2, 1971, 1031, 200}));
    std::vector<ZoneListEntry> zones;
    ASSERT_TRUE(LoadZoneList(folder + "tztable.lst", zones));
    EXPECT_EQ(zones[1], (ZoneListEntry{2, -9450, "ACDT"}));

    const std::string out = test::MakeTempFolder("tzout");
    // Writing goes to a separate folder, so the comparison below cannot pass by reading the input
    // files again.
    ASSERT_TRUE(WriteZoneTableFiles(out, tables, zones));
    const Fixture f = Tables();
    EXPECT_EQ(test::ReadFileBytes(out + "tztable.ndx"), f.ndx);
    EXPECT_EQ(test::ReadFileBytes(out + "tztable.bin"), f.bin);
    EXPECT_EQ(test::ReadFileBytes(out + "tztable.lst"), f.lst);
}

// One look-up and its expected outcome. Hours are positive west, as in the files: ACDT's -9450
// units / 900 = -10.5.
struct LookupCase {
    const char* name;
    int table, year, month, day, hour, minute;
    double longitude;
    const char* abbreviation;
    float hours;
    bool uncertain;
};

// GoogleTest calls this when it prints a parameter, so a failure shows the case name instead of
// raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds the parameter to the file fixture, so every case runs against freshly written files.
class ZoneLookups : public ZoneTableFiles, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ZoneLookups, GiveTheZoneInForce)
{
    const LookupCase& c = GetParam();
    const Result r = Lookup(c.table, c.year, c.month, c.day, c.hour, c.minute, c.longitude);
    EXPECT_EQ(r.abbreviation, c.abbreviation);
    EXPECT_FLOAT_EQ(r.hours, c.hours);
    EXPECT_EQ(r.uncertain, c.uncertain);
}

// Certainty depends on the table reached. In 1975 table 1 still answers and is certain; from
// 1980-10-26 02:00 table 2 answers, and its continuation of -1 makes the result uncertain. For
// Adelaide's mean time, -138.6 degrees * 60 = -8316 units, and -8316 / 900 = -9.24 hours.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneLookups,
    ::testing::Values(
        // Local mean time before all history: 30 deg west is 1800 units, 2 hours.
        LookupCase{"LmtThirtyWest", 1, 1850, 6, 1, 12, 0, 30.0, "LMT", 2.0f, false},
        LookupCase{"LmtAdelaide", 1, 1899, 4, 30, 23, 59, -138.6, "LMT", -9.24f, false},
        LookupCase{"ExactChangeMomentTakesTheChange", 1, 1971, 10, 31, 2, 0, 0, "ACDT", -10.5f,
                   false},
        LookupCase{"MinuteBeforeTheChange", 1, 1971, 10, 31, 1, 59, 0, "ACST", -9.5f, false},
        LookupCase{"BeforeTheNextTableKeepsTheLastZone", 1, 1975, 1, 1, 0, 0, 0, "ACST", -9.5f,
                   false},
        LookupCase{"ContinuationTableTakesOver", 1, 1980, 10, 26, 2, 0, 0, "ACDT", -10.5f, true},
        LookupCase{"UncertainContinuationKeepsTheLastZone", 2, 2020, 1, 1, 0, 0, 0, "ACDT", -10.5f,
                   true},
        LookupCase{"CompleteTableHoldsForEver", 3, 2400, 1, 1, 0, 0, 0, "", 5.0f, false},
        // Tables 4 and 5 lead back to each other: the look-up ends with the
        // zone reached so far, uncertain.
        LookupCase{"ContinuationCycleEnds", 4, 1950, 1, 1, 0, 0, 0, "ACDT", -10.5f, true},
        LookupCase{"NoIndexEntryIsUncertain", 42, 2000, 1, 1, 0, 0, 0, "init", 99.0f, true}),
    test::NameOfCase{});

TEST_F(ZoneTableFiles, MissingFilesLeaveTheZoneUncertainAndCreateNothing)
{
    std::filesystem::remove(folder + "tztable.bin");
    std::filesystem::remove(folder + "tztable.ndx");
    const Result r = Lookup(1, 2000, 1, 1, 0, 0);
    EXPECT_TRUE(r.uncertain);
    EXPECT_EQ(r.abbreviation, "init");
    // Guards against opening the file in a mode that would create an empty one.
    EXPECT_FALSE(std::filesystem::exists(folder + "tztable.bin"));
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(ZoneTableFiles, DamagedTablesFileIsReported)
{
    const std::string bin = test::ReadFileBytes(folder + "tztable.bin");
    // 60 bytes keep the 52-byte header but cut the first 10-byte change after 8 bytes, so the
    // three changes the header promises cannot be read.
    test::WriteFileBytes(folder + "tztable.bin", bin.substr(0, 60));
    EXPECT_TRUE(Lookup(1, 2000, 1, 1, 0, 0).uncertain);
    ASSERT_EQ(messages->shown.size(), 1u);
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test.
    EXPECT_EQ(messages->Last().text.rfind("Error encountered during time zone lookup.", 0), 0u);
}

TEST_F(ZoneTableFiles, IndexPointingAtAnotherTableIsReportedNotUsed)
{
    // Entry 1 (bytes 4..11) given the position of table 2, as after a
    // rebuild cut short between writing the tables and the index.
    std::string ndx = test::ReadFileBytes(folder + "tztable.ndx");
    // Bytes 8..11 hold the position of entry 1 and 16..19 that of entry 2. Table 1 now leads to
    // position 83, where the header says number 2.
    ndx.replace(8, 4, ndx.substr(16, 4));
    test::WriteFileBytes(folder + "tztable.ndx", ndx);
    const Result r = Lookup(1, 1975, 1, 1, 0, 0);
    EXPECT_TRUE(r.uncertain);
    EXPECT_EQ(r.abbreviation, "init");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Error");
}

TEST_F(ZoneTableFiles, ReferencesOfTheZoneList)
{
    // Arbitrary starting values, so that the empty abbreviation below must have been written by
    // the call.
    std::string abbreviation = "x";
    std::int32_t units = 7;
    // A negative reference carries the offset itself and needs no list entry: -17100 gives 4500
    // units, and 4500 / 900 = 5 hours.
    EXPECT_TRUE(ZoneOfReference(folder + "tztable.lst", -17100, abbreviation, units));
    EXPECT_EQ(abbreviation, "");
    EXPECT_EQ(units, 4500);
    EXPECT_TRUE(ZoneOfReference(folder + "tztable.lst", 2, abbreviation, units));
    EXPECT_EQ(abbreviation, "ACDT");
    EXPECT_EQ(units, -9450);
    // An id missing from the list returns false and leaves the abbreviation from the previous call
    // in place.
    EXPECT_FALSE(ZoneOfReference(folder + "tztable.lst", 9, abbreviation, units));
    EXPECT_EQ(abbreviation, "ACDT");
}

TEST_F(ZoneTableFiles, ListItemsNameEachTableWithItsNumber)
{
    const auto items = ZoneTableListItems(folder);
    ASSERT_EQ(items.size(), 5u);
    // The number in the text tells apart tables that share a name.
    EXPECT_EQ(items[1].text, "Adelaide later - #2");
    EXPECT_EQ(items[1].number, 2);
}

TEST_F(ZoneTableFiles, RebuildDeletesReplacesInsertsAndNumbersNewTables)
{
    // A header with count 0 and no changes deletes the table of that number. The rebuild returns
    // true on failure, hence ASSERT_FALSE for success.
    ZoneTableHeader gone{3, 0, 0, "Fixed"};
    ASSERT_FALSE(RebuildZoneTables(gone, {}, folder));
    EXPECT_EQ(FindZoneTable(folder + "tztable.ndx", 3), 0);
    EXPECT_EQ(Lookup(3, 2000, 1, 1, 0, 0).abbreviation, "init");

    // Number 0 asks for a new table; the number chosen is written back into the header.
    ZoneTableHeader fresh{0, 0, 1, "New"};
    ASSERT_FALSE(RebuildZoneTables(fresh, {{1, 1950, 101, 0}}, folder));
    EXPECT_EQ(fresh.number, 6); // one above the last table, 5

    // Number 3 is free again after the deletion, and the new table must take its place between 2
    // and 4, not at the end.
    ZoneTableHeader between{3, 0, 1, "Three again"};
    ASSERT_FALSE(RebuildZoneTables(between, {{2, 1960, 101, 0}}, folder));
    std::vector<std::int32_t> numbers;
    for (const auto& item : ZoneTableListItems(folder))
        numbers.push_back(item.number);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Lookup(3, 2000, 1, 1, 0, 0).abbreviation, "ACDT");
    // The other tables moved in the file and are still found.
    EXPECT_EQ(Lookup(1, 1971, 10, 31, 2, 0).abbreviation, "ACDT");
    EXPECT_EQ(Lookup(6, 1951, 1, 1, 0, 0).abbreviation, "ACST");
}

// After a table numbered 2147483647 a new table takes the lowest free number
// a place record can name, instead of overflowing.
TEST_F(ZoneTableFiles, ANewTableAfterTheHighestNumberTakesTheLowestFree)
{
    ZoneTableHeader last{2147483647, 0, 1, "Last"};
    ASSERT_FALSE(RebuildZoneTables(last, {{1, 1950, 101, 0}}, folder));
    ZoneTableHeader fresh{0, 0, 1, "New"};
    ASSERT_FALSE(RebuildZoneTables(fresh, {{1, 1950, 101, 0}}, folder));
    // Numbers 1 to 5 come from the fixture, so 6 is the first gap.
    EXPECT_EQ(fresh.number, 6);
    EXPECT_EQ(Lookup(6, 1951, 1, 1, 0, 0).abbreviation, "ACST");
}

TEST_F(ZoneTableFiles, RebuildThatCannotReadTheIndexFailsAndKeepsTheOldFiles)
{
    std::filesystem::remove(folder + "tztable.ndx");
    // A directory under the index's name makes reading fail although the path exists, unlike a
    // missing index.
    std::filesystem::create_directory(folder + "tztable.ndx"); // cannot be read as a file
    const std::string bin = test::ReadFileBytes(folder + "tztable.bin");
    ZoneTableHeader header{1, 0, 1, "Adelaide"};
    EXPECT_TRUE(RebuildZoneTables(header, {{1, 1900, 101, 0}}, folder));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text.rfind("Unable to save changes to time zone table.", 0), 0u);
    // The tables file must be unchanged byte for byte after the failed rebuild.
    EXPECT_EQ(test::ReadFileBytes(folder + "tztable.bin"), bin);
}

TEST_F(ZoneTableFiles, TextExportNamesZonesByTheirIds)
{
    ASSERT_TRUE(ExportZoneTablesText(folder));
    const std::string text = test::ReadFileBytes(folder + "tztable.asc");
    // Cuts the text at the second table's title. A title line holds name, number and continuation.
    // Table 1, which continues in table 2, closes with "END"; table 2, with continuation -1,
    // closes with "CONT".
    EXPECT_EQ(text.substr(0, text.find("\"Adelaide later\"")), "\"Adelaide\",1,2\r\n"
                                                               "\"ACST\",1899,501,0\r\n"
                                                               "\"ACDT\",1971,1031,200\r\n"
                                                               "\"ACST\",1972,227,300\r\n"
                                                               "\"END\",0,0,0\r\n");
    EXPECT_NE(text.find("\"Adelaide later\",2,-1\r\n\"ACDT\",1980,1026,200\r\n\"CONT\",0,0,0\r\n"),
              std::string::npos);
    // The raw offset has no abbreviation, so its units stand in the name's place.
    EXPECT_NE(text.find("\"4500\",1900,101,0\r\n"), std::string::npos);
}

TEST(ZoneChanges, BeforeComparesMonthDayHourMinuteInTurn)
{
    // The year plays no part in the comparison, as the function is not given one. The change's own
    // minute does not count as before it.
    const ZoneChange c{1, 2000, 1031, 200};
    EXPECT_TRUE(IsBeforeChange(10, 31, 1, 59, c));
    EXPECT_FALSE(IsBeforeChange(10, 31, 2, 0, c));
    EXPECT_TRUE(IsBeforeChange(9, 30, 23, 59, c));
    EXPECT_FALSE(IsBeforeChange(11, 1, 0, 0, c));
}

TEST(ZoneCalendar, RulesBecomeDates)
{
    // Weekdays run from 0 for Sunday, and week 5 means the last one even in a month with four: the
    // Sundays of March 2023 are 5, 12, 19 and 26.
    EXPECT_EQ(NthWeekdayOfMonth(2023, 3, 0, 5), 26); // last Sunday of March 2023
    EXPECT_EQ(NthWeekdayOfMonth(2023, 4, 0, 1), 2);  // first Sunday of April 2023
    EXPECT_EQ(NthWeekdayOfMonth(2024, 2, 4, 5), 29); // last Thursday of February 2024
    // Day 25 of 31 has no same weekday after it (25 + 7 = 32), so it is coded as last; day 24
    // still has the 31st.
    EXPECT_EQ(WeekOfMonthCode(25, 31), 5);
    EXPECT_EQ(WeekOfMonthCode(24, 31), 4);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    // 1900 is divisible by 100 but not by 400, so it is no leap year.
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2023, 12), 31);
    EXPECT_EQ(WeekdayOf(2000, 1, 1), 6);   // a Saturday
    EXPECT_EQ(WeekdayOf(1582, 10, 15), 5); // the first Gregorian day, a Friday
}

} // namespace
} // namespace zn

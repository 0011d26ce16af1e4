// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/places/country_index.h"
#include "data/places/place_record.h"
#include "platform/message_service.h"
#include "platform/profile.h"
#include "support/test_env.h"

#include <filesystem>

namespace zn {
namespace {

// Checks the index that tells which place files of a folder name a given country. Each test writes
// place files or a ready-made INI file into its own temporary folder, rebuilds or queries the
// index there, and reads the resulting sections and keys back. The index is opened anew for each
// look, so a look has to come after the rebuild it is meant to check. Messages are recorded for
// the whole life of the fixture, which lets a test require that none was shown.
std::string PlaceFileOf(const std::vector<std::pair<std::string, std::string>>& places)
{
    std::string bytes;
    for (const auto& [name, country] : places) {
        PlaceRecord r;
        r.placeName = name;
        r.country = country;
        r.zoneText = "+0";
        bytes += EncodePlaceRecord(r);
    }
    return bytes;
}

class CountryIndex : public ::testing::Test {
  protected:
    void SetUp() override { folder = test::MakeTempFolder("countries"); }
    ProfileFile Index() const { return ProfileFile(folder + "Country.INI"); }
    std::string folder;
    ScopedRecordingMessages messages;
};

TEST_F(CountryIndex, MapsFileIsNeverIndexed)
{
    test::WriteFileBytes(folder + "MAPS.PLC", PlaceFileOf({{"Oslo", "Norway"}}));
    ASSERT_TRUE(RebuildCountryIndex(false, folder));
    // The index is still written, with a count of 0, though the one file present holds a valid
    // record.
    EXPECT_EQ(Index().Get("Status", "NumFiles"), "0");
    EXPECT_FALSE(Index().HasSection("Norway"));
}

TEST_F(CountryIndex, EachCountryOnceAFileAndFilesInNameOrder)
{
    // This file is written first and has France twice: its place in the index must come from its
    // name, and France must list it once.
    test::WriteFileBytes(
        folder + "b.plc",
        PlaceFileOf(
            {{"Lyon", "France"}, {"Bonn", "Germany"}, {"Nice", "France"}, {"Nowhere", ""}}));
    test::WriteFileBytes(folder + "A.PLC", PlaceFileOf({{"Paris", "France"}}));
    test::WriteFileBytes(folder + "notes.txt", "not a place file");
    ASSERT_TRUE(RebuildCountryIndex(false, folder));
    const ProfileFile index = Index();
    EXPECT_EQ(index.Get("Status", "NumFiles"), "2");
    EXPECT_EQ(index.Get("Status", "File1"), "A.PLC");
    EXPECT_EQ(index.Get("Status", "File2"), "b.plc");
    EXPECT_EQ(index.Get("France", "Files"), "2");
    EXPECT_EQ(index.Get("France", "File1"), "A.PLC");
    EXPECT_EQ(index.Get("France", "File2"), "b.plc");
    EXPECT_EQ(index.Get("Germany", "Files"), "1");
    // The list is exact, so the record with a blank country has left no section behind.
    EXPECT_EQ(index.SectionNames(), (std::vector<std::string>{"Status", "France", "Germany"}));
    EXPECT_EQ(CountryPlaceFiles("France", folder), (std::vector<std::string>{"A.PLC", "b.plc"}));
}

TEST_F(CountryIndex, ChecksRebuildOnlyWhenOutOfDate)
{
    test::WriteFileBytes(folder + "a.plc", PlaceFileOf({{"Paris", "France"}}));
    ASSERT_TRUE(RebuildCountryIndex(false, folder));
    // A current index is left alone, however it looks.
    WriteProfileString(folder + "Country.INI", "Mark", "Kept", "1");
    // No place file would produce the Mark section, so its survival proves that nothing was
    // rebuilt.
    ASSERT_TRUE(RebuildCountryIndex(false, folder));
    EXPECT_EQ(Index().Get("Mark", "Kept"), "1");

    // ForceRefresh rebuilds once, and the rebuilt index no longer holds it.
    WriteProfileString(folder + "Country.INI", "Status", "ForceRefresh", "1");
    ASSERT_TRUE(RebuildCountryIndex(false, folder));
    EXPECT_FALSE(Index().HasSection("Mark"));
    // If the key stayed, every later check would rebuild again.
    EXPECT_FALSE(Index().Has("Status", "ForceRefresh"));

    // A file entry naming a file that is gone is rebuilt.
    WriteProfileString(folder + "Country.INI", "Status", "File1", "gone.plc");
    ASSERT_TRUE(RebuildCountryIndex(false, folder));
    EXPECT_EQ(Index().Get("Status", "File1"), "a.plc");

    // So is an index that misses a new file; and a stale mark is cleared.
    test::WriteFileBytes(folder + "c.plc", PlaceFileOf({{"Rome", "Italy"}}));
    // The mark is set along with the new file, so this one call has to pick up the file and clear
    // the mark.
    CountryIndexStale = true;
    ASSERT_TRUE(RebuildCountryIndex(false, folder));
    EXPECT_EQ(Index().Get("Italy", "File1"), "c.plc");
    EXPECT_FALSE(CountryIndexStale);
    EXPECT_TRUE(messages->shown.empty());
}

// The stated count of a country's files is taken no further than the keys
// its section holds: "Files=30000000" or "1e300" never runs on or overflows.
TEST_F(CountryIndex, AFileCountBeyondTheSectionIsCutToItsKeys)
{
    for (const char* count : {"30000000", "1e300", "-5"}) {
        test::WriteFileBytes(folder + "Country.INI", std::string("[France]\r\nFiles=") + count +
                                                         "\r\nFile1=A.PLC\r\nFile2=b.plc\r\n");
        const std::vector<std::string> files = CountryPlaceFiles("France", folder);
        // The section holds three keys, Files, File1 and File2, and that is the bound, not the two
        // files named.
        EXPECT_LE(files.size(), 3u) << count;
        // A count such as -5 may give an empty list, so the first item is looked at only when
        // there is one.
        if (!files.empty()) {
            EXPECT_EQ(files[0], "A.PLC") << count;
        }
    }
}

TEST_F(CountryIndex, AlternatesAreSplitTrimmedAndLimited)
{
    // The spaces around US and the empty item between the two commas must not reach the result.
    std::string many = "USA=United States, US ,,U.S.A.\r\nLong=";
    for (int i = 0; i < 80; ++i)
        many += (i ? "," : "") + std::string("N") + std::to_string(i);
    test::WriteFileBytes(folder + "State.INI", "[Alternates]\r\n" + many + "\r\n");
    // The key is written USA in the file, so the lookup ignores case.
    EXPECT_EQ(CountryAlternates("usa", folder),
              (std::vector<std::string>{"United States", "US", "U.S.A."}));
    // Of the 80 names written only 75 are kept; the rest are dropped without failing the call.
    EXPECT_EQ(CountryAlternates("Long", folder).size(), 75u);
    EXPECT_TRUE(CountryAlternates("France", folder).empty());
}

} // namespace
} // namespace zn

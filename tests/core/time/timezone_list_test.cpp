// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/time/timezone_list.h"

#include <gtest/gtest.h>

#include "core/files/folder_paths.h"
#include "core/time/zone_text.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks how a time zone file becomes the global StandardZoneList: the limit of 65 entries, the
// fixed columns, empty and missing files, and the list that ships with the program. The tests
// write small files into temporary folders, load them, then look at the list and at the messages
// caught by the recorder. Because the list is global, program state is reset before and after
// every test. The last test also sends each shipped entry through ParseTimeZone, so the list must
// be loaded before the parser is called.
class StandardZoneListTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetProgramState(); }
    void TearDown() override { test::ResetProgramState(); }

    std::string WriteZones(int count)
    {
        std::string text;
        for (int i = 1; i <= count; ++i) {
            std::string abbr = "Z" + std::to_string(i);
            // Pads with blanks to the five abbreviation columns, so "Z7" becomes "Z7   "; without
            // this the name and offset would start too early.
            abbr.resize(5, ' ');
            text += abbr + "Zone number                   " + "-1:00\r\n";
        }
        std::string path = test::MakeTempFolder("tz") + "TIMEZONE.FIL";
        test::WriteFileBytes(path, text);
        return path;
    }

    ScopedRecordingMessages rec;
};

TEST_F(StandardZoneListTest, SixtyFiveLinesLoadWithoutMessage)
{
    LoadStandardZoneListFrom(WriteZones(65));
    EXPECT_EQ(StandardZoneList.size(), 65u);
    EXPECT_EQ(StandardZoneList.back().abbreviation, "Z65  ");
    EXPECT_TRUE(rec->shown.empty());
}

TEST_F(StandardZoneListTest, TheSixtySixthLineIsRefusedWithOneMessage)
{
    // The path is kept because the expected message quotes it.
    std::string path = WriteZones(66);
    LoadStandardZoneListFrom(path);
    EXPECT_EQ(StandardZoneList.size(), 65u);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->Last().text, "Timezone file " + path +
                                    " has too many entries.\r\nCurrent limit is  65\r\n"
                                    "Entries beyond this number have been ignored.");
    EXPECT_EQ(rec->Last().title, "Too Many Time Zones");
    EXPECT_EQ(rec->Last().style, 48);
}

// Ruler: columns 1-5 abbreviation, 6-35 name, 36-41 offset.
TEST_F(StandardZoneListTest, FieldsAreCutFromFixedColumns)
{
    std::string path = test::MakeTempFolder("tz") + "tz.fil";
    test::WriteFileBytes(path,
                         //          1    6                             36    42
                         "acst Australian Central Std Tim-9:30 extra\n"
                         "GMT  Greenwich\n"
                         "\n"
                         "A,B\n");
    LoadStandardZoneListFrom(path);
    // Five pieces of input give four entries: the blank line adds none, and the comma in "A,B"
    // ends one record and starts another.
    ASSERT_EQ(StandardZoneList.size(), 4u);
    EXPECT_EQ(StandardZoneList[0].abbreviation, "ACST ");
    // The name takes 30 columns whatever they hold. "Australian Central Std Tim" fills 26, so
    // "-9:3" still belongs to the name and the offset starts at "0".
    EXPECT_EQ(StandardZoneList[0].name, "Australian Central Std Tim-9:3");
    EXPECT_EQ(StandardZoneList[0].offset, "0 extr");
    EXPECT_EQ(StandardZoneList[1].name, "Greenwich                     ");
    EXPECT_EQ(StandardZoneList[1].offset, "      ");
    EXPECT_EQ(StandardZoneList[2].abbreviation, "A    ");
    EXPECT_EQ(StandardZoneList[3].abbreviation, "B    ");
}

TEST_F(StandardZoneListTest, EmptyFileGivesNoEntriesAndMissingFileKeepsTheList)
{
    std::string dir = test::MakeTempFolder("tz");
    test::WriteFileBytes(dir + "empty.fil", "");
    // Three entries are loaded first so that the failed open can be seen to leave them alone.
    LoadStandardZoneListFrom(WriteZones(3));
    LoadStandardZoneListFrom(dir + "missing.fil");
    EXPECT_EQ(StandardZoneList.size(), 3u);
    EXPECT_EQ(rec->Last().title, "File Open Error");
    // This file does open, so the old three entries are replaced by nothing.
    LoadStandardZoneListFrom(dir + "empty.fil");
    EXPECT_TRUE(StandardZoneList.empty());
}

TEST_F(StandardZoneListTest, ShippedFileLoadsWholeFromTheProgramFolder)
{
    test::TempHome home;
    // The trailing blanks must not keep the file from being found.
    ZoneListFileName = "timezone.fil  ";
    LoadStandardZoneList(FolderPaths[fpProgram]);
    EXPECT_TRUE(rec->shown.empty());
    ASSERT_EQ(StandardZoneList.size(), 65u);
    EXPECT_EQ(StandardZoneList[0].abbreviation, "GMT  ");
    for (const StandardZoneEntry& zone : StandardZoneList) {
        EXPECT_EQ(zone.offset.find(':') != std::string::npos, true) << zone.abbreviation;
        EXPECT_NE(zone.name.substr(0, 1), " ") << zone.abbreviation;
    }
    // Every shipped zone is usable: typed as its mnemonic it gives the
    // listed offset and keeps the mnemonic.
    for (const StandardZoneEntry& zone : StandardZoneList) {
        // Cuts at the first blank. An abbreviation that fills all five columns has none, and
        // substr then takes it whole.
        std::string mnemonic = zone.abbreviation.substr(0, zone.abbreviation.find(' '));
        float hours = 99, listed = 99;
        std::string abbreviation, none;
        // Starting at -1 shows that the 0 expected below was written by the parser.
        VbBool error = -1, listedError = -1;
        ParseTimeZone(mnemonic, hours, abbreviation, error, false);
        ParseTimeZone(zone.offset, listed, none, listedError, false);
        EXPECT_EQ(error, 0) << mnemonic;
        EXPECT_EQ(listedError, 0) << mnemonic;
        EXPECT_EQ(abbreviation, mnemonic);
        EXPECT_EQ(hours, listed) << mnemonic;
    }
}

} // namespace
} // namespace zn

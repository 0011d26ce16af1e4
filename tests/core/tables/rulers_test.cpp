// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/rulers.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/tables/weights_rays.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// One rulership record, 163 bytes:
//   0..39 name, 40..54 short name (blank-padded),
//   55 + 9 (s - 1): ruler, -, exaltation, -, -, fall, decan 1, decan 2, decan 3.
std::string RulerRecord(const std::string& name, const std::string& shortName, int base)
{
    test::Bytes rec;
    rec.Text(name, 40).Text(shortName, 15);
    // With base 10, sign 1 becomes 11, 99, 1, 98, 97, 12, 10, 11, 0. The fillers 97 to 99 differ
    // from the values the tests expect, so a field read from the wrong offset shows up.
    for (int s = 1; s <= 12; ++s)
        rec.U8(base + s).U8(99).U8(s).U8(98).U8(97).U8(12 - s + 1).U8(base).U8(base + 1).U8(0);
    return rec.Str();
}

// Degree records of 5 bytes: first byte d % 12 + 1 (never 0), second d % 7,
// then three bytes 200, 201, d % 256.
std::string DegreeFile(int records)
{
    test::Bytes bytes;
    // The first byte must not be 0 because that stops the read. The values 200 and 201 exceed the
    // highest point number yet must be accepted in the third and fourth bytes.
    for (int d = 0; d < records; ++d)
        bytes.U8(d % 12 + 1).U8(d % 7).U8(200).U8(201).U8(d % 256);
    return bytes.Str();
}

// Gives a test its own program folder, with a valid degree file but no rulership file, and a
// temporary home built on it. The template folders and degree file are written before the home is
// set up, and the settings folder is made afterwards from FolderPaths. Tests then add the files
// they need before calling LoadRulershipTables.
class RulershipTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        program_ = test::MakeTempFolder("program");
        MakeFolderPath(program_ + "User Files/Settings/");
        test::WriteFileBytes(program_ + "degdig2.fil", DegreeFile(360));
        home_.emplace(program_);
        MakeFolderPath(FolderPaths[fpSettings]);
    }
    void TearDown() override { test::ResetProgramState(); }
    void WriteUserRulers(const std::string& bytes)
    {
        test::WriteFileBytes(FolderPaths[fpSettings] + "rulers2.fil", bytes);
    }

    std::string program_;
    std::optional<test::TempHome> home_;
    ScopedRecordingMessages rec;
};

TEST_F(RulershipTest, RecordsAreReadFieldByField)
{
    WriteUserRulers(RulerRecord("Classic", "Cls", 10) + RulerRecord("Other", "Oth", 20));
    LoadRulershipTables();
    EXPECT_TRUE(rec->shown.empty());
    ASSERT_EQ(RulershipSystemCount, 2);
    EXPECT_EQ(RulershipSystemNames[1], "Classic");
    EXPECT_EQ(RulershipSystemAbbrevs[2], "Oth");
    // Base 10 plus sign 1 gives 11; in the second system, base 20 plus sign 12 gives 32.
    EXPECT_EQ(SignRulers[1][1], 11);
    EXPECT_EQ(SignRulers[2][12], 32);
    EXPECT_EQ(SignExaltations[1][4], 4);
    // The fall of sign 1 is written as 12 - 1 + 1 = 12.
    EXPECT_EQ(SignFalls[1][1], 12);
    // Decans are numbered through the zodiac, so 1 to 3 belong to sign 1 and hold 20, 21 and 0
    // here.
    EXPECT_EQ(DecanRulers[2][1], 20);
    EXPECT_EQ(DecanRulers[2][2], 21);
    EXPECT_EQ(DecanRulers[2][3], 0); // a zero byte is no ruler
    EXPECT_EQ(RulershipLevelWithin(2), 2);
}

TEST_F(RulershipTest, PartialRecordAfterTheLastIsIgnoredAndLevelBeyondCountBecomesOne)
{
    // Two records of 163 bytes plus 74 make 400 bytes; the count comes from whole records.
    WriteUserRulers(RulerRecord("A", "A", 1) + RulerRecord("B", "B", 1) + std::string(74, 'x'));
    const std::int16_t level = ProgramSettings.RulershipLevel = 3;
    LoadRulershipTables();
    EXPECT_EQ(RulershipSystemCount, 2);
    // Level 3 exceeds the two loaded systems, so 1 is used; the setting keeps its 3, so a later
    // file with more systems can still honour it.
    EXPECT_EQ(RulershipLevelWithin(3), 1);
    EXPECT_EQ(ProgramSettings.RulershipLevel, level) << "the tables leave the setting alone";
}

TEST_F(RulershipTest, MissingUserFileIsRestoredFromTheTemplateWithoutMessage)
{
    // This is the template folder under the program folder, not the user's settings folder, which
    // stays empty until the load copies the file there.
    test::WriteFileBytes(program_ + "User Files/Settings/rulers2.fil", RulerRecord("T", "T", 1));
    LoadRulershipTables();
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_EQ(RulershipSystemNames[1], "T");
    // 163 bytes is one record, so the template was copied as a file and not just read in place.
    EXPECT_EQ(test::ReadFileBytes(FolderPaths[fpSettings] + "rulers2.fil").size(), 163u);
}

TEST_F(RulershipTest, NoFileAnywhereGivesTheModernSystemWithItsMessage)
{
    LoadRulershipTables();
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->Last().title, "Non-Fatal File Error");
    EXPECT_EQ(rec->Last().style, 48);
    EXPECT_EQ(rec->Last().text, "Error attempting to read rulerships file: \r\n" +
                                    FolderPaths[fpSettings] +
                                    "rulers2.fil\r\n\r\nProgram will continue normally, but "
                                    "only be able to use modern rulerships.");
    ASSERT_EQ(RulershipSystemCount, 1);
    EXPECT_EQ(RulershipSystemNames[1], "Modern");
    EXPECT_EQ(RulershipLevelWithin(2), 1);
    EXPECT_EQ(SignRulers[1][8], 12);
    EXPECT_EQ(SignExaltations[1][8], 10);
    EXPECT_EQ(SignFalls[1][7], 3);
    // Pisces' decans follow the triplicity rule: Pisces, then Cancer, then
    // Scorpio in zodiac order.
    const int decans[6][2] = {{1, 7}, {2, 3}, {3, 8}, {34, 11}, {35, 1}, {36, 12}};
    // A pair holds a decan number and its ruler. Pisces is sign 12, so its decans start at 3 * 11
    // + 1 = 34; decan 36 goes to Scorpio and gives 12, the ruler checked above for sign 8.
    for (const auto& d : decans)
        EXPECT_EQ(DecanRulers[1][d[0]], d[1]) << "decan " << d[0];
    EXPECT_EQ(DegreeDignities[0][0], 0); // the degree file is not read on this path
}

TEST_F(RulershipTest, OutOfRangeByteRefusesOnlyItsOwnSystem)
{
    std::string record = RulerRecord("Bad", "Bad", 1);
    // Cancer is sign 4, three blocks of 9 after offset 55, and exaltation is the third byte:
    // offset 84. The value 200 is beyond the point numbers.
    record[55 + 9 * 3 + 2] = char(200); // exaltation of Cancer
    WriteUserRulers(RulerRecord("Good", "Good", 1) + record + RulerRecord("Last", "L", 20));
    LoadRulershipTables();
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->Last().title, "Non-Fatal File Error");
    ASSERT_EQ(RulershipSystemCount, 3);
    // The refused system keeps its place and name; dropping it would move "Last" to number 2 and
    // make a saved level choose another system.
    EXPECT_EQ(RulershipLevelWithin(3), 3) << "the systems keep their numbers";
    EXPECT_EQ(RulershipSystemNames[1], "Good");
    EXPECT_EQ(SignRulers[1][1], 2);
    EXPECT_EQ(RulershipSystemNames[2], "Bad");
    EXPECT_EQ(SignExaltations[2][4], 8) << "the refused system takes the modern values";
    // The record itself holds 1 + 8 = 9 here, so 12 shows that the whole system is replaced, not
    // just the damaged field.
    EXPECT_EQ(SignRulers[2][8], 12);
    EXPECT_EQ(SignRulers[3][1], 21);
}

TEST_F(RulershipTest, ZeroRulerByteIsAValueNotADamagedFile)
{
    std::string record = RulerRecord("Zero", "Z", 1);
    // Sign 5 starts at 55 + 36 = 91, and its first byte is the ruler. Unlike a byte that is too
    // large, 0 is stored as it is.
    record[55 + 9 * 4] = char(0); // ruler of Leo: no point
    WriteUserRulers(record);
    LoadRulershipTables();
    EXPECT_TRUE(rec->shown.empty());
    ASSERT_EQ(RulershipSystemCount, 1);
    EXPECT_EQ(RulershipSystemNames[1], "Zero");
    EXPECT_EQ(SignRulers[1][5], 0);
    // The next sign still has its own value, 1 + 6 = 7, so the zero does not end the record.
    EXPECT_EQ(SignRulers[1][6], 7);
}

TEST_F(RulershipTest, ShortFileKeepsLoadedSystemsButFirstCallFallsBack)
{
    // 100 bytes are less than one record, so no system can be read and, with none loaded before,
    // the modern one is used.
    WriteUserRulers(std::string(100, 'x'));
    LoadRulershipTables();
    EXPECT_EQ(RulershipSystemNames[1], "Modern");
    ASSERT_EQ(rec->shown.size(), 1u);

    WriteUserRulers(RulerRecord("A", "A", 1));
    LoadRulershipTables();
    WriteUserRulers(std::string(100, 'x'));
    // Clearing the record separates the message of the first load from the silent third one.
    rec->Clear();
    LoadRulershipTables();
    EXPECT_TRUE(rec->shown.empty());
    // The third load sets the count to 0 without touching the arrays, so the name from the second
    // load is still there.
    EXPECT_EQ(RulershipSystemCount, 0);
    EXPECT_EQ(RulershipSystemNames[1], "A");
}

TEST_F(RulershipTest, DegreeFileIsReadRecordByRecord)
{
    WriteUserRulers(RulerRecord("A", "A", 1));
    LoadRulershipTables();
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_EQ(DegreeDignities[0][0], 1);
    // For degree 359 the expected bytes are 12, 2 and, at the end, 103.
    EXPECT_EQ(DegreeDignities[359][0], 359 % 12 + 1);
    EXPECT_EQ(DegreeDignities[359][1], 359 % 7);
    EXPECT_EQ(DegreeDignities[359][4], 359 % 256);
}

TEST_F(RulershipTest, DegreeRecordStartingWithZeroStopsWithOneCriticalMessage)
{
    std::string degrees = DegreeFile(360);
    // Records have 5 bytes and start at degree 0, so byte 995 is the first byte of degree 199.
    degrees[size_t{199} * 5] = 0; // record 200, degree 199
    test::WriteFileBytes(program_ + "degdig2.fil", degrees);
    WriteUserRulers(RulerRecord("A", "A", 1));
    LoadRulershipTables();
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->Last().text, "Bad file found 'degdig2.fil' in Zenthra system folder");
    EXPECT_EQ(rec->Last().style, 16);
    EXPECT_EQ(DegreeDignities[198][0], 198 % 12 + 1);
    // The record is stored before its first byte ends the read: its third byte is there, while
    // degree 200 remains zero.
    EXPECT_EQ(DegreeDignities[199][0], 0);
    EXPECT_EQ(DegreeDignities[199][2], 200); // the faulty record stays
    EXPECT_EQ(DegreeDignities[200][2], 0);
}

TEST_F(RulershipTest, DegreeByteBeyondThePointsStopsAndIsNotKept)
{
    std::string degrees = DegreeFile(360);
    // 101 is one above the highest point number, 100, and the second byte is held to that limit.
    degrees[10 * 5 + 1] = char(101); // record 11, degree 10: second byte
    test::WriteFileBytes(program_ + "degdig2.fil", degrees);
    WriteUserRulers(RulerRecord("A", "A", 1));
    LoadRulershipTables();
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->Last().text, "Bad file found 'degdig2.fil' in Zenthra system folder");
    EXPECT_EQ(DegreeDignities[9][0], 9 % 12 + 1);
    // Here the check comes before storing, so all five bytes stay zero, in contrast to a record
    // that starts with 0.
    EXPECT_EQ(DegreeDignities[10], (std::array<uint8_t, 5>{}));
    EXPECT_EQ(DegreeDignities[11][0], 0);
}

TEST_F(RulershipTest, ShortDegreeFileEndsAtItsEnd)
{
    // 100 records fill degrees 0 to 99; the missing rest brings one message, and the degrees
    // already read are kept.
    test::WriteFileBytes(program_ + "degdig2.fil", DegreeFile(100));
    WriteUserRulers(RulerRecord("A", "A", 1));
    LoadRulershipTables();
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(DegreeDignities[99][0], 99 % 12 + 1);
    EXPECT_EQ(DegreeDignities[100][0], 0);
}

TEST_F(RulershipTest, BuiltinWeightsThenTheUsersFile)
{
    WriteUserRulers(RulerRecord("A", "A", 1));
    // A leftover weight must be wiped by the load, since point 40 has a built-in weight of 0.
    PointWeights[40] = 9;
    LoadRulershipTables(); // the template Weights.fil is absent here
    EXPECT_EQ(PointWeights[1], 3);
    EXPECT_EQ(PointWeights[5], 2);
    EXPECT_EQ(PointWeights[12], 1);
    EXPECT_EQ(PointWeights[23], 3);
    EXPECT_EQ(PointWeights[40], 0);

    // Commas and line ends both separate values and the blank line uses up no number, so points 1
    // to 3 get 7, 6 and 5. Point 5 is past the end of the file and keeps its built-in 2.
    test::WriteFileBytes(FolderPaths[fpSettings] + "Weights.fil", "7,6\r\n\r\n5\r\n");
    LoadRulershipTables();
    EXPECT_EQ(PointWeights[1], 7);
    EXPECT_EQ(PointWeights[2], 6);
    EXPECT_EQ(PointWeights[3], 5);
    EXPECT_EQ(PointWeights[5], 2);
}

// The shipped files: three systems and a full degree file, read without a
// message; the degree rings carry the Ptolemaic and Egyptian terms.
TEST(ShippedRulershipFiles, LoadCleanly)
{
    // Recording starts before the home is set up, so a message from any later step would be
    // noticed.
    ScopedRecordingMessages rec;
    test::ResetProgramState();
    test::TempHome home;
    MakeFolderPath(FolderPaths[fpSettings]);
    LoadRulershipTables();
    EXPECT_TRUE(rec->shown.empty());
    ASSERT_EQ(RulershipSystemCount, 3);
    EXPECT_EQ(RulershipSystemNames[1], "Modern");
    EXPECT_EQ(RulershipSystemNames[2], "Traditional");
    EXPECT_EQ(SignRulers[2][11], 9);      // Aquarius: Saturn
    EXPECT_EQ(DecanRulers[2][4], 5);      // Taurus I face: Mercury
    // Degrees count from 0 Aries, so index 12 is 12 Aries. The first two bytes hold the two sets
    // of terms, which differ at that degree: 6 and 5.
    EXPECT_EQ(DegreeDignities[0][0], 8);  // 0 Aries: Jupiter's term
    EXPECT_EQ(DegreeDignities[12][0], 6); // 12 Aries Ptolemaic: Venus
    EXPECT_EQ(DegreeDignities[12][1], 5); // 12 Aries Egyptian: Mercury
    EXPECT_EQ(PointWeights[3], 3);
    // This test has no fixture, so it must itself clear the global tables it filled.
    test::ResetProgramState();
}

} // namespace
} // namespace zn

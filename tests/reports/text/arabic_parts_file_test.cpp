// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/arabic_parts_file.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Loads small part files written to a temporary folder and checks what LoadArabicPartsFile leaves
// in the global ArabicParts and which messages it shows. A record is twelve items: three operands
// of kind, number and value, then the day/night item, the name and the code. Parts count from 1,
// so the first record is parts[1]. The tests cover good records, when a file is read again, and
// how much survives a fault. Each test starts and ends with a program state reset, because the
// loaded parts outlive a single call.
class ArabicPartsFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        folder_ = test::MakeTempFolder("arp");
        messages->Clear();
    }
    void TearDown() override { test::ResetProgramState(); }
    // Replaces any file of the same name, which lets a test change a file between two loads. The
    // name is appended straight to folder_, so folder_ has to end in a separator for the file to
    // land inside it.
    std::string Write(const std::string& name, const std::string& text)
    {
        test::WriteFileBytes(folder_ + name, text);
        return folder_ + name;
    }
    std::string folder_;
    ScopedRecordingMessages messages;
};

// Items may be split over lines, quoted texts may hold commas, blank lines
// hold nothing, numbers take a point.
TEST_F(ArabicPartsFileTest, ReadsEveryFieldOfEachPart)
{
    // The second record starts after a blank line and runs over two lines: 0, 0, 30.5 is its first
    // operand, and the nine items on the next line complete it. The comma in the quoted name must
    // not split the item, and spaces around items are dropped, as is the need for quotes around
    // Code.
    const std::string path =
        Write("mine.arp", "1,22,0,1,1,0,1,3,0,1,\"Fortune, Day\",\"FortuneD\"\r\n"
                          "\r\n"
                          "0, 0, 30.5\n"
                          "  3 ,10,0, 6,5,0, -2, \"Odd\" ,Code\n");
    LoadArabicPartsFile(path);
    ASSERT_EQ(ArabicParts.count, 2);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(ArabicParts.loadedPath, path);
    const ArabicPartDefinition& a = ArabicParts.parts[1];
    EXPECT_EQ(a.operands[0].kind, aokPoint);
    EXPECT_EQ(a.operands[0].number, 22);
    EXPECT_EQ(a.operands[1].number, 1);
    EXPECT_EQ(a.operands[2].number, 3);
    EXPECT_EQ(a.dayNight, 1);
    EXPECT_EQ(a.name, "Fortune, Day");
    EXPECT_EQ(a.code, "FortuneD");
    const ArabicPartDefinition& b = ArabicParts.parts[2];
    EXPECT_EQ(b.operands[0].kind, aokFixed);
    EXPECT_DOUBLE_EQ(b.operands[0].value, 30.5);
    EXPECT_EQ(b.operands[1].kind, aokCusp);
    EXPECT_EQ(b.operands[1].number, 10);
    EXPECT_EQ(b.operands[2].kind, aokLunation);
    EXPECT_EQ(b.operands[2].number, 5);
    EXPECT_EQ(b.dayNight, -2);
    EXPECT_EQ(b.name, "Odd");
    EXPECT_EQ(b.code, "Code");
}

TEST_F(ArabicPartsFileTest, TheLoadedFileInAnyLetterCaseIsReadOnce)
{
    const std::string path = Write("Mine.arp", "1,22,0,1,1,0,1,3,0,0,\"A\",\"a\"\n");
    LoadArabicPartsFile(path);
    ASSERT_EQ(ArabicParts.count, 1);
    // The file now holds two parts, so a second read would give a count of 2 and the name B. Count
    // 1 and name A show that the path was matched without regard to case and the file was not read
    // again.
    Write("Mine.arp", "1,22,0,1,1,0,1,3,0,0,\"B\",\"b\"\n1,22,0,1,1,0,1,3,0,0,\"C\",\"c\"\n");
    LoadArabicPartsFile(folder_ + "MINE.ARP");
    EXPECT_EQ(ArabicParts.count, 1);
    EXPECT_EQ(ArabicParts.parts[1].name, "A");
    // Another file replaces it; the exact spelling is not needed to find it.
    Write("Other.arp", "1,22,0,1,1,0,1,3,0,0,\"D\",\"d\"\n");
    LoadArabicPartsFile(folder_ + "other.arp");
    ASSERT_EQ(ArabicParts.count, 1);
    EXPECT_EQ(ArabicParts.parts[1].name, "D");
}

TEST_F(ArabicPartsFileTest, AnEmptyFileIsReadAgainNextTime)
{
    const std::string path = Write("empty.arp", "");
    LoadArabicPartsFile(path);
    EXPECT_EQ(ArabicParts.count, 0);
    EXPECT_TRUE(messages->shown.empty());
    // The path is the same as before, so the new part appears only if a load that gave no parts
    // does not count as already done.
    Write("empty.arp", "1,22,0,1,1,0,1,3,0,0,\"A\",\"a\"\n");
    LoadArabicPartsFile(path);
    EXPECT_EQ(ArabicParts.count, 1);
}

TEST_F(ArabicPartsFileTest, AMissingFileKeepsTheLoadedParts)
{
    LoadArabicPartsFile(Write("one.arp", "1,22,0,1,1,0,1,3,0,0,\"A\",\"a\"\n"));
    LoadArabicPartsFile(folder_ + "none.arp");
    EXPECT_EQ(ArabicParts.count, 1);
    // The remembered path stays with the parts it belongs to, not with the file that failed to
    // open.
    EXPECT_EQ(ArabicParts.loadedPath, folder_ + "one.arp");
    ASSERT_EQ(messages->shown.size(), 1U); // the open routine's report
}

struct BadRecordCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    const char* second; // the second record, after a good first one
    int line;           // the line the message names
    const char* says;
};

class ArabicPartsBadRecordTest : public ArabicPartsFileTest,
                                 public ::testing::WithParamInterface<BadRecordCase> {};

// A bad record keeps the parts before it, names its line, and leaves the
// file to be read again.
TEST_P(ArabicPartsBadRecordTest, KeepsThePartsBeforeIt)
{
    const BadRecordCase& c = GetParam();
    // The bad record sits between two good ones. A count of 1 therefore shows both that A is kept
    // and that reading does not skip the fault and go on to Z.
    const std::string path =
        Write("bad.arp", std::string("1,22,0,1,1,0,1,3,0,0,\"A\",\"a\"\n") + c.second + "\n" +
                             "1,22,0,1,1,0,1,3,0,0,\"Z\",\"z\"\n");
    LoadArabicPartsFile(path);
    EXPECT_EQ(ArabicParts.count, 1);
    EXPECT_EQ(ArabicParts.parts[1].name, "A");
    // An empty path is what makes the next call read the file again instead of taking the partial
    // list as loaded.
    EXPECT_TRUE(ArabicParts.loadedPath.empty());
    ASSERT_EQ(messages->shown.size(), 1U);
    EXPECT_EQ(messages->Last().title, "Zenthra");
    EXPECT_EQ(messages->Last().style, msg::Exclamation);
    EXPECT_NE(messages->Last().text.find(path), std::string::npos);
    EXPECT_NE(messages->Last().text.find("Line " + std::to_string(c.line) + ": " + c.says),
              std::string::npos)
        << messages->Last().text;
}

// Each case breaks one item of the second record. 5,2 there names part 2, which is the record
// itself, and 5,9 names part 9 in a file of three records. The unquoted Moon stands where a number
// is due, and 40000 is the day/night item.
INSTANTIATE_TEST_SUITE_P(
    Records, ArabicPartsBadRecordTest,
    ::testing::Values(
        BadRecordCase{"KindOutOfRange", "7,1,0,1,1,0,1,3,0,0,\"B\",\"b\"", 2,
                      "operand 1 has kind 7"},
        BadRecordCase{"PointOutOfRange", "1,22,0,2,101,0,1,3,0,0,\"B\",\"b\"", 2,
                      "operand 2 names point 101"},
        BadRecordCase{"CuspOutOfRange", "1,22,0,1,1,0,4,13,0,0,\"B\",\"b\"", 2,
                      "operand 3 names cusp 13"},
        BadRecordCase{"PartNamesItself", "5,2,0,1,1,0,1,3,0,0,\"B\",\"b\"", 2,
                      "operand 1 names its own part"},
        BadRecordCase{"PartBeyondTheFile", "1,22,0,5,9,0,1,3,0,0,\"B\",\"b\"", 2,
                      "operand 2 names part 9"},
        BadRecordCase{"TextForANumber", "1,22,0,1,Moon,0,1,3,0,0,\"B\",\"b\"", 2, "Type mismatch"},
        BadRecordCase{"NumberTooLarge", "1,22,0,1,1,0,1,3,0,40000,\"B\",\"b\"", 2, "Overflow"}),
    [](const ::testing::TestParamInfo<BadRecordCase>& info) { return info.param.name; });

TEST_F(ArabicPartsFileTest, AShortLastRecordKeepsThePartsBeforeIt)
{
    // The second record has eleven items and lacks the code, so the file ends while the twelfth is
    // still wanted.
    const std::string path = Write("short.arp", "1,22,0,1,1,0,1,3,0,0,\"A\",\"a\"\n"
                                                "1,22,0,1,3,0,1,1,0,2,\"B\"\n");
    LoadArabicPartsFile(path);
    EXPECT_EQ(ArabicParts.count, 1);
    ASSERT_EQ(messages->shown.size(), 1U);
    EXPECT_NE(messages->Last().text.find("Line 2: Input past end of file"), std::string::npos);
    // Not remembered: the mended file is read at the next call.
    Write("short.arp", "1,22,0,1,1,0,1,3,0,0,\"A\",\"a\"\n1,22,0,1,3,0,1,1,0,2,\"B\",\"b\"\n");
    LoadArabicPartsFile(path);
    EXPECT_EQ(ArabicParts.count, 2);
}

// An earlier part that names a part cut off by a later fault goes too.
TEST_F(ArabicPartsFileTest, APartNamingALostPartIsDropped)
{
    const std::string path = Write("chain.arp", "1,22,0,1,1,0,1,3,0,0,\"A\",\"a\"\n"
                                                "1,22,0,5,4,0,1,3,0,0,\"B\",\"b\"\n"
                                                "1,22,0,1,1,0,1,3,0,0,\"C\",\"c\"\n"
                                                "9,22,0,1,1,0,1,3,0,0,\"D\",\"d\"\n");
    LoadArabicPartsFile(path);
    EXPECT_EQ(ArabicParts.count, 1);
    ASSERT_EQ(messages->shown.size(), 1U);
    EXPECT_NE(messages->Last().text.find("Line 2: operand 2 names part 4"), std::string::npos)
        << messages->Last().text;
}

TEST_F(ArabicPartsFileTest, TheShippedFileReadsWhole)
{
    LoadArabicPartsFile(std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/allparts.arp");
    EXPECT_GT(ArabicParts.count, 10);
    // The count alone would not prove a whole read, since a bad record keeps the parts before it;
    // the absence of messages does.
    EXPECT_TRUE(messages->shown.empty());
}

} // namespace
} // namespace zn

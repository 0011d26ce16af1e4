// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/criteria_file.h"

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "platform/record_io.h"
#include "support/bytes.h"
#include "support/temp_home.h"

namespace zn {
namespace {

using test::Bytes;

// One criterion record with the text "Jo" (L = 2, 162 bytes):
//   0 Type | 4 And | 6 Negate | 8 P1 | 10 Op | 12 P2 | 14 Mod1 | 18 AspMode |
//   22 Mod2 | 26 Cmp | 30 Match | 34 Value f64 | 42 date 7 | 49 time 7 |
//   56 L i32 | 60 "Jo" | 62 Brackets | 64 OfRadix | 66 Modulus | 74 Orb |
//   82 spare 80
std::string JoRecord()
{
    // These eleven fields take 34 bytes, which puts the following f64 at offset 34. Nearly every
    // field has a value of its own, so two swapped fields would show up when decoded.
    Bytes b;
    b.I32(8).I16(0).I16(-1).I16(1).I16(-3).I16(112).I32(5).I32(3).I32(7).I32(4).I32(2);
    b.F64(12.25);
    // A date or time is a two-byte signed year followed by five single bytes. The negative year
    // checks that the sign survives.
    b.I16(-44).U8(3).U8(15).U8(23).U8(59).U8(58);
    b.I16(2024).U8(12).U8(31).U8(1).U8(2).U8(3);
    // The length prefix makes the record variable in size: 160 bytes plus the text. Every field
    // after the text moves with it, so the offsets from 62 on hold for a two-byte text.
    b.I32(2).Raw("Jo");
    b.I16(-2).I16(-1).F64(45.0).F64(1.5);
    // The values run from 1 to 238 without repeating, so a spare area that is shifted or cut short
    // cannot compare equal.
    for (int i = 0; i < 80; ++i)
        b.U8(i * 3 + 1);
    return b.Str();
}

std::string JoFile()
{
    // The file is a two-byte count, the records, then a length-prefixed aspect file name: 2 + 162
    // + 4 + 4 = 172 bytes.
    Bytes f;
    f.I16(1).Raw(JoRecord()).I32(4).Raw("mine");
    return f.Str();
}

TEST(CriteriaFile, HandBuiltFixtureDecodesFieldByFieldAndWritesBackByteIdentical)
{
    ASSERT_EQ(JoRecord().size(), 162u);
    SearchCriteria criteria;
    // The third argument is a fallback name. This file carries "mine", so "current" must not
    // appear in the result.
    ASSERT_TRUE(DecodeCriteriaFile(JoFile(), criteria, "current"));
    ASSERT_EQ(criteria.Count, 1);
    ASSERT_EQ(criteria.Criteria.size(), 1u);
    const SearchCriterion& c = criteria.Criteria[0];
    EXPECT_EQ(c.Type, 8);
    EXPECT_EQ(c.AndWithPrevious, 0);
    EXPECT_EQ(c.Negate, -1);
    EXPECT_EQ(c.Point1, 1);
    EXPECT_EQ(c.Operand, -3);
    EXPECT_EQ(c.Point2, 112);
    EXPECT_EQ(c.Modifier1, 5);
    EXPECT_EQ(c.AspectMode, 3);
    EXPECT_EQ(c.Modifier2, 7);
    EXPECT_EQ(c.Comparison, 4);
    EXPECT_EQ(c.TextMatch, 2);
    EXPECT_EQ(c.Value, 12.25);
    EXPECT_EQ(c.DateValue.year, -44);
    EXPECT_EQ(c.DateValue.month, 3);
    EXPECT_EQ(c.DateValue.day, 15);
    EXPECT_EQ(c.DateValue.hour, 23);
    EXPECT_EQ(c.DateValue.minute, 59);
    EXPECT_EQ(c.DateValue.second, 58);
    EXPECT_EQ(c.TimeValue.year, 2024);
    EXPECT_EQ(c.TimeValue.second, 3);
    EXPECT_EQ(c.Text, "Jo");
    EXPECT_EQ(c.Brackets, -2);
    EXPECT_EQ(c.OfRadix, -1);
    EXPECT_EQ(c.Modulus, 45.0);
    EXPECT_EQ(c.Orb, 1.5);
    EXPECT_EQ(c.Spare[0], 1);
    EXPECT_EQ(c.Spare[79], (79 * 3 + 1) % 256);
    EXPECT_EQ(criteria.AspectFile, "mine");
    // Byte equality also covers the spare bytes between the first and the last, which are not
    // checked one by one above.
    EXPECT_EQ(CriteriaFileBytes(criteria), JoFile());
}

TEST(CriteriaFile, SizesOfEmptyListsAndEmptyTexts)
{
    SearchCriteria none;
    // Six zero bytes are the smallest file: a two-byte count of 0 and a four-byte name length of
    // 0.
    EXPECT_EQ(CriteriaFileBytes(none), Bytes::Of({0, 0, 0, 0, 0, 0}));
    SearchCriteria one;
    // Count is stored beside the vector, so the test sets both to the same number.
    one.Count = 1;
    one.Criteria.resize(1);
    EXPECT_EQ(CriteriaFileBytes(one).size(), 2u + 160u + 4u);
    one.AspectFile = "abc";
    EXPECT_EQ(CriteriaFileBytes(one).size(), 2u + 160u + 4u + 3u);
}

TEST(CriteriaFile, EmptyAspectNameOpensWithTheCurrentAspectFile)
{
    SearchCriteria criteria;
    // The file has no aspect name of its own, so decoding puts the fallback in its place instead
    // of leaving the field empty.
    ASSERT_TRUE(DecodeCriteriaFile(Bytes::Of({0, 0, 0, 0, 0, 0}), criteria, "standard"));
    EXPECT_EQ(criteria.Count, 0);
    EXPECT_EQ(criteria.AspectFile, "standard");
}

TEST(CriteriaFile, TextsPassTheCodePageBoundaryBothWays)
{
    SearchCriteria criteria;
    criteria.Count = 1;
    criteria.Criteria.resize(1);
    criteria.Criteria[0].Text = "Zoë 10°";
    const std::string bytes = CriteriaFileBytes(criteria);
    // 2 + 56 skips the count and the fields before the text length. The text takes 9 bytes in
    // UTF-8 but 7 on disk, one per character, and the stored length counts the bytes on disk. The
    // space after \xEB also ends the hex escape.
    EXPECT_EQ(bytes.substr(2 + 56, 4 + 7), Bytes().I32(7).Raw("Zo\xEB 10\xB0").Str());
    SearchCriteria back;
    ASSERT_TRUE(DecodeCriteriaFile(bytes, back, ""));
    EXPECT_EQ(back.Criteria[0].Text, "Zoë 10°");
}

// Every damaged form leaves the record exactly as it was.
TEST(CriteriaFile, DamagedFilesLeaveTheRecordUnchanged)
{
    const std::string good = JoFile();
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string hugeText = good;
    // This length is 15 below the largest 32-bit integer, so adding it to an offset such as 60 in
    // 32 bits would overflow. A bounds check has to hold up against that.
    hugeText.replace(2 + 56, 4, Bytes().I32(0x7FFFFFF0).Str());
    std::string negativeText = good;
    negativeText.replace(2 + 56, 4, Bytes().I32(-5).Str());
    std::string overCount = good;
    // The count promises two records while the bytes hold one.
    overCount.replace(0, 2, Bytes().I16(2).Str());
    std::string hugeAspect = good;
    // The last eight bytes are the name length and "mine", so size - 8 is where the length starts.
    hugeAspect.replace(good.size() - 8, 4, Bytes().I32(1000).Str());
    // A field of the record (offset from the record's start) replaced.
    const auto patched = [&good](std::size_t offset, const std::string& bytes) {
        // As many bytes are replaced as are put in, so the file keeps its size and only the value
        // of the field can cause the refusal.
        std::string file = good;
        file.replace(2 + offset, bytes.size(), bytes);
        return file;
    };
    // The cases cover numbers that are not finite or too large, codes outside their tables, cut
    // files, and lengths or counts that do not fit the data. 3e38 would still fit a float and is
    // refused all the same.
    const Case cases[] = {
        {"NaNValue", patched(34, Bytes().F64(std::nan("")).Str())},
        {"HugeValue", patched(34, Bytes().F64(1e300).Str())},
        {"InfiniteModulus", patched(66, Bytes().F64(HUGE_VAL).Str())},
        {"HugeOrb", patched(74, Bytes().F64(3e38).Str())},
        {"NaNOrb", patched(74, Bytes().F64(-std::nan("")).Str())},
        {"ComparisonPastTheTable", patched(26, Bytes().I32(0x7FFFFFFF).Str())},
        {"TextMatchPastTheTable", patched(30, Bytes().I32(3).Str())},
        {"TypeThirteen", patched(0, Bytes().I32(13).Str())},
        {"Empty", ""},
        {"OneByte", "\x01"},
        {"Truncated", good.substr(0, good.size() - 1)},
        {"TruncatedInRecord", good.substr(0, 100)},
        {"NegativeCount", Bytes().I16(-1).I32(0).Str()},
        {"HugeTextLength", hugeText},
        {"NegativeTextLength", negativeText},
        {"OverCount", overCount},
        {"HugeAspectLength", hugeAspect},
        {"MaxCountNoRecords", Bytes().I16(32767).I32(0).Str()},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh record with recognisable contents, so a decoder that
        // writes before it has checked everything is caught in the case where it happens.
        SearchCriteria criteria;
        criteria.Count = 1;
        criteria.Criteria.resize(1);
        criteria.Criteria[0].Text = "keep";
        criteria.AspectFile = "old";
        EXPECT_FALSE(DecodeCriteriaFile(c.bytes, criteria, "current")) << c.name;
        EXPECT_EQ(criteria.Count, 1) << c.name;
        ASSERT_EQ(criteria.Criteria.size(), 1u) << c.name;
        EXPECT_EQ(criteria.Criteria[0].Text, "keep") << c.name;
        EXPECT_EQ(criteria.AspectFile, "old") << c.name;
    }
}

class CriteriaFileOnDisk : public test::CalcTest {};

TEST_F(CriteriaFileOnDisk, SaveReplacesWholeAndLoadReadsBack)
{
    test::TempHome home;
    const std::string path = home.Path() + "list.ZNcri";
    // The first save is much longer, 2 + 3 * 160 + 38 + 4 = 524 bytes against 172 for the second.
    // Bytes left over from the first would show in the comparison below.
    SearchCriteria three;
    three.Count = 3;
    three.Criteria.resize(3);
    three.Criteria[2].Text = "a long text that makes the file longer";
    ASSERT_TRUE(SaveCriteriaFile(three, path));
    SearchCriteria one;
    ASSERT_TRUE(DecodeCriteriaFile(JoFile(), one, ""));
    ASSERT_TRUE(SaveCriteriaFile(one, path));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, JoFile());

    SearchCriteria loaded;
    ASSERT_TRUE(LoadCriteriaFile(loaded, path, "current"));
    EXPECT_EQ(loaded.Count, 1);
    EXPECT_EQ(loaded.Criteria, one.Criteria);

    SearchCriteria untouched;
    untouched.AspectFile = "x";
    // A missing file is not an error: loading returns true and leaves the record alone, without
    // even filling in the fallback name.
    EXPECT_TRUE(LoadCriteriaFile(untouched, home.Path() + "missing.ZNcri", "current"));
    EXPECT_EQ(untouched.AspectFile, "x");
    // Saving to an empty path also returns true, so true does not prove that a file exists.
    EXPECT_TRUE(SaveCriteriaFile(one, ""));
}

TEST_F(CriteriaFileOnDisk, FailedSaveKeepsTheOldFileAndDamagedLoadReports)
{
    test::TempHome home;
    const std::string path = home.Path() + "list.ZNcri";
    ASSERT_TRUE(WriteFileAtomically(path, JoFile()));
    // The file loses its write permission while its folder stays writable. On POSIX systems a
    // rename over the file needs just the folder's permission, so the refusal has to respect the
    // file's own.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    SearchCriteria empty;
    std::string error;
    EXPECT_FALSE(SaveCriteriaFile(empty, path, &error));
    // Write permission comes back here because the next step replaces the same file.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, JoFile());

    // Fifty bytes end inside the first record, before its text length. Unlike a missing file, a
    // damaged one makes loading return false with an error text.
    ASSERT_TRUE(WriteFileAtomically(path, JoFile().substr(0, 50)));
    SearchCriteria criteria;
    criteria.AspectFile = "kept";
    EXPECT_FALSE(LoadCriteriaFile(criteria, path, "current", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(criteria.AspectFile, "kept");
}

} // namespace
} // namespace zn

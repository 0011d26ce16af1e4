// SPDX-License-Identifier: AGPL-3.0-or-later
#include <string>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/basic/vb.h"
#include "support/bytes.h"
#include "support/dynamic_blocks.h"

namespace zn {
namespace {

using test::Bytes;

TEST(DynamicCodes, PeriodAndRateCodes)
{
    // The first value fills the low four bits and the second the high four: 2 + 16 * 1 = 18 and 1
    // + 16 * 15 = 241. A second value of 16 would need 256, which no longer fits a byte, so it
    // throws.
    EXPECT_EQ(PackPeriodCode(2, 1), 18);
    EXPECT_EQ(PackPeriodCode(0, 0), 0);
    EXPECT_EQ(PackPeriodCode(1, 15), 241);
    EXPECT_THROW(PackPeriodCode(0, 16), VbError);
    // Both start at 9, a value the split of 18 does not give, so a result left unwritten would
    // show.
    std::uint8_t unit = 9, second = 9;
    SplitPeriodCode(18, unit, second);
    EXPECT_EQ(unit, 2);
    EXPECT_EQ(second, 1);

    // The position in the array is the code; codes 3 to 5 are the negatives of codes 0 to 2.
    const double multipliers[] = {1, 2, 0.5, -1, -2, -0.5};
    for (int code = 0; code < 6; ++code) {
        EXPECT_EQ(RateMultiplierOfCode(code), multipliers[code]) << code;
        EXPECT_EQ(RateCodeOfMultiplier(multipliers[code]), code) << code;
    }
    // Codes outside 0 to 5 give 0, which is no valid multiplier. An unknown multiplier falls back
    // to code 0, the code of 1, so the way back does not restore it.
    EXPECT_EQ(RateMultiplierOfCode(6), 0);
    EXPECT_EQ(RateMultiplierOfCode(-1), 0);
    EXPECT_EQ(RateCodeOfMultiplier(0.25), 0);
    // Item data holds the code in the thousands and the modulus in the rest: 3045 is code 3 with
    // modulus 45. Values below 1000 have code 0, and a fraction stays with the modulus, as in
    // 5022.5.
    EXPECT_EQ(RateCodeOfItemData(3045), 3);
    EXPECT_EQ(ModulusOfItemData(3045), 45);
    EXPECT_EQ(RateCodeOfItemData(360), 0);
    EXPECT_EQ(ModulusOfItemData(5022.5), 22.5);
}

TEST(DynamicCodes, PointFileRolesCountFromZeroAndFromOne)
{
    // The index is for arrays from 0 and the number for lists from 1, so the same role differs by
    // one: RadixPoints is 2 and 3.
    EXPECT_EQ(PointFileIndex(DynamicPointFileRole::TransitPoints), 0);
    EXPECT_EQ(PointFileIndex(DynamicPointFileRole::RadixPoints), 2);
    EXPECT_EQ(PointFileIndex(DynamicPointFileRole::TransitAspects), 3);
    EXPECT_EQ(PointFileNumber(DynamicPointFileRole::RadixPoints), 3);
    EXPECT_EQ(PointFileNumber(DynamicPointFileRole::TransitExtraPoints), 6);
    EXPECT_EQ(PointFileNumber(DynamicPointFileRole::RadixExtraPoints), 8);
}

TEST(DynamicRequestBlockCodec, WritesThePackedLayoutAndReadsItBack)
{
    const DynamicRequestBlock block = test::FilledDynamicBlock();
    // date(8) | period i16 | code u8 | place(20) | country(20) | lon f32 |
    // lat f32 | zone f32 | zone text(5) | 8 x file(80) | 16 x switch i16 |
    // prog u8 | dir u8 | description(40) | mode u8 | 4 x i16 | rate f32
    Bytes expected(kDynamicRequestBlockBytes);
    // The date takes eight bytes: a two-byte year, then month, day and four bytes that are zero
    // here.
    expected.At(0).I16(2024).U8(3).U8(20).U8(0).U8(0).U8(0).U8(0);
    // Period code 17 is 1 + 16 * 1: unit 1 in the low four bits and 1 in the high four.
    expected.At(8).I16(6).U8(17);
    expected.At(11).Text("London", 20).Text("England", 20);
    expected.At(51).F32(0.1278f).F32(51.5f).F32(-1).Text("BST", 5);
    for (int n = 0; n < 8; ++n)
        expected.At(68 + 80 * n).Text("", 80);
    expected.At(68).Text("Transits", 80);
    // The eighth file name starts at 68 + 7 * 80 = 628 and ends at 708, where the switches begin.
    expected.At(68 + 7 * 80).Text("MyExtras", 80);
    expected.At(708).I16(-1);
    // Switches are written as whole 16-bit numbers, so a value such as 3 must survive, not just 0
    // and -1.
    expected.At(708 + 12 * 2).I16(3);
    expected.At(708 + 15 * 2).I16(-1);
    expected.At(740).U8(1).U8(6).Text("Weekly", 40);
    expected.At(782).U8(5).I16(-1).I16(0).I16(-1).I16(4).F32(3045);
    ASSERT_EQ(expected.Str().size(), static_cast<size_t>(kDynamicRequestBlockBytes));

    const std::string bytes = WriteDynamicRequestBlock(block);
    EXPECT_EQ(bytes, expected.Str());

    DynamicRequestBlock back;
    ASSERT_TRUE(ReadDynamicRequestBlock(bytes, 0, back));
    EXPECT_EQ(back, block);
    EXPECT_EQ(WriteDynamicRequestBlock(back), bytes);

    // A block inside a longer record, and a cut one.
    const std::string framed = "abc" + bytes + "z";
    ASSERT_TRUE(ReadDynamicRequestBlock(framed, 3, back));
    EXPECT_EQ(back, block);
    // By the layout above a block ends at 782 + 1 + 8 + 4 = 795 bytes. Both reads have only 794
    // left, one by the cut and one by the offset, and a refused read must leave its output as it
    // was.
    DynamicRequestBlock untouched = test::FilledDynamicBlock();
    EXPECT_FALSE(ReadDynamicRequestBlock(bytes.substr(0, 794), 0, untouched));
    EXPECT_FALSE(ReadDynamicRequestBlock(bytes, 1, untouched));
    EXPECT_EQ(untouched, block);
}

class DynamicRequestTest : public test::CalcTest {};

TEST_F(DynamicRequestTest, RequestObjectsReadTheBlockOfTheirType)
{
    DynamicState.Blocks[drtCalendar] = test::FilledDynamicBlock();
    DynamicState.Blocks[drtCalendar].ZoneAbbreviation = " BST ";
    DynamicState.Blocks[drtCalendar].Place = "  London  ";
    // The length of 13 is given because a plain literal would end at the zero byte. The
    // description is cut there and then trimmed.
    DynamicState.Blocks[drtCalendar].Description = std::string("Weekly  \0junk", 13);
    const DynamicRequestClass calendar(DynamicState, drtCalendar);
    EXPECT_EQ(calendar.StartYear(), 2024);
    EXPECT_EQ(calendar.OptDMY(), 17);
    EXPECT_EQ(calendar.DMY(), dpuMonths);
    EXPECT_TRUE(calendar.UseNatal());
    EXPECT_TRUE(calendar.AutoDST());
    EXPECT_EQ(calendar.TimeZoneMnemonic(), "BST");
    EXPECT_EQ(calendar.SettingsDesc(), "Weekly");
    EXPECT_EQ(calendar.GetPlace().Placename(), "London");
    EXPECT_EQ(calendar.DRC(), CalendarReport.get());
    // Without this check the comparison above would also pass if both pointers were null.
    ASSERT_NE(CalendarReport, nullptr);

    // A second object of the type sees a later change at once.
    DynamicState.Blocks[drtCalendar].Mode = 1;
    // Code 2 has unit 2 and nothing in the high four bits, so the unit turns to years and UseNatal
    // to false.
    DynamicState.Blocks[drtCalendar].PeriodCode = 2;
    EXPECT_FALSE(DynamicRequestClass(DynamicState, drtCalendar).AutoDST());
    EXPECT_FALSE(calendar.UseNatal());
    EXPECT_EQ(calendar.DMY(), dpuYears);

    // Other settings are read, not the program's.
    DynamicSettings other;
    other.Blocks[drtCalendar].Period = 7;
    EXPECT_EQ(DynamicRequestClass(other, drtCalendar).Period(), 7);
    EXPECT_NE(calendar.Period(), 7);
    EXPECT_EQ(DynamicRequestClass().Period(), 0);

    // Type 3 gives neutral answers instead of failing: zeros, empty texts, an empty place and a
    // null report.
    const DynamicRequestClass none(DynamicState, 3);
    EXPECT_EQ(none.StartYear(), 0);
    EXPECT_EQ(none.Period(), 0);
    EXPECT_EQ(none.TimeZone(), 0);
    EXPECT_EQ(none.TimeZoneMnemonic(), "");
    EXPECT_EQ(none.DRC(), nullptr);
    EXPECT_EQ(none.GetPlace().Placename(), "");
    EXPECT_EQ(none.GetPlace().Longi(), 0);
}

TEST(ExtraPointsHeaderCodec, ReadsBothVersionsAsVersionTwo)
{
    // 0 version | 2 name(80) | 82 file1 | 337 file2 | 592 file3 (255 each) |
    // 847 count1 | 849 count2 | 851 file4(255) | 1106 flags 12 x i16
    Bytes v1(kExtraPointsHeaderBytesV1);
    // Version 1 ends after the two counts, at 851 bytes, and has neither the fourth file name nor
    // the flags.
    v1.At(0).I16(1).Text("Old set", 80).Text("stars", 255).Text("parts", 255).Text("ast", 255);
    v1.At(847).I16(2).I16(1);
    // The data must match the counts: two pairs of 16-bit numbers for Count1 and one double for
    // Count2, 16 bytes together.
    std::string file = v1.Str() + Bytes().I16(3).I16(1).I16(5).I16(22).F64(123.5).Str();
    ExtraPointsHeader h;
    // A stale flag shows whether reading version 1 resets what that header does not hold.
    h.Flags[4] = 7;
    ASSERT_TRUE(ReadExtraPointsHeader(file, h));
    EXPECT_EQ(h.Version, 2);
    EXPECT_EQ(h.Name, "Old set");
    EXPECT_EQ(h.File3, "ast");
    EXPECT_EQ(h.Count1, 2);
    EXPECT_EQ(h.Count2, 1);
    EXPECT_EQ(h.File4, "");
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(h.Flags[n], 0);

    Bytes v2(kExtraPointsHeaderBytesV2);
    v2.At(0).I16(2).Text("New set", 80).Text("", 255).Text("", 255).Text("", 255);
    v2.At(847).I16(0).I16(2).Text("bodies", 255);
    // Flags count from 1 in the struct but from 0 in the file, so the entry at 1106 + 2 * 3 is
    // Flags[4].
    v2.At(1106 + 2 * 3).I16(-1);
    file = v2.Str() + Bytes().F64(1).F64(2).Str();
    ASSERT_TRUE(ReadExtraPointsHeader(file, h));
    EXPECT_EQ(h.File4, "bodies");
    EXPECT_EQ(h.Flags[4], -1);
    EXPECT_EQ(WriteExtraPointsHeader(h), v2.Str());

    // Counts beyond the file, negative counts and short headers are refused.
    EXPECT_FALSE(ReadExtraPointsHeader(file.substr(0, file.size() - 1), h));
    Bytes negative = v2;
    negative.At(847).I16(-3);
    EXPECT_FALSE(ReadExtraPointsHeader(negative.Str(), h));
    // 850 bytes is one short of the smaller header, so the second count is incomplete.
    EXPECT_FALSE(ReadExtraPointsHeader(v1.Str().substr(0, 850), h));
    EXPECT_FALSE(ReadExtraPointsHeader("", h));
}

} // namespace
} // namespace zn

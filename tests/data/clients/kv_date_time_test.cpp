// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "core/text/regional_settings.h"
#include "data/clients/kv_date_time.h"
#include "platform/clock.h"
#include "support/case_names.h"
#include "support/program_state.h"

namespace zn {
namespace {

// Checks a date-time value by building it from numbers or text and comparing its texts, order and
// wildcard matches with known answers. Input that is refused must leave the earlier value whole,
// in the setters as in the reading of text. The table of texts runs under a fixed clock, because
// empty text reads as the current time. Program state is reset before each test and the installed
// clock dropped after it, so that tests do not lean on each other.
class DateTimeValue : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetProgramState(); }
    void TearDown() override { InstallClock(nullptr); }
};

// A refused InitTo marks the test failed but does not stop it, so the value returned then is not
// the one asked for.
KVDateTimeClass At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    KVDateTimeClass v;
    EXPECT_TRUE(v.InitTo(y, mo, d, h, mi, s));
    return v;
}

TEST_F(DateTimeValue, NewValueAndTextForms)
{
    const KVDateTimeClass fresh;
    EXPECT_EQ(fresh.UniformDateTimeString(), "2000-01-01 00:00:00");
    // The hour is padded with a space here, not with the zero that the uniform text uses.
    EXPECT_EQ(fresh.TimeString24(false), " 0:00");

    const KVDateTimeClass v = At(2023, 8, 5, 9, 7, 3);
    EXPECT_EQ(v.UniformDateString(), "2023-08-05");
    EXPECT_EQ(v.UniformDateTimeString(), "2023-08-05 09:07:03");
    EXPECT_EQ(v.TimeString24(false), " 9:07");
    EXPECT_EQ(v.TimeString24(true), " 9:07:03");
    EXPECT_EQ(At(2023, 1, 1, 14, 5, 9).TimeString24(true), "14:05:09");
    EXPECT_EQ(At(2023, 1, 1, 7).TimeString24(true), " 7:00:00");
    EXPECT_EQ(At(-1500, 3, 1, 12).UniformDateString(), "-1500-03-01");

    // Later moments give texts that sort later as plain text.
    EXPECT_LT(At(2023, 12, 31, 23, 59, 59).UniformDateTimeString(),
              At(2024, 2, 1).UniformDateTimeString());
    // This pair needs the zero in the month: "2023-9-30" would sort after "2023-10-1".
    EXPECT_LT(At(2023, 9, 30).UniformDateString(), At(2023, 10, 1).UniformDateString());
}

TEST_F(DateTimeValue, LocalTextsFollowTheRegionalSettings)
{
    const KVDateTimeClass v = At(2023, 8, 5, 14, 7, 3);
    {
        // These two flags give day before month and a 24-hour clock; the opposite pair below gives
        // "Aug 5" and "2:07 pm". The inner block ends this object's life before the second one is
        // made.
        ScopedRegionalSettings dayFirst(false, true);
        EXPECT_EQ(v.LocalDateString(), "5 Aug 2023");
        EXPECT_EQ(v.LocalTimeString(false), "14:07");
        EXPECT_EQ(v.LocalDateTimeString(true), "5 Aug 2023 14:07:03");
        EXPECT_EQ(v.WeekdayString(), "Saturday");
    }
    ScopedRegionalSettings monthFirst(true, false);
    EXPECT_EQ(v.LocalDateString(), "Aug 5 2023");
    EXPECT_EQ(v.LocalTimeString(false), "2:07 pm");
}

TEST_F(DateTimeValue, SortKeysOrderYearsBelowThousandAndBeforeTheEra)
{
    // Bare year numbers would sort wrongly as text: "-20" comes after "-1", and "999" after
    // "1000". The keys have to put both pairs right.
    const KVDateTimeClass order[] = {At(-1500, 3, 1), At(-20, 1, 1), At(-1, 12, 31),
                                     At(0, 1, 1),     At(5, 6, 7),   At(999, 1, 1),
                                     At(1000, 1, 1),  At(2023, 8, 5)};
    for (size_t i = 1; i < std::size(order); ++i) {
        EXPECT_LT(order[i - 1].SortKeyString(), order[i].SortKeyString()) << i;
        EXPECT_LT(order[i - 1].SortKeyDateString(), order[i].SortKeyDateString()) << i;
    }
}

TEST_F(DateTimeValue, SettersRefuseNumbersThatDoNotFit)
{
    KVDateTimeClass v = At(2023, 8, 5, 9, 7, 3);
    EXPECT_FALSE(v.Month(300));
    EXPECT_FALSE(v.Year(40000));
    EXPECT_FALSE(v.Day(-1));
    // Only the hour fails to fit, yet the year, month and day must not be taken over either, as
    // the unchanged text below shows.
    EXPECT_FALSE(v.InitTo(2023, 1, 1, 256, 0, 0));
    EXPECT_EQ(v.UniformDateTimeString(), "2023-08-05 09:07:03");
    EXPECT_TRUE(v.Month(13)); // fits the part; nothing checks the meaning
    EXPECT_EQ(v.UniformDateString(), "2023-13-05");
}

TEST_F(DateTimeValue, UniformTextRoundTripsForEveryFourDigitYearAndItsNegative)
{
    for (int year = 1000; year <= 9999; ++year)
        for (int sign : {1, -1}) {
            // The remainders keep each part in range, and days stop at 28 so that every month has
            // them. Year 2023 gives 2023-08-08 07:43:01.
            const KVDateTimeClass v = At(sign * year, 1 + year % 12, 1 + year % 28, year % 24,
                                         year % 60, (year * 7) % 60);
            KVDateTimeClass back;
            // ASSERT leaves the test at the first bad year instead of reporting up to 18,000 of
            // them.
            ASSERT_TRUE(back.SetDateTime(v.UniformDateTimeString())) << v.UniformDateTimeString();
            ASSERT_EQ(back.Compare(v), 0) << v.UniformDateTimeString();
        }
}

struct SetCase {
    const char* name;
    const char* text;
    bool read;
    const char* uniform; // the value afterwards
};

class DateTimeReading : public ::testing::TestWithParam<SetCase> {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InstallClock(std::make_shared<FixedClock>(LocalTime{2026, 12, 19, 11, 30, 15}));
    }
    void TearDown() override { InstallClock(nullptr); }
};

TEST_P(DateTimeReading, ReadsOrLeavesAllSixParts)
{
    const SetCase& c = GetParam();
    ScopedRegionalSettings dayFirst(false, true);
    // Refused cases expect exactly this moment back, so a reading that stored the year before it
    // met the error would show.
    KVDateTimeClass v = At(1999, 4, 3, 2, 1, 0);
    EXPECT_EQ(v.SetDateTime(c.text), c.read);
    EXPECT_EQ(v.UniformDateTimeString(), c.uniform);
}

// A date alone sets the time to midnight and does not keep the old 02:01. With AM or PM, 12 AM is
// hour 0, 12 PM stays 12 and 2 PM becomes 14, while 13 PM is refused. Reading is stricter than the
// setters: 2023-02-29 is refused because 2023 has no such day.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateTimeReading,
    ::testing::Values(
        SetCase{"empty is the clock", "", true, "2026-12-19 11:30:15"},
        SetCase{"date alone", "2023-08-05", true, "2023-08-05 00:00:00"},
        SetCase{"no leading zeros", "2023-8-05", true, "2023-08-05 00:00:00"},
        SetCase{"short time", "2023-8-5 9:07:03", true, "2023-08-05 09:07:03"},
        SetCase{"negative year", "-1500-03-01 12:00:00", true, "-1500-03-01 12:00:00"},
        SetCase{"client pattern pm", "1985/03/7 02:05:00 PM", true, "1985-03-07 14:05:00"},
        SetCase{"client pattern midnight", "1985/03/7 12:00:00 AM", true, "1985-03-07 00:00:00"},
        SetCase{"client pattern noon", "1985/03/7 12:00:00 pm", true, "1985-03-07 12:00:00"},
        SetCase{"month name", "5 Aug 2023", true, "2023-08-05 00:00:00"},
        SetCase{"junk", "abc", false, "1999-04-03 02:01:00"},
        SetCase{"no calendar date", "2023-02-29", false, "1999-04-03 02:01:00"},
        SetCase{"hour 24", "2023-02-01 24:00:00", false, "1999-04-03 02:01:00"},
        SetCase{"pm hour 13", "2023/02/01 13:00:00 PM", false, "1999-04-03 02:01:00"},
        SetCase{"year too large", "40000-01-01", false, "1999-04-03 02:01:00"},
        SetCase{"trailing junk", "2023-08-05 10:00 x", false, "1999-04-03 02:01:00"}),
    test::NameOfCase());

TEST_F(DateTimeValue, CompareDecidesOnTheFirstDifferingPart)
{
    EXPECT_EQ(At(2023, 8, 5, 9, 7, 4).Compare(At(2023, 8, 5, 9, 7, 3)), 1);
    EXPECT_EQ(At(2023, 8, 5, 9, 7, 3).Compare(At(2023, 8, 5, 9, 7, 4)), -1);
    EXPECT_EQ(At(2023, 8, 5, 9, 7, 3).Compare(At(2023, 8, 5, 9, 7, 3)), 0);
    // Every later part is larger on the left, but the year has already decided.
    EXPECT_EQ(At(2022, 12, 31, 23, 59, 59).Compare(At(2023, 1, 1)), -1);
    EXPECT_EQ(At(-1, 12, 31).Compare(At(0, 1, 1)), -1);
}

TEST_F(DateTimeValue, MatchesWithWildcards)
{
    for (int day : {1, 15, 31})
        EXPECT_TRUE(At(2023, 8, day, 23, 59, 59).Matches(2023, 8, -1, -1, -1, -1));
    EXPECT_FALSE(At(2023, 9, 1).Matches(2023, 8, -1, -1, -1, -1));
    EXPECT_TRUE(At(2023, 8, 5, 17).Matches(2023, 8, 5, -1, -1, -1));
    EXPECT_FALSE(At(2023, 8, 5, 17).Matches(2023, 8, 5, 16, -1, -1));
    EXPECT_TRUE(At(2023, 8, 5, 17, 1, 2).Matches(2023, 8, 5, 17, 1, 2));
}

TEST_F(DateTimeValue, IsOnOrAfterSkipsWildcards)
{
    EXPECT_TRUE(At(2023, 8, 5).IsOnOrAfter(2023, 8, 5, -1, -1, -1));
    EXPECT_TRUE(At(2023, 8, 6).IsOnOrAfter(2023, 8, 5, -1, -1, -1));
    EXPECT_FALSE(At(2023, 8, 4, 23, 59, 59).IsOnOrAfter(2023, 8, 5, -1, -1, -1));
    // With only the day given, the changing month must not matter: 14 March fails and 15 April
    // passes.
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(At(2023, 1 + day % 12, day).IsOnOrAfter(-1, -1, 15, -1, -1, -1), day >= 15)
            << day;
}

} // namespace
} // namespace zn

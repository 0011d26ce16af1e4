// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/value_text_settings.h"
#include "platform/clock.h"
#include "support/case_names.h"
#include "support/program_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace zn {
namespace {

// Default settings with a chosen date order and clock; the calendar marks as
// the program ships them (years 1500 to 1900 marked, overrides shown).
struct Regional {
    bool monthFirst = false;
    bool clock24 = false;
};

// Holds the regional choice and a freshly reset program state for the length of one test. Keep it
// alive until the text has been produced, since its destructor resets the state again and so
// undoes whatever a case changed in ProgramSettings.
class DateSettings {
  public:
    // The member is built before the body runs, so the reset happens with the chosen regional
    // settings already in place. It must leave them alone, or the month-first and 24-hour cases
    // would fall back to other settings.
    explicit DateSettings(Regional regional) : regional_(regional.monthFirst, regional.clock24)
    {
        test::ResetProgramState();
    }
    // The body runs before regional_ is destroyed: state is reset first, the regional scope ends
    // second.
    ~DateSettings() { test::ResetProgramState(); }

  private:
    ScopedRegionalSettings regional_;
};

TEST(DateRecords, MakeClampsToTheLowBound)
{
    DateTimeRecord r;
    // A non-zero value here shows that neither Make routine touches the reserved byte.
    r.reserved = 7;
    // Parts that are too large drop to their lowest value, not to the nearest limit: month 13
    // gives 1, not 12, and second 75 gives 0, not 59. Each part is judged alone, so the year 2000
    // stays.
    MakeDateRecord(2000, 13, 32, r);
    MakeTimeRecord(24, 60, 75, r);
    EXPECT_EQ(r, (DateTimeRecord{{2000, 1, 1}, 0, 0, 0, 7}));
    // The year is signed and counts a year 0, so -43 (44 BC) must survive the round trip.
    MakeDateRecord(-43, 3, 15, r);
    MakeTimeRecord(23, 59, 58, r);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    SplitDateRecord(r, year, month, day);
    SplitTimeRecord(r, hour, minute, second);
    EXPECT_EQ((std::array{year, month, day, hour, minute, second}),
              (std::array{-43, 3, 15, 23, 59, 58}));
}

TEST(DateRecords, AddDaysKeepsWholeSeconds)
{
    const DateTimeRecord late{{1999, 12, 31}, 23, 0, 0};
    // 1/24 has no exact binary form, so the sum can land a hair beside midnight. The result still
    // has to be 0:00:00 of the new day, not 23:59:59.
    EXPECT_EQ(AddDaysToDateTime(late, 1.0 / 24), (DateTimeRecord{{2000, 1, 1}, 0, 0, 0}));
    EXPECT_EQ(AddDaysToDateTime(late, -0.5), (DateTimeRecord{{1999, 12, 31}, 11, 0, 0}));
    const DateTimeRecord odd{{2024, 2, 28}, 23, 59, 59};
    EXPECT_EQ(AddDaysToDateTime(odd, 1), (DateTimeRecord{{2024, 2, 29}, 23, 59, 59}));
    // One day after 4 October 1582 is 15 October: the step is made on the day count, and the ten
    // dates dropped by the reform are jumped over.
    EXPECT_EQ(AddDaysToDateTime(DateTimeRecord{{1582, 10, 4}, 12, 0, 0}, 1),
              (DateTimeRecord{{1582, 10, 15}, 12, 0, 0}));
    // The reserved byte is not the date routines' to set.
    EXPECT_EQ(AddDaysToDateTime(DateTimeRecord{{2000, 1, 1}, 0, 0, 0, 9}, 0.25),
              (DateTimeRecord{{2000, 1, 1}, 6, 0, 0, 9}));
}

TEST(DateRecords, DaysToNextAnniversary)
{
    const DateRecord from{2024, 6, 10};
    // 15 March has passed by 10 June 2024, so the next one is in 2025: 20 days left in June, 184
    // from July to December, 59 in January and February, and 15 in March make 278.
    EXPECT_EQ(DaysToNextAnniversary(DateRecord{1970, 3, 15}, from), 278);
    // An anniversary on the starting day itself counts as 0, not as a full year.
    EXPECT_EQ(DaysToNextAnniversary(DateRecord{1970, 6, 10}, from), 0);
    EXPECT_EQ(DaysToNextAnniversary(DateRecord{1970, 6, 11}, from), 1);
    // 29 February in a common year falls on 1 March.
    EXPECT_EQ(DaysToNextAnniversary(DateRecord{2000, 2, 29}, DateRecord{2025, 1, 1}), 59);
}

struct TextCase {
    const char* name;
    Regional regional;
    // A function, not a finished string, because the table is built before the test body runs. The
    // formatting has to wait until DateSettings has put the case's settings in force.
    std::function<std::string()> produce;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, which
// holds a std::function and has no readable form of its own.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class DateTimeText : public testing::TestWithParam<TextCase> {};

TEST_P(DateTimeText, IsShownAs)
{
    // Must be a named local: a temporary would be destroyed at the end of this statement, before
    // produce() is called.
    DateSettings settings(GetParam().regional);
    EXPECT_EQ(GetParam().produce(), GetParam().expected);
}

constexpr Regional DayFirst12{false, false};
constexpr Regional MonthFirst12{true, false};
constexpr Regional DayFirst24{false, true};

// The fourth argument of FormatDateText picks the calendar shown: 0 the date's own, 1 New Style, 2
// Old Style. The date handed in is converted, not just relabelled: 11 January 1700 is ten days
// ahead of the Julian calendar and reads 1 Jan 1700 OS, while 1 January 1950 is thirteen ahead and
// reads 19 Dec 1949. The fifth argument drops OS and NS but keeps BC, without which the year would
// be ambiguous.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateTimeText,
    testing::Values(TextCase{"DayFirst", DayFirst12, [] { return FormatDateText(31, 12, 1992); },
                             "31 Dec 1992"},
                    TextCase{"MonthFirst", MonthFirst12,
                             [] { return FormatDateText(31, 12, 1992); }, "Dec 31 1992"},
                    TextCase{"BeforeChrist", DayFirst12, [] { return FormatDateText(5, 3, -43); },
                             "5 Mar 0044 BC"},
                    TextCase{"FourDigitYear", DayFirst12, [] { return FormatDateText(1, 1, 45); },
                             "1 Jan 0045"},
                    TextCase{"ReformFirstDay", DayFirst12,
                             [] { return FormatDateText(15, 10, 1582); }, "15 Oct 1582 NS"},
                    TextCase{"ReformLastJulianDay", DayFirst12,
                             [] { return FormatDateText(4, 10, 1582); }, "4 Oct 1582 OS"},
                    TextCase{"OutsideMarkedYears", DayFirst12,
                             [] { return FormatDateText(1, 1, 1950); }, "1 Jan 1950"},
                    TextCase{"OldStyleShownJulian", DayFirst12,
                             [] { return FormatDateText(11, 1, 1700, 2); }, "1 Jan 1700 OS"},
                    TextCase{"NewStyleShownGregorian", DayFirst12,
                             [] { return FormatDateText(1, 1, 1500, 1); }, "10 Jan 1500 NS"},
                    TextCase{"OldStyleOutsideMarkedYears", DayFirst12,
                             [] { return FormatDateText(1, 1, 1950, 2); }, "19 Dec 1949 OS"},
                    TextCase{"NoMarksFlag", DayFirst12,
                             [] { return FormatDateText(4, 10, 1582, 2, true); }, "4 Oct 1582"},
                    TextCase{"NoMarksKeepsBC", DayFirst12,
                             [] { return FormatDateText(5, 3, -43, 0, true); }, "5 Mar 0044 BC"},
                    TextCase{"UseDefaultNoMarks", DayFirst12,
                             [] {
                                 // With this flag on, the request for Old Style neither converts
                                 // nor marks the date, so 11 January stays as given.
                                 ProgramSettings.CalendarUseDefault = true;
                                 ApplySettingsSnapshots();
                                 return FormatDateText(11, 1, 1700, 2);
                             },
                             "11 Jan 1700"},
                    TextCase{"OverrideOff", DayFirst12,
                             [] {
                                 // With overrides hidden the date is not converted, yet 1700 lies
                                 // in the marked years, so it still gets the mark of its own
                                 // calendar, NS.
                                 ProgramSettings.CalendarShowOverride = false;
                                 ApplySettingsSnapshots();
                                 return FormatDateText(11, 1, 1700, 2);
                             },
                             "11 Jan 1700 NS"},
                    TextCase{"RecordText", DayFirst12,
                             [] {
                                 return DateRecordText(DateRecord{1990, 1, 2});
                             },
                             "2 Jan 1990"},
                    TextCase{"JulianDayText12", DayFirst12, [] { return JulianDayText(2451545.0); },
                             "1 Jan 2000 12:00 pm"},
                    TextCase{"JulianDayText24", DayFirst24,
                             [] { return JulianDayText(2451545.25); }, "1 Jan 2000 18:00"}),
    test::NameOfCase{});

// Optional flags of FormatTimeText are, in order, two-digit hour, seconds even when zero, and the
// one-letter mark. The 12-hour clock shows the hour after midnight as 0, not 12, while noon stays
// 12. Spans move to the next unit only above 60 of the smaller one: 60 seconds stay seconds, 90
// become 1.5 and round to 2 minutes, 3600 stay 60 minutes, and 5400 become 1.5 hours.
INSTANTIATE_TEST_SUITE_P(
    Times, DateTimeText,
    testing::Values(
        TextCase{"Afternoon", DayFirst12, [] { return FormatTimeText(14, 5, 0); }, "2:05 pm"},
        TextCase{"WithSeconds", DayFirst12, [] { return FormatTimeText(14, 5, 9); }, "2:05:09 pm"},
        TextCase{"ShortMark", DayFirst12,
                 [] { return FormatTimeText(14, 5, 0, false, false, true); }, "2:05p"},
        TextCase{"HalfPastMidnight", DayFirst12, [] { return FormatTimeText(0, 30, 0); },
                 "0:30 am"},
        TextCase{"Noon", DayFirst12, [] { return FormatTimeText(12, 0, 0); }, "12:00 pm"},
        TextCase{"OutOfRangeToLowBound", DayFirst12, [] { return FormatTimeText(25, 61, 61); },
                 "0:00 am"},
        TextCase{"TwoDigitHour", DayFirst12, [] { return FormatTimeText(9, 5, 0, true); },
                 "09:05 am"},
        TextCase{"AlwaysSeconds", DayFirst12, [] { return FormatTimeText(9, 5, 0, false, true); },
                 "9:05:00 am"},
        TextCase{"Clock24", DayFirst24, [] { return FormatTimeText(9, 5, 0); }, "09:05"},
        TextCase{"Clock24Seconds", DayFirst24, [] { return FormatTimeText(14, 5, 9); }, "14:05:09"},
        TextCase{"RecordTime", DayFirst12,
                 [] {
                     return TimeRecordText(DateTimeRecord{{2000, 1, 1}, 23, 59, 1});
                 },
                 "11:59:01 pm"},
        TextCase{"HourMinuteNeverSeconds", DayFirst12,
                 [] {
                     // The seconds are cut off, not rounded, so 23:59:01 stays at 11:59. The
                     // second argument asks for the short mark.
                     return HourMinuteText(DateTimeRecord{{2000, 1, 1}, 23, 59, 1}, true);
                 },
                 "11:59p"},
        TextCase{"SpanZero", DayFirst12, [] { return PlusMinusSpanText(0); }, ""},
        TextCase{"SpanSeconds", DayFirst12, [] { return PlusMinusSpanText(45); }, "(±45 secs)"},
        TextCase{"SpanOneMinute", DayFirst12, [] { return PlusMinusSpanText(60); }, "(±60 secs)"},
        TextCase{"SpanMinutes", DayFirst12, [] { return PlusMinusSpanText(90); }, "(±2 mins)"},
        TextCase{"SpanOneHour", DayFirst12, [] { return PlusMinusSpanText(3600); }, "(±60 mins)"},
        TextCase{"SpanHours", DayFirst12, [] { return PlusMinusSpanText(5400); }, "(±1.5 hrs)"}),
    test::NameOfCase{});

// Runs of the same letter are matched longest first: DDD is the ordinal, DD the padded day, D the
// plain one; MMMM and MMM are names, MM and M numbers; WW and W are the long and short weekday.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DateTimeText,
    testing::Values(
        TextCase{"OrdinalAndMonthName", DayFirst12,
                 [] {
                     return FormatDateByPattern(DateRecord{1990, 1, 2}, 0, "DDD MMMM Y");
                 },
                 "2nd January 1990"},
        TextCase{"WeekdayAndNumbers", DayFirst12,
                 [] {
                     return FormatDateByPattern(DateRecord{1990, 1, 2}, 0, "WW, D/M/Y");
                 },
                 "Tuesday, 2/1/1990"},
        TextCase{"LeadingZeros", DayFirst12,
                 [] {
                     return FormatDateByPattern(DateRecord{1990, 1, 2}, 0, "MM/DD/Y W MMM");
                 },
                 "01/02/1990 Tue Jan"},
        TextCase{"EmptyPattern", DayFirst12,
                 [] {
                     return FormatDateByPattern(DateRecord{1990, 1, 2}, 0, "");
                 },
                 ""},
        TextCase{"RegionalDayFirst", DayFirst12,
                 [] {
                     return FormatDateByPattern(DateRecord{1990, 1, 2}, 0, "D MMM Y, W");
                 },
                 "2 Jan 1990, Tue"},
        TextCase{"RegionalMonthFirst", MonthFirst12,
                 [] {
                     // The same pattern as the row above, but the regional order wins over the
                     // order written: day and month name change places, while the year and weekday
                     // keep theirs.
                     return FormatDateByPattern(DateRecord{1990, 1, 2}, 0, "D MMM Y, W");
                 },
                 "Jan 2 1990, Tue"},
        TextCase{"YearMarks", DayFirst12,
                 [] {
                     // Year -43 is shown as 1 + 43 = 44 BC, padded to four digits. The M of the
                     // inserted March is not read as a month number again.
                     return FormatDateByPattern(DateRecord{-43, 3, 15}, 0, "D MMMM Y");
                 },
                 "15 March 0044 BC"},
        // 11 January 1700 (Gregorian) was a Monday, whichever calendar shows it.
        TextCase{"OldStyleKeepsWeekday", DayFirst12,
                 [] {
                     return FormatDateByPattern(DateRecord{1700, 1, 11}, 2, "WW D MMMM Y");
                 },
                 "Monday 1 January 1700 OS"},
        TextCase{"LiteralMAfterLongerForms", DayFirst12,
                 [] {
                     // Plain words in a pattern are not protected: the capital M of Month is
                     // itself a token and becomes the month number 1.
                     return FormatDateByPattern(DateRecord{1990, 1, 2}, 0, "Month: MMMM");
                 },
                 "1onth: January"}),
    test::NameOfCase{});

TEST(DateText, MonthNamesFollowTheVocabulary)
{
    DateSettings settings(DayFirst12);
    ValueTextNames names;
    // Month names are indexed from 1, so 3 is March. The padding checks that trailing spaces are
    // dropped when the name is inserted.
    names.monthLongNames[3] = "März     ";
    names.monthShortNames[3] = "Mrz";
    SetValueTextNames(names);
    // The plain date text takes the first three characters of the long name, hence Mär and not the
    // short name Mrz. Counting bytes would cut it to two letters, as ä takes two bytes in UTF-8.
    // The pattern's MMM does use the short name.
    EXPECT_EQ(FormatDateText(1, 3, 2000), "1 Mär 2000");
    EXPECT_EQ(FormatDateByPattern(DateRecord{2000, 3, 1}, 0, "D MMMM Y (MMM)"),
              "1 März 2000 (Mrz)");
    // The names are shared state. An empty set brings the English ones back, so later tests do not
    // see the German names.
    SetValueTextNames({});
    EXPECT_EQ(FormatDateText(1, 3, 2000), "1 Mar 2000");
}

TEST(SpliceText, ReplacesCharactersNotBytes)
{
    // Positions count from 1: character 7 is the w, and five characters are replaced from there.
    EXPECT_EQ(SpliceText("Hello world", "there", 7, 5), "Hello there");
    // The degree sign is one character but two bytes in UTF-8. It must go as a whole, or a stray
    // byte would be left in the text.
    EXPECT_EQ(SpliceText("15°30'", "-", 3, 1), "15-30'");
    // A position one past the end with nothing to remove appends.
    EXPECT_EQ(SpliceText("abc", "X", 4, 0), "abcX");
}

// The present moment from the installed clock, in Adelaide's summer.
class PresentTime : public testing::Test {
  protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        // The value is copied because the setenv call below may invalidate the pointer from
        // getenv. An unset variable is kept apart from an empty one, so TearDown can restore
        // either.
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "Australia/Adelaide", 1);
        // Makes the C library read TZ again; without it, local time conversions could go on using
        // the previous zone.
        tzset();
        InstallClock(std::make_shared<FixedClock>(LocalTime{2026, 1, 15, 12, 0, 30}));
    }
    void TearDown() override
    {
        // TZ and the installed clock belong to the whole process, so both are put back for the
        // tests that follow.
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        InstallClock(std::make_shared<SystemClock>());
    }

  private:
    std::optional<std::string> savedTz_;
};

TEST_F(PresentTime, LocalUniversalAndOtherZones)
{
    EXPECT_EQ(CurrentDateTimeRecord(), (DateTimeRecord{{2026, 1, 15}, 12, 0, 30}));
    // Universal Time is 01:30:30; 1899-12-30 is day 0.
    const double ole = JulianDayOfDate(15, 1, 2026) - 2415018.5 + (1.5 + 30.0 / 3600) / 24;
    // The tolerance of 1e-9 days is about a tenth of a millisecond.
    EXPECT_NEAR(UtcNow(), ole, 1e-9);
    // Zone offsets are hours west of Greenwich, so east is negative: 01:30:30 UT minus -10.5 hours
    // is 12:00:30. With +5 the same moment falls on the evening before, 20:30:30 on the 14th.
    EXPECT_EQ(NowInZone(MakeZoneRecord(-10.5f, "ACDT")),
              (DateTimeRecord{{2026, 1, 15}, 12, 0, 30}));
    EXPECT_EQ(NowInZone(MakeZoneRecord(5.0f, "EST")), (DateTimeRecord{{2026, 1, 14}, 20, 30, 30}));
    EXPECT_EQ(NowInZone(MakeZoneRecord(0.0f, "GMT")), (DateTimeRecord{{2026, 1, 15}, 1, 30, 30}));
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/time/date_input.h"
#include "core/values/value_text_settings.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "support/program_state.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace zn {
namespace {

// Defaults of the date tables: pivot year 1931, default year 2026, second
// field 1, day-first order unless a case says otherwise.
class DateInputSettings {
  public:
    // The regional order is in place before the body runs. The pivot year is written after the
    // reset, so that the reset can't undo it, and before ApplySettingsSnapshots.
    explicit DateInputSettings(bool monthFirst) : regional_(monthFirst, false)
    {
        test::ResetProgramState();
        ProgramSettings.DefCentury = 1931;
        ApplySettingsSnapshots();
    }
    // The body runs before members are destroyed, so the program state is reset while regional_
    // still exists.
    ~DateInputSettings() { test::ResetProgramState(); }

  private:
    ScopedRegionalSettings regional_;
};

// The year has no gap at the era change: 1 BC is year 0, so 44 BC is expected as -43. Style is 0
// without a mark, 1 for NS and 2 for OS.
struct DateCase {
    const char* name;
    std::string text;
    std::array<int, 4> expected; // day, month, year, style
    bool monthFirst = false;
};

// GoogleTest uses this to name the row in a failure instead of dumping the bytes of the struct.
void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << c.name;
}

class AcceptedDate : public testing::TestWithParam<DateCase> {};

TEST_P(AcceptedDate, GivesDateAndStyle)
{
    DateInputSettings settings(GetParam().monthFirst);
    ScopedRecordingMessages messages;
    // Style and error start with values no accepted row expects, so a ParseDate that leaves them
    // unwritten fails the test.
    int day = 0, month = 0, year = 0, style = -1;
    VbBool error = VbTrue;
    ParseDate(GetParam().text, day, month, year, error, style, true, 1, 2026);
    EXPECT_EQ(error, VbFalse);
    EXPECT_EQ((std::array{day, month, year, style}), GetParam().expected);
    // Messages were asked for in the call, so an empty list shows that an accepted date is silent.
    EXPECT_TRUE(messages->shown.empty());
}

// With the pivot at 1931, year 30 becomes 2030 and 31 becomes 1931; three digits are taken as
// written, so 092 is year 92. Results are Julian up to 4 October 1582 and Gregorian from the 15th:
// 1 Jan 1700 OS moves on ten days to the 11th, and 1 Jan 1500 NS moves back nine to 23 Dec 1499.
// The ten days skipped in 1582 are accepted and moved on by ten, so the 5th gives the 15th. A text
// that begins with a four-digit year and has numeric fields is read as year, month, day in either
// regional order.
INSTANTIATE_TEST_SUITE_P(
    Forms, AcceptedDate,
    testing::Values(DateCase{"DayMonthNameYear", "31 Dec 1992", {31, 12, 1992, 0}},
                    DateCase{"MonthNameFirst", "Dec 31 1992", {31, 12, 1992, 0}},
                    DateCase{"FullMonthName", "31 December 1992", {31, 12, 1992, 0}},
                    DateCase{"PartMonthName", "31 Dece 1992", {31, 12, 1992, 0}},
                    DateCase{"NumbersDayFirst", "31/12/2009", {31, 12, 2009, 0}},
                    DateCase{"NumbersMonthFirst", "12/31/2009", {31, 12, 2009, 0}, true},
                    DateCase{"MonthNameInMonthFirstOrder", "31 Dec 1992", {31, 12, 1992, 0}, true},
                    DateCase{"Points", "31.12.2009", {31, 12, 2009, 0}},
                    DateCase{"Dashes", "31-12-2009", {31, 12, 2009, 0}},
                    DateCase{"Commas", "31,12,2009", {31, 12, 2009, 0}},
                    DateCase{"Blanks", "31 12 2009", {31, 12, 2009, 0}},
                    DateCase{"Colons", "31:12:2009", {31, 12, 2009, 0}},
                    DateCase{"NoBlanks", "31Dec1992", {31, 12, 1992, 0}},
                    DateCase{"OrdinalFirst", "31st Dec 1992", {31, 12, 1992, 0}},
                    DateCase{"OrdinalWithFullName", "1st January 2000", {1, 1, 2000, 0}},
                    DateCase{"OrdinalAfterMonth", "Dec 2nd 1992", {2, 12, 1992, 0}},
                    DateCase{"OrdinalAfterAugust", "August 21st 2001", {21, 8, 2001, 0}},
                    DateCase{"OrdinalThird", "23rd Oct 1990", {23, 10, 1990, 0}},
                    DateCase{"TwoDigitYear", "31 Dec 92", {31, 12, 1992, 0}},
                    DateCase{"TwoDigitYearBelowPivot", "1 Jan 30", {1, 1, 2030, 0}},
                    DateCase{"TwoDigitYearAtPivot", "1 Jan 31", {1, 1, 1931, 0}},
                    DateCase{"OneDigitYear", "1 Jan 5", {1, 1, 2005, 0}},
                    DateCase{"ThreeDigitYear", "1 Jan 092", {1, 1, 92, 0}},
                    DateCase{"BC", "15 Mar 44 BC", {15, 3, -43, 0}},
                    DateCase{"BCWithPoints", "15 Mar 44 B.C.", {15, 3, -43, 0}},
                    DateCase{"BCE", "15 Mar 44 BCE", {15, 3, -43, 0}},
                    DateCase{"TrailingB", "15 Mar 44B", {15, 3, -43, 0}},
                    DateCase{"AD", "1 Jan 1000 AD", {1, 1, 1000, 0}},
                    DateCase{"CEWithPoints", "1 Jan 1000 C.E.", {1, 1, 1000, 0}},
                    DateCase{"OldStyleAfterReform", "1 Jan 1700 OS", {11, 1, 1700, 2}},
                    DateCase{"NewStyleBeforeReform", "1 Jan 1500 NS", {23, 12, 1499, 1}},
                    DateCase{"RedundantOldStyle", "1 Jan 1500 OS", {1, 1, 1500, 2}},
                    DateCase{"YearAlone", "1992", {1, 1, 1992, 0}},
                    DateCase{"YearAloneWithZeros", "0032", {1, 1, 32, 0}},
                    DateCase{"DayAndMonth", "31 Dec", {31, 12, 2026, 0}},
                    DateCase{"MonthNameOnly", "Dec", {1, 12, 2026, 0}},
                    DateCase{"DayOnly", "15", {15, 1, 2026, 0}},
                    DateCase{"HighDayOnly", "31", {31, 1, 2026, 0}},
                    DateCase{"EndsInFeb", "15 Feb", {15, 2, 2026, 0}},
                    DateCase{"ReformGap", "10 Oct 1582", {20, 10, 1582, 0}},
                    DateCase{"ReformGapFirstDay", "5 Oct 1582", {15, 10, 1582, 0}},
                    DateCase{"LastJulianDay", "4 Oct 1582", {4, 10, 1582, 0}},
                    DateCase{"FirstGregorianDay", "15 Oct 1582", {15, 10, 1582, 0}},
                    DateCase{"JulianLeapDay", "29 Feb 1500", {29, 2, 1500, 0}},
                    DateCase{"TrailingSeparators", "31 Dec 1992..", {31, 12, 1992, 0}},
                    DateCase{"Iso", "1950-03-21", {21, 3, 1950, 0}},
                    DateCase{"IsoInMonthFirstOrder", "1950-03-21", {21, 3, 1950, 0}, true},
                    DateCase{"IsoSlashesOneDigit", "2001/2/3", {3, 2, 2001, 0}},
                    DateCase{"IsoOldStyle", "1700-01-01 OS", {11, 1, 1700, 2}}),
    test::NameOfCase{});

// Names the wording a refused row expects, so that the table needn't repeat the long texts.
enum class DateMessage { Format, BcAndAd, Calendar };

struct RefusedDateCase {
    const char* name;
    std::string text;
    DateMessage message;
    bool monthFirst = false;
};

void PrintTo(const RefusedDateCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds the full text to compare with. The example follows the regional order; the BC and AD
// wording has no example and is the same in both orders.
std::string ExpectedDateMessage(DateMessage message, bool monthFirst)
{
    const std::string example =
        monthFirst ? "Dec 31 1992  or  12/31/2009" : "31 Dec 1992  or  31/12/2009";
    switch (message) {
    case DateMessage::Format:
        return "The format of the date is not recognised.\r\nPlease re-enter a valid date "
               "e.g.\r\n" +
               example;
    case DateMessage::BcAndAd:
        return "The format of the date is not recognised.\r\nSpecify BC for years prior to year "
               "one, and AD (or nothing) for years one and after.";
    case DateMessage::Calendar:
        return "This date is not a valid calendar date.\r\nPlease re-enter a valid date e.g.\r\n" +
               example;
    }
    // The switch returns for each enumerator, but an enum variable can hold other values, so the
    // function still needs a return here.
    return {};
}

class RefusedDate : public testing::TestWithParam<RefusedDateCase> {};

TEST_P(RefusedDate, ShowsItsMessageWhenAsked)
{
    const auto& c = GetParam();
    DateInputSettings settings(c.monthFirst);
    ScopedRecordingMessages messages;
    int day = 0, month = 0, year = 0, style = 0;
    // Starts as the opposite of what is expected, so the check below proves that ParseDate set it.
    VbBool error = VbFalse;
    ParseDate(c.text, day, month, year, error, style, true, 1, 2026);
    EXPECT_EQ(error, VbTrue);
    // Stops the test if no message came, since the lines below read the last one.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Error in Date");
    EXPECT_EQ(messages->Last().style, msg::Critical);
    EXPECT_EQ(messages->Last().text, ExpectedDateMessage(c.message, c.monthFirst));

    // The same text is parsed again with messages off: the error must still be reported, only
    // without a message. Without the clearing, the message from the first call would fail the last
    // check.
    messages->Clear();
    ParseDate(c.text, day, month, year, error, style, false, 1, 2026);
    EXPECT_EQ(error, VbTrue);
    EXPECT_TRUE(messages->shown.empty());
}

// Format means the fields couldn't be read; Calendar means they could but name no real day. So
// "1992 Dec 31" is a Calendar refusal, because 1992 is no day of the month. In month-first order a
// lone 31 is taken as a month and refused, while the day-first table accepts it as a day. 29 Feb
// 1700 fails because Gregorian century years are leap years only when divisible by 400; 1500
// passes in the other table because the Julian calendar still applies.
INSTANTIATE_TEST_SUITE_P(
    Forms, RefusedDate,
    testing::Values(
        RefusedDateCase{"YearFirst", "1992 Dec 31", DateMessage::Calendar},
        RefusedDateCase{"IsoThirtiethFebruary", "1950-02-30", DateMessage::Calendar},
        RefusedDateCase{"FourFields", "31 12 1992 5", DateMessage::Format},
        RefusedDateCase{"TwoLetterMonth", "1 Ja 2000", DateMessage::Format},
        RefusedDateCase{"ThreeDigitMonth", "31 012 1992", DateMessage::Format},
        RefusedDateCase{"UnknownMonthName", "1 Foo 2000", DateMessage::Format},
        RefusedDateCase{"ThirtyFirstFebruary", "31 Feb 1992", DateMessage::Calendar},
        RefusedDateCase{"GregorianCentury", "29 Feb 1900", DateMessage::Calendar},
        RefusedDateCase{"GregorianCenturyAfterReform", "29 Feb 1700", DateMessage::Calendar},
        RefusedDateCase{"MonthFirstTextInDayFirstOrder", "12/31/2009", DateMessage::Calendar},
        RefusedDateCase{"DayInMonthFirstOrder", "31", DateMessage::Calendar, true},
        RefusedDateCase{"BCAndAD", "1 Jan 44 BC AD", DateMessage::BcAndAd},
        RefusedDateCase{"Empty", "", DateMessage::Format}),
    test::NameOfCase{});

// Years above 32767 are refused on a path of their own: the message appears although the call
// passes false, and its title and style differ from those of an ordinary refusal.
TEST(ParseDate, NumberBeyondSixteenBitsAlwaysShowsDateError)
{
    DateInputSettings settings(false);
    ScopedRecordingMessages messages;
    // The last: the Gregorian equal of 31 December 32767 (Julian) is in 32768.
    for (const char* text : {"1 Jan 99999", "99999", "31 Dec 32767 OS"}) {
        // One recorder serves the whole loop, so it is emptied for the count of one to hold for
        // each text.
        messages->Clear();
        int day = 0, month = 0, year = 0, style = 0;
        VbBool error = VbFalse;
        ParseDate(text, day, month, year, error, style, false, 1, 2026);
        EXPECT_EQ(error, VbTrue) << text;
        ASSERT_EQ(messages->shown.size(), 1u) << text;
        EXPECT_EQ(messages->Last().title, "Date Error");
        EXPECT_EQ(messages->Last().style, msg::Exclamation);
        EXPECT_EQ(messages->Last().text, ExpectedDateMessage(DateMessage::Format, false));
    }
}

TEST(ParseDate, MonthNamesFollowTheVocabulary)
{
    DateInputSettings settings(false);
    ScopedRecordingMessages messages;
    ValueTextNames names;
    // The subscript is the month number. The names are padded with blanks to nine characters, and
    // the parser has to match them without the padding.
    names.monthLongNames[3] = "März     ";
    names.monthLongNames[12] = "Dezember ";
    SetValueTextNames(names);
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbTrue;
    ParseDate("31 Dezember 1992", day, month, year, error, style, true, 1, 2026);
    // The error flag joins the array as a number so that one comparison covers everything; 0 in
    // the last place means accepted.
    EXPECT_EQ((std::array{day, month, year, int{error}}), (std::array{31, 12, 1992, 0}));
    ParseDate("15 märz 44 v BC", day, month, year, error, style, true, 1, 2026);
    EXPECT_EQ(error, VbTrue); // the lone V is a fourth field
    // Case is ignored beyond ASCII here: Ä has to match the ä of the vocabulary. The call also
    // shows that the refusal before it left nothing behind.
    ParseDate("15 MÄRZ 2000", day, month, year, error, style, true, 1, 2026);
    EXPECT_EQ((std::array{day, month, year, int{error}}), (std::array{15, 3, 2000, 0}));
    // The vocabulary outlives the locals of this test, so a default set replaces the German names
    // before it ends.
    SetValueTextNames({});
}

TEST(ParseDate, DefaultYearZeroIsTheClocksYear)
{
    DateInputSettings settings(false);
    // The clock says 2031, unlike the default year 2026 used in the other tests, so the expected
    // year can only come from the clock.
    InstallClock(std::make_shared<FixedClock>(LocalTime{2031, 5, 6, 7, 8, 9}));
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbTrue;
    // The 0 in last place stands for no default year.
    ParseDate("31 Dec", day, month, year, error, style, true, 1, 0);
    // The system clock goes back in before the checks, so a failing check can't leave the fixed
    // one installed.
    InstallClock(std::make_shared<SystemClock>());
    EXPECT_EQ(error, VbFalse);
    EXPECT_EQ((std::array{day, month, year}), (std::array{31, 12, 2031}));
}

struct TimeCase {
    const char* name;
    std::string text;
    // Hour, minute and second on the 24 hour clock, whatever mark the text had.
    std::array<int, 3> expected;
};

void PrintTo(const TimeCase& c, std::ostream* os)
{
    *os << c.name;
}

class AcceptedTime : public testing::TestWithParam<TimeCase> {};

TEST_P(AcceptedTime, GivesHourMinuteSecond)
{
    ScopedRecordingMessages messages;
    // No accepted time contains -1, so the row with empty text really proves that three zeros were
    // written.
    int hour = -1, minute = -1, second = -1;
    VbBool error = VbTrue;
    ParseClockTime(GetParam().text, hour, minute, second, error, true);
    EXPECT_EQ(error, VbFalse);
    EXPECT_EQ((std::array{hour, minute, second}), GetParam().expected);
    EXPECT_TRUE(messages->shown.empty());
}

// PM adds 12 unless the hour is already 12: 2:30 PM gives 14:30, 12 PM stays 12 and 0 PM also
// gives 12. AM turns 12 into 0. Empty text is accepted as midnight, and colons left at the end are
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Forms, AcceptedTime,
    testing::Values(
        TimeCase{"Colon", "14:30", {14, 30, 0}}, TimeCase{"Point", "14.30", {14, 30, 0}},
        TimeCase{"Blank", "14 30", {14, 30, 0}}, TimeCase{"Seconds", "14:30:15", {14, 30, 15}},
        TimeCase{"HoursOnly", "9", {9, 0, 0}}, TimeCase{"PM", "2:30 PM", {14, 30, 0}},
        TimeCase{"PMJoined", "2:30PM", {14, 30, 0}}, TimeCase{"PLetter", "2:30 P", {14, 30, 0}},
        TimeCase{"LowerP", "2:30p", {14, 30, 0}}, TimeCase{"Noon", "NOON", {12, 0, 0}},
        TimeCase{"Midday", "midday", {12, 0, 0}}, TimeCase{"TwelvePM", "12 PM", {12, 0, 0}},
        TimeCase{"Midnight", "MIDNIGHT", {0, 0, 0}}, TimeCase{"ZeroAM", "0 AM", {0, 0, 0}},
        TimeCase{"TwelveAM", "12 AM", {0, 0, 0}},
        TimeCase{"TwelveAMWithMinutes", "12:00 AM", {0, 0, 0}},
        TimeCase{"TwelveThirtyPM", "12:30 PM", {12, 30, 0}}, TimeCase{"ZeroPM", "0 PM", {12, 0, 0}},
        TimeCase{"MorningA", "11:15a", {11, 15, 0}},
        TimeCase{"TrailingColons", "10:30::", {10, 30, 0}}, TimeCase{"Empty", "", {0, 0, 0}}),
    test::NameOfCase{});

// The first line shared by the time messages; the test puts it in front of each expected text, so
// the constants below leave it out.
const char* const NotRecognised = "The format of the time is not recognised.\r\n";

struct RefusedTimeCase {
    const char* name;
    std::string text;
    std::vector<std::string> messages; // in the order shown, without the first line
};

void PrintTo(const RefusedTimeCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedTime : public testing::TestWithParam<RefusedTimeCase> {};

TEST_P(RefusedTime, ShowsOneMessagePerFault)
{
    ScopedRecordingMessages messages;
    int hour = 0, minute = 0, second = 0;
    VbBool error = VbFalse;
    ParseClockTime(GetParam().text, hour, minute, second, error, true);
    EXPECT_EQ(error, VbTrue);
    // Stops on a different count, because the loop uses one index for both lists.
    ASSERT_EQ(messages->shown.size(), GetParam().messages.size());
    for (std::size_t i = 0; i < messages->shown.size(); ++i) {
        EXPECT_EQ(messages->shown[i].title, "Error in Time");
        EXPECT_EQ(messages->shown[i].style, msg::Critical);
        EXPECT_EQ(messages->shown[i].text, NotRecognised + GetParam().messages[i]);
    }
    messages->Clear();
    // With messages off, the refusal must still come back through error, but nothing may be shown.
    ParseClockTime(GetParam().text, hour, minute, second, error, false);
    EXPECT_EQ(error, VbTrue);
    EXPECT_TRUE(messages->shown.empty());
}

const std::string BothMarks =
    "Specify AM for morning, PM for afternoon, or neither for the 24 hour clock.\r\n"
    "Please use a valid format e.g. 11:59:59 AM";
// Expected for a mark written with points too: "A.M." is refused in a time, although a date
// accepts "B.C." and "C.E.".
const std::string NonDigit = "Please use numbers separated by colons e.g. 11:45 PM";
// Both 0 and 12 are allowed with a mark, so 13 is the first hour refused.
const std::string MorningHour =
    "Hours must be in the range 0 to 12 if AM is specified.\r\nPlease use a valid format e.g. "
    "11:59:59 AM";
const std::string AfternoonHour =
    "Hours must be in the range 0 to 12 if PM is specified.\r\nPlease use a valid format e.g. "
    "11:59:59 PM";
const std::string DayHour =
    "Hours must be in the range 0 to 23.\r\nPlease use a valid format e.g. 23:59:59";
const std::string Minutes =
    "Minutes must be in the range 0 to 59.\r\nPlease use a valid format e.g. 11:59:59 PM";
const std::string Seconds =
    "Seconds must be in the range 0 to 59.\r\nPlease use a valid format e.g. 11:59:59 PM";
const std::string FourFields = "Please use a valid format e.g. 10:45 PM";

// Range faults are collected rather than stopping at the first: 25:61:75 gives three messages, in
// the order hour, minute, second. An hour of 99999 gets the ordinary range message, unlike a date
// with so large a number.
INSTANTIATE_TEST_SUITE_P(
    Forms, RefusedTime,
    testing::Values(RefusedTimeCase{"BothMarks", "2 AM PM", {BothMarks}},
                    RefusedTimeCase{"PointsInMark", "10:30 A.M.", {NonDigit}},
                    RefusedTimeCase{"Letters", "ten", {NonDigit}},
                    RefusedTimeCase{"MorningHour", "13 AM", {MorningHour}},
                    RefusedTimeCase{"AfternoonHour", "13 PM", {AfternoonHour}},
                    RefusedTimeCase{"DayHour", "24:00", {DayHour}},
                    RefusedTimeCase{"HugeHour", "99999", {DayHour}},
                    RefusedTimeCase{"Minutes", "10:60", {Minutes}},
                    RefusedTimeCase{"Seconds", "10:30:60", {Seconds}},
                    RefusedTimeCase{"FourFields", "1:2:3:4", {FourFields}},
                    RefusedTimeCase{"SeveralFaults", "25:61:75", {DayHour, Minutes, Seconds}}),
    test::NameOfCase{});

// The date box beside its chart-name box, with the name following the date
// as event charts do.
struct StepCase {
    const char* name;
    bool monthFirst;
    std::string text;
    // Zero-based place of the field as written, so its meaning depends on the order: 0 is the day
    // in "31 Dec 1999" but the month in "Dec 31 1999".
    int position;
    // Number of units to move; a negative one goes back.
    int count;
    std::string expected;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

class StepDate : public testing::TestWithParam<StepCase> {};

TEST_P(StepDate, MovesTheFieldAndWritesTheDateBack)
{
    const auto& c = GetParam();
    DateInputSettings settings(c.monthFirst);
    ScopedRecordingMessages messages;
    TextBoxState date{c.text};
    // The blanks around the name are deliberate: the callback looks for "Transits" at the very
    // start, so the test passes only if StepDateField trims the name before handing it over.
    TextBoxState name{"  Transits " + c.text + " "};
    StepDateField(date, name, c.position, c.count,
                  [](const std::string& chartName, const std::string& dateText) {
                      // Rewrites only names that begin with "Transits"; any other name comes back
                      // unchanged.
                      return chartName.rfind("Transits", 0) == 0 ? "Transits " + dateText
                                                                 : chartName;
                  });
    EXPECT_EQ(date.text, c.expected);
    EXPECT_EQ(name.text, "Transits " + c.expected);
    EXPECT_TRUE(date.hasFocus);
    EXPECT_TRUE(messages->shown.empty());
}

// A step in month or year keeps the day if it can and otherwise takes the last day of the new
// month: 31 Jan 2001 becomes 28 Feb, and 29 Feb 2000 becomes 28 Feb 2001. February 1500 has 29
// days by the Julian rule, February 1900 only 28. One day back from 15 Oct 1582 is the 4th, across
// the reform. The text written back may gain a mark the input lacked, such as OS for 1500 or NS
// for 1900.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepDate,
    testing::Values(
        StepCase{"DayIntoNewYear", false, "31 Dec 1999", 0, 1, "1 Jan 2000"},
        StepCase{"DayBackAcrossReform", false, "15 Oct 1582", 0, -1, "4 Oct 1582 OS"},
        StepCase{"MonthToShortFebruary", false, "31 Jan 2001", 1, 1, "28 Feb 2001"},
        StepCase{"MonthToLeapFebruary", false, "31 Jan 2000", 1, 1, "29 Feb 2000"},
        StepCase{"MonthToJulianLeapFebruary", false, "31 Jan 1500", 1, 1, "29 Feb 1500 OS"},
        StepCase{"MonthToGregorianCentury", false, "31 Jan 1900", 1, 1, "28 Feb 1900 NS"},
        StepCase{"MonthToThirtyDays", false, "31 Mar 2001", 1, 1, "30 Apr 2001"},
        StepCase{"MonthBackIntoLastYear", false, "15 Jan 2000", 1, -1, "15 Dec 1999"},
        StepCase{"MonthIntoNextYear", false, "15 Dec 1999", 1, 1, "15 Jan 2000"},
        StepCase{"YearFromLeapDay", false, "29 Feb 2000", 2, 1, "28 Feb 2001"},
        StepCase{"MonthFirstSecondFieldIsDay", true, "Dec 31 1999", 1, 1, "Jan 1 2000"},
        StepCase{"MonthFirstFirstFieldIsMonth", true, "Jan 31 2001", 0, 1, "Feb 28 2001"},
        StepCase{"KeepsOldStyle", false, "1 Jan 1700 OS", 0, 1, "2 Jan 1700 OS"}),
    test::NameOfCase{});

TEST(StepDateField, SelectsTheSteppedFieldAndRemembersMonthAndYear)
{
    DateInputSettings settings(false);
    ScopedRecordingMessages messages;
    TextBoxState date{"15 Jan 2000"};
    TextBoxState name{"Natal"};
    // Leaves the name alone, so that the checks concern only the date box.
    const auto same = [](const std::string& n, const std::string&) { return n; };
    StepDateField(date, name, 1, 1, same);
    EXPECT_EQ(date.text, "15 Feb 2000");
    // In "15 Feb 2000" the month starts after two digits and a blank, hence start 3 and length 3.
    EXPECT_EQ((std::array{date.selStart, date.selLength}), (std::array{3, 3}));
    // These are globals, written by the step with the new month and not the one typed.
    EXPECT_EQ((std::array{LastEntryMonth, LastEntryYear}), (std::array{2, 2000}));
    EXPECT_EQ(name.text, "Natal");
    // Each call goes on from the text the previous one wrote: the day moves from 15 to 16 here,
    // which is why the year step below ends at 16 Feb 1999.
    StepDateField(date, name, 0, 1, same);
    EXPECT_EQ((std::array{date.selStart, date.selLength}), (std::array{0, 2}));
    StepDateField(date, name, 2, -1, same);
    EXPECT_EQ(date.text, "16 Feb 1999");
    EXPECT_EQ((std::array{date.selStart, date.selLength}), (std::array{7, 4}));
}

TEST(StepDateField, SelectionCountsCharacters)
{
    DateInputSettings settings(false);
    ScopedRecordingMessages messages;
    ValueTextNames names;
    // The ä takes two bytes in UTF-8, which makes bytes and characters give different answers
    // below.
    names.monthLongNames[3] = "März     ";
    SetValueTextNames(names);
    TextBoxState date{"1 Feb 2000"};
    TextBoxState name{"Natal"};
    StepDateField(date, name, 1, 1, [](const std::string& n, const std::string&) { return n; });
    // The month is written as the first three characters of its long name. That is four bytes, yet
    // the selection length must be 3.
    EXPECT_EQ(date.text, "1 Mär 2000");
    EXPECT_EQ((std::array{date.selStart, date.selLength}), (std::array{2, 3}));
    SetValueTextNames({});
}

TEST(StepDateField, RefusedDateKeepsItsText)
{
    DateInputSettings settings(false);
    ScopedRecordingMessages messages;
    TextBoxState date{"31 Feb 1992"};
    TextBoxState name{"Transits"};
    // This callback would lengthen the name if its result were used, so the unchanged name below
    // shows that a refused date never reaches the name box.
    StepDateField(date, name, 0, 1,
                  [](const std::string& n, const std::string& d) { return n + d; });
    EXPECT_EQ(date.text, "31 Feb 1992");
    EXPECT_EQ(name.text, "Transits");
    EXPECT_TRUE(date.hasFocus);
    // The field asked for is still selected after a refusal, here the two digits of the day, ready
    // to be corrected.
    EXPECT_EQ((std::array{date.selStart, date.selLength}), (std::array{0, 2}));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Error in Date");
}

} // namespace
} // namespace zn

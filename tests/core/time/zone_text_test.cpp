// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/settings/program_settings.h"
#include "core/time/timezone_list.h"
#include "core/time/zone_text.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "support/program_state.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace zn {
namespace {

// Covers the text of a time zone in both directions: ParseTimeZone reads typed text into hours and
// an abbreviation, and the writers turn hours back into text. Hours count positive to the west, so
// New York in winter is 5 and Adelaide in summer is -10.5. The parser tables run against the small
// list set up by ZoneListFixture, with messages recorded so that their wording can be compared.
// The zone list, the settings, the clock and the TZ variable are shared by the whole process, so
// the tests that change them reset or restore them.
const std::string GeneralMessage =
    "The format of the Time Zone is not recognised.\r\n"
    "Please use a valid mnemonic (e.g. GMT) or a time.\r\n"
    "This may be selected from a list by clicking on the Zone button.\r\n"
    "If entering time, please use hours minutes and seconds separated by colons e.g. -10:30";

std::string ListedEntryMessage(const std::string& offset)
{
    return "The format of the Time Zone mnemonic has been recognised as valid,\r\n"
           "but the corresponding time value is not valid: " +
           offset +
           "\r\nYou must edit the time zone file after exiting from this program.\r\n"
           "Ensure that you use hours, minutes and seconds separated by colons e.g. -10:30";
}

// A zone list with GMT and EST as the file holds them (fixed widths), and
// one entry whose offset is broken.
class ZoneListFixture {
  public:
    ZoneListFixture()
    {
        StandardZoneList = {{"GMT  ", "Greenwich Mean Time", "0:00  "},
                            {"EST  ", "Eastern Standard Time", "5:00  "},
                            {"BAD  ", "Broken entry", "5.5   "}};
    }
    // Done in the destructor so that the list is also reset when an ASSERT leaves the test early.
    ~ZoneListFixture() { test::ResetProgramState(); }
};

struct ZoneCase {
    const char* name;
    std::string text;
    float hours;
    std::string abbreviation;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ZoneCase. Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const ZoneCase& c, std::ostream* os)
{
    *os << c.name;
}

class AcceptedZone : public testing::TestWithParam<ZoneCase> {};

TEST_P(AcceptedZone, GivesHoursAndAbbreviation)
{
    ZoneListFixture list;
    ScopedRecordingMessages messages;
    // All three results start with values that no case expects, so a result the parser leaves
    // unwritten fails the test.
    float hours = 99;
    std::string abbreviation = "junk";
    VbBool error = VbTrue;
    ParseTimeZone(GetParam().text, hours, abbreviation, error, true);
    EXPECT_EQ(error, VbFalse);
    EXPECT_NEAR(hours, GetParam().hours, 1e-5);
    EXPECT_EQ(abbreviation, GetParam().abbreviation);
    EXPECT_TRUE(messages->shown.empty());
}

// A listed mnemonic brings its own offset, so "EST -4:00" still gives 5. A word that is not
// listed, such as ACST, is accepted only because an offset follows it. The minus applies to the
// whole value and may stand after the hours: "10-:30" is -(10 + 30/60) = -10.5. "-0:30" must give
// -0.5, so the sign can't be taken from the hour number alone. The limit of 14 hours is itself
// accepted on both sides.
INSTANTIATE_TEST_SUITE_P(
    Forms, AcceptedZone,
    testing::Values(
        ZoneCase{"Mnemonic", "GMT", 0, "GMT"}, ZoneCase{"LowerCaseMnemonic", "gmt", 0, "GMT"},
        ZoneCase{"MnemonicWest", "EST", 5, "EST"},
        ZoneCase{"ListedOffsetWins", "EST -4:00", 5, "EST"},
        ZoneCase{"AbbreviationAndOffset", "ACST -9:30", -9.5f, "ACST"},
        ZoneCase{"AbbreviationWholeHours", "AEDT -11", -11, "AEDT"},
        ZoneCase{"LongAbbreviationKept", "NZDTX -13", -13, "NZDTX"},
        ZoneCase{"OffsetAlone", "-10:30", -10.5f, ""}, ZoneCase{"PlusSign", "+5", 5, ""},
        ZoneCase{"BareHours", "5", 5, ""}, ZoneCase{"WithSeconds", "5:30:15", 5.504167f, ""},
        ZoneCase{"MinusAfterHours", "10-:30", -10.5f, ""},
        ZoneCase{"TrailingColons", "-10:30::", -10.5f, ""},
        ZoneCase{"HalfHourBeyondThirteen", "13:30", 13.5f, ""},
        ZoneCase{"MinusThirteen", "-13", -13, ""}, ZoneCase{"FourteenEast", "-14", -14, ""},
        ZoneCase{"FourteenWest", "14:00", 14, ""},
        ZoneCase{"NegativeBelowOneHour", "-0:30", -0.5f, ""}),
    test::NameOfCase{});

struct RefusedZoneCase {
    const char* name;
    std::string text;
    std::optional<std::string> listedOffset; // the listed entry's message, else the general one
};

void PrintTo(const RefusedZoneCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedZone : public testing::TestWithParam<RefusedZoneCase> {};

// Runs the same text twice, as the last argument decides only whether a message is shown; the
// error must be reported either way.
TEST_P(RefusedZone, ShowsItsMessageWhenAsked)
{
    ZoneListFixture list;
    ScopedRecordingMessages messages;
    float hours = 0;
    std::string abbreviation;
    VbBool error = VbFalse;
    ParseTimeZone(GetParam().text, hours, abbreviation, error, true);
    EXPECT_EQ(error, VbTrue);
    // Has to stop the test on failure, since the lines below read the last message.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Error in Time Zone");
    EXPECT_EQ(messages->Last().style, msg::Critical);
    EXPECT_EQ(messages->Last().text, GetParam().listedOffset
                                         ? ListedEntryMessage(*GetParam().listedOffset)
                                         : GeneralMessage);

    messages->Clear();
    // Cleared again so that VbTrue below can only come from the second call.
    error = VbFalse;
    ParseTimeZone(GetParam().text, hours, abbreviation, error, false);
    EXPECT_EQ(error, VbTrue);
    EXPECT_TRUE(messages->shown.empty());
}

// "PST" fails because the fixture doesn't list it and no offset follows. "14:30" lies beyond the
// limit of 14 although "13:30" is accepted, and "5:-30" has its minus after the colon, unlike the
// accepted "10-:30". "BAD" is found in the list, but its offset is a decimal, so it alone gets the
// message about the listed entry.
INSTANTIATE_TEST_SUITE_P(Forms, RefusedZone,
                         testing::Values(RefusedZoneCase{"UnknownWordAlone", "PST", std::nullopt},
                                         RefusedZoneCase{"Empty", "", std::nullopt},
                                         RefusedZoneCase{"DecimalOffset", "5.5", std::nullopt},
                                         RefusedZoneCase{"BeyondFourteen", "14:30", std::nullopt},
                                         RefusedZoneCase{"FifteenEast", "-15", std::nullopt},
                                         RefusedZoneCase{"SixtyMinutes", "5:60", std::nullopt},
                                         RefusedZoneCase{"NegativeMinutes", "5:-30", std::nullopt},
                                         RefusedZoneCase{"FourFields", "1:2:3:4", std::nullopt},
                                         RefusedZoneCase{"LettersInOffset", "AB CD", std::nullopt},
                                         RefusedZoneCase{"BrokenListedEntry", "BAD",
                                                         std::string("5.5   ")}),
                         test::NameOfCase{});

TEST(ZoneHoursText, SignHoursMinutesAndSeconds)
{
    EXPECT_EQ(ZoneHoursText(0), "+0:00");
    EXPECT_EQ(ZoneHoursText(-9.5f), "-9:30");
    EXPECT_EQ(ZoneHoursText(5), "+5:00");
    // 0.504167 hours is about 1815 seconds, that is 30 minutes and 15 seconds. Seconds are written
    // only when they aren't zero.
    EXPECT_EQ(ZoneHoursText(5.504167f), "+5:30:15");
    EXPECT_EQ(ZoneHoursText(-10.75f), "-10:45");
    // This is about a third of a second, so the digits are all zero, but the sign still follows
    // the value.
    EXPECT_EQ(ZoneHoursText(-0.0001f), "-0:00");
    EXPECT_EQ(ZoneHoursText(0.0001f), "+0:00");
    EXPECT_EQ(ZoneHoursText(9.4999998f), "+9:30");
    // Values a damaged record held: no overflowing conversion, a plain text.
    EXPECT_EQ(ZoneHoursText(std::numeric_limits<float>::infinity()), "+0:00");
    EXPECT_EQ(ZoneHoursText(-3e38f), "-0:00");
    // Only the length is fixed for a NaN, five characters as in "+0:00"; the sign is left open.
    EXPECT_EQ(ZoneHoursText(std::numeric_limits<float>::quiet_NaN()).size(), 5u);
}

TEST(ZoneRecordText, AbbreviationAndOffset)
{
    EXPECT_EQ(TimeZoneRecordText(MakeZoneRecord(-9.5f, "")), "-9:30");
    EXPECT_EQ(TimeZoneRecordText(MakeZoneRecord(-9.5f, "ACST")), "ACST -9:30");
    // The padding of a list entry is trimmed, leaving one blank before the offset.
    EXPECT_EQ(TimeZoneText("EST  ", 5), "EST +5:00");
    // With no abbreviation to show, the offset text takes its place.
    EXPECT_EQ(ZoneAbbreviationText(MakeZoneRecord(-9.5f, "")), "-9:30");
    EXPECT_EQ(ZoneAbbreviationText(MakeZoneRecord(5, "EST")), "EST");
}

TEST(ZoneRecordText, ReadsBackThroughTheParser)
{
    ScopedRecordingMessages messages;
    for (float hours : {-14.0f, -10.5f, -9.5f, 0.0f, 3.5f, 5.504167f, 12.75f}) {
        float back = 99;
        std::string abbreviation;
        VbBool error = VbTrue;
        // ZZZ must not be a listed mnemonic: the listed offset would win over the written one, and
        // the hours would not make the round trip.
        ParseTimeZone(TimeZoneRecordText(MakeZoneRecord(hours, "ZZZ")), back, abbreviation, error,
                      true);
        EXPECT_EQ(error, VbFalse) << hours;
        // The text holds whole seconds, so the value may come back up to one second off.
        EXPECT_NEAR(back, hours, 1.0 / 3600) << hours;
        EXPECT_EQ(abbreviation, "ZZZ");
    }
}

TEST(IsHomeZoneAustralasian, FromMinusFourteenToMinusSeven)
{
    test::ResetProgramState();
    // Both ends belong to the range: -14 and -7 count, while half an hour beyond either end does
    // not.
    const std::pair<double, bool> cases[] = {{-9.5, true},  {-14, true},    {-7, true},
                                             {-6.5, false}, {-14.5, false}, {5, false}};
    for (const auto& [hours, expected] : cases) {
        ProgramSettings.DefaultZoneHours = hours;
        ApplySettingsSnapshots();
        EXPECT_EQ(IsHomeZoneAustralasian(), expected) << hours;
    }
    test::ResetProgramState();
}

// The computer's zone comes from the system's zone database for the moment of
// the installed clock.
class LocalZone : public testing::Test {
  protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        // Copied into a string because the pointer from getenv may not survive the later setenv.
        // An empty optional means that TZ was not set, which is different from being set to an
        // empty text.
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    }
    void TearDown() override
    {
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        // Makes the C library read TZ again; otherwise the zone of the last test could stay in
        // force.
        tzset();
        InstallClock(std::make_shared<SystemClock>());
    }
    // Sets the zone first and the clock second, then asks for the offset at that moment. Both
    // changes last until TearDown, so one test may call this repeatedly.
    static float HoursAt(const char* zone, LocalTime when)
    {
        setenv("TZ", zone, 1);
        tzset();
        InstallClock(std::make_shared<FixedClock>(when));
        return LocalZoneHours();
    }

  private:
    std::optional<std::string> savedTz_;
};

TEST_F(LocalZone, FollowsDaylightSavingPositiveWest)
{
    // January is summer in Adelaide, 10:30 ahead of UTC, hence -10.5. Whole and half hours are
    // exact in a float, so these can be compared without a tolerance.
    EXPECT_EQ(HoursAt("Australia/Adelaide", {2026, 1, 15, 12, 0, 0}), -10.5f);
    EXPECT_EQ(HoursAt("Australia/Adelaide", {2026, 7, 15, 12, 0, 0}), -9.5f);
    EXPECT_EQ(HoursAt("America/New_York", {2026, 1, 15, 12, 0, 0}), 5.0f);
    EXPECT_EQ(HoursAt("America/New_York", {2026, 7, 15, 12, 0, 0}), 4.0f);
    EXPECT_EQ(HoursAt("UTC", {2026, 7, 15, 12, 0, 0}), 0.0f);
}

} // namespace
} // namespace zn

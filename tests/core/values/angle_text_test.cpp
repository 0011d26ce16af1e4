// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/values/angle_text.h"
#include "core/values/value_text_settings.h"
#include "platform/message_service.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <string>

namespace zn {
namespace {

// Pins down how typed angles, latitudes and longitudes are read and how coordinates are written.
// The parsers run over tables of accepted texts, which must give a value without a message, and of
// refused texts, which must raise the error flag and show exactly one critical message. For
// coordinates a hemisphere letter changes the reading: without it the text must be a plain signed
// decimal, with it the numbers are degrees, minutes and seconds. Latitudes are positive to the
// north and longitudes positive to the west. The last test sends written coordinates back through
// the parsers.
struct ParseCase {
    const char* name;
    std::string text;
    double expected;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

// Full texts of the refusals, as the user sees them.
const std::string AngleMessage = "The format of the angle is not recognised.\r\n"
                                 "Examples of valid angles are 10 11'59\"; 16Ar25; 27 PISCES; "
                                 "etc... Please re-enter the angle.";

// Expected when the text can't be read as a latitude at all, for example with no letter, with both
// letters or with a wrong one. The typed text is echoed unchanged.
std::string LatitudeFormatMessage(const std::string& typed)
{
    return "The format of the latitude is not recognised: " + typed +
           "\r\nSpecify N for northern hemisphere latitudes\r\n"
           "or S for southern hemisphere latitudes.\r\nPlease use a valid format e.g. 35S55";
}

// Expected when the letter is right but a number is beyond its limit, as in "91N00" or "35N60".
std::string LatitudeRangeMessage(const std::string& typed)
{
    return "The format of the latitude is not recognised: " + typed +
           "\r\nDegrees must be in the range 0 to 90.\r\n"
           "Minutes or seconds must be in the range 0 to 59.\r\n"
           "Please use a valid format e.g. 35S55";
}

std::string LongitudeFormatMessage(const std::string& typed)
{
    return "The format of the longitude is not recognised: " + typed +
           "\r\nSpecify E for eastern hemisphere longitudes\r\n"
           "or W for western hemisphere longitudes.\r\nPlease use a valid format e.g. 138E34";
}

// Same split as for latitudes, with 180 as the limit for degrees.
std::string LongitudeRangeMessage(const std::string& typed)
{
    return "The format of the longitude is not recognised: " + typed +
           "\r\nDegrees must be in the range 0 to 180.\r\n"
           "Minutes or seconds must be in the range 0 to 59.\r\n"
           "Please use a valid format e.g. 138E34";
}

class AcceptedAngle : public testing::TestWithParam<ParseCase> {};

TEST_P(AcceptedAngle, GivesItsValueSilently)
{
    ScopedRecordingMessages messages;
    // Starts at -1 so that the cases expecting 0, such as the empty text, prove that the parser
    // wrote its result.
    double value = -1;
    VbBool error = VbTrue;
    ParseAngle(GetParam().text, value, error);
    EXPECT_EQ(error, VbFalse);
    // One second of arc is about 0.00028 degrees, so this tolerance still catches a single lost
    // second.
    EXPECT_NEAR(value, GetParam().expected, 1e-6);
    EXPECT_TRUE(messages->shown.empty());
}

// A sign adds 30 degrees for each sign before it: "16 ta 25" is 30 + 16 + 25/60 = 46.416667, and
// "27 PISCES" is 330 + 27 = 357. The sign word may stand before, between or after the numbers. A
// minus negates the whole value wherever it stands, so "10-30" is -(10 + 30/60) = -10.5. Degrees
// have no upper limit, but a colon is no separator here: "10:30" ends at the colon and gives 10.
INSTANTIATE_TEST_SUITE_P(
    Forms, AcceptedAngle,
    testing::Values(
        ParseCase{"Decimal", "27.5", 27.5}, ParseCase{"NoUpperLimit", "400", 400},
        ParseCase{"DegreesMinutes", "10 30", 10.5},
        ParseCase{"DegreesMinutesSeconds", "10 11 59", 10.199722},
        ParseCase{"Marks", "10°11'59\"", 10.199722}, ParseCase{"OtherMarks", "10´11`59", 10.199722},
        ParseCase{"TypographicQuotes", "10\u201811\u201959\u00A8", 10.199722},
        ParseCase{"MarksWithoutBlanks", "10°30'", 10.5},
        ParseCase{"DoubledMinuteMark", "10°30''", 10.5},
        ParseCase{"DecimalMinutes", "10 30.5", 10.508333},
        ParseCase{"SignAbbreviation", "16Ar25", 16.416667},
        ParseCase{"LowerCaseWithBlanks", "16 ta 25", 46.416667},
        ParseCase{"SignAndSeconds", "16Ta25'30", 46.425},
        ParseCase{"FullSignName", "27 PISCES", 357}, ParseCase{"ThreeLetters", "27 Pis", 357},
        ParseCase{"FourLetters", "27 pisc", 357},
        ParseCase{"CapricornInThreeLetters", "16 Cap 25", 286.416667},
        ParseCase{"SignWordFirst", "Pisces 27 30", 357.5},
        ParseCase{"SignWordLast", "27 30 Pi", 357.5},
        ParseCase{"DegreeMarkBeforeSign", "16°Ar25", 16.416667},
        ParseCase{"MinusInFront", "-10 30", -10.5}, ParseCase{"MinusBetween", "10-30", -10.5},
        ParseCase{"MinusWithSign", "-16Ar25", -16.416667},
        ParseCase{"FourthNumberIgnored", "10 20 30 40", 10.341667},
        ParseCase{"OtherPunctuationEndsNumber", "10:30", 10}, ParseCase{"Empty", "", 0},
        ParseCase{"OnlyBlanks", "   ", 0}, ParseCase{"EndOfZodiac", "29 Pi 59 59", 359.999722},
        ParseCase{"DegreesBeyondSign", "30Ar", 30}),
    test::NameOfCase{});

class RefusedAngle : public testing::TestWithParam<ParseCase> {};

TEST_P(RefusedAngle, ShowsTheAngleMessage)
{
    ScopedRecordingMessages messages;
    // Starts away from zero because a refusal must also set the value to 0.
    double value = 5;
    VbBool error = VbFalse;
    ParseAngle(GetParam().text, value, error);
    EXPECT_EQ(error, VbTrue);
    EXPECT_EQ(value, 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Error in Angle");
    EXPECT_EQ(messages->Last().text, AngleMessage);
    EXPECT_EQ(messages->Last().style, msg::Critical);
}

// Letters must form a known sign word: "Ca" is refused, where "Cap" is accepted in the table
// above, and the hemisphere letters N and E mean nothing in an angle. Minutes and seconds stop at
// 59, so 60 is refused and not carried over.
INSTANTIATE_TEST_SUITE_P(Forms, RefusedAngle,
                         testing::Values(ParseCase{"SingleLetterBetween", "10N30", 0},
                                         ParseCase{"SingleLetterAtEnd", "12E", 0},
                                         ParseCase{"UnknownSignWord", "10 XY 30", 0},
                                         ParseCase{"TwoLettersNotAbbreviation", "16 Ca 25", 0},
                                         ParseCase{"LettersApart", "16 A R 25", 0},
                                         ParseCase{"SixtyMinutes", "10 60", 0},
                                         ParseCase{"SixtySeconds", "10 30 60", 0}),
                         test::NameOfCase{});

TEST(AngleTextValue, IsSinglePrecisionAndZeroAfterRefusal)
{
    ScopedRecordingMessages messages;
    // The function returns a float, so the expected sum is worked out in double and then narrowed;
    // against the double itself the exact comparison would fail.
    EXPECT_EQ(AngleTextValue("10 11 59"), static_cast<float>(10 + 11 / 60.0 + 59 / 3600.0));
    EXPECT_EQ(AngleTextValue("10 XY"), 0.0f);
    // One message in total: the first call was silent and the second was refused.
    EXPECT_EQ(messages->shown.size(), 1u);
}

// One table serves both parsers; the longitude flag picks which of them reads the text.
struct CoordinateCase {
    const char* name;
    bool longitude;
    std::string text;
    double expected;
};

void PrintTo(const CoordinateCase& c, std::ostream* os)
{
    *os << c.name;
}

class AcceptedCoordinate : public testing::TestWithParam<CoordinateCase> {};

TEST_P(AcceptedCoordinate, GivesItsValueSilently)
{
    ScopedRecordingMessages messages;
    double value = -1;
    VbBool error = VbTrue;
    if (GetParam().longitude)
        ParseLongitude(GetParam().text, value, error);
    else
        ParseLatitude(GetParam().text, value, error);
    EXPECT_EQ(error, VbFalse);
    EXPECT_NEAR(value, GetParam().expected, 1e-6);
    EXPECT_TRUE(messages->shown.empty());
}

// The letter decides what a point means: "35.5" is 35.5 degrees, but "35.5N" is 35 degrees 5
// minutes, or 35.083333. It also comes before any exponent, so "1E2" is 1 degree 2 minutes east,
// -(1 + 2/60) = -1.033333. South and east give negative values: "138E34" is -(138 + 34/60) =
// -138.566667. At 90 and 180 degrees, minutes and seconds are accepted as long as they are zero.
INSTANTIATE_TEST_SUITE_P(
    Forms, AcceptedCoordinate,
    testing::Values(CoordinateCase{"PlainDecimal", false, "35.5", 35.5},
                    CoordinateCase{"PlainNegative", false, "-33.87", -33.87},
                    CoordinateCase{"PlainPole", false, "90", 90},
                    CoordinateCase{"LetterBetween", false, "35S55", -35.916667},
                    CoordinateCase{"LetterAfter", false, "35 55 S", -35.916667},
                    CoordinateCase{"LetterFirst", false, "N35 55", 35.916667},
                    CoordinateCase{"WithSeconds", false, "35S55 30", -35.925},
                    CoordinateCase{"DegreesOnly", false, "35N", 35},
                    CoordinateCase{"ColonSeparators", false, "35:55:30N", 35.925},
                    CoordinateCase{"PointSeparator", false, "35.55S", -35.916667},
                    CoordinateCase{"SlashSeparator", false, "35/55S", -35.916667},
                    CoordinateCase{"Marks", false, "35°55'S", -35.916667},
                    CoordinateCase{"DoubledMark", false, "35°55''S", -35.916667},
                    CoordinateCase{"LowerCase", false, "35s55", -35.916667},
                    CoordinateCase{"PoleWithLetter", false, "90N", 90},
                    CoordinateCase{"PoleWithZeros", false, "90N00'00", 90},
                    CoordinateCase{"PointWithLetter", false, "35.5N", 35.083333},
                    CoordinateCase{"FourthNumberIgnored", false, "35 55 30 10 S", -35.925},
                    CoordinateCase{"West", true, "122W25", 122.416667},
                    CoordinateCase{"East", true, "138E34", -138.566667},
                    CoordinateCase{"PlainLimitNegative", true, "-180", -180},
                    CoordinateCase{"PlainLimit", true, "180", 180},
                    CoordinateCase{"ExponentLooksEast", true, "1E2", -1.033333},
                    CoordinateCase{"ZeroMinutesAt180", true, "180W00", 180}),
    test::NameOfCase{});

// The rangeMessage flag says which of the two wordings is expected, the one about numbers out of
// range or the one about the format.
struct RefusedCoordinateCase {
    const char* name;
    bool longitude;
    std::string text;
    bool rangeMessage;
};

void PrintTo(const RefusedCoordinateCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedCoordinate : public testing::TestWithParam<RefusedCoordinateCase> {};

TEST_P(RefusedCoordinate, ShowsItsMessage)
{
    ScopedRecordingMessages messages;
    double value = 0;
    VbBool error = VbFalse;
    const auto& c = GetParam();
    if (c.longitude)
        ParseLongitude(c.text, value, error);
    else
        ParseLatitude(c.text, value, error);
    EXPECT_EQ(error, VbTrue);
    // The lines below read the last message, so the test can't go on without one.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().style, msg::Critical);
    EXPECT_EQ(messages->Last().title, c.longitude ? "Error in Longitude" : "Error in Latitude");
    // Two flags choose one of four texts, each built from the typed input of the case.
    const std::string expected =
        c.longitude
            ? (c.rangeMessage ? LongitudeRangeMessage(c.text) : LongitudeFormatMessage(c.text))
            : (c.rangeMessage ? LatitudeRangeMessage(c.text) : LatitudeFormatMessage(c.text));
    EXPECT_EQ(messages->Last().text, expected);
}

// The range wording needs a hemisphere letter: "95" has none and gets the format message, while
// "91N00" gets the range message. At the limit itself nothing may be added, so "90N01" and "180W00
// 30" are refused although their minutes and seconds are below 60.
INSTANTIATE_TEST_SUITE_P(
    Forms, RefusedCoordinate,
    testing::Values(RefusedCoordinateCase{"NoLetter", false, "35 55", false},
                    RefusedCoordinateCase{"PlainOutOfRange", false, "95", false},
                    RefusedCoordinateCase{"PlainBeyondPole", false, "90.5", false},
                    RefusedCoordinateCase{"Empty", false, "", false},
                    RefusedCoordinateCase{"BothLetters", false, "35N55S", false},
                    RefusedCoordinateCase{"OtherLetter", false, "35X55", false},
                    RefusedCoordinateCase{"EastInLatitude", false, "35E55", false},
                    RefusedCoordinateCase{"DegreesBeyond", false, "91N00", true},
                    RefusedCoordinateCase{"SixtyMinutes", false, "35N60", true},
                    RefusedCoordinateCase{"MinutesAtPole", false, "90N01", true},
                    RefusedCoordinateCase{"SecondsAt180", true, "180W00 30", true},
                    RefusedCoordinateCase{"DegreesBeyond180", true, "181E", true},
                    RefusedCoordinateCase{"BothLongitudeLetters", true, "10E20W", false},
                    RefusedCoordinateCase{"NorthInLongitude", true, "10N20", false}),
    test::NameOfCase{});

TEST(CoordinateText, SplitsWithGuardAndHemisphere)
{
    // Fixes the text settings to their defaults while this test runs, so the expected texts don't
    // depend on what was set before.
    ScopedValueTextSettings scoped(ValueTextSettings{});
    // 0.8667 degrees is 52.002 minutes. The rest is about a tenth of a second, and seconds that
    // come to zero are not written.
    EXPECT_EQ(LatitudeText(-33.8667), "33°S52'");
    EXPECT_EQ(LatitudeText(35.925), "35°N55'30''");
    EXPECT_EQ(LatitudeText(0), "00°N00'");
    // Less than a twentieth of a second, so all digits are zero, yet the hemisphere still follows
    // the sign.
    EXPECT_EQ(LatitudeText(-0.00001), "00°S00'");
    // Only 0.036 seconds short of 34 degrees. The value must carry over into the degrees and not
    // be cut to 33 degrees 59 minutes.
    EXPECT_EQ(LatitudeText(33.99999), "34°N00'");
    EXPECT_EQ(LongitudeText(-138.5667), "138°E34'");
    // Zero counts as positive, which is west for a longitude. Longitude degrees take three digits,
    // latitude degrees two.
    EXPECT_EQ(LongitudeText(0), "000°W00'");
    EXPECT_EQ(LongitudeText(180), "180°W00'");
    EXPECT_EQ(ChartLatitudeText(-33.8667, true), "33°S52'G");
    EXPECT_EQ(ChartLatitudeText(-33.8667, false), "33°S52'");
}

TEST(CoordinateText, ReadsBackThroughTheParsers)
{
    // Records any refusal during the round trip instead of showing it.
    ScopedRecordingMessages messages;
    for (double lat : {-89.5, -33.8667, 0.0, 12.345, 51.4778}) {
        double back = 0;
        // Set inside the loop so that each pass needs its own success from the parser.
        VbBool error = VbTrue;
        ParseLatitude(LatitudeText(lat), back, error);
        EXPECT_EQ(error, VbFalse) << lat;
        // The text carries whole seconds, so what comes back may be a fraction of a second off:
        // -33.8667 is written as 33 degrees 52 minutes and returns as -33.866667.
        EXPECT_NEAR(back, lat, 1.0 / 3600 + 1e-4) << lat;
    }
    // Includes a value just inside the limit of 180, and zero, whose text "000°W00'" must be read
    // back in spite of its leading zeros.
    for (double lon : {-179.99, -138.5667, 0.0, 122.4167}) {
        double back = 0;
        VbBool error = VbTrue;
        ParseLongitude(LongitudeText(lon), back, error);
        EXPECT_EQ(error, VbFalse) << lon;
        EXPECT_NEAR(back, lon, 1.0 / 3600 + 1e-4) << lon;
    }
}

} // namespace
} // namespace zn

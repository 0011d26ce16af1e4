// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "core/values/value_text_settings.h"
#include "core/values/zodiac_text.h"
#include "support/case_names.h"
#include "support/program_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <string>

namespace zn {
namespace {

// FormatSignedDMS takes six flags in a row, and these short names keep its calls readable.
constexpr VbBool T = VbTrue;
constexpr VbBool F = VbFalse;

// The text comes from a function, not a ready string, because the table is built before the test
// body runs. Formatting has to wait until DisplaySettings has put the rounding switch and marks in
// place.
struct TextCase {
    const char* name;
    bool rounding;
    std::function<std::string()> produce;
    std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

// One fixture serves the three tables below, so a row can call whichever formatter it needs.
class ValueTextCase : public testing::TestWithParam<TextCase> {};

// The display switch and the standard marks, put back after each test.
class DisplaySettings {
  public:
    explicit DisplaySettings(bool rounding) : marks_(ValueTextSettings{})
    {
        // The reset comes first, since after the assignment it could undo the switch, and the
        // snapshots are applied last, once the switch has its value.
        test::ResetProgramState();
        ProgramSettings.Rounding = rounding;
        ApplySettingsSnapshots();
    }
    // This body runs before marks_ is destroyed, so program state is reset first and the scoped
    // marks are released after it.
    ~DisplaySettings() { test::ResetProgramState(); }

  private:
    ScopedValueTextSettings marks_;
};

TEST_P(ValueTextCase, GivesTheTextShown)
{
    // Must stay alive across the produce() call on the next line.
    DisplaySettings settings(GetParam().rounding);
    EXPECT_EQ(GetParam().produce(), GetParam().expected);
}

// Minutes-only call of the general formatter: sign mode 0, three degree digits,
// marks on, wrap on.
std::string Dms3(double v, VbBool wrap = T)
{
    // The flags are, in order: marks, minutes only, show zero seconds, show the sign, decimal
    // text, wrap at the full circle. The rows of the GeneralFormatter table switch them one by
    // one.
    return FormatSignedDMS(v, 0, 3, T, T, F, F, F, wrap);
}

INSTANTIATE_TEST_SUITE_P(
    ZodiacPositions, ValueTextCase,
    testing::Values(
        TextCase{"PlainPosition", false, [] { return ZodiacDegMinText(45.5); }, "15°Ta30'"},
        TextCase{"GuardCarriesIntoTaurus", false, [] { return ZodiacDegMinText(29.9999999); },
                 "00°Ta00'"},
        TextCase{"HalfMinuteWouldCrossSign", true, [] { return ZodiacDegMinText(29.995); },
                 "29°Ar59'"},
        TextCase{"RoundedBelowCrossing", true, [] { return ZodiacDegMinText(29.99); }, "29°Ar59'"},
        TextCase{"RoundsUpWithinSign", true, [] { return ZodiacDegMinText(15.9925); }, "16°Ar00'"},
        TextCase{"EndOfPiscesStays", true, [] { return ZodiacDegMinText(359.999); }, "29°Pi59'"},
        TextCase{"TruncatedWithoutRounding", false, [] { return ZodiacDegMinText(15.9925); },
                 "15°Ar59'"},
        TextCase{"NegativeLongitude", false, [] { return ZodiacDegMinText(-10); }, "20°Pi00'"},
        TextCase{"AboveFullCircle", false, [] { return ZodiacDegMinText(370); }, "10°Ar00'"},
        TextCase{"WithSeconds", false, [] { return ZodiacDegMinSecText(45.5125); }, "15°Ta30'45''"},
        TextCase{"SecondsRoundedWithinSign", true, [] { return ZodiacDegMinSecText(45.99995); },
                 "16°Ta00'00''"},
        TextCase{"SecondsNotCarriedAcrossSign", true, [] { return ZodiacDegMinSecText(59.99990); },
                 "29°Ta59'59''"},
        TextCase{"SecondsOfNegativeLongitude", false, [] { return ZodiacDegMinSecText(-10); },
                 "20°Pi00'00''"},
        // A star far out of any range reads reduced to the circle, as the
        // other texts do, instead of overflowing the degree.
        TextCase{"SecondsFarOut", false, [] { return ZodiacDegMinSecText(3.6e12 + 45.5); },
                 "15°Ta30'00''"},
        TextCase{"SecondsBeyondAnyInteger", false, [] { return ZodiacDegMinSecText(1e300); },
                 "00°Ar00'00''"},
        TextCase{"SecondsOfNotANumber", false, [] { return ZodiacDegMinSecText(std::nan("")); },
                 "00°Ar00'00''"}),
    test::NameOfCase{});

INSTANTIATE_TEST_SUITE_P(
    SignedAngles, ValueTextCase,
    testing::Values(
        TextCase{"Zero", false, [] { return SignedAngleText(0, false); }, "+00°00'"},
        TextCase{"NegativeBelowOneDegree", false, [] { return SignedAngleText(-0.5, false); },
                 "-00°30'"},
        TextCase{"Negative", false, [] { return SignedAngleText(-3.25, false); }, "-03°15'"},
        TextCase{"WithSeconds", false, [] { return SignedAngleText(12.5, true); }, "+12°30'00''"},
        TextCase{"RoundedNoSignBoundary", true, [] { return SignedAngleText(29.995, false); },
                 "+30°00'"},
        TextCase{"CompactMinutes", false, [] { return CompactSignedAngleText(0.75); }, "+45'00''"},
        TextCase{"CompactDegrees", false, [] { return CompactSignedAngleText(-12.25); }, "-12°15'"},
        TextCase{"CompactLarge", false, [] { return CompactSignedAngleText(1234.5); }, "+1234°"},
        TextCase{"CompactIgnoresRounding", true, [] { return CompactSignedAngleText(0.99999); },
                 "+59'59''"},
        TextCase{"SeparatorText", false, [] { return DegMinSepText(7.5, ":"); }, "7:30"},
        TextCase{"SeparatorOfNegative", false, [] { return DegMinSepText(-7.5, ":"); }, "7:30"},
        TextCase{"DegreesMinutes", false, [] { return DegMinText(7.5); }, "7°30'"},
        TextCase{"MinutesSeconds", false, [] { return MinSecText(0.5); }, "30'00''"},
        TextCase{"MinutesSecondsAtOneDegree", false, [] { return MinSecText(1); }, "60'00''"},
        TextCase{"MinutesSecondsAboveOneDegree", false, [] { return MinSecText(1.0001); },
                 "Error"}),
    test::NameOfCase{});

INSTANTIATE_TEST_SUITE_P(
    GeneralFormatter, ValueTextCase,
    testing::Values(
        TextCase{"MarksMinutesOnly", false, [] { return Dms3(5.5); }, "005°30'"},
        TextCase{"NoMarksBlankAfterDegrees", false,
                 [] { return FormatSignedDMS(5.5, 0, 3, F, T, F, F, F, T); }, "005 30"},
        TextCase{"SignAbbreviationWithSeconds", false,
                 [] { return FormatSignedDMS(45.5125, 1, 2, T, F, F, F, F, F); }, "15°Ta30'45''"},
        TextCase{"SignGlyph", false, [] { return FormatSignedDMS(45.5, 2, 2, T, T, F, F, F, F); },
                 "15°\u2649"
                 "30'"},
        TextCase{"NoMarksSecondsAfterBlank", false,
                 [] { return FormatSignedDMS(10.2575, 0, 2, F, F, F, F, F, F); }, "10 15 27"},
        TextCase{"ZeroSecondsShownOnRequest", false,
                 [] { return FormatSignedDMS(10.25, 0, 2, T, F, T, F, F, F); }, "10°15'00''"},
        TextCase{"ZeroSecondsHiddenByDefault", false,
                 [] { return FormatSignedDMS(10.25, 0, 2, T, F, F, F, F, F); }, "10°15'"},
        TextCase{"PlusSign", false, [] { return FormatSignedDMS(1.5, 0, 1, T, T, F, T, F, F); },
                 "+1°30'"},
        TextCase{"MinusSign", false, [] { return FormatSignedDMS(-1.5, 0, 2, T, T, F, T, F, F); },
                 "-01°30'"},
        TextCase{"NoDegreeDigits", false,
                 [] { return FormatSignedDMS(1.5, 0, 0, T, T, F, F, F, F); }, "°30'"},
        TextCase{"DecimalWithSeconds", false,
                 [] { return FormatSignedDMS(-12.345678, 0, 2, T, F, F, F, T, F); }, "-12.3457"},
        TextCase{"DecimalMinutesOnly", false,
                 [] { return FormatSignedDMS(-12.345678, 0, 2, T, T, F, F, T, F); }, "-12.35"},
        TextCase{"WrapAboveLimit", false, [] { return Dms3(360.5); }, "000°30'"},
        TextCase{"NoWrapBelowLimit", false, [] { return Dms3(360.005); }, "360°00'"},
        TextCase{"WrapOff", false, [] { return Dms3(360.5, F); }, "360°30'"},
        TextCase{"ThirtyDegreeTestOnAnyValue", true, [] { return Dms3(29.995); }, "029°59'"},
        TextCase{"RoundedUpAwayFromThirty", true, [] { return Dms3(28.995); }, "029°00'"},
        TextCase{"LargestWholeDegrees", false,
                 [] { return FormatSignedDMS(2147483646, 0, 1, T, T, F, F, F, F); },
                 "2147483646°00'"}),
    test::NameOfCase{});

// Values a damaged criteria file, dynamic setup or point file may hold: each
// kind of text, signs included, gives "Error", never an overflowed number.
TEST(FormatSignedDMS, ValuesNoAngleHasGiveError)
{
    // The last two are the limits of a 32-bit int, where the range already ends. Converting a
    // double beyond an int's range is undefined in C++, so such values have to be caught before
    // any conversion.
    const double values[] = {std::nan(""), -std::nan(""), HUGE_VAL,     -HUGE_VAL,
                             1e300,        -3e38,         2147483647.0, -2147483648.0};
    // Wrap is on in all 48 calls, so a huge value must not be reduced into range, and a negative
    // one must give "Error" with no minus in front.
    for (const double v : values)
        for (int signMode = 0; signMode <= 2; ++signMode)
            for (const VbBool decimal : {F, T})
                EXPECT_EQ(FormatSignedDMS(v, signMode, 2, T, F, T, T, decimal, T), "Error")
                    << v << " sign mode " << signMode;
}

TEST(SignOfLongitude, WrapsAndGuardsWithoutRounding)
{
    // Rounding is on deliberately, to show that SignOfLongitude ignores it.
    DisplaySettings settings(true);
    EXPECT_EQ(SignOfLongitude(29.9999999), 2);
    EXPECT_EQ(SignOfLongitude(29.995), 1); // no display rounding here
    EXPECT_EQ(SignOfLongitude(-10), 12);
    EXPECT_EQ(SignOfLongitude(360), 1);
    // 719.5 is reduced by one turn to 359.5, in the last sign.
    EXPECT_EQ(SignOfLongitude(719.5), 12);
    // 59.99995 is 29 degrees 59'59.82'' of Taurus; the displayed sign has to agree with the text,
    // which stays below the crossing.
    EXPECT_EQ(DisplayedSignOf(59.99995), 2);   // rounding would cross into Gemini
    EXPECT_EQ(DisplayedSignOf(59.9999999), 3); // the guard alone crosses
    EXPECT_EQ(DisplayedSignOf(-0.5), 12);
}

TEST(SplitZodiacPosition, GivesSignDegreeAndMinute)
{
    DisplaySettings settings(false);
    int sign = 0, degree = 0, minute = 0;
    SplitZodiacPosition(-10, sign, degree, minute);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::array{sign, degree, minute}), (std::array{12, 20, 0}));
    // 275.75 lies 5.75 degrees past 270, where sign 10 begins, and 0.75 degrees is 45 minutes.
    LongitudeToSignDegMin(275.75, sign, degree, minute);
    EXPECT_EQ((std::array{sign, degree, minute}), (std::array{10, 5, 45}));
}

TEST(DayFractionToHMS, SplitsInSinglePrecision)
{
    int h = 0, m = 0, s = 0;
    DayFractionToHMS(0.75f, h, m, s);
    EXPECT_EQ((std::array{h, m, s}), (std::array{18, 0, 0}));
    // At this size a float moves in steps of 0.25, so a quarter day, 6 hours, is the finest time
    // that such a date can still carry.
    DayFractionToHMS(2451545.25f, h, m, s); // whole part dropped
    EXPECT_EQ((std::array{h, m, s}), (std::array{6, 0, 0}));
}

TEST(DecimalToDMS, NegativeValuesKeepPositiveMinutes)
{
    int d = 0, m = 0, s = 0;
    DecimalToDMS(-1.5, d, m, s);
    // Degrees are rounded down, not toward zero, so -1.5 becomes -2 degrees plus 30 minutes. Code
    // that shows these parts can't simply put a minus before them.
    EXPECT_EQ((std::array{d, m, s}), (std::array{-2, 30, 0}));
    // 0.504167 degrees is 30.25 minutes, and the quarter minute gives 15 seconds.
    DecimalToDMS(5.504167, d, m, s);
    EXPECT_EQ((std::array{d, m, s}), (std::array{5, 30, 15}));
}

TEST(RadToDeg, ConvertsRadians)
{
    EXPECT_DOUBLE_EQ(RadToDeg(3.141592653589793 / 2), 90.0);
}

TEST(StripAngleSymbols, DropsMarksAndBlanksSeconds)
{
    // The standard marks are put in force because they are a setting, and the literals below are
    // written with them.
    ScopedValueTextSettings scoped(ValueTextSettings{});
    // The degree mark vanishes without a gap, so 15 and 30 run together, while each minute or
    // second stroke turns into one blank, two at the end.
    EXPECT_EQ(StripAngleSymbols("15°30'45''"), "1530 45  ");
    EXPECT_EQ(StripAngleSymbols(""), "");
    EXPECT_EQ(StripAngleSymbols("12°Ar"), "12Ar");
}

} // namespace
} // namespace zn

namespace zn {
namespace {

// Names come from the start-up vocabulary once it is built (here a German
// string table's abbreviations, blank-padded as the table keeps them).
TEST(VocabularyNames, SignAbbreviationsFollowTheTable)
{
    // Its destructor also resets program state if a check fails midway.
    DisplaySettings settings(false);
    const std::array<const char*, 12> german = {"Wi", "St", "Zw", "Kr", "Lö", "Jf",
                                                "Wa", "Sk", "Sü", "Sb", "Wm", "Fi"};
    ValueTextNames names;
    // Sign numbers run from 1 to 12 while the German list starts at 0, hence the shift by one.
    for (int s = 1; s <= 12; ++s)
        names.signAbbreviations[static_cast<std::size_t>(s)] =
            german[static_cast<std::size_t>(s - 1)];
    // The full name is set as well, but both texts below use the abbreviation.
    names.signNames[5] = "Löwe";
    SetValueTextNames(names);
    // 125.5 is 5.5 degrees past 120, in sign 5.
    EXPECT_EQ(ZodiacDegMinText(125.5), "05°Lö30'");
    EXPECT_EQ(FormatSignedDMS(45.5, 1, 2, T, T, F, F, F, F), "15°St30'");
    // Empty names bring back the built-in English abbreviations, seen as "Le" below.
    SetValueTextNames({});
    EXPECT_EQ(ZodiacDegMinText(125.5), "05°Le30'");
}

} // namespace
} // namespace zn

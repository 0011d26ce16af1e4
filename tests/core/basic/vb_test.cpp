// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/basic/vb.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include "core/basic/numeric.h"
#include "support/case_names.h"

namespace zn {
namespace {

// Checks the functions that follow Basic's rules for rounding, whole-number division and turning
// numbers into text and back. Values that do not fit the target type raise VbError, which the
// tests catch or expect. The larger tables are parameterized tests, so each row runs and fails on
// its own. Three ways of handling number text are kept apart: Val and Str follow Basic, Format
// fills a picture, and ReadNumber, ParseNumber and FormatPlain deal in plain decimals. The last
// test repeats samples of them under a comma locale.
TEST(VbRounding, IntFloorsAndFixTruncates)
{
    // The two differ only below zero: Int goes down to the next whole number, Fix drops the
    // fraction.
    EXPECT_EQ(Int(-2.5), -3.0);
    EXPECT_EQ(Fix(-2.5), -2.0);
    EXPECT_EQ(Int(2.7), 2.0);
    EXPECT_EQ(Fix(2.7), 2.0);
}

TEST(VbRounding, ConversionsRoundHalfToEven)
{
    struct Case {
        double in;
        int expected;
    };
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and the values just beside 2.5
    // are no ties. The last two rows show that the range is checked after rounding: -32768.5 lies
    // below the 16-bit range but rounds to -32768, which fits.
    const Case cases[] = {{0.5, 0},       {1.5, 2},           {2.5, 2},        {3.5, 4},
                          {-0.5, 0},      {-1.5, -2},         {-2.5, -2},      {2.4999999, 2},
                          {2.5000001, 3}, {-32768.5, -32768}, {32766.5, 32766}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(CInt(c.in), c.expected);
        EXPECT_EQ(CLng(c.in), c.expected);
        EXPECT_EQ(RoundHalfEven(c.in), c.expected);
        EXPECT_EQ(RoundEven(c.in), c.expected);
        // In its default mode nearbyint also rounds ties to even, which gives a second check
        // independent of the table.
        EXPECT_EQ(RoundEven(c.in), static_cast<int>(std::nearbyint(c.in)));
    }
    EXPECT_EQ(CLng(2147483646.5), 2147483646);
    EXPECT_DOUBLE_EQ(Round(2.345, 1), 2.3);
    // 0.125 is stored exactly, so this is a true tie between 0.12 and 0.13, and the even last
    // digit wins.
    EXPECT_DOUBLE_EQ(Round(0.125, 2), 0.12);
}

TEST(VbRounding, ConversionsOutsideTheTypeOverflow)
{
    // Takes the call as a lambda so that it runs inside the try block. A call that returns
    // normally reaches ADD_FAILURE, and an exception of another type leaves the lambda and fails
    // the test.
    auto expectOverflow = [](auto call) {
        try {
            call();
            ADD_FAILURE() << "no overflow";
        } catch (const VbError& e) {
            EXPECT_EQ(e.code(), VbError::Overflow);
            EXPECT_STREQ(e.what(), "Overflow");
        }
    };
    // The tie between 32767 and 32768 goes to the even 32768, one more than 16 bits can hold. The
    // 32-bit case below overflows the same way.
    expectOverflow([] { CInt(32767.5); });
    expectOverflow([] { CInt(-32769.0); });
    expectOverflow([] { CInt(std::numeric_limits<double>::quiet_NaN()); });
    expectOverflow([] { CLng(2147483647.5); });
    expectOverflow([] { CLng(-2147483649.0); });
    // The quotient would be 2147483648, one above the largest 32-bit value. C++ leaves that
    // division undefined for 32-bit integers, so it has to be caught beforehand.
    expectOverflow([] { IDiv(-2147483648.0, -1); });
}

TEST(VbArithmetic, IntegerDivisionAndModRoundTheirOperandsFirst)
{
    struct Case {
        double a, b;
        int quotient, remainder;
    };
    // The quotient is cut toward zero and the remainder takes the sign of the first operand, so
    // quotient * b + remainder gives the rounded a again: for -7 by 2, -3 * 2 - 1 = -7.
    const Case cases[] = {
        {7, 2, 3, 1},    {-7, 2, -3, -1},  {7, -3, -2, 1},
        {-7, -3, 2, -1}, {2.5, 1.5, 1, 0}, // 2.5 -> 2, 1.5 -> 2
        {5.5, 2, 3, 0},                    // 5.5 -> 6
        {4.5, 3, 1, 1},                    // 4.5 -> 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " by " << c.b);
        EXPECT_EQ(IDiv(c.a, c.b), c.quotient);
        EXPECT_EQ(Mod(c.a, c.b), c.remainder);
    }
    // 0.4 rounds to 0 before dividing.
    EXPECT_THROW(IDiv(3, 0.4), VbError);
    // 0.5 is a tie and goes to the even 0, so this too would divide by zero.
    EXPECT_THROW(Mod(3, 0.5), VbError);
}

struct ValCase {
    const char* name;
    const char* text;
    double expected;
};

// gtest finds this function through the namespace of ValCase. Without it a failure would print the
// raw bytes of the struct, pointers included.
void PrintTo(const ValCase& c, std::ostream* os)
{
    *os << c.name;
}

// Holds no state; it gives TEST_P the parameter type, and the rows come from the instantiation
// below.
class ValTest : public testing::TestWithParam<ValCase> {};

TEST_P(ValTest, ReadsTheLeadingNumber)
{
    EXPECT_EQ(Val(GetParam().text), GetParam().expected);
}

// Blanks are skipped even between digits, and reading stops at the first character that cannot
// continue the number: "12.3.4" gives 12.3. D marks an exponent as E does, and an E without digits
// is ignored. Hex values that fit in 16 bits are read as signed 16-bit numbers, so &HFFFF is -1
// and &H8000 is -32768, while &H10000 needs 32 bits and stays 65536. A number too small for a
// double gives 0 and no error.
INSTANTIATE_TEST_SUITE_P(
    Table, ValTest,
    testing::Values(
        ValCase{"Plain", "12.5", 12.5}, ValCase{"LeadingBlanksAndTail", "  12.5abc", 12.5},
        ValCase{"BlanksInsideDigits", "1 2 3", 123}, ValCase{"TabLeading", "\t7", 7},
        ValCase{"SignedExponent", "-1.5e3x", -1500}, ValCase{"DExponent", "1.5D2", 150},
        ValCase{"BareExponent", "1e", 1}, ValCase{"PlusSign", "+3", 3},
        ValCase{"BlankAfterSign", "- 4", -4}, ValCase{"NoLeadingZero", ".5", 0.5},
        ValCase{"CommaIsNotAPoint", "1,5", 1}, ValCase{"SecondPointStops", "12.3.4", 12.3},
        ValCase{"Empty", "", 0}, ValCase{"Letters", "abc", 0}, ValCase{"Hex", "&HFF", 255},
        ValCase{"HexLower", "&hff", 255}, ValCase{"Hex16BitWraps", "&HFFFF", -1},
        ValCase{"Hex16BitSign", "&H8000", -32768}, ValCase{"Hex32Bit", "&H10000", 65536},
        ValCase{"Hex32BitWraps", "&HFFFFFFFF", -1}, ValCase{"Octal", "&O17", 15},
        ValCase{"Underflow", "1e-400", 0}),
    test::NameOfCase{});

TEST(VbVal, MagnitudeBeyondDoubleOverflows)
{
    EXPECT_THROW(Val("1e400"), VbError);
    // Nine hex digits starting with 1 need 33 bits, one more than the widest hex value Val takes.
    EXPECT_THROW(Val("&H123456789"), VbError);
}

// Text from files, downloads and typed fields: what Val refuses gives the
// fallback, anything else Val's own number.
TEST(VbVal, ValOrNeverThrows)
{
    // None of the texts in this test stands for -7, so a returned -7 can only be the fallback.
    for (const char* text : {"1e616", "-1e999", "&H123456789", "1D400"})
        EXPECT_EQ(ValOr(text, -7), -7) << text;
    // Underflow is no refusal: Val gives 0 for it, so the fallback is not used.
    EXPECT_EQ(ValOr("1e-400", -7), 0);
    EXPECT_EQ(ValOr("20261201x", -7), 20261201);
    EXPECT_EQ(ValOr("&HFFFF", -7), -1);
    EXPECT_EQ(ValOr("", -7), 0);
}

TEST(VbStr, LeadingBlankAndShortestForm)
{
    // The leading blank holds the place of the sign, so a negative number has none. No zero is
    // written before the point.
    EXPECT_EQ(Str(5.0), " 5");
    EXPECT_EQ(Str(-5.0), "-5");
    EXPECT_EQ(Str(0.0), " 0");
    EXPECT_EQ(Str(0.5), " .5");
    EXPECT_EQ(Str(-0.25), "-.25");
    // A double shows at most 15 significant digits.
    EXPECT_EQ(Str(1.0 / 3.0), " .333333333333333");
    EXPECT_EQ(Str(123456789012.5), " 123456789012.5");
    // Numbers too long for 15 digits switch to an exponent of at least two digits. On the small
    // side .0001 is still written out, while 1.5e-5 is not.
    EXPECT_EQ(Str(1e20), " 1E+20");
    EXPECT_EQ(Str(1.5e-5), " 1.5E-05");
    EXPECT_EQ(Str(0.0001), " .0001");
    EXPECT_EQ(Str(123456789012345678.0), " 1.23456789012346E+17");
    // A single shows 7 significant digits, so 0.1f is not 0.100000001490116.
    EXPECT_EQ(Str(0.1f), " .1");
    EXPECT_EQ(Str(-3), "-3");
    EXPECT_EQ(Str(12), " 12");
    // CStr leaves out the blank that Str puts before a number that is not negative.
    EXPECT_EQ(CStr(2.5), "2.5");
    EXPECT_EQ(CStr(7), "7");
}

// A picture can have up to three sections parted by semicolons: for positive, negative and zero
// values.
struct FormatCase {
    const char* name;
    double value;
    const char* picture;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormatTest : public testing::TestWithParam<FormatCase> {};

// Format rounds halves away from zero, working from the number's 15-digit decimal form: 2.5 with
// "0" gives 3, where CInt would give 2, and 1.005 with "0.00" gives 1.01.
TEST_P(FormatTest, FillsThePicture)
{
    EXPECT_EQ(Format(GetParam().value, GetParam().picture), GetParam().expected);
}

// With one section the minus sign is put in front; a negative section of its own gets the
// magnitude and supplies its own sign, so -0.5 with "(-0%)" becomes (-50%). An empty negative
// section falls back to the first one and its automatic sign. A # shows no digit for a missing
// place, but the point stays, so 0 with "#.##" is just a point. Whole digits are kept even where
// the picture has no place for them: 12.5 with "$.00" gives $12.50. Percent multiplies by 100
// before rounding, so 0.125 becomes 12.5 and then 13%.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatTest,
    testing::Values(
        FormatCase{"OneDigit", 7, "0", "7"}, FormatCase{"OneDigitRoundsHalfAway", 2.5, "0", "3"},
        FormatCase{"OneDigitKeepsAllDigits", 1234, "0", "1234"},
        FormatCase{"TwoDigitsPad", 5, "00", "05"}, FormatCase{"TwoDigitsNegative", -5, "00", "-05"},
        FormatCase{"ThreeDigitsPad", 7, "000", "007"}, FormatCase{"PlusLiteral", 5, "+00", "+05"},
        FormatCase{"MinusLiteral", 5, "-00", "-05"},
        FormatCase{"OneDecimal", 12.345, "0.0", "12.3"},
        FormatCase{"TwoDecimalsPad", 60, "0.00", "60.00"},
        // 1.005 is stored as 1.00499999999999989...; its 15-digit form rounds up.
        FormatCase{"TwoDecimalsDecimalForm", 1.005, "0.00", "1.01"},
        FormatCase{"FourDecimals", -12.5, "0.0000", "-12.5000"},
        FormatCase{"SixDecimals", 2451545.0, "0.000000", "2451545.000000"},
        FormatCase{"OptionalDigitsFraction", 0.5, "#.##", ".5"},
        FormatCase{"OptionalDigitsZero", 0, "#.##", "."},
        FormatCase{"OptionalDigitsWhole", 1, "#.##", "1."},
        FormatCase{"OptionalDigitsRound", 3.14159, "#.##", "3.14"},
        FormatCase{"ZeroOptionalKeepsPoint", 15, "0.##", "15."},
        FormatCase{"ZeroOptionalZero", 0, "0.##", "0."}, FormatCase{"Percent", 0.125, "0%", "13%"},
        FormatCase{"PercentOneDecimal", 0.1234, "0.0%", "12.3%"},
        FormatCase{"SignSectionsPositive", 2, "+;-;+", "+"},
        FormatCase{"SignSectionsNegative", -3, "+;-;+", "-"},
        FormatCase{"SignSectionsZero", 0, "+;-;+", "+"},
        FormatCase{"SignedWholeNegative", -5.4, "+0;-0;+0", "-5"},
        FormatCase{"SignedWholeZero", 0, "+0;-0;+0", "+0"},
        FormatCase{"ParenthesesNegative", -0.5, "+0%;(-0%)", "(-50%)"},
        FormatCase{"EmptyNegativeSectionUsesFirst", -5, "00;;zero", "-05"},
        FormatCase{"Grouping", 1234567.891, "#,##0.00", "1,234,567.89"},
        FormatCase{"QuotedAndEscaped", 3, "\"n=\"0\\!", "n=3!"},
        FormatCase{"CarryIntoNewDigit", 9.996, "0.00", "10.00"},
        FormatCase{"DecimalsOnlyKeepWholePart", 12.5, "$.00", "$12.50"},
        FormatCase{"DecimalsOnlyBelowOne", 0.5, ".00", ".50"}),
    test::NameOfCase{});

TEST(VbFormat, SingleUsesItsSevenDigitForm)
{
    // 2.675f is 2.67499995...: seven significant digits read 2.675.
    EXPECT_EQ(Format(2.675f, "0.00"), "2.68");
    // Widened to a double, 0.7f is about 0.69999999, which ten decimals would reveal. The zeros
    // show that the seven-digit form is taken first.
    EXPECT_EQ(Format(0.7f, "0.0000000000"), "0.7000000000");
    EXPECT_EQ(Format(42, "000"), "042");
}

TEST(VbFormat, FixedTextForFiles)
{
    EXPECT_EQ(FormatFixed(3.14159, 3), "3.142");
    // The value rounds to zero, and the minus sign goes with it, so no "-0.00" gets into a file.
    EXPECT_EQ(FormatFixed(-0.0001, 2), "0.00");
    // -1.25 is stored exactly, and this tie goes to the even digit, unlike in Format, which rounds
    // halves away from zero.
    EXPECT_EQ(FormatFixed(-1.25, 1), "-1.2");
    EXPECT_EQ(FormatFixed(1e6, 1), "1000000.0");
}

// One text for two readers: ReadNumber takes the number at the start and tells how many characters
// it used, while ParseNumber wants nothing but the number. Skipped leading blanks count in used,
// yet they make ParseNumber refuse the text.
struct ReadNumberCase {
    const char* name;
    const char* text;
    size_t used;     // characters ReadNumber takes, 0 for no number
    double expected; // the value read (0 when none)
    bool whole;      // ParseNumber accepts the text
};

void PrintTo(const ReadNumberCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadNumberTest : public testing::TestWithParam<ReadNumberCase> {};

TEST_P(ReadNumberTest, ReadsOnlyAPlainDecimal)
{
    const ReadNumberCase& c = GetParam();
    // No row expects -99, so this shows that both functions write their output on failure too.
    double value = -99;
    EXPECT_EQ(ReadNumber(c.text, value), c.used);
    EXPECT_EQ(value, c.expected);
    double whole = -99;
    EXPECT_EQ(ParseNumber(c.text, whole), c.whole);
    // A refused text gives 0 even where ReadNumber found a number at its start: for "1e"
    // ReadNumber gives 1 and ParseNumber 0.
    EXPECT_EQ(whole, c.whole ? c.expected : 0.0);
}

// The count, not the value, tells a zero from no number: "0x10" uses one character and gives 0,
// while "+-1" uses none. An exponent without digits is left in the text, so "1e" uses one
// character. A number too large for a double counts as no number at all.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadNumberTest,
    testing::Values(ReadNumberCase{"Plain", "12.5", 4, 12.5, true},
                    ReadNumberCase{"Negative", "-0.25", 5, -0.25, true},
                    ReadNumberCase{"PlusSign", "+3", 2, 3, true},
                    ReadNumberCase{"NoLeadingZero", ".5", 2, 0.5, true},
                    ReadNumberCase{"SignedNoLeadingZero", "-.5", 3, -0.5, true},
                    ReadNumberCase{"TrailingPoint", "5.", 2, 5, true},
                    ReadNumberCase{"Exponent", "1.5e3", 5, 1500, true},
                    ReadNumberCase{"BareExponentStops", "1e", 1, 1, false},
                    ReadNumberCase{"LeadingBlanksSkipped", " \t7", 3, 7, false},
                    ReadNumberCase{"TailLeftOver", "1001.4|x", 6, 1001.4, false},
                    ReadNumberCase{"CommaIsNotAPoint", "1,5", 1, 1, false},
                    ReadNumberCase{"SecondPointStops", "12.3.4", 4, 12.3, false},
                    ReadNumberCase{"TwoSigns", "+-1", 0, 0, false},
                    ReadNumberCase{"PointAlone", ".", 0, 0, false},
                    ReadNumberCase{"Empty", "", 0, 0, false},
                    ReadNumberCase{"Blank", "   ", 0, 0, false},
                    ReadNumberCase{"Infinity", "inf", 0, 0, false},
                    ReadNumberCase{"NotANumber", "nan", 0, 0, false},
                    ReadNumberCase{"HexStopsAtX", "0x10", 1, 0, false},
                    ReadNumberCase{"BeyondADouble", "1e400", 0, 0, false}),
    test::NameOfCase{});

TEST(VbFormat, PlainTextReadsBackAsTheSameDouble)
{
    EXPECT_EQ(FormatPlain(0.1), "0.1");
    EXPECT_EQ(FormatPlain(-2.5), "-2.5");
    EXPECT_EQ(FormatPlain(300), "300");
    EXPECT_EQ(FormatPlain(1e20), "100000000000000000000");
    // Seventeen fixed decimals would write this as "0".
    EXPECT_EQ(FormatPlain(1e-20), "0.00000000000000000001");
    // 0.1 + 0.2 is not the same double as 0.3 and needs 17 significant digits to be read back
    // exactly. The very large and very small values must be written out in full, without an
    // exponent.
    for (double x : {0.1 + 0.2, 1.0 / 3.0, -123456.789, 6.02214076e23, 1.5e-12}) {
        const std::string text = FormatPlain(x);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        double back = 0;
        EXPECT_TRUE(ParseNumber(text, back)) << text;
        EXPECT_EQ(back, x) << text;
    }
}

// Number texts go to and come from files: a comma locale must not leak in.
TEST(VbLocale, NumberTextIgnoresACommaLocale)
{
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied into a string at once.
    std::string savedC = std::setlocale(LC_ALL, nullptr);
    // A default-constructed locale is a copy of the current global one, kept for putting it back
    // at the end.
    std::locale savedCpp;
    bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    // Constructing a locale by a name that is not installed throws, so this depends on the C
    // library having accepted the name. C and C++ keep separate locales, and both are changed.
    if (german)
        std::locale::global(std::locale("de_DE.UTF-8"));
    // With German rules this would read "1,50" and the next one "1.234,5". The checks use EXPECT,
    // so a failure still reaches the lines that restore the locale.
    EXPECT_EQ(Format(1.5, "0.00"), "1.50");
    EXPECT_EQ(Format(1234.5, "#,##0.0"), "1,234.5");
    EXPECT_EQ(Str(0.5), " .5");
    EXPECT_EQ(CStr(1.5e-5), "1.5E-05");
    EXPECT_EQ(Val("1.5"), 1.5);
    EXPECT_EQ(FormatFixed(2.25, 2), "2.25");
    EXPECT_EQ(NumberFromText("2.5"), 2.5);
    double read = 0;
    EXPECT_EQ(ReadNumber("1.25;", read), 4u);
    EXPECT_EQ(read, 1.25);
    EXPECT_TRUE(ParseNumber("-0.5", read));
    EXPECT_EQ(read, -0.5);
    EXPECT_EQ(FormatPlain(0.75), "0.75");
    // Setting a named C++ global locale also changes the C locale, so the C locale is restored
    // last.
    std::locale::global(savedCpp);
    std::setlocale(LC_ALL, savedC.c_str());
    // The checks above have run in any case; the skip only tells that they did not run under a
    // comma locale.
    if (!german)
        GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
}

} // namespace
} // namespace zn

/*
 * Checks the text helpers against exact results: splitting, replacing, ordinals, names, widths,
 * wrapping, cleaning, comparing and string lists. The larger splitting table is a parameterised
 * suite run through one test body, while the smaller tables are looped over inside their tests.
 * Arrays filled by the helpers are one-based, so the tests leave subscript 0 as a spare slot and
 * keep it out of the count. Accented samples show that widths and positions are counted in
 * characters, not in UTF-8 bytes.
 */
#include "core/text/text_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/case_names.h"
#include "support/test_env.h"

namespace zn {
namespace {

using Words = std::vector<std::string>;

struct SplitCase {
    const char* name;
    const char* text;
    const char* separators;
    size_t slots; // last subscript of the word array
    // Starts at subscript 1 of the array; the spare slot 0 isn't listed.
    Words expected;
    int count;
};

// GoogleTest finds this overload through the namespace of SplitCase and prints the row name
// instead of the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplitWordsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitWordsTest, Splits)
{
    const SplitCase& c = GetParam();
    // One element more than the last subscript: 5 slots need 6 elements. The "old" filling shows
    // which slots were written.
    Words words(c.slots + 1, "old");
    std::int16_t count = -1;
    // The row name chooses the function under test, so renaming a row to or from a "Quoted" prefix
    // changes what it tests.
    if (std::string(c.name).rfind("Quoted", 0) == 0)
        SplitQuotedWords(c.text, words, count, c.separators);
    else
        SplitWords(c.text, words, count, c.separators);
    EXPECT_EQ(count, c.count);
    // Only as many slots as there are expected words are compared; what later slots hold isn't
    // checked.
    EXPECT_EQ(Words(words.begin() + 1, words.begin() + 1 + static_cast<long>(c.expected.size())),
              c.expected);
    EXPECT_EQ(words[0], "old");
}

// Separators in a row count as one, and empty text still gives one empty word. When the slots run
// out, the rest is dropped: "four" is lost with 3 slots and the count stays 3. A quote opens a
// group only at the start of a word, so ab"cd stays plain, and a closing quote ends its word even
// with no separator after it.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitWordsTest,
    testing::Values(
        SplitCase{"RunOfBlanks", "a  b", " ", 5, {"a", "b"}, 2},
        SplitCase{"OneCharacter", "a", " ", 5, {"a"}, 1}, SplitCase{"Empty", "", " ", 5, {""}, 1},
        SplitCase{"TrimmedEnds", "  one two  ", " ", 5, {"one", "two"}, 2},
        SplitCase{"LeadingBlanksOfWordsDropped", "a, b,c", ",", 5, {"a", "b", "c"}, 3},
        SplitCase{"TrailingSeparatorNotCounted", "a,b,", ",", 5, {"a", "b"}, 2},
        SplitCase{"LastSlotTakesTheWordBeingRead",
                  "one two three four",
                  " ",
                  3,
                  {"one", "two", "three"},
                  3},
        SplitCase{"QuotedGroup", "a, \"b c\",d", " ,", 5, {"a", "b c", "d"}, 3},
        SplitCase{"QuotedWholeText", "\"x y\"", " ", 5, {"x y"}, 1},
        SplitCase{
            "QuotedInTheMiddle", "say \"hi there\" now", " ", 5, {"say", "hi there", "now"}, 3},
        SplitCase{"QuotedInsideWordIsPlain", "ab\"cd ef", " ", 5, {"ab\"cd", "ef"}, 2},
        SplitCase{"QuotedBackToBack", "\"a b\"\"c\"", " ", 5, {"a b", "c"}, 2}),
    test::NameOfCase{});

TEST(TextSplit, ArrayWithoutSubscriptOneIsRefused)
{
    // A single element is subscript 0, which leaves no slot for a first word.
    Words none(1);
    std::int16_t count = 0;
    EXPECT_THROW(SplitWords("a b", none, count, " "), VbError);
}

TEST(TextSplit, AtDelimiter)
{
    struct Case {
        const char* text;
        size_t slots;
        Words expected;
    };
    // Unlike SplitWords, empty fields count: "a||c" has three. A delimiter at the very end adds
    // none, so "a|b|" has two and "|" alone has one empty field.
    const Case cases[] = {
        {"a|b|c", 5, {"a", "b", "c"}},
        {"a||c", 5, {"a", "", "c"}},
        {"a|b|", 5, {"a", "b"}},
        {"|a", 5, {"", "a"}},
        {"Ar|Aries", 5, {"Ar", "Aries"}},
        {"a|b|c", 2, {"a", "b"}},
        {"|", 5, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Words fields(c.slots + 1, "old");
        std::int16_t count = -1;
        SplitAtDelimiter(c.text, fields, count, '|');
        // Must stop the test on a mismatch, because the next line uses count to build a range that
        // could otherwise run past the array.
        ASSERT_EQ(count, static_cast<int>(c.expected.size()));
        EXPECT_EQ(Words(fields.begin() + 1, fields.begin() + 1 + count), c.expected);
    }
    // Empty text sets the count to 0 but writes no slot, so a caller must go by the count and not
    // by the old contents.
    Words untouched{"x", "y"};
    std::int16_t count = 5;
    SplitAtDelimiter("", untouched, count, '|');
    EXPECT_EQ(count, 0);
    EXPECT_EQ(untouched, (Words{"x", "y"}));
}

TEST(TextReplace, ReplaceAllAndPlaceholders)
{
    EXPECT_EQ(ReplaceAll("aa", "b", "aaa"), "ba");
    EXPECT_EQ(ReplaceAll("a", "aa", "banana"), "baanaanaa");
    EXPECT_EQ(ReplaceAll("x", "y", "abc"), "abc");
    EXPECT_EQ(ReplaceAll("", "y", "abc"), "abc");
    EXPECT_EQ(FillTextPlaceholders("File %1 has %2 entries.", {"a.txt", "12"}),
              "File a.txt has 12 entries.");
    // A number without a value and a lone percent sign stay as written.
    EXPECT_EQ(FillTextPlaceholders("%2%1%2 %3 %", {"a", "b"}), "bab %3 %");
    const std::vector<std::string> ten{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    EXPECT_EQ(FillTextPlaceholders("%10 %1 %11", ten), "j a a1");
}

TEST(TextReplace, BracketChoices)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // A bracket without a number is kept whole, and anything after the number is ignored. The
    // first ] closes the first [, so the nested row resolves to b and leaves "/c/2]" behind as
    // plain text.
    const Case cases[] = {
        {"[his/her/1]", "her"},
        {"[his/her/2]", "his"},
        {"[x/y]", "[x/y]"},
        {"[he/she/1] said [he/she/1]", "she said she"},
        {"[x/y] then [a/b/1]", "[x/y] then b"},
        {"[a/b/1/d]", "b"},
        {"] [a/b/1]", "] [a/b/1]"},
        {"[[a/b/1]/c/2]", "b/c/2]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveBracketChoices(c.text, 1, 2), c.expected) << c.text;
}

TEST(TextForms, Ordinals)
{
    struct Case {
        double n;
        const char* expected;
    };
    // The fraction is cut off, not rounded: 2.9 counts as 2. Zero and negative numbers take "th".
    const Case cases[] = {{1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},   {11, "11th"},
                          {12, "12th"},   {13, "13th"},   {20, "20th"}, {21, "21st"}, {22, "22nd"},
                          {111, "111st"}, {112, "112nd"}, {0, "0th"},   {-1, "-1th"}, {2.9, "2nd"}};
    for (const Case& c : cases)
        EXPECT_EQ(OrdinalText(c.n), c.expected) << c.n;
    EXPECT_EQ(OrdinalText(std::string_view("3")), "3rd");
    // The text form reads the leading digits and drops the zeros before them; with no digits it
    // counts as 0.
    EXPECT_EQ(OrdinalText(std::string_view("021abc")), "21st");
    EXPECT_EQ(OrdinalText(std::string_view("x")), "0th");
}

TEST(TextForms, NamesAndWidths)
{
    EXPECT_EQ(SurnameFirst(" John Paul Smith "), "Smith, John Paul");
    EXPECT_EQ(SurnameFirst("Cher"), "Cher");
    // The text is cut at a hyphen before the last word is taken, but a hyphen in first place
    // doesn't cut.
    EXPECT_EQ(SurnameOf("Mary Smith - client"), "Smith");
    EXPECT_EQ(SurnameOf("Anne Smith-Jones"), "Smith");
    EXPECT_EQ(SurnameOf("-x y"), "y");
    EXPECT_EQ(SurnameOf("Plato"), "Plato");
    // The explicit length of 10 carries the NUL into the view; a plain literal would end there by
    // itself.
    EXPECT_EQ(StripAtNull(std::string_view("  abc \0def", 10)), "abc");
    EXPECT_EQ(StripAtNull(" ab "), "ab");

    EXPECT_EQ(PadTextLeft("ab", 5), "   ab");
    EXPECT_EQ(PadTextLeft("abcdef", 3), "abcdef");
    EXPECT_EQ(PadTextLeft("é", 3), "  é");
    EXPECT_EQ(FixTextWidth("abc", 0), "");
    EXPECT_EQ(FixTextWidth("abc", 5), "abc  ");
    EXPECT_EQ(FixTextWidth("éàü", 2), "éà");
    const std::vector<std::string> texts{"", "ééé", "ab"};
    EXPECT_EQ(LongestStringLength(texts), 3);
    // Positions are one-based, so 0 is free to mean not found.
    EXPECT_EQ(FindLastOf("a/b/c", "/"), 4);
    EXPECT_EQ(FindLastOf("é/x", "/"), 2);
    EXPECT_EQ(FindLastOf("xyz", "q"), 0);
}

TEST(TextForms, WrapTextLines)
{
    struct Case {
        const char* text;
        std::int16_t width;
        const char* expected;
    };
    // Blanks at a break vanish, and a word longer than the width is cut into pieces: "abcdefgh" at
    // 3 gives abc, def, gh.
    const Case cases[] = {
        {"the quick brown fox", 10, "the quick\r\nbrown fox"},
        {"a b cc dd", 3, "a\r\nb\r\ncc\r\ndd"},
        {"abc def", 3, "abc\r\ndef"},
        {"abcdefgh", 3, "abc\r\ndef\r\ngh"},
        {"a    bbbbbb", 3, "a\r\nbbb\r\nbbb"},
        {"  short  ", 10, "short"},
        {"", 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapTextLines(c.text, c.width), c.expected) << c.text;
}

TEST(TextCleaning, SpecialCharacters)
{
    EXPECT_EQ(SimplifyAnsiLetters("Œuvre ƒ Š š œ Ÿ é"), "OEuvre f S s oe Y é");
    EXPECT_EQ(SimplifyAnsiLetters("日x"), "?x");
    EXPECT_EQ(AsciiOnlyText(" a\tb é\x01"
                            "c~ "),
              "a b  c~");
    EXPECT_EQ(GlyphsToPlainText("\x80 and \xDC",
                                [](std::uint8_t code) { return "<" + std::to_string(code) + ">"; }),
              "<128> and <220>");
    EXPECT_TRUE(IsDigitsOnly(""));
    EXPECT_TRUE(IsDigitsOnly(" 123 "));
    EXPECT_FALSE(IsDigitsOnly("12a"));
    EXPECT_FALSE(IsDigitsOnly("1.5"));
    EXPECT_FALSE(IsDigitsOnly("-1"));
    EXPECT_EQ(FuzzyNamePattern("Adelaide"), "Ad[aeiouy]*");
    EXPECT_EQ(FuzzyNamePattern("Kendal"), "K[aeiouy][nm]*");
    EXPECT_EQ(FuzzyNamePattern("Ag"), "A[jg]*");
    EXPECT_EQ(FuzzyNamePattern("ock"), "[aeiouy][ck][ck]*");
    EXPECT_EQ(FuzzyNamePattern(""), "*");
}

TEST(TextCompare, CaseAndAccentsCountLast)
{
    EXPECT_EQ(CompareTextNoCase("aries", "ARIES"), 0);
    EXPECT_LT(CompareTextNoCase("a", "B"), 0);
    EXPECT_GT(CompareTextNoCase("b", "A"), 0);
    EXPECT_LT(CompareTextNoCase("Ängelholm", "Berlin"), 0);
    EXPECT_LT(CompareTextNoCase("resume", "résumé"), 0);
    EXPECT_LT(CompareTextNoCase("résumé", "resumes"), 0);
    EXPECT_EQ(CompareTextNoCase("ÉTÉ", "été"), 0);
    EXPECT_LT(CompareTextNoCase("ab", "abc"), 0);
    EXPECT_EQ(CompareTextNoCase("", ""), 0);
}

TEST(TextArrays, AddUniqueAndCopy)
{
    std::vector<std::string> texts{""};
    std::int16_t count = 0;
    AddUniqueString("a", count, texts, true);
    AddUniqueString("b", count, texts, true);
    AddUniqueString("a", count, texts, true);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(texts, (std::vector<std::string>{"", "a", "b"}));
    // With the last argument false the duplicate check is off, so a second "a" is appended.
    AddUniqueString("a", count, texts, false);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(texts.back(), "a");

    std::vector<std::string> copy{"x"};
    // The target takes the source's size as well as its texts: one element becomes four.
    CopyStringArray(texts, copy);
    EXPECT_EQ(copy, texts);
}

} // namespace
} // namespace zn

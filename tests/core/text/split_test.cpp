// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/basic/vb.h"
#include "support/case_names.h"

namespace zn {
namespace {

using Words = std::vector<std::string>;

// One text to split and the words expected from it. The name also chooses the function under test:
// see the prefix check in the test body.
struct SplitCase {
    const char* name;
    const char* text;
    // A set of characters, each of which separates words by itself, not one separator string.
    const char* separators;
    size_t slots; // last subscript of the word array
    // Compared from subscript 1 on.
    Words expected;
    int count;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplitWordsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitWordsTest, Splits)
{
    const SplitCase& c = GetParam();
    // One element more than the last subscript, and filled with "old" so that slots left unwritten
    // can be recognised.
    Words words(c.slots + 1, "old");
    std::int16_t count = -1;
    // True when the name starts with "Quoted", so a new case has to be named with care.
    if (std::string(c.name).rfind("Quoted", 0) == 0)
        SplitQuotedWords(c.text, words, count, c.separators);
    else
        SplitWords(c.text, words, count, c.separators);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(Words(words.begin() + 1, words.begin() + 1 + static_cast<long>(c.expected.size())),
              c.expected);
    // Subscript 0 is not part of the result and must stay untouched.
    EXPECT_EQ(words[0], "old");
}

// Runs of separators count as one, and empty text still gives one empty word. With 3 slots, "one
// two three four" stops after "three" and drops the rest. A quote groups words only at the start
// of a word, so in ab"cd it is an ordinary character.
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
    // Only subscript 0 exists, so there is no place for the first word.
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
    // Unlike SplitWords, this keeps empty fields: "a||c" gives three. A delimiter at the end
    // closes the last field without opening another, so "|" is one empty field. Fields beyond the
    // last slot are dropped.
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
        // Must stop the test on a mismatch, because the next line uses count to form a range in
        // the array.
        ASSERT_EQ(count, static_cast<int>(c.expected.size()));
        EXPECT_EQ(Words(fields.begin() + 1, fields.begin() + 1 + count), c.expected);
    }
    // Empty text gives no field at all and leaves the array as it was, where SplitWords counts one
    // empty word.
    Words untouched{"x", "y"};
    std::int16_t count = 5;
    SplitAtDelimiter("", untouched, count, '|');
    EXPECT_EQ(count, 0);
    EXPECT_EQ(untouched, (Words{"x", "y"}));
}

TEST(TextArrays, AddUniqueAndCopy)
{
    // The placeholder for subscript 0; the array grows with each text added after it.
    std::vector<std::string> texts{""};
    std::int16_t count = 0;
    AddUniqueString("a", count, texts, true);
    AddUniqueString("b", count, texts, true);
    // With the last argument true a text already present is skipped, so the count stays at 2.
    AddUniqueString("a", count, texts, true);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(texts, (std::vector<std::string>{"", "a", "b"}));
    // With false the text is added even though it is there already.
    AddUniqueString("a", count, texts, false);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(texts.back(), "a");

    // The copy starts with a different size and content, and both must be replaced.
    std::vector<std::string> copy{"x"};
    CopyStringArray(texts, copy);
    EXPECT_EQ(copy, texts);
}

} // namespace
} // namespace zn

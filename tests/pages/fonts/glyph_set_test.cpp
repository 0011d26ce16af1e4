// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>

#include "calc/aspects/aspect_set.h"
#include "calc/aspects/point_selection.h"
#include "core/files/settings_access.h"
#include "pages/fonts/glyph_fixture.h"
#include "support/case_names.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// One row of the glyph table: what the program asks for, the code it must get
// and the plain text of that code.
struct GlyphRow {
    const char* name;
    // Letters other than 's' and 'a' are looked up as points.
    char kind; // 's' sign, 'a' aspect, 'p' point
    int index;
    int code;
    const char* text;
};

void PrintTo(const GlyphRow& c, std::ostream* os)
{
    *os << c.name;
}

// Each row runs as a test of its own on a newly created glyph set.
class GlyphTable : public GlyphSetTest, public ::testing::WithParamInterface<GlyphRow> {};

TEST_P(GlyphTable, CodeAndText)
{
    const GlyphRow& row = GetParam();
    GlyphSet& g = Init();
    const auto i = static_cast<std::int16_t>(row.index);
    // The chosen lookup returns the glyph as a string, which is then compared as a single byte and
    // fed back through GlyphToText.
    const std::string glyph = row.kind == 's'   ? g.Sign(i)
                              : row.kind == 'a' ? g.Aspect(i)
                                                : g.Point(i);
    EXPECT_EQ(glyph, C(row.code));
    EXPECT_EQ(g.GlyphToText(glyph), row.text);
}

// Codes mostly run on from a base: Gemini is 127 + 3 = 130, Square 141 + 4 = 145, Moon 181 + 1 =
// 182. The rows sit where a run breaks. Aries would be 128 but gets 220, Conjunction would be 142
// but gets 223, and the points jump from 217 at 36 to 229 at 37, after which the base is 192: Eris
// is 192 + 50 = 242.
INSTANTIATE_TEST_SUITE_P(
    Edges, GlyphTable,
    ::testing::Values(
        GlyphRow{"AriesOverridden", 's', 1, 220, "Ar"},
        GlyphRow{"TaurusOverridden", 's', 2, 221, "Ta"}, GlyphRow{"Gemini", 's', 3, 130, "Ge"},
        GlyphRow{"CapricornFirstOption", 's', 10, 137, "Cp"},
        GlyphRow{"Pisces", 's', 12, 139, "Pi"},
        GlyphRow{"ThirteenthIsRetrograde", 's', 13, 140, "R"},
        GlyphRow{"Conjunction", 'a', 1, 223, "Cnj "}, GlyphRow{"Opposition", 'a', 2, 224, "Opp "},
        GlyphRow{"Trine", 'a', 3, 225, "Tri "}, GlyphRow{"Square", 'a', 4, 145, "Sqr "},
        GlyphRow{"TriSeptile", 'a', 16, 226, "TSpt"}, GlyphRow{"Novile", 'a', 17, 227, "Nov "},
        GlyphRow{"BiNovile", 'a', 18, 159, "BNv "}, GlyphRow{"QuadriNovile", 'a', 19, 228, "QNv "},
        GlyphRow{"ContraParallel", 'a', 26, 167, "Cpl "},
        GlyphRow{"VernalPoint", 'p', 0, 181, "P0"}, GlyphRow{"Moon", 'p', 1, 182, "Mon"},
        GlyphRow{"Sun", 'p', 3, 184, "Sun"}, GlyphRow{"Uranus", 'p', 10, 191, "Ura"},
        GlyphRow{"Pluto", 'p', 12, 193, "Plu"}, GlyphRow{"Point36", 'p', 36, 217, "P36"},
        GlyphRow{"Point37", 'p', 37, 229, "P37"}, GlyphRow{"Eris", 'p', 50, 242, "Eri"}),
    test::NameOfCase{});

// Two codes can share one text: Sign(1) now returns 220, yet 128 still reads "Ar". Text that holds
// a replaced code therefore stays readable.
TEST_F(GlyphSetTest, OverriddenCodesKeepTheirTexts)
{
    GlyphSet& g = Init();
    EXPECT_EQ(g.GlyphToText(C(128)), "Ar");
    EXPECT_EQ(g.GlyphToText(C(142)), "Cnj ");
    EXPECT_EQ(g.GlyphToText(C(250)), "Cp");
    EXPECT_EQ(g.GlyphToText(C(218)), "Spirit");
    EXPECT_EQ(g.GlyphToText(C(175)), "Spirit");
    // The degree sign has no replacement text and comes back as its own byte, which is why the
    // mixed text below still ends in code 176.
    EXPECT_EQ(g.GlyphToText(C(176)), C(176));
    EXPECT_EQ(g.GlyphToText(C(222)), "D");
    EXPECT_EQ(g.GlyphToText(C(168)), "SEcl");
    EXPECT_EQ(g.GlyphToText(C(169)), "LEcl");
    // These codes are accepted and give an empty text, unlike a code below the table, which
    // throws.
    for (int empty : {127, 141, 170, 174, 177, 180, 219, 243, 244, 247, 249, 252, 253})
        EXPECT_EQ(g.GlyphToText(C(empty)), "") << empty;
    // Only the glyph codes are replaced: 184 becomes "Sun", while the plain " 12" passes through.
    EXPECT_EQ(g.GlyphsToText(g.Point(3) + " 12" + g.Degree()), "Sun 12" + C(176));
}

TEST_F(GlyphSetTest, MarksAndCompositeGlyphs)
{
    GlyphSet& g = Init();
    EXPECT_EQ(g.Degree(), C(176));
    EXPECT_EQ(g.Second(), "''");
    EXPECT_EQ(g.Retrograde(), g.Sign(13));
    EXPECT_EQ(g.Direct(), C(222));
    EXPECT_EQ(g.SpiritGlyph(), C(218));
    // The glyphs keep the order of the arguments: point 3 (184) comes before point 1 (182).
    EXPECT_EQ(g.Midpoint(3, 1), C(184) + "/" + C(182));
    EXPECT_EQ(g.PointOrPoint(3, 1), C(184) + "|" + C(182));
    EXPECT_TRUE(g.ForceTrueTypeForGlyph(C(218)));
    EXPECT_TRUE(g.ForceTrueTypeForGlyph(C(243)));
    // The answer is for a string that is exactly one glyph; a second character makes it false even
    // though the first is 218.
    EXPECT_FALSE(g.ForceTrueTypeForGlyph(C(218) + "x"));
}

TEST_F(GlyphSetTest, IndexesOutsideTheTablesThrowAndChangeNothing)
{
    GlyphSet& g = Init();
    EXPECT_THROW(g.Sign(0), std::out_of_range);
    // Index 13 is still valid because it holds the retrograde mark, so 14 is the first index past
    // the signs.
    EXPECT_THROW(g.Sign(14), std::out_of_range);
    EXPECT_THROW(g.Aspect(27), std::out_of_range);
    EXPECT_THROW(g.Point(101), std::out_of_range);
    EXPECT_THROW(g.SetPoint(-1, "x"), std::out_of_range);
    EXPECT_THROW(g.SetSymbolToText(126, "x"), std::out_of_range);
    // An empty string has no code to look up and is an invalid argument; "A" has one, 65, but it
    // lies outside the table.
    EXPECT_THROW(g.GlyphToText(""), std::invalid_argument);
    EXPECT_THROW(g.GlyphToText("A"), std::out_of_range);
    // A point's glyph is one character: an empty string is stored as a blank, and a longer one is
    // cut to its first character.
    g.SetPoint(51, "");
    EXPECT_EQ(g.Point(51), " ");
    g.SetPoint(52, "xyz");
    EXPECT_EQ(g.Point(52), "x");
}

struct OptionRow {
    const char* name;
    const char* stored; // nullptr: key absent
    int code;
};

void PrintTo(const OptionRow& c, std::ostream* os)
{
    *os << c.name;
}

class PlutoChoice : public GlyphSetTest, public ::testing::WithParamInterface<OptionRow> {};

TEST_P(PlutoChoice, StoredCodePicksTheOption)
{
    // The key must be written before Init, because creating the glyph set reads the choice. A null
    // row writes nothing and so tests the absent key.
    if (GetParam().stored)
        WriteIniString(kMainSection, "PlutoGlyph", GetParam().stored);
    EXPECT_EQ(Init().Point(12), C(GetParam().code));
}

// 193 is the first option and the fallback: an absent key, a blank value and a number that is none
// of the options all lead to it.
INSTANTIATE_TEST_SUITE_P(Options, PlutoChoice,
                         ::testing::Values(OptionRow{"Second", "254", 254},
                                           OptionRow{"Third", "255", 255},
                                           OptionRow{"Missing", nullptr, 193},
                                           OptionRow{"Empty", " ", 193},
                                           OptionRow{"NoOption", "999", 193}),
                         test::NameOfCase{});

TEST_F(GlyphSetTest, ChoosingAnOptionWritesOnlyAChange)
{
    GlyphSet& g = Init();
    // The first option is already in force, so choosing it leaves the key absent; choosing the
    // second stores its code, 250, and changes Sign(10) at once.
    g.CapricornOptions().which(1);
    EXPECT_EQ(ReadIniString(kMainSection, "CapricornGlyph", "absent"), "absent");
    g.CapricornOptions().which(2);
    EXPECT_EQ(ReadIniString(kMainSection, "CapricornGlyph"), "250");
    EXPECT_EQ(g.Sign(10), C(250));
    g.SpiritOptions().which(2);
    EXPECT_EQ(g.SpiritGlyph(), C(175));
    // Choosing the second option changes the current glyph only; the first option can still be
    // asked for by its number.
    EXPECT_EQ(g.SpiritOptions().Alternate(1), C(218));
    // The Part of Spirit is no point of the table: point 53 keeps no glyph.
    EXPECT_EQ(g.Point(53), "");
}

TEST_F(GlyphSetTest, ExtraGlyphFile)
{
    // None of these three lines becomes an entry: one is a comment and the others have fewer than
    // three fields. The count below is therefore 26 + 2 = 28.
    std::string file = "# comment|1|2\r\nx\r\nTwo|fields\r\n";
    // The fields are abbreviation, index and glyph code: i = 26 writes "Ast26|1026|126".
    for (int i = 1; i <= 26; ++i)
        file += "Ast" + std::to_string(i) + "|" + std::to_string(1000 + i) + "|" +
                std::to_string(100 + i) + "\r\n";
    // The fourth field is an older code of the same glyph, so 200 leads to 150; a fifth field is
    // ignored. The "Bad" line still counts as an entry.
    file += "Old|5|150|200|ignored\r\nBad|x|151\r\n";
    WriteFileBytes(folder_ + "AstGlyphs2.dat", file);
    GlyphSet& g = Init();
    ASSERT_EQ(g.NumExtraPoints(), 28);
    EXPECT_EQ(g.ExtraAbbr(1), "Ast1");
    EXPECT_EQ(g.ExtraIndex(26), 1026);
    EXPECT_EQ(g.ExtraChar(26), C(126));
    EXPECT_EQ(g.ExtraIndex(28), 0); // a field that does not convert stays 0
    EXPECT_EQ(g.ExtraChar(28), C(151));
    EXPECT_THROW(g.ExtraAbbr(51), std::out_of_range);
    // The string is updated in place and the result tells whether an older code was found; without
    // a match it stays as it was.
    std::string older = C(200);
    EXPECT_TRUE(g.ExtraCharUpdate(older));
    EXPECT_EQ(older, C(150));
    std::string low = "A";
    EXPECT_FALSE(g.ExtraCharUpdate(low));
    EXPECT_EQ(low, "A");
}

// The entry count is an Int16: a file of 32,770 entries starts the program
// with 32,767 of them, the entries past the last replacing it.
TEST_F(GlyphSetTest, ExtraGlyphFileOfMoreEntriesThanTheCountHolds)
{
    std::string file;
    // The remainder keeps the index field below 30000 while the names run on to "E32770", so the
    // entries are told apart by name.
    for (int i = 1; i <= 32770; ++i)
        file += "E" + std::to_string(i) + "|" + std::to_string(i % 30000) + "|200\r\n";
    WriteFileBytes(folder_ + "AstGlyphs2.dat", file);
    // A pointer, since a reference could not be declared outside the macro and bound inside it.
    GlyphSet* g = nullptr;
    ASSERT_NO_THROW(g = &Init());
    ASSERT_EQ(g->NumExtraPoints(), 32767);
    EXPECT_EQ(g->ExtraAbbr(32766), "E32766");
    EXPECT_EQ(g->ExtraAbbr(32767), "E32770");
}

// The file's numbers have '.' as their decimal point whatever the user's
// locale; a field that is no number, "nan" included, stays 0.
TEST_F(GlyphSetTest, ExtraGlyphNumbersReadTheSameUnderAGermanLocale)
{
    // Fractions are rounded to the nearest number, 1001.4 to 1001 and 100.6 to 101, and a leading
    // plus sign is accepted.
    WriteFileBytes(folder_ + "AstGlyphs2.dat", "One|1001.4|100.6\r\nTwo|nan|+101\r\n");
    // Copied into a string because a later setlocale call may overwrite the text it returned.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    GlyphSet& g = Init();
    // Restored before the first assertion, as a failing ASSERT leaves the test at once and the
    // locale would carry over to later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(g.NumExtraPoints(), 2);
    EXPECT_EQ(g.ExtraIndex(1), 1001);
    EXPECT_EQ(g.ExtraChar(1), C(101));
    EXPECT_EQ(g.ExtraIndex(2), 0);
    EXPECT_EQ(g.ExtraChar(2), C(101));
}

// The aspect code's glyphs are the glyph set's: the standard aspects' codes
// are one table, the point glyphs are handed to the calculation.
TEST_F(GlyphSetTest, AspectCodeAsksTheGlyphSet)
{
    WriteFileBytes(folder_ + "AstGlyphs2.dat", "Old|5|150|200\r\n");
    Init();
    for (int n = 1; n <= kStandardAspectCount; ++n)
        EXPECT_EQ(StandardAspectGlyph(n), TheGlyphSet->Aspect(static_cast<std::int16_t>(n)))
            << "aspect " << n;
    EXPECT_EQ(StandardAspectGlyph(1), C(223));
    // One past the last aspect gives a blank here, where the glyph set's own Aspect(27) throws.
    EXPECT_EQ(StandardAspectGlyph(27), " ");
    EXPECT_EQ(PointGlyphOrBlank(3), C(184));
    // A user point's stored older glyph code is brought up to date.
    TakeUserPointGlyphs({{51, C(200)}});
    // The extra glyph file written above maps 200 to 150, so the set must exist before the user's
    // glyphs are handed over.
    EXPECT_EQ(TheGlyphSet->Point(51), C(150));
    // With the glyph set gone, the same call that gave code 184 falls back to a blank.
    ResetGlyphSet();
    EXPECT_EQ(PointGlyphOrBlank(3), " ");
}

} // namespace
} // namespace zn::test

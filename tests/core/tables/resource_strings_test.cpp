// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/resource_strings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/case_names.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks how a numbered text is found: group plus index forms the id, a loaded language file is
// asked first, and the program's own table answers for ids it lacks. Entries can hold parts
// divided by bars, which the part lookup and the caption and tooltip helpers split. The loaded
// language and the locale override are shared state, so TearDown clears both; otherwise later
// lookups would see foreign texts.
class ResourceStringsTest : public ::testing::Test {
  protected:
    void TearDown() override
    {
        FreeLanguageResources();
        SetLocaleTextOverride(LocaleLanguageAbbreviation, std::nullopt);
    }
};

struct LookupCase {
    const char* name;
    int group, index, part; // part 0: the whole text through GetResourceText
    const char* text;
};

// GoogleTest finds this overload through the namespace of LookupCase and prints the case name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << c.name;
}

// This suite needs no TearDown because its lookups neither load a language nor set an override.
class ResourceLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ResourceLookupTest, GivesTheProgramsOwnText)
{
    const LookupCase& c = GetParam();
    std::string text = c.part == 0 ? GetResourceText(c.group, c.index)
                                   : GetResourceTextPart(c.group, c.index, c.part);
    EXPECT_EQ(text, c.text);
}

// Parts count from 1: "Ar|Aries" gives "Aries" for part 2 and nothing for part 3, while an entry
// without a bar comes back whole for part 1. Unknown ids give a text naming the group and index,
// also when their sum, such as 32000 + 1000, does not fit a signed 16-bit number.
INSTANTIATE_TEST_SUITE_P(
    Table, ResourceLookupTest,
    ::testing::Values(LookupCase{"SignWhole", 330, 1, 0, "Ar|Aries"},
                      LookupCase{"SignName", 330, 1, 2, "Aries"},
                      LookupCase{"NoBarGivesWhole", 470, 1, 1, "Natal"},
                      LookupCase{"NegativePartGivesWhole", 330, 12, -1, "Pi|Pisces"},
                      LookupCase{"PartBeyondEntryIsEmpty", 330, 1, 3, ""},
                      LookupCase{"EmptyFirstPart", 100, 26, 1, ""},
                      LookupCase{"LeadingBlankKept", 760, 40, 3, " The Imum Coeli"},
                      LookupCase{"GroupZero", 0, 17, 0, "ID: 0 17"},
                      LookupCase{"MissingId", 100, 99, 0, "Bad Res Request: 100 99"},
                      LookupCase{"Beyond16Bits", 32000, 1000, 0, "Bad Res Request: 32000 1000"},
                      LookupCase{"LastChartType", 490, 80, 0, "Z-Analogue Diurn Arc"},
                      LookupCase{"DegreeSignInUtf8", 630, 10, 0, "0\u00b0 Aries"},
                      LookupCase{"ToolbarTip", 10000, 53, 2, "Toggle Geocentric/Heliocentric"},
                      LookupCase{"ArabicMansionName", 300, 1, 1, "Alnath"},
                      LookupCase{"ArabicMansionMeaning", 300, 28, 3, "The Belly of the Fish"},
                      LookupCase{"NakshatraNatureMeaning", 700, 6, 3, "Sharp or dreadful"},
                      LookupCase{"ChineseMansionQualities", 730, 21, 3, "Luck varies, Water, Ape"},
                      LookupCase{"ChartDatabaseCaption", 1400, 1, 0, "Chart Database"},
                      LookupCase{"ChartDatabaseCheckTip", 1400, 32, 2, "Put first chart last"}),
    test::NameOfCase{});

TEST_F(ResourceStringsTest, LanguageFileReplacesTextsAndLacksFallBackToOwnTexts)
{
    std::string dir = test::MakeTempFolder("lang");
    test::WriteFileBytes(dir + "ZN5DE.strings",
                         "; German\r\n331=Wi|Widder\r\n441=Jan|Januar\r\nbroken line\r\n");
    // Mode 0 takes the language from the locale; the first two letters of "DEU" lead to
    // ZN5DE.strings.
    SetLocaleTextOverride(LocaleLanguageAbbreviation, "DEU");
    ASSERT_TRUE(LoadLanguageResources(0, "", "ZN5", dir));
    // The comment line and the line without an equals sign do not make the load fail.
    EXPECT_TRUE(LanguageResourcesLoaded());
    // Group 330 plus index 1 is id 331, the number used in the file.
    EXPECT_EQ(GetResourceTextPart(330, 1, 2), "Widder");
    EXPECT_EQ(GetResourceText(440, 1), "Jan|Januar");
    // Id 332 is not in the file, so the program's own text answers.
    EXPECT_EQ(GetResourceText(330, 2), "Ta|Taurus");
    EXPECT_EQ(GetResourceText(100, 99), "Bad Res Request: 100 99");
    FreeLanguageResources();
    EXPECT_EQ(GetResourceText(330, 1), "Ar|Aries");
}

TEST_F(ResourceStringsTest, MissingLanguageFileLeavesTheOwnTable)
{
    std::string dir = test::MakeTempFolder("lang");
    SetLocaleTextOverride(LocaleLanguageAbbreviation, "DEU");
    // A missing file is reported by the return value alone, and lookups go on with the program's
    // table.
    EXPECT_FALSE(LoadLanguageResources(0, "", "ZN5", dir));
    EXPECT_FALSE(LanguageResourcesLoaded());
    EXPECT_EQ(GetResourceText(330, 1), "Ar|Aries");
}

TEST_F(ResourceStringsTest, ModeTwoTakesTheGivenCodeAndModeOneLoadsNothing)
{
    std::string dir = test::MakeTempFolder("lang");
    // The file is named in lower case while the prefix is "ZN5", so the search must not depend on
    // the case of the name.
    test::WriteFileBytes(dir + "zn5fr.strings", "331=Bé|Bélier\n");
    // The matching file already exists here, which shows that mode 1 itself prevents the load.
    EXPECT_FALSE(LoadLanguageResources(1, "fr", "ZN5", dir));
    ASSERT_TRUE(LoadLanguageResources(2, "fr", "ZN5", dir));
    EXPECT_EQ(GetResourceTextPart(330, 1, 2), "Bélier");
}

// The compiled table is generated from the reviewable text resource; every
// entry there must come back unchanged (a stale generated file fails here).
TEST(ProgramStringTableTest, MatchesTheTextResource)
{
    std::string bytes =
        test::ReadFileBytes(std::string(ZN_RESOURCES_DIR) + "strings/zenthra.strings");
    ASSERT_FALSE(bytes.empty());
    size_t start = 0, entries = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // On a last line without a newline, end is npos; substr then limits the oversized length
        // to the rest of the text, and the next line ends the loop.
        std::string line = bytes.substr(start, end - start);
        start = end == std::string::npos ? bytes.size() : end + 1;
        if (line.empty() || line[0] == ';')
            continue;
        // The split is at the first equals sign, so further ones stay part of the text.
        size_t eq = line.find('=');
        ASSERT_NE(eq, std::string::npos) << line;
        int id = std::stoi(line.substr(0, eq));
        // With index 0 the group is the full id, so ids need not be taken apart into group and
        // index.
        EXPECT_EQ(GetResourceText(id, 0), line.substr(eq + 1)) << id;
        ++entries;
    }
    // Guards against a text file that has lost most of its entries, for which the loop alone would
    // still pass.
    EXPECT_GT(entries, 600u);
}

TEST_F(ResourceStringsTest, LocaleLanguageNamesTheFile)
{
    const char* saved = std::getenv("LC_ALL");
    // The value is copied because setenv may invalidate the pointer returned by getenv.
    std::string keep = saved ? saved : "";
    struct Case {
        const char* locale;
        const char* code;
    };
    // Language and country form the code: "de_DE" gives "DE" plus "D". "C" and "POSIX" count as US
    // English, and a bare language gives just its two letters.
    for (Case c : {Case{"de_DE.UTF-8", "DED"}, Case{"C.UTF-8", "ENU"}, Case{"POSIX", "ENU"},
                   Case{"fr", "FR"}}) {
        setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(GetLocaleText(LocaleLanguageAbbreviation), c.code) << c.locale;
    }
    // An unset variable is removed again rather than left empty, since the two are different
    // states for later tests.
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(ResourceStringsTest, LanguageTextsAreCutTo254Characters)
{
    std::string dir = test::MakeTempFolder("lang");
    // The text has 255 characters in 257 bytes, as each accented letter takes two bytes. The cut
    // keeps 254 characters, or 255 bytes, so it counts characters and does not split a letter.
    test::WriteFileBytes(dir + "ZN5XX.strings",
                         "91=" + std::string(253, 'a') + "\xc3\xa9\xc3\xa9\n");
    ASSERT_TRUE(LoadLanguageResources(2, "xx", "ZN5", dir));
    EXPECT_EQ(GetResourceText(90, 1), std::string(253, 'a') + "\xc3\xa9");
}

TEST(LoadResourceTextArrayTest, FillsTheArrayOrOnlyCountElements)
{
    std::vector<std::string> classes(18, "x");
    // A count of 0 fills the whole array; element 0 receives index 1 of the group.
    LoadResourceTextArray(470, classes, 0);
    EXPECT_EQ(classes.front(), "Natal");
    EXPECT_EQ(classes.back(), "van Dam");

    std::vector<std::string> five(18, "x");
    // With a count of 5, elements 0 to 4 are filled and the mark in element 5 must survive.
    LoadResourceTextArray(470, five, 5);
    EXPECT_EQ(five[4], "Combined");
    EXPECT_EQ(five[5], "x");
}

TEST(ControlTextTest, ControlKeepsCaptionOnEmptyPartButFormClearsIt)
{
    // The bar comes first, so the caption part is empty: a control keeps its caption, whereas the
    // form variant below sets an empty one.
    ControlResourceText control = ControlTextFromEntry("|Recently used files");
    EXPECT_FALSE(control.setCaption);
    EXPECT_TRUE(control.setToolTip);
    EXPECT_EQ(control.toolTip, "Recently used files");

    ControlResourceText form = FormControlTextFromEntry("|Recently used files");
    EXPECT_TRUE(form.setCaption);
    EXPECT_EQ(form.caption, "");
    EXPECT_TRUE(form.setToolTip);

    // Without a bar the whole entry is the caption, and the tooltip is left alone.
    ControlResourceText plain = ControlTextFromEntry("&Find...");
    EXPECT_TRUE(plain.setCaption);
    EXPECT_FALSE(plain.setToolTip);
}

TEST(TagNumberTest, TakesTheLeadingNumber)
{
    EXPECT_EQ(TagNumber("31"), 31);
    // Reading stops at the first character that cannot continue a whole number, so the fraction is
    // dropped, not rounded.
    EXPECT_EQ(TagNumber("2.5"), 2);
    EXPECT_EQ(TagNumber("12abc"), 12);
    EXPECT_EQ(TagNumber("abc"), 0);
    EXPECT_EQ(TagNumber(""), 0);
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/interpretations/interp_file.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "reports/interpretations/interp_compiler.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Builds interpretation files in a temporary folder, opens them through the shared InterpFiles
// state and checks which text, or which fallback, a lookup gives. Newer files come from
// BuildInterpFile, while the older layout is put together byte by byte, so both header forms pass
// through the same OpenInterpFile and ReadInterpText. InterpType has to be set before opening,
// since it decides the file name, and the names and sexes put into a text are taken from
// InterpFiles when it is read. The index arithmetic is also tested alone, without a file.
class InterpFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        folder = test::MakeTempFolder("interp");
        // File names are appended to this string directly, so the folder has to end with its own
        // separator for the files to land inside it.
        InterpFiles.Choice.folder = folder;
    }
    void TearDown() override { test::ResetProgramState(); }

    // Writes a version 300 file for the transits type and opens it.
    void Open300(const InterpFileContents& contents)
    {
        // A failed ASSERT leaves just this helper, not the calling test, which then runs on with
        // no file open.
        std::string bytes, error;
        ASSERT_TRUE(BuildInterpFile(contents, bytes, error)) << error;
        test::WriteFileBytes(folder + "transits.int", bytes);
        InterpFiles.InterpType = itTransits;
        ASSERT_TRUE(OpenInterpFile());
    }

    std::string Text(int category, int a, int b, int c, bool* noText = nullptr)
    {
        std::string text;
        bool none = false;
        ReadInterpText(category, a, b, c, text, none);
        if (noText)
            *noText = none;
        return text;
    }

    std::string folder;
    ScopedRecordingMessages messages;
};

InterpFileContents TwoAspects(int pairOrder)
{
    InterpFileContents c;
    c.pairOrder = pairOrder;
    // The order in the list gives the file's aspect numbers: Square, program aspect 4, becomes
    // file aspect 1 and Conjunction, program aspect 1, becomes 2. Because the two numberings
    // differ, mixing them up shows in the tests.
    c.aspects = {{4, "Square"}, {1, "Conjunction"}};
    return c;
}

TEST_F(InterpFileTest, HeaderAspectTableAndNamesAreLoaded)
{
    InterpFileContents c = TwoAspects(-1);
    c.balances[2] = {1, 2.5f, 7.25f};
    c.texts[{icIntroduction, 0, 0, 0}] = "Intro";
    Open300(c);
    EXPECT_EQ(InterpFiles.InterpFileVersion, 300);
    EXPECT_EQ(InterpFiles.InterpPairOrder, -1);
    EXPECT_EQ(InterpFiles.InterpAspectCount, 2);
    // The map is indexed by program aspect and gives the file's aspect number, with 0 for an
    // aspect the file lacks, such as 2 here.
    EXPECT_EQ(InterpFiles.InterpAspectMap[4], 1);
    EXPECT_EQ(InterpFiles.InterpAspectMap[1], 2);
    EXPECT_EQ(InterpFiles.InterpAspectMap[2], 0);
    EXPECT_EQ(InterpFiles.InterpAspectNames[1], "Square");
    EXPECT_EQ(InterpFiles.InterpAspectNames[2], "Conjunction");
    // 166 header bytes, 52 for the 26 two-byte map entries, 24 for two names of 12 bytes, and 1
    // because file positions count from 1: 243.
    EXPECT_EQ(InterpFiles.InterpIndexBase, 166 + 52 + 24 + 1);
    EXPECT_EQ(InterpFiles.InterpBalanceTable[2].weighted, 1);
    EXPECT_FLOAT_EQ(InterpFiles.InterpBalanceTable[2].high, 7.25f);
    EXPECT_EQ(InterpFiles.InterpInfoType, 14); // 0 becomes "Chart Point"
    EXPECT_EQ(InterpFiles.OpenInterpType, itTransits);
    EXPECT_EQ(Text(icIntroduction, 0, 0, 0), "Intro");
}

TEST_F(InterpFileTest, BothOrdersAreDistinctWithPairOrderMinusOne)
{
    InterpFileContents c = TwoAspects(-1);
    // The middle number is the file's aspect number, so 1 means Square here. In the text, %1 and
    // %2 take the two names, and [he/she/1] chooses by the first person's sex, where 1 picks the
    // second word.
    c.texts[{icAspect, ptMars, 1, ptSun}] = "Mars to Sun, %1 and %2 [he/she/1]";
    c.texts[{icAspect, ptSun, 1, ptMars}] = "Sun to Mars";
    Open300(c);
    InterpFiles.InterpChartNames = {"Ann", "Bob"};
    InterpFiles.InterpChartSexes = {1, 0};
    EXPECT_EQ(Text(icAspect, ptMars, 1, ptSun), "Mars to Sun, Ann and Bob she");
    EXPECT_EQ(Text(icAspect, ptSun, 1, ptMars), "Sun to Mars");
}

TEST_F(InterpFileTest, OneEntryPerPairSwapsNamesWhenThePairWasTurned)
{
    InterpFileContents c = TwoAspects(0);
    c.texts[{icAspect, ptSun, 1, ptMars}] = "%1 with %2, [his/her/1] way";
    Open300(c);
    InterpFiles.InterpChartNames = {"Ann", "Bob"};
    // The sexes must turn together with the names: for the turned pair the first person is Bob
    // with sex 0, so [his/her/1] gives "his".
    InterpFiles.InterpChartSexes = {1, 0};
    EXPECT_EQ(Text(icAspect, ptSun, 1, ptMars), "Ann with Bob, her way");
    // (Mars, Sun) reads the entry of (Sun, Mars) and keeps each person with
    // the planet of their own chart.
    EXPECT_EQ(Text(icAspect, ptMars, 1, ptSun), "Bob with Ann, his way");
    // Without a second name nothing is swapped.
    InterpFiles.InterpChartNames = {"Ann", ""};
    EXPECT_EQ(Text(icAspect, ptMars, 1, ptSun), "Ann with , her way");
}

TEST_F(InterpFileTest, TopicsWithoutTextsAndOutOfRangeItems)
{
    InterpFileContents c = TwoAspects(-1);
    // The compiler refuses a text that begins with the mark; files made by
    // other tools may hold one, so it is put into the bytes by hand.
    c.texts[{icAspect, ptMars, 1, ptSun}] = "Xo text included for this topic. Really none.";
    c.texts[{icPointInSign, ptMars, 5, 0}] = "Mars in Leo";
    std::string bytes, error;
    ASSERT_TRUE(BuildInterpFile(c, bytes, error)) << error;
    const std::size_t mark = bytes.find("Xo text included");
    ASSERT_NE(mark, std::string::npos);
    // Replacing one byte keeps the text's length, so the positions and lengths already in the
    // index still fit.
    bytes[mark] = 'N';
    test::WriteFileBytes(folder + "transits.int", bytes);
    InterpFiles.InterpType = itTransits;
    ASSERT_TRUE(OpenInterpFile());
    struct Case {
        const char* name;
        int category, a, b, c;
        std::string text;
        bool noText;
    };
    // An empty result has two meanings that noText tells apart: a marked entry is a known topic
    // with nothing to say (false), a missing entry is not (true). Aspect 2 is within the file's
    // two aspects and just has no entry, while aspect 3 lies beyond them and gives the
    // out-of-range text.
    const Case cases[] = {
        {"marked empty", icAspect, ptMars, 1, ptSun, "", false},
        {"entry without text", icAspect, ptMars, 2, ptSun, "", true},
        {"absent section", icPointInHouse, ptMars, 1, 0, kInterpNoSectionText, true},
        {"aspect above K", icAspect, ptMars, 3, ptSun, kInterpOutOfRangeText, true},
        {"point 0", icAspect, 0, 1, ptSun, kInterpOutOfRangeText, true},
        {"point 51 in aspects", icAspect, 51, 1, ptSun, "", true},
        {"point 51 in signs", icPointInSign, 51, 1, 0, "", true},
        {"sign 0", icPointInSign, 1, 0, 0, kInterpOutOfRangeText, true},
        {"a text", icPointInSign, ptMars, 5, 0, "Mars in Leo", false},
    };
    for (const Case& k : cases) {
        bool noText = false;
        EXPECT_EQ(Text(k.category, k.a, k.b, k.c, &noText), k.text) << k.name;
        EXPECT_EQ(noText, k.noText) << k.name;
    }
}

// A version 250 file by hand: 154-byte header (19 sections), pair order 0,
// K = 1, N = 36.
// 0 version | 2 sections 1..19 | 78 pair order | 82 K | 84 flags | 98 low | 126 high
// 154 aspect map (26 x 2) | 206 one name (12) | 218 index base (position 219)
std::string Version250File()
{
    test::Bytes b;
    b.I16(250);
    b.I32(6); // category 1 at section position 6
    for (int i = 2; i <= 18; ++i)
        b.I32(0);
    b.I32(12); // category 19 right after category 1's entry
    // Pair order (4 bytes), K (2) and 70 zero bytes for flags, low and high limits fill offsets 78
    // to 153, so the aspect map starts at 154 as the layout requires.
    b.I32(0).I16(1).Fill(14 + 28 + 28, 0);
    b.I16(1); // program aspect 1 is file aspect 1
    for (int i = 2; i <= 26; ++i)
        b.I16(0);
    b.Text("Conjunction", 12);
    // Index base 219: category 1 entry at 219 + 6, category 19 from 219 + 12;
    // the (3, 1, 5) entry: ((3 - 1) 36 + 5 - 1) 1 + 0 = 76.
    const size_t base = 219;
    // An index entry is a four-byte text position followed by a two-byte length.
    const size_t entry = 6;
    // 219 + 12 + 6 * 1296 + 1 = 8008, which lies past the last of the 36 * 36 aspect entries, so
    // the texts cannot overwrite the index.
    const size_t textsAt = base + 12 + entry * 36 * 36 + 1;
    b.At(base - 1 + 6).I32(static_cast<std::int32_t>(textsAt)).I16(5);
    // Positions stored in the file count from 1 but At() takes an offset from 0, hence base - 1
    // here, while the stored textsAt + 5 is left as it is.
    b.At(base - 1 + 12 + entry * 76).I32(static_cast<std::int32_t>(textsAt + 5)).I16(10);
    // The two texts stand together without a separator; the stored lengths 5 and 10 divide them
    // into "Intro" and "%1 then %2".
    b.At(textsAt - 1).Raw("Intro%1 then %2");
    return b.Str();
}

TEST_F(InterpFileTest, OlderHeaderIsConvertedAndItsPairOrderApplied)
{
    test::WriteFileBytes(folder + "transits.int", Version250File());
    InterpFiles.InterpType = itTransits;
    ASSERT_TRUE(OpenInterpFile());
    EXPECT_EQ(InterpFiles.InterpFileVersion, 250);
    EXPECT_EQ(InterpFiles.InterpIndexBase, 219);
    EXPECT_EQ(InterpFiles.InterpAspectMap[1], 1);
    EXPECT_EQ(Text(icIntroduction, 0, 0, 0), "Intro");
    InterpFiles.InterpChartNames = {"Ann", "Bob"};
    EXPECT_EQ(Text(icAspect, 3, 1, 5), "Ann then Bob");
    EXPECT_EQ(Text(icAspect, 5, 1, 3), "Bob then Ann");
    EXPECT_EQ(Text(icAspect, 37, 1, 3), kInterpOutOfRangeText); // beyond N = 36
    EXPECT_EQ(Text(20, 1, 2, 0), kInterpNoSectionText);
}

TEST_F(InterpFileTest, DamagedAndRefusedFiles)
{
    // A length past the end of the file gives the read error text.
    std::string bytes = Version250File();
    // Cutting three bytes leaves 7 of the 10 that the aspect entry promises. Header and index are
    // untouched, so opening still succeeds and the damage shows when the text is read.
    bytes.resize(bytes.size() - 3);
    test::WriteFileBytes(folder + "transits.int", bytes);
    InterpFiles.InterpType = itTransits;
    ASSERT_TRUE(OpenInterpFile());
    bool noText = false;
    EXPECT_EQ(Text(icAspect, 3, 1, 5, &noText), kInterpReadErrorText);
    EXPECT_TRUE(noText);

    // Version 301 is refused with its message; K = 27 is refused.
    CloseInterpFile();
    InterpFiles.OpenInterpType = 0;
    std::string newer = Version250File();
    // The version is stored low byte first: 301 is 0x012D, so the bytes are 0x2D and 0x01.
    newer[0] = static_cast<char>(301 & 0xFF);
    newer[1] = static_cast<char>(301 >> 8);
    test::WriteFileBytes(folder + "transits.int", newer);
    EXPECT_FALSE(OpenInterpFile());
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->Last().title, kInterpVersionTitle);
    EXPECT_EQ(messages->Last().text, kInterpVersionText);
    EXPECT_EQ(Text(icIntroduction, 0, 0, 0), kInterpReadErrorText);

    std::string tooMany = Version250File();
    // Offset 82 is the low byte of K. 27 is one more than the 26 entries of the aspect map.
    tooMany[82] = 27;
    test::WriteFileBytes(folder + "transits.int", tooMany);
    EXPECT_FALSE(OpenInterpFile());
    EXPECT_EQ(InterpFiles.OpenInterpType, -1);

    // A missing file is told and nothing is open.
    std::filesystem::remove(folder + "transits.int");
    messages->Clear();
    EXPECT_FALSE(OpenInterpFile());
    EXPECT_EQ(messages->shown.size(), 1u);
}

TEST_F(InterpFileTest, TypesNamingTheSameFileShareIt)
{
    InterpFileContents c = TwoAspects(-1);
    c.texts[{icIntroduction, 0, 0, 0}] = "Shared";
    std::string bytes, error;
    ASSERT_TRUE(BuildInterpFile(c, bytes, error));
    test::WriteFileBytes(folder + "progress.int", bytes);
    InterpFiles.InterpType = itProgressions;
    ASSERT_TRUE(OpenInterpFile());
    std::filesystem::remove(folder + "progress.int");
    // With the file deleted, an open that went back to the disk would fail, so success here proves
    // that the open file was kept.
    InterpFiles.InterpType = itDirections; // also "progress": no reopen
    EXPECT_TRUE(OpenInterpFile());
    EXPECT_EQ(Text(icIntroduction, 0, 0, 0), "Shared");
    InterpFiles.InterpType = itTransits; // another file: reopened, and missing
    EXPECT_FALSE(OpenInterpFile(false));
    EXPECT_EQ(InterpFilePathOfType(itSolarReturn), folder + "SolReturn.int");
}

TEST(InterpIndex, EntryNumbersByVersionAndPairOrder)
{
    // N = 26, 36, 50 by version; K = 5.
    EXPECT_EQ(InterpEntryNumber(19, 3, 2, 5, 150, 0, 5), (26 * 2 - 2 * 1 / 2 + 2) * 5 + 1);
    // Version 150 stores a pair once, in a triangle, and does so even with pair order -1. Points 1
    // and 2 take 26 + 25 = 51 pairs, and point 5 is two after 3, so pair 53 and aspect 2 give 53 *
    // 5 + 1 = 266.
    EXPECT_EQ(InterpEntryNumber(19, 5, 2, 3, 150, -1, 5), (26 * 2 - 2 * 1 / 2 + 2) * 5 + 1);
    // From version 250 the pair order counts: -1 keeps (5, 3) as given, entry 731, while 0 on the
    // next line sorts it to (3, 5), entry 381.
    EXPECT_EQ(InterpEntryNumber(19, 5, 2, 3, 250, -1, 5), (4 * 36 + 2) * 5 + 1);
    EXPECT_EQ(InterpEntryNumber(19, 5, 2, 3, 250, 0, 5), (2 * 36 + 4) * 5 + 1);
    // Version 300 puts the aspect before the second point, so the 50 second points of one aspect
    // lie together: 500 + 50 + 4 = 554.
    EXPECT_EQ(InterpEntryNumber(19, 5, 2, 3, 300, 0, 5), 2 * 50 * 5 + 1 * 50 + 4);
    EXPECT_EQ(InterpEntryNumber(19, 5, 6, 3, 300, 0, 5), -1);
    EXPECT_EQ(InterpEntryNumber(16, 51, 1, 0, 300, 0, 5), -1);
    EXPECT_EQ(InterpEntryNumber(16, 37, 1, 0, 250, 0, 5), -1);
    // An item has three entries, for emphasis 0 to 2, so item 2 with emphasis 2 is 1 * 3 + 2 = 5.
    EXPECT_EQ(InterpEntryNumber(7, 2, 2, 0, 300, 0, 5), 5);
    EXPECT_EQ(InterpEntryNumber(20, 4, 2, 0, 300, 0, 5), 50 + 3);
    // The pair (4, 3) is sorted to (3, 4) and the single point 2 leads the index. Category 22
    // names that point last instead of first, so its arguments on the next line reach the same
    // number, 2603.
    EXPECT_EQ(InterpEntryNumber(21, 2, 4, 3, 300, 0, 5), 2500 + 100 + 3);
    EXPECT_EQ(InterpEntryNumber(22, 4, 3, 2, 300, 0, 5), 2500 + 100 + 3);
    EXPECT_EQ(InterpBodyCount(199), 26);
    EXPECT_EQ(InterpBodyCount(299), 36);
    EXPECT_EQ(InterpBodyCount(300), 50);
}

} // namespace
} // namespace zn

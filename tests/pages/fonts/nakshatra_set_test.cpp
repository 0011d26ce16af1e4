// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <clocale>
#include <fstream>
#include <stdexcept>
#include <string>

#include "pages/fonts/nakshatra_set.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// Checks how a nakshatra set takes its names, abbreviations, symbols and font from a text file,
// and its colours from binary files or by blending the colours of the signs. Read writes a text
// into the test's folder and returns a set loaded from it, while the colour tests begin with an
// empty set and call its colour methods directly. Colours builds the bytes of a colour file,
// consecutive 32-bit numbers counting up from first, and serves both as input and as the expected
// result of saving. The colour methods report failure through a bool argument.
std::string Colours(int count, int first)
{
    Bytes bytes;
    for (int n = 0; n < count; ++n)
        bytes.I32(first + n);
    return bytes;
}

class NakshatraTest : public ::testing::Test {
  protected:
    void SetUp() override { folder_ = MakeTempFolder("nak"); }
    // Each call overwrites the same file but loads a new set, so nothing is carried over from an
    // earlier text.
    NakshatraMgr Read(const std::string& text)
    {
        WriteFileBytes(folder_ + "NakGlyphs.dat", text);
        NakshatraMgr set;
        set.ReadDataFile(folder_ + "NakGlyphs.dat");
        return set;
    }
    std::string folder_;
};

TEST_F(NakshatraTest, ShippedFileNamesAll27)
{
    NakshatraMgr set;
    set.ReadDataFile(std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/NakGlyphs.dat");
    EXPECT_EQ(set.Name(1), "Ashwini");
    EXPECT_EQ(set.Name(27), "Revati");
    EXPECT_EQ(set.Abbr(12), "UPh");
    for (int n = 1; n <= 27; ++n) {
        EXPECT_FALSE(set.Name(n).empty()) << n;
        // Char returns one byte even when no symbol was read, and that byte is then zero; testing
        // for an empty string would miss it.
        EXPECT_NE(set.Char(n)[0], '\0') << n;
    }
    // No font has nakshatra symbols: the set names none, and the wheels
    // write the abbreviations.
    EXPECT_EQ(set.Font(), "");
}

// The numbers of the data file have '.' as their decimal point whatever the
// user's locale.
TEST_F(NakshatraTest, NumbersReadTheSameUnderAGermanLocale)
{
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    // The file has to be read while the German locale is in force. 6.4 rounds to nakshatra 6, and
    // codes 67 and 68 are "C" and "D".
    const NakshatraMgr set = Read("6.4,Ardra,Ard,67\r\n+7,Punarvasu,Pun,68\r\n");
    // Put back before the checks, which need only the values already read.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(set.Name(6), "Ardra");
    EXPECT_EQ(set.Char(6), "C");
    EXPECT_EQ(set.Name(7), "Punarvasu");
    EXPECT_EQ(set.Char(7), "D");
}

TEST_F(NakshatraTest, DataFileLines)
{
    // The fields are number, name, abbreviation and symbol code. Blanks around a line are dropped,
    // and a code may be decimal or hexadecimal with a small x: 0x41 and 65 both give "A".
    const NakshatraMgr set = Read("# c\r\n"
                                  "font:lower\r\n"
                                  "  1,Ashwini,Ashwini,0x41  \r\n"
                                  "2,Bharani,B,65\r\n"
                                  "3,Krittika,Kri,0X41\r\n"
                                  "4,Rohini,Roh,300\r\n"
                                  "28,Extra,Ext,66\r\n"
                                  "5,Short,Sh\r\n"
                                  "6.4,Ardra,Ard,67,ignored\r\n"
                                  "Font:\r\n");
    EXPECT_EQ(set.Font(), "");
    // An abbreviation is exactly three characters: "Ashwini" is cut to "Ash" and "B" is padded
    // with two blanks.
    EXPECT_EQ(set.Abbr(1), "Ash");
    EXPECT_EQ(set.Abbr(2), "B  ");
    EXPECT_EQ(set.Char(1), "A");
    EXPECT_EQ(set.Char(2), "A");
    // The capital X is not taken as a hexadecimal prefix, so the symbol is the zero byte.
    EXPECT_EQ(set.Char(3), std::string(1, '\0'));
    EXPECT_EQ(set.Char(4), std::string(1, '\0')); // out of a byte: unchanged
    // A line of three fields is skipped whole. The abbreviation keeps its initial zero bytes,
    // which differ from the blanks used for padding.
    EXPECT_EQ(set.Name(5), "");
    EXPECT_EQ(set.Abbr(5), std::string(3, '\0'));
    EXPECT_EQ(set.Name(6), "Ardra");
    EXPECT_EQ(set.Char(6), "C");
    EXPECT_THROW(set.Name(0), std::out_of_range);
    // Numbers run from 1 to 27. The file's line for 28 was passed over without an error, but
    // asking for 28 throws.
    EXPECT_THROW(set.Color(28), std::out_of_range);
}

TEST_F(NakshatraTest, ColourFilesAreReadOnlyAndWholeOrNothing)
{
    NakshatraMgr set;
    bool failed = false;
    const std::string path = folder_ + "colours.cnk";
    WriteFileBytes(path, Colours(27, 0x010203));
    set.ReadColorFile(path, false, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(set.Color(1), 0x010203);
    // The file's numbers go to the nakshatras in order, so number n holds the first value plus n -
    // 1.
    EXPECT_EQ(set.Color(27), 0x010203 + 26);
    EXPECT_EQ(set.FillColor(1), 0);

    const std::string shortFile = folder_ + "short.cnk";
    // Ten numbers instead of 27: had they been taken over before the shortage was noticed,
    // Color(1) would now be 0x50.
    WriteFileBytes(shortFile, Colours(10, 0x50));
    set.ReadColorFile(shortFile, false, failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(set.Color(1), 0x010203);

    ScopedRecordingMessages messages;
    const std::string missing = folder_ + "missing.cnk";
    set.ReadColorFile(missing, true, failed);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(std::ifstream(missing).good()); // reading never creates the file

    // Starts as true so that the false below can only come from the call.
    bool saveFailed = true;
    set.SaveColorFile(folder_ + "saved.cnk", false, saveFailed);
    EXPECT_FALSE(saveFailed);
    // Only the 27 main colours are written, 27 x 4 = 108 bytes in the layout that ReadColorFile
    // takes.
    EXPECT_EQ(ReadFileBytes(folder_ + "saved.cnk"), Colours(27, 0x010203));

    // Saving again replaces the file whole; a read-only file is not replaced
    // behind its permission.
    WriteFileBytes(folder_ + "saved.cnk", "old");
    set.SaveColorFile(folder_ + "saved.cnk", false, saveFailed);
    EXPECT_FALSE(saveFailed);
    EXPECT_EQ(ReadFileBytes(folder_ + "saved.cnk"), Colours(27, 0x010203));
    WriteFileBytes(folder_ + "kept.cnk", "old");
    ::chmod((folder_ + "kept.cnk").c_str(), 0444);
    set.SaveColorFile(folder_ + "kept.cnk", false, saveFailed);
    EXPECT_TRUE(saveFailed);
    EXPECT_EQ(ReadFileBytes(folder_ + "kept.cnk"), "old");
    ::chmod((folder_ + "kept.cnk").c_str(), 0644);
}

TEST_F(NakshatraTest, ColoursBlendFromTheSignsAroundEachMiddle)
{
    std::string signs;
    // Each channel changes evenly with the sign and stays within a byte. Virgo (6) is 60, 120, 140
    // and Libra (7) is 70, 140, 130 from the lowest byte up, so their halfway colour is 65, 130,
    // 135.
    for (int s = 1; s <= 12; ++s)
        signs += Colours(1, s * 10 | (s * 20) << 8 | (200 - s * 10) << 16);
    WriteFileBytes(folder_ + "signs.csg", signs);
    NakshatraMgr set;
    bool failed = true;
    set.InterpolateSignColors(folder_ + "signs.csg", false, failed);
    ASSERT_FALSE(failed);
    // Nakshatra 14's middle is 180 deg: half Virgo (6), half Libra (7).
    EXPECT_EQ(set.Color(14) & 0xFF, 65);
    EXPECT_EQ((set.Color(14) >> 8) & 0xFF, 130);
    EXPECT_EQ((set.Color(14) >> 16) & 0xFF, 135);
    // Nakshatra 1 (6 deg 40') is 0.722 of the way from Pisces to Aries.
    // Red: 0.278 x 120 + 0.722 x 10 = 40.6.
    EXPECT_EQ(set.Color(1) & 0xFF, 41);
}

TEST_F(NakshatraTest, FontIsTheSizeAt96DotsPerInch)
{
    NakshatraMgr set = Read("Font:Nak Font\r\n");
    // Size 9 becomes 9 x 96 / 72 = 12 units high, and the factor 1.5 makes the width 12 x 1.5 =
    // 18.
    const FontRequest request = set.CreateFontResource(9, 1.5f, false, true);
    EXPECT_EQ(request.Face, "Nak Font");
    EXPECT_EQ(request.Height, 12);
    EXPECT_EQ(request.Width, 18);
    EXPECT_EQ(request.Weight, 100);
    EXPECT_TRUE(request.Italic);
}

} // namespace
} // namespace zn::test

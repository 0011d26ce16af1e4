// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/colour_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/files/folder_paths.h"
#include "core/messages/text_input.h"
#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks how colour tables are read from binary files and how named colour schemes are listed,
// read, saved, applied, deleted and compared. The first fixture loads small files built by the
// byte helpers into a table of its own and looks at which entries changed. The second works on the
// scheme file inside a temporary home, with message and input boxes replaced by recorders, and
// resets the program state around each test. A save asks for a name while it runs, so a test must
// set the answer before calling it.
std::string Shorts(std::initializer_list<int> values)
{
    test::Bytes b;
    for (int v : values)
        b.I16(v);
    return b.Str();
}

// The values rise by one, so an entry read from the wrong offset shows up as a wrong number.
std::string Longs(int count, int32_t first)
{
    test::Bytes b;
    for (int i = 0; i < count; ++i)
        b.I32(first + i);
    return b.Str();
}

// The table starts filled with 777 and the status with 99, values the files and the loader do not
// produce in these tests, so an untouched entry can be told from a written one. Colours are
// numbered from 1, hence 15 places for 14 colours.
class ColourFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        dir_ = test::MakeTempFolder("colours");
        table_.fill(777);
    }
    // Returns the full path, so a call can stand directly as the loader's file argument.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        test::WriteFileBytes(dir_ + name, bytes);
        return dir_ + name;
    }
    std::string dir_;
    std::array<int32_t, 15> table_{};
    int16_t status_ = 99;
    ScopedRecordingMessages rec;
};

TEST_F(ColourFileTest, TwentyEightBytesAreSixteenColourNumbers)
{
    // Fourteen two-byte numbers make 28 bytes, and that size selects the short form. Each number
    // picks one of sixteen fixed colours: the fifth is 4, so table_[5] becomes dark red, with red
    // in the lowest byte.
    LoadColourFile(Write("a.csg", Shorts({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15})), table_,
                   14, status_);
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(table_[1], 0x000000);
    EXPECT_EQ(table_[2], 0x800000); // 0, 0, 128
    EXPECT_EQ(table_[5], 0x000080); // 128, 0, 0
    EXPECT_EQ(table_[8], 0xC0C0C0);
    EXPECT_EQ(table_[13], 0x0000FF); // 255, 0, 0
    EXPECT_EQ(table_[14], 0xFFFFFF);
}

TEST_F(ColourFileTest, FiftySixBytesAreColourValues)
{
    // Fourteen four-byte values make 56 bytes, which are taken as colours directly. The first goes
    // to entry 1 and entry 0 is left alone.
    LoadColourFile(Write("b.csg", Longs(14, 0x123456)), table_, 14, status_);
    EXPECT_EQ(table_[1], 0x123456);
    EXPECT_EQ(table_[14], 0x123456 + 13);
    EXPECT_EQ(table_[0], 777);
}

TEST_F(ColourFileTest, ShortFileAndBadNumbersLeaveEntries)
{
    // Five numbers for twelve entries. 16 and -1 are outside 0 to 15, so entries 2 and 3 keep
    // their value, but reading goes on and 12 still lands in entry 4. Entries past the end of the
    // file stay as they were.
    LoadColourFile(Write("c.csg", Shorts({9, 16, -1, 12, 0})), table_, 12, status_);
    EXPECT_EQ(table_[1], 0xFF0000);
    EXPECT_EQ(table_[2], 777);
    EXPECT_EQ(table_[3], 777);
    EXPECT_EQ(table_[4], 0x0000FF);
    EXPECT_EQ(table_[5], 0);
    EXPECT_EQ(table_[6], 777);
    EXPECT_EQ(table_[12], 777);
}

TEST_F(ColourFileTest, MissingFileReportsAndKeepsTheTable)
{
    LoadColourFile(dir_ + "none.cas", table_, 14, status_);
    EXPECT_EQ(status_, -1);
    EXPECT_EQ(table_[1], 777);
    EXPECT_EQ(rec->Last().title, "File Open Error");
}

TEST_F(ColourFileTest, NewAspectFileIsBlackInTheLongForm)
{
    ASSERT_TRUE(CreateColourFile(dir_ + "mine.cas", 3));
    // 104 bytes are 26 aspects of four bytes each, and a zero value is black.
    EXPECT_EQ(test::ReadFileBytes(dir_ + "mine.cas"), std::string(104, '\0'));
    EXPECT_EQ(ColourFileExtension(3), ".cas");
    std::array<int32_t, 27> aspects;
    aspects.fill(5);
    LoadColourFile(dir_ + "mine.cas", aspects, 26, status_);
    EXPECT_EQ(aspects[1], 0);
    EXPECT_EQ(aspects[26], 0);
}

class ColourSchemeTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home_.emplace();
        MakeFolderPath(FolderPaths[fpPointsColors]);
    }
    void TearDown() override
    {
        // Checked at teardown, so a prompt with another title fails whichever test raised it.
        // Tests that save nothing have an empty list.
        for (const TextInputRequest& request : input->asked)
            EXPECT_EQ(request.title, "Save Color Scheme");
        test::ResetProgramState();
    }
    // The value input box answers with a name; "" is its Cancel.
    void AnswerName(const std::string& answer)
    {
        if (answer.empty())
            input->Cancel();
        else
            input->Confirm(answer);
    }
    std::optional<test::TempHome> home_;
    ScopedRecordingMessages rec;
    ScopedRecordingTextInput input;
};

TEST_F(ColourSchemeTest, ShippedSchemesAreListedAndLoadTheirFiles)
{
    // The user files update brings the template's colour files into the folder.
    for (const auto& entry : std::filesystem::directory_iterator(FolderPaths[fpProgram] +
                                                                 "User Files/Points & Colors/"))
        std::filesystem::copy_file(entry.path(),
                                   FolderPaths[fpPointsColors] + entry.path().filename().string());
    ColourSchemeRecord screen;
    ReadColourScheme(screen, 0, "Dark Background");
    EXPECT_EQ(screen.Name, "Dark Background");
    EXPECT_EQ(screen.Signs, "elements");
    EXPECT_EQ(screen.BackColor, 0);
    EXPECT_EQ(screen.Palette, 1);
    // The order is not alphabetical: "Light Background" comes before "Dark Background". Kind 0
    // lists the screen schemes and kind 1 the printer ones.
    EXPECT_EQ(ListColourSchemes(0),
              (std::vector<std::string>{"Light Background", "Dark Background"}));
    EXPECT_EQ(ListColourSchemes(1), std::vector<std::string>{"Std"});

    ColourSchemeRecord current;
    current.Signs = "in force";
    current.BackColor = 42;
    InitColourSchemes({"", "Std", "Light Background", "Dark Background"}, current);
    EXPECT_EQ(ColourSchemeTable[0].Signs, "in force") << "no name: the scheme in force";
    EXPECT_EQ(ColourSchemeTable[0].BackColor, 42);
    EXPECT_EQ(ColourSchemeTable[1].BackColor, 0) << "the printer takes no background";
    InitColourSchemes({"Light Background", "Std", "Light Background", "Dark Background"}, current);
    const std::string settingsSigns = ProgramSettings.ColSgnFileName;
    LoadColourScheme(ColourSchemeTable[0], 0, {});
    // The colour files copied in above are what keep this load free of error messages.
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_EQ(SignColours[1], 0x0000FF); // fire signs red
    EXPECT_EQ(AspectColours[2], 0x0000FF);
    EXPECT_EQ(PointColours[7], 0x0000FF); // Mars
    EXPECT_EQ(ColourSchemeTable[0].BackColor, 16777215);
    EXPECT_EQ(LastAppliedSchemeSlot, 0);
    EXPECT_EQ(ProgramSettings.ColSgnFileName, settingsSigns) << "the settings are the caller's";
}

TEST_F(ColourSchemeTest, SaveReplacesAnExistingSchemeAndCancelSavesNothing)
{
    ColourSchemeRecord scheme;
    ReadColourScheme(scheme, 0, "Light Background");
    scheme.Signs = "mysigns";
    scheme.BackGraphic = "";
    scheme.BackColor = 255;
    AnswerName("Light Background");
    bool saved = false;
    SaveColourScheme(scheme, 0, "Light Background", saved);
    EXPECT_TRUE(saved);

    ColourSchemeRecord back;
    back.BackGraphic = "kept.jpg";
    ReadColourScheme(back, 0, "Light Background");
    EXPECT_EQ(back.Signs, "mysigns");
    EXPECT_EQ(back.BackColor, 255);
    // An empty picture has no key, so reading keeps the record's own value.
    EXPECT_EQ(back.BackGraphic, "kept.jpg");
    const std::string ini = test::ReadFileBytes(ColourSchemeFile());
    const size_t section = ini.find("[Screen: Light Background]");
    ASSERT_NE(section, std::string::npos);
    // Cuts out this one section, since others may have the same key. If no further '[' follows,
    // find returns npos and the length is simply large enough to take the rest.
    const std::string own = ini.substr(section, ini.find('[', section + 1) - section);
    EXPECT_EQ(own.find("BackGraphic"), std::string::npos) << own;
    // Still two screen schemes: saving under an existing name replaced its section and did not add
    // a third.
    EXPECT_EQ(ListColourSchemes(0).size(), 2u);

    AnswerName("");
    // The flag is still true from the first save, so a false afterwards shows that cancelling sets
    // it.
    SaveColourScheme(scheme, 0, "x", saved);
    EXPECT_FALSE(saved);
}

TEST_F(ColourSchemeTest, PrinterSchemesNeverTouchTheBackground)
{
    ColourSchemeRecord printer;
    printer.BackColor = 42;
    printer.Signs = "print";
    AnswerName("Mono");
    bool saved = false;
    SaveColourScheme(printer, 1, "", saved);
    ASSERT_TRUE(saved);
    ColourSchemeRecord back;
    back.BackColor = 7;
    ReadColourScheme(back, 1, "Mono");
    EXPECT_EQ(back.Signs, "print");
    // The 7 set before reading survives, so the 42 of the saved record did not come back through
    // the file.
    EXPECT_EQ(back.BackColor, 7);
    LoadColourScheme(back, 1, {});
    EXPECT_EQ(LastAppliedSchemeSlot, 1);
}

TEST_F(ColourSchemeTest, DeleteArtEntriesAndPaletteClamp)
{
    ColourSchemeRecord scheme;
    ReadColourScheme(scheme, 0, "Dark Background");
    DeleteColourScheme(0, "Dark Background");
    EXPECT_EQ(ListColourSchemes(0), std::vector<std::string>{"Light Background"});
    WriteArtSchemeEntry(3, "");
    WriteArtSchemeEntry(2, "Mine");
    std::string ini = test::ReadFileBytes(ColourSchemeFile());
    // An empty name leaves no Scheme3 entry at all, not even a key without a value.
    EXPECT_EQ(ini.find("Scheme3"), std::string::npos);
    EXPECT_NE(ini.find("Scheme2=Mine"), std::string::npos);

    test::WriteFileBytes(ColourSchemeFile(), "[Screen: Odd]\r\nPalette=5\r\n");
    // Starting from 2 shows that the result comes from the file: the out-of-range 5 turns into 0,
    // neither the old value nor the nearest limit.
    scheme.Palette = 2;
    ReadColourScheme(scheme, 0, "Odd");
    EXPECT_EQ(scheme.Palette, 0);
}

TEST_F(ColourSchemeTest, TileFlagAndNameAreNotCompared)
{
    ColourSchemeRecord a, b;
    a.Name = "A";
    b.Name = "B";
    b.TileGraphic = true;
    EXPECT_TRUE(ColourSchemesEqual(a, b));
    b.BackGraphic = "x.jpg";
    EXPECT_FALSE(ColourSchemesEqual(a, b));
}

} // namespace
} // namespace zn

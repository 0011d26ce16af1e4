// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/basic/file_open.h"
#include "pages/wheel/wheel_design.h"
#include "pages/wheel/wheel_design_load.h"
#include "pages/wheel/wheel_design_text.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

namespace fs = std::filesystem;

// Tests wheel designs on their way from text form to binary file to the design in use. The text
// tests parse small samples and check fields, error messages and number formats. The shipped
// designs are then compared byte for byte with the encoding of their parsed texts. The last group
// works in a temporary folder and follows a load through choice of path, reading, the remembered
// name and the cache of kept designs. That cache and the remembered name are program-wide state,
// so the fixture resets them before each test.
const std::string kResources = ZN_RESOURCES_DIR;
// The design texts stand in the source tree, beside the tests.
const std::string kTexts = std::string(ZN_FIXTURES_DIR) + "../../tools/wheel_designs/";
const std::string kShipped = kResources + "User Files/Wheels & Dials/";

// Collects the .txt files in sorted order, because a directory iterator gives its entries in no
// defined order.
std::vector<fs::path> DesignTexts()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kTexts))
        if (entry.path().extension() == ".txt")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Parses a text that is expected to be valid. A failure is recorded with the parser's message, but
// the record is still returned, so the caller's later checks run too.
WheelDesignRecord Parse(const std::string& text)
{
    WheelDesignRecord d;
    std::string error;
    EXPECT_TRUE(ParseWheelDesignText(text, d, error)) << error;
    return d;
}

TEST(WheelDesignText, FieldsLandUnderBothSetsOfNames)
{
    // Indexes in the text count from 1 and those in the record from 0, so Circle 2 fills
    // CircleRadius[1] and Position4 fills Position[3]. The word on is stored as -1. A # followed
    // by a colour value is data, while the # after TextStyle 4 starts a comment.
    const WheelDesignRecord d = Parse("Description A test design\n"
                                      "Design NumCircles 3 NumCharts 2 DesignRadius 221\n"
                                      "Design DialDegrees 90 SwapRightHalfLabels on\n"
                                      "Circle 2 Radius 0.75 Colour #102030 Filled on\n"
                                      "CuspLines 2 1 InnerCircle 3 ArrowAscendant on\n"
                                      "CuspTexts 1 2 SignText -1 TextStyle 4  # comment\n"
                                      "ZodiacBands 1 1 Show on BandColour #A0B0C0\n"
                                      "PlanetRing 2 Position4 0.25 AbbreviateSigns on\n"
                                      "SecondPointRing 1 InnerCircle 2\n"
                                      "AspectLines Chart2 2 MarkLength1 -0.5\n");
    // The text gives no version; the parser sets the current one itself.
    EXPECT_EQ(d.Version, 2);
    // The description is padded with blanks to 80 characters: 13 of text and 67 of padding.
    EXPECT_EQ(d.Description, "A test design" + std::string(67, ' '));
    EXPECT_EQ(d.NumCircles, 3);
    EXPECT_EQ(d.NumCharts, 2);
    EXPECT_EQ(d.DialDegrees, 90.0f);
    EXPECT_EQ(d.SwapRightHalfLabels, -1);
    EXPECT_FLOAT_EQ(d.CircleRadius[1], 0.75f);
    EXPECT_EQ(d.CircleColour[1], 0x302010); // red in the low byte
    EXPECT_EQ(d.CircleFilled[1], -1);
    // Where two numbers follow the block name, they go to Band in the same order, so CuspLines 2 1
    // is Band(2, 1).
    EXPECT_EQ(d.CuspLines[WheelDesignRecord::Band(2, 1)].InnerCircle, 3);
    EXPECT_EQ(d.CuspLines[WheelDesignRecord::Band(2, 1)].ArrowAscendant, -1);
    EXPECT_EQ(d.CuspTexts[WheelDesignRecord::Band(1, 2)].SignText, -1);
    EXPECT_EQ(d.CuspTexts[WheelDesignRecord::Band(1, 2)].TextStyle, 4);
    EXPECT_EQ(d.ZodiacBands[0].Show, -1);
    EXPECT_EQ(d.ZodiacBands[0].BandColour, 0xC0B0A0);
    EXPECT_FLOAT_EQ(d.PlanetRing[1].Position[3], 0.25f);
    EXPECT_EQ(d.PlanetRing[1].AbbreviateSigns, -1);
    EXPECT_EQ(d.SecondPointRing[0].InnerCircle, 2);
    EXPECT_EQ(d.AspectLines.Chart2, 2);
    EXPECT_FLOAT_EQ(d.AspectLines.MarkLength1, -0.5f);
}

// A colour value that ends a line is no comment, whatever ends the line.
TEST(WheelDesignText, WindowsLineEndsKeepAColourAtTheEnd)
{
    const std::string lines = "Design NumCircles 3 NumCharts 1 DesignRadius 221 DialDegrees 360\n"
                              "Circle 2 Radius 0.75 Colour #102030\n";
    std::string windows;
    // Turns each line feed into a carriage return and line feed, so both texts differ in their
    // line ends alone.
    for (const char c : lines)
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(Parse(lines).CircleColour[1], 0x302010);
    EXPECT_EQ(Parse(windows).CircleColour[1], 0x302010);
}

TEST(WheelDesignText, BadLinesAreNamed)
{
    WheelDesignRecord d;
    std::string error;
    // The record has 20 rings, so 21 is the first index too many. The message counts lines from 1
    // and names the second one.
    EXPECT_FALSE(ParseWheelDesignText("Design NumCircles 3\nCircle 21 Radius 1\n", d, error));
    EXPECT_EQ(error, "line 2: index out of range: 21");
    EXPECT_FALSE(ParseWheelDesignText("PlanetRing 1 Glyph 3\n", d, error));
    EXPECT_EQ(error, "line 1: unknown field Glyph");
    EXPECT_FALSE(ParseWheelDesignText("Circle 1 Visible yes\n", d, error));
    EXPECT_EQ(error, "line 1: Visible: flag must be on or off: yes");
    // Chart1 has no value after it, which leaves an odd number of words on the line.
    EXPECT_FALSE(ParseWheelDesignText("AspectLines Chart1\n", d, error));
    EXPECT_EQ(error, "line 1: fields and values must come in pairs");
    EXPECT_FALSE(
        ParseWheelDesignText("Design NumCircles 3 NumCharts 1 DialDegrees 360\n", d, error));
    // Each line is valid here, so the fault belongs to the whole design and the message has no
    // line number. Searching backwards from position 0 makes rfind a test of how the message
    // starts.
    EXPECT_EQ(error.rfind("the design needs", 0), 0u) << "no design radius";
}

// Design texts are data: their numbers keep '.' whatever the user's locale;
// a decimal comma and "nan" are no numbers.
TEST(WheelDesignText, NumbersReadWithAPointUnderAGermanLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    WheelDesignRecord d;
    std::string error;
    const bool parsed =
        ParseWheelDesignText("Design NumCircles 3 NumCharts 2 DesignRadius 221 DialDegrees 22.5\n"
                             "Circle 2 Radius 0.75\nPlanetRing 2 Position4 0.25\n"
                             "AspectLines MarkLength1 -1.5e-1\n",
                             d, error);
    WheelDesignRecord bad;
    std::string commaError, nanError;
    // A parser that followed the locale would accept 0,75 here as three quarters.
    const bool commaParsed = ParseWheelDesignText("Circle 2 Radius 0,75\n", bad, commaError);
    const bool nanParsed = ParseWheelDesignText("Circle 1 Radius nan\n", bad, nanError);
    // The locale is restored before the first assertion: a failing ASSERT leaves the test at once,
    // and the German locale would then carry over into later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(d.DialDegrees, 22.5f);
    EXPECT_EQ(d.CircleRadius[1], 0.75f);
    EXPECT_EQ(d.PlanetRing[1].Position[3], 0.25f);
    EXPECT_EQ(d.AspectLines.MarkLength1, -0.15f);
    EXPECT_FALSE(commaParsed);
    EXPECT_EQ(commaError, "line 1: Radius: not a number: 0,75");
    EXPECT_FALSE(nanParsed);
    EXPECT_EQ(nanError, "line 1: Radius: not a number: nan");
}

// Every shipped design is exactly what tools/gen_wheel_files makes of its
// text form, loads without a message and needs no correction.
TEST(ShippedWheelDesigns, DesignsMatchTheirTextFormsAndLoadClean)
{
    ScopedRecordingMessages messages;
    const std::vector<fs::path> texts = DesignTexts();
    // Fixes the number of designs, so that an empty or incomplete folder cannot let the loop pass
    // with nothing checked.
    ASSERT_EQ(texts.size(), 11u);
    for (const fs::path& file : texts) {
        SCOPED_TRACE(file.filename().string());
        const WheelDesignRecord parsed = Parse(ReadFileBytes(file.string()));
        // The texts carry two extensions. Removing .txt leaves the name of the binary file, as
        // uni2.wh1 from uni2.wh1.txt.
        const std::string shipped = kShipped + file.stem().string();
        // Compared inside EXPECT_TRUE so that a mismatch prints the hint and not two binary
        // records.
        EXPECT_TRUE(ReadFileBytes(shipped) == EncodeWheelDesign(parsed)) << "run gen_wheel_files";
        WheelDesignRecord loaded;
        ASSERT_TRUE(ReadWheelDesignFile(shipped, loaded));
        // Validation corrects its argument in place, so it gets a copy and the loaded record stays
        // as it was read.
        WheelDesignRecord again = loaded;
        EXPECT_TRUE(ValidateWheelDesign(again));
        EXPECT_TRUE(EncodeWheelDesign(loaded) == EncodeWheelDesign(parsed));
        // The inner extension tells the kind: .di means a dial, which must have a modulus other
        // than 360.
        const bool dial = file.stem().extension().string().rfind(".di", 0) == 0;
        EXPECT_EQ(loaded.DialDegrees != 360, dial);
        // The last character of the extension is the number of charts: .wh3 gives '3' - '0' = 3.
        EXPECT_EQ(loaded.NumCharts, file.stem().extension().string().back() - '0');
    }
    EXPECT_TRUE(messages->shown.empty());
}

class LoadWheelDesignTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetProgramState();
        options_.folder = MakeTempFolder("designs");
        // The default for type n is element n - 1, so type 2 falls back to bi2.wh2. Most of the
        // names listed here and for the dials are not copied into the folder, so a test that needs
        // another default has to add its file.
        options_.wheelFiles = {"uni2.wh1",  "bi2.wh2",  "tri2.wh3", "quad1.wh4",
                               "quin1.wh5", "uni2.wh1", "uni2.wh1"};
        options_.dialFiles = {"dial90b.di1", "dial90.di2",  "dial90.di3", "dial90.di4",
                              "dial90.di5",  "dial90b.di1", "dial90b.di1"};
        // The uni2.di1 file is a copy of dial90b.di1 under a second name. It gives uni2 both a
        // wheel and a dial form, which the path test needs to tell the two apart.
        for (const char* name : {"uni2.wh1", "uni2.di1", "dial90b.di1", "bi2.wh2"})
            fs::copy_file(kShipped + (std::string(name) == "uni2.di1" ? "dial90b.di1" : name),
                          options_.folder + name);
    }
    WheelDesignOptions options_;
    ScopedRecordingMessages messages_;
};

TEST_F(LoadWheelDesignTest, TypeAndDialStyleChooseTheFile)
{
    const std::string& f = options_.folder;
    // With dialStyle still off, the true argument alone does not select a dial. The lines below
    // show that both must be set before the extension becomes .di1.
    EXPECT_EQ(WheelDesignPath("uni2", 6, true, options_), f + "uni2.wh1");
    options_.dialStyle = true;
    EXPECT_EQ(WheelDesignPath("uni2", 6, true, options_), f + "uni2.di1");
    EXPECT_EQ(WheelDesignPath("uni2", 6, false, options_), f + "uni2.wh1");
    EXPECT_EQ(WheelDesignPath("uni2", 7, true, options_), f + "uni2.di1");
    // An empty name (after a NUL) and a missing file take the type's default.
    EXPECT_EQ(WheelDesignPath(std::string("\0uni2", 5), 2, false, options_), f + "bi2.wh2");
    options_.dialStyle = false;
    EXPECT_EQ(WheelDesignPath("nothere", 2, false, options_), f + "bi2.wh2");
    // Blanks around the name are trimmed, and a name that already holds the folder does not get it
    // a second time.
    EXPECT_EQ(WheelDesignPath(" uni2 ", 1, false, options_), f + "uni2.wh1");
    EXPECT_EQ(WheelDesignPath(f + "bi2", 2, false, options_), f + "bi2.wh2");
    // Type 0 ends at the first default, although bi2.wh2 exists.
    EXPECT_EQ(WheelDesignPath(f + "bi2", 0, false, options_), f + "uni2.wh1");
}

TEST_F(LoadWheelDesignTest, LoadRemembersTheNameAndAFailureLeavesTheDesign)
{
    WheelDesignRecord design;
    // Starts at a value that is neither 0 nor -1, so the 0 below shows that the load sets the
    // status on success too.
    std::int16_t status = 99;
    LoadWheelDesign("uni2", 6, design, status, true, options_);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(design.NumCharts, 1);
    EXPECT_EQ(LoadedDesignName, "uni2");
    EXPECT_EQ(LoadedDesignType, 6);

    // A damaged file: the version message, status -1, the design untouched.
    WriteFileBytes(options_.folder + "bad.wh1", std::string("\x03\x00 short", 8));
    // Kept to show that a failed load changes nothing; comparing the encoded bytes covers all
    // stored fields at once.
    const WheelDesignRecord before = design;
    LoadWheelDesign("bad", 1, design, status, false, options_);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(EncodeWheelDesign(design) == EncodeWheelDesign(before));
    EXPECT_EQ(messages_->Last().text, "Invalid Wheel File Version: " + options_.folder + "bad.wh1");
    // The remembered name also stays with the last design that loaded.
    EXPECT_EQ(LoadedDesignName, "uni2");

    // A design whose radius is 0 cannot be drawn and is refused.
    WheelDesignRecord flat = design;
    flat.DesignRadius = 0;
    // Writing accepts the zero radius, so the refusal below comes from the load.
    ASSERT_TRUE(WriteWheelDesignFile(options_.folder + "flat.wh1", flat));
    LoadWheelDesign("flat", 1, design, status, false, options_);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(design.DesignRadius, before.DesignRadius);
}

// A default design setting left empty ("WheelFile1=") names the designs
// folder itself: the file service's message, status -1, nothing thrown.
TEST_F(LoadWheelDesignTest, AnEmptyDefaultDesignIsAnOpenFailure)
{
    options_.wheelFiles[0] = "";
    WheelDesignRecord design;
    // A marker value: it is still there afterwards if the failed load did not touch the design.
    design.DesignRadius = 123;
    std::int16_t status = 0;
    ASSERT_NO_THROW(LoadWheelDesign("", 1, design, status, false, options_));
    EXPECT_EQ(status, -1);
    EXPECT_EQ(design.DesignRadius, 123);
    ASSERT_EQ(messages_->shown.size(), 1u);
    // The text must contain the file service's own description of error 75, whatever else
    // surrounds it.
    EXPECT_NE(messages_->Last().text.find(FileErrorDescription(75)), std::string::npos)
        << messages_->Last().text;
}

// A design read once is kept while its file is unchanged, and read again as
// soon as the designer saves the file, even within the same instant.
TEST_F(LoadWheelDesignTest, AKeptDesignFollowsItsFile)
{
    const std::string path = options_.folder + "uni2.wh1";
    WheelDesignRecord design;
    std::int16_t status = -1;
    LoadWheelDesign("uni2", 1, design, status, false, options_);
    ASSERT_EQ(status, 0);
    const float radius = design.CircleRadius[0];

    // Saved with a different first circle: the next load shows it.
    WheelDesignRecord changed = design;
    changed.CircleRadius[0] = radius * 0.5f;
    ASSERT_TRUE(WriteWheelDesignFile(path, changed));
    // The rewritten file has the same size and perhaps the same time stamp, so those two alone
    // could not show that it changed.
    LoadWheelDesign("uni2", 1, design, status, false, options_);
    ASSERT_EQ(status, 0);
    EXPECT_FLOAT_EQ(design.CircleRadius[0], radius * 0.5f);

    // Bytes overwritten in place with the size and time put back: the file
    // counts as unchanged, so the kept design is handed out, not reread.
    const fs::file_time_type time = fs::last_write_time(path);
    std::string bytes = ReadFileBytes(path);
    // With every byte 0x7F the version is invalid, so a real read would fail. The successful load
    // below therefore has to come from the kept design.
    std::fill(bytes.begin(), bytes.end(), '\x7f');
    WriteFileBytes(path, bytes);
    fs::last_write_time(path, time);
    LoadWheelDesign("uni2", 1, design, status, false, options_);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(design.CircleRadius[0], radius * 0.5f);
    EXPECT_TRUE(messages_->shown.empty());

    // Forgetting the kept designs reads the damaged file and says so.
    ResetLoadedDesign();
    LoadWheelDesign("uni2", 1, design, status, false, options_);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(messages_->Last().text, "Invalid Wheel File Version: " + path);

    // A file that is gone is not served from the cache.
    ASSERT_TRUE(WriteWheelDesignFile(path, changed));
    LoadWheelDesign("uni2", 1, design, status, false, options_);
    ASSERT_EQ(status, 0);
    fs::remove(path);
    // The default for type 1 is this same uni2.wh1, so there is no other file to fall back on and
    // the load must fail.
    LoadWheelDesign("uni2", 1, design, status, false, options_);
    EXPECT_EQ(status, -1);
}

} // namespace
} // namespace zn::test

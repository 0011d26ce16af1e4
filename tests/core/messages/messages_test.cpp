// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/messages/messages.h"

#include <gtest/gtest.h>

#include "platform/message_service.h"
#include "support/case_names.h"

namespace zn {
namespace {

// Runs the message functions against a recorder in place of real boxes. A ScopedRecordingMessages
// is made before the call under test; it keeps the boxes that would be shown, counts beeps and
// hands back the answer scripted with Answer, so a test calls a function and then reads Last() or
// the beep count. Sounds on or off is a program-wide switch shared by the tests, and one test ends
// with it off, which is why this fixture turns it back on. The caption tests need no recorder, as
// they only compare a list.
class MessagesTest : public ::testing::Test {
  protected:
    void TearDown() override { SetSoundsOn(true); }
    ScopedRecordingMessages rec;
};

TEST_F(MessagesTest, BeepsBeforeTheBoxOnlyWhenSoundsAreOn)
{
    SetSoundsOn(true);
    EXPECT_EQ(ShowMessage("Careful", 48, "Title"), msg::OK);
    EXPECT_EQ(rec->beeps, 1);
    SetSoundsOn(false);
    // The second box is still recorded while the beep count stays at 1: the switch silences the
    // beep but not the box.
    ShowMessage("Careful", 48, "Title");
    EXPECT_EQ(rec->beeps, 1);
    ASSERT_EQ(rec->shown.size(), 2u);
    EXPECT_EQ(rec->Last().style, 48);
    EXPECT_EQ(rec->Last().title, "Title");
}

TEST_F(MessagesTest, ReturnsTheButtonPressed)
{
    rec->Answer(msg::No);
    EXPECT_EQ(ShowMessage("Save?", 35, "Q"), msg::No);
}

struct DrawErrorCase {
    const char* name;
    int number;
    const char* text; // nullptr: nothing shown
};

// googletest finds PrintTo through the namespace of its argument, so it must stay beside the
// struct; a failure then prints the case name instead of raw bytes.
void PrintTo(const DrawErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportDrawErrorTest : public ::testing::TestWithParam<DrawErrorCase> {};

TEST_P(ReportDrawErrorTest, ShowsTheTextForTheError)
{
    ScopedRecordingMessages rec;
    const DrawErrorCase& c = GetParam();
    ReportDrawError("ReDraw", c.number);
    // Without a box there is no last record to read, and a null text must not reach the string
    // comparison below, so the silent case ends here.
    if (!c.text) {
        EXPECT_TRUE(rec->shown.empty());
        return;
    }
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->Last().text, c.text);
    EXPECT_EQ(rec->Last().style, 48);
    EXPECT_EQ(rec->Last().title, "Draw Error");
}

// Three outcomes are covered: 482 shows nothing, 480 and 380 have texts of their own, and 7 gets a
// general text made of the procedure name handed in, "ReDraw", and the error's description.
INSTANTIATE_TEST_SUITE_P(
    Errors, ReportDrawErrorTest,
    ::testing::Values(
        DrawErrorCase{"PrinterError482", 482, nullptr},
        DrawErrorCase{"Memory480", 480,
                      "There is insufficient memory to create this chart or grid image. Choose "
                      "the CLEAR IMAGES option from the VIEW menu to clear all existing images, "
                      "and then try again."},
        DrawErrorCase{"Font380", 380,
                      "An error was encountered whilst attempting to draw or print a chart image. "
                      "The most likely cause is that a required font is not available to "
                      "Windows."},
        DrawErrorCase{"OutOfMemory7", 7, "Error whilst in ReDraw\r\n\r\nOut of memory"}),
    test::NameOfCase{});

TEST(ReportCommandErrorTest, FileNotFoundNamesTheCommandInUpperCase)
{
    ScopedRecordingMessages rec;
    ReportCommandError("c:\\tools\\x.exe", 53);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->Last().text,
              "Unable to execute command.\r\n\r\nError 53: File not found\r\n\r\nFile "
              "C:\\TOOLS\\X.EXE may be missing or in the wrong directory or have missing "
              "association.");
    EXPECT_EQ(rec->Last().style, 16);
    EXPECT_EQ(rec->Last().title, "Task Error");
}

TEST(ReportCommandErrorTest, AccentedLettersAreRaisedAndOtherScriptsKept)
{
    ScopedRecordingMessages rec;
    // The accented letter is raised but the Cyrillic one stays small, while the x right after it
    // still becomes X: a letter that is kept does not end the conversion.
    ReportCommandError("/home/j\u00f6rg/\u0436x", 53);
    EXPECT_NE(rec->Last().text.find("File /HOME/J\u00d6RG/\u0436X may be missing"),
              std::string::npos);
    ReportCommandError("/home/j\u00f6rg/x.sh", 53);
    EXPECT_NE(rec->Last().text.find("File /HOME/J\u00d6RG/X.SH may be missing"), std::string::npos);
}

TEST(ReportCommandErrorTest, OtherErrorsEndAfterTheDescription)
{
    ScopedRecordingMessages rec;
    ReportCommandError("/usr/bin/x", 5);
    EXPECT_EQ(rec->Last().text,
              "Unable to execute command.\r\n\r\nError 5: Invalid procedure call or argument");
}

struct CaptionCase {
    const char* name;
    int style;
    std::vector<std::string> captions;
};

void PrintTo(const CaptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class StandardCaptionsTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(StandardCaptionsTest, FollowTheButtonMasks)
{
    EXPECT_EQ(StandardButtonCaptions(GetParam().style), GetParam().captions);
}

// The low part of the style picks the buttons and the rest picks the icon: 51 is 48 + 3 and gives
// three captions, 36 is 32 + 4 and gives two, 48 and 64 leave 0 and give OK alone.
INSTANTIATE_TEST_SUITE_P(
    Styles, StandardCaptionsTest,
    ::testing::Values(CaptionCase{"Ok48", 48, {"OK"}},
                      CaptionCase{"OkCancel33", 33, {"OK", "Cancel"}},
                      CaptionCase{"AbortRetryIgnore18", 18, {"&Abort", "&Retry", "&Ignore"}},
                      CaptionCase{"YesNoCancel51", 51, {"&Yes", "&No", "Cancel"}},
                      CaptionCase{"YesNo36", 36, {"&Yes", "&No"}},
                      CaptionCase{"RetryCancel21", 21, {"&Retry", "Cancel"}},
                      CaptionCase{"Information64", 64, {"OK"}}),
    test::NameOfCase{});

TEST(ShowMessageBoxWithCheckTest, PassesCheckTextAndReturnsTheTickedState)
{
    ScopedRecordingMessages rec;
    rec->Answer(msg::Yes, true);
    bool checked = false;
    int result = ShowMessageBoxWithCheck("Overwrite?", 51, "Warn", "", "", "",
                                         "Don't show this warning again", checked);
    EXPECT_EQ(result, msg::Yes);
    EXPECT_TRUE(checked);
    EXPECT_EQ(rec->Last().checkBoxText, "Don't show this warning again");
    EXPECT_TRUE(rec->Last().captions.empty());
    EXPECT_EQ(rec->beeps, 0);
}

TEST(ShowMessageBoxWithCheckTest, DropsACaptionForAButtonTheStyleLacks)
{
    ScopedRecordingMessages rec;
    bool checked = true;
    // Style 1 has two buttons, so the third caption is dropped. The empty check text means no
    // check box, and checked, true on entry, comes back false.
    ShowMessageBoxWithCheck("Go?", 1, "T", "Go", "Stay", "Never", "", checked);
    EXPECT_EQ(rec->Last().captions, (std::vector<std::string>{"Go", "Stay"}));
    EXPECT_FALSE(checked);
}

TEST(ShowMessageBoxWithCheckTest, NoCheckBoxReturnsUncheckedWhateverTheSinkSays)
{
    ScopedRecordingMessages rec;
    // The recorder answers ticked on purpose; with no check box text that tick must not reach the
    // caller.
    rec->Answer(msg::OK, true);
    bool checked = true;
    ShowMessageBoxWithCheck("Hi", 64, "T", "", "", "", "", checked);
    EXPECT_FALSE(checked);
    EXPECT_TRUE(rec->Last().checkBoxText.empty());
}

TEST(PlaySoundFileTest, MissingFileGivesTheDefaultBeep)
{
    ScopedRecordingMessages rec;
    PlaySoundFile("/nonexistent/sparkle.wav");
    EXPECT_EQ(rec->beeps, 1);
    EXPECT_TRUE(rec->shown.empty());
}

} // namespace
} // namespace zn

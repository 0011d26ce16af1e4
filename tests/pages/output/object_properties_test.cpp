// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <optional>

#include "pages/model/catalogue_fixture.h"
#include "pages/model/page_class.h"
#include "pages/model/page_file.h"
#include "pages/model/page_format.h"
#include "pages/output/object_properties.h"
#include "pages/output/page_windows.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

using test::ReadFileBytes;

// Tests editing a drawn object's properties and saving them to its page file, the placing of the
// properties window, and the writer for value files. The fixture saves a page of two objects and
// lists one as drawn in window 3. ShowObjectProperties takes the selection from globals and calls
// a function in place of the window; that function edits EditedObjectRecord and clears
// PropertiesCancelled to save. Because this state is global, it is reset before and after each
// test.
class ObjectPropertiesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        test::MakeStandardCatalogue();
        path = *home / "two.pag";
        auto page = std::make_shared<PageClass>();
        page->InitNewPage();
        page->NumCharts = 1;
        // A caption first, then the wheel; the list below holds an entry
        // for the wheel only, so drawn entry 1 belongs to object 2.
        auto wheel = std::make_shared<PageObject>();
        wheel->ObjectClassID = 2;
        wheel->NumCharts = 1;
        wheel->WheelFile = "uni2";
        wheel->UserCaption = "Kept";
        wheel->Zodiac = 0;
        auto caption = std::make_shared<PageObject>();
        caption->ObjectClassID = 1;
        caption->UserCaption = "Title";
        caption->FrameType = 2;
        page->GetFormat(1)->AddObject(caption);
        page->GetFormat(1)->AddObject(wheel);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a page
        // that was not written.
        ASSERT_TRUE(WritePageFile(path, *page));
        // The bytes as first written; the tests that must not save compare the file with them.
        before = ReadFileBytes(path);

        PageWindowRecord& list = PageWindows.WindowDrawnObjects[3];
        list.PageFile = path;
        list.FormatIndex = 1;
        DrawnWheelRecord wheelEntry;
        wheelEntry.ObjectClassID = 2;
        // Counts from 1 within the format, and is the link by which an edit finds its object in
        // the file.
        wheelEntry.ObjectIndex = 2;
        wheelEntry.Left = 10;
        wheelEntry.Top = 10;
        wheelEntry.Right = 110;
        wheelEntry.Bottom = 90;
        wheelEntry.WheelFile = "uni2";
        list.Objects = {wheelEntry};
        // Must name the slot filled above, as the selection is a window number plus an entry
        // number.
        SelectedObjectWindow = 3;
    }
    void TearDown() override { test::ResetProgramState(); }
    // Optional, so that the folder is created in SetUp, after the reset, and not when the fixture
    // is constructed.
    std::optional<test::TempHome> home;
    ScopedRecordingMessages messages;
    std::string path, before;
    PropertiesPlacement placement{100, 50, 400, 300, 200, 150, 1280, 1024};
};

TEST_F(ObjectPropertiesTest, SavedEntryReachesItsOwnObjectOnly)
{
    // Entries count from 1, so this selects Objects[0]; 0 means no selection.
    SelectedObjectIndex = 1;
    ScreenPoint shownAt;
    const bool saved = ShowObjectProperties(placement, [&](ScreenPoint at) {
        shownAt = at;
        // Blanks on both sides of the file names are dropped when saving, as the checks below
        // show.
        EditedObjectRecord.WheelFile = "  uni2b   ";
        EditedObjectRecord.AspectsFile = "Minor ";
        // Index 0 in the record is PointsFile(1) on the page object.
        EditedObjectRecord.PointsFile[0] = " Natal";
        EditedObjectRecord.UserCaption = std::string("Wheel    ") + std::string(11, ' ');
        EditedObjectRecord.Zodiac = 2;
        EditedObjectRecord.Orb = 3.5f;
        PropertiesCancelled = false; // Save
    });
    ASSERT_TRUE(saved);
    // Centre (60, 50) from the window's corner (100, 50), the 200 x 150
    // window centred on it.
    EXPECT_EQ(shownAt.X, 100 + 60 - 100);
    // Half the window's size is taken off the centre: 100 - 75 = 25 down, and 160 - 100 = 60
    // across.
    EXPECT_EQ(shownAt.Y, 50 + 50 - 75);
    // Reading the file again shows that the edit reached the disk and not just the list in memory.
    const PagePtr page = ReadPageFile(path, -1, false);
    ASSERT_TRUE(page);
    const PageObjectPtr& wheel = page->GetFormat(1)->Object(2);
    EXPECT_EQ(wheel->WheelFile, "uni2b");
    EXPECT_EQ(wheel->AspectsFile, "Minor");
    EXPECT_EQ(wheel->PointsFile(1), "Natal");
    EXPECT_EQ(wheel->Zodiac, 2);
    EXPECT_FLOAT_EQ(wheel->Orb, 3.5f);
    EXPECT_EQ(wheel->UserCaption.substr(0, 5), "Wheel");
    // The caption object keeps every setting of its own.
    const PageObjectPtr& caption = page->GetFormat(1)->Object(1);
    // This object stands first on the page, so using the entry's number 1 as the object's number
    // would have overwritten it.
    EXPECT_EQ(caption->UserCaption, "Title");
    EXPECT_EQ(caption->FrameType, 2);
    // The list holds the edited entry.
    EXPECT_EQ(PageWindows.WindowDrawnObjects[3].Objects[0].Zodiac, 2);
}

TEST_F(ObjectPropertiesTest, CancelNoSelectionAndUnknownObjectLeaveTheFile)
{
    SelectedObjectIndex = 1;
    // The callback edits the record but leaves the flag alone, which counts as cancelling.
    EXPECT_FALSE(ShowObjectProperties(placement,
                                      [](ScreenPoint) { EditedObjectRecord.WheelFile = "other"; }));
    EXPECT_FALSE(PropertiesCancelled);
    EXPECT_EQ(ReadFileBytes(path), before);

    SelectedObjectIndex = 0;
    bool shown = false;
    // With nothing selected the callback is not even called.
    EXPECT_FALSE(ShowObjectProperties(placement, [&](ScreenPoint) { shown = true; }));
    EXPECT_FALSE(shown);

    // An entry that does not name its object writes nothing.
    PageWindows.WindowDrawnObjects[3].Objects[0].ObjectIndex = 0;
    SelectedObjectIndex = 1;
    // Even a confirmed save returns false here, since index 0 leads to no object.
    EXPECT_FALSE(ShowObjectProperties(placement, [](ScreenPoint) { PropertiesCancelled = false; }));
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST(PropertiesPosition, KeptOnTheScreen)
{
    DrawnWheelRecord corner;
    corner.Right = 20;
    corner.Bottom = 20;
    // The centre (10, 10) less half the window gives (-90, -65), which is held at 0 in both
    // directions.
    const ScreenPoint topLeft =
        PropertiesWindowPosition(corner, {0, 0, 400, 300, 200, 150, 1280, 1024});
    EXPECT_EQ(topLeft.X, 0);
    EXPECT_EQ(topLeft.Y, 0);
    DrawnWheelRecord far;
    far.Left = 1200;
    far.Right = 1260;
    far.Top = 1000;
    far.Bottom = 1020;
    // Centred, the window would start at (1130, 935); it is pulled back until it ends at 1270 and
    // 1020, short of the screen's 1280 x 1024.
    const ScreenPoint pulled =
        PropertiesWindowPosition(far, {0, 0, 1270, 1020, 200, 150, 1280, 1024});
    EXPECT_EQ(pulled.X, 1270 - 200);
    EXPECT_EQ(pulled.Y, 1020 - 150);
}

TEST(ValueFiles, NumbersAndQuotedTextsOnePerLine)
{
    test::TempHome home;
    const std::string file = home / "values.txt";
    // Whole numbers are written without a decimal point although they are passed as doubles.
    ASSERT_TRUE(WriteValuesToFile(file, {28.0, 4.0, 11.0, 12.0}));
    EXPECT_EQ(ReadFileBytes(file), "28\r\n4\r\n11\r\n12\r\n");
    // Texts and numbers may be mixed in one call; only texts get quotes.
    ASSERT_TRUE(WriteValuesToFile(file, {std::string("Sun"), 2.5, -0.125}));
    EXPECT_EQ(ReadFileBytes(file), "\"Sun\"\r\n2.5\r\n-0.125\r\n");
}

// The numbers keep '.' as their decimal point whatever the user's locale:
// the files are read back as data.
TEST(ValueFiles, NumbersKeepTheirPointUnderAGermanLocale)
{
    test::TempHome home;
    const std::string file = home / "values.txt";
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    // 1e-7 must come out in plain digits, without an exponent. The result is checked only after
    // the locale is restored, because a failing ASSERT would leave the German one set.
    const bool written = WriteValuesToFile(file, {2.5, -0.125, 1e-7, 28.0});
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(written);
    EXPECT_EQ(ReadFileBytes(file), "2.5\r\n-0.125\r\n0.0000001\r\n28\r\n");
}

TEST(ValueFiles, UnwritableFileShowsTheMessageAndKeepsTheOld)
{
    test::TempHome home;
    ScopedRecordingMessages messages;
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const std::string file = home / "missing/values.txt";
    EXPECT_FALSE(WriteValuesToFile(file, {1.0}));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Cannot Write");
    // rfind from position 0 tests for a prefix; whatever follows the blank line is left unchecked.
    EXPECT_EQ(messages->Last().text.rfind("Unable to write file " + file + "\r\n\r\n", 0), 0u);
}

} // namespace
} // namespace zn

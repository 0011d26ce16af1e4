// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

#include "core/files/folder_paths.h"
#include "net/news/lumora_links.h"
#include "net/news/lumora_options.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks how the options and the newest item are loaded from the user and links files in the
// settings folder, how the options are written back, and which dates and downloaded files are
// accepted. A test writes the bytes of a file, calls the loader and then looks at the global
// option and latest-item variables. Program state is reset before and after, so those globals do
// not carry over, and the clock stands at 2026-12-17 so that ages come out as fixed numbers.
class LumoraOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        MakeFolderPath(FolderPaths[fpSettings]);
        clock = std::make_shared<FixedClock>(LocalTime{2026, 12, 17, 10, 0, 0});
        InstallClock(clock);
    }
    void TearDown() override
    {
        InstallClock(nullptr);
        test::ResetProgramState();
    }
    std::string User() const { return FolderPaths[fpSettings] + "kvznuser.ini"; }
    std::string Links() const { return FolderPaths[fpSettings] + "kvznlink.ini"; }

    std::optional<test::TempHome> home;
    std::shared_ptr<FixedClock> clock;
};

TEST_F(LumoraOptionsTest, MissingFilesGiveTheDefaultsAndNoItem)
{
    LoadLumoraOptions();
    EXPECT_TRUE(LumoraAutoCheck);
    EXPECT_EQ(LumoraAutoCheckInterval, 7);
    EXPECT_TRUE(LumoraAutoCheckShowOnUpdate);
    // Year 0 stands for no date.
    EXPECT_EQ(LumoraLatestDate.year, 0);
    EXPECT_TRUE(LumoraLatestTitle.empty());
}

TEST_F(LumoraOptionsTest, UserOptionsAreReadAndWrittenBackAsFlags)
{
    test::WriteFileBytes(User(), "[System]\r\nAutoCheck=0\r\nAutoCheckInterval=14\r\n"
                                 "AutoCheckShowOnUpdate=0\r\n");
    LoadLumoraOptions();
    EXPECT_FALSE(LumoraAutoCheck);
    EXPECT_EQ(LumoraAutoCheckInterval, 14);
    EXPECT_FALSE(LumoraAutoCheckShowOnUpdate);
    // Changes one flag before saving, so that the file must end up holding one true and one false
    // value.
    LumoraAutoCheck = true;
    SaveLumoraOptions();
    // True is stored as -1 and false as 0, whereas the file read above could also have held other
    // numbers.
    EXPECT_EQ(ReadProfileString(User(), "System", "AutoCheck"), "-1");
    EXPECT_EQ(ReadProfileString(User(), "System", "AutoCheckShowOnUpdate"), "0");
}

// A freshly installed file is set up so that the first automatic check is
// due at once and downloads the list.
TEST_F(LumoraOptionsTest, FreshFileIsSetUpForTheFirstCheck)
{
    // The interval of 10000 marks a file as fresh. Loading then turns the check on despite
    // AutoCheck=0 and sets the interval to 10 days.
    test::WriteFileBytes(User(), "[System]\r\nAutoCheck=0\r\nAutoCheckInterval=10000\r\n");
    LoadLumoraOptions();
    EXPECT_TRUE(LumoraAutoCheck);
    EXPECT_EQ(LumoraAutoCheckInterval, 10);
    // No save is called here: loading itself writes the corrected values to the file.
    EXPECT_EQ(ReadProfileString(User(), "System", "AutoCheckInterval"), "10");
    EXPECT_EQ(ReadProfileString(User(), "System", "AutoCheck"), "-1");
    // This date lies over ten years before the fixed clock, far beyond the 10-day interval, and a
    // list with any later change number counts as newer.
    EXPECT_EQ(ReadProfileString(User(), "System", "LastCheck"), "20160501");
    EXPECT_EQ(ReadProfileString(User(), "System", "LastDownload"), "20160501");
}

TEST_F(LumoraOptionsTest, NewestItemOfTheLinksFileWithItsAge)
{
    // Cat=2 and Item=3 lead to the section "Cat2" and its keys Item3Title and Item3Date.
    test::WriteFileBytes(Links(),
                         "[Categories]\r\nCat1=Articles\r\n[Latest]\r\nCat=2\r\nItem=3\r\n"
                         "[Cat2]\r\nItem3Title=Mercury stations\r\nItem3Date=20261210\r\n");
    LoadLumoraOptions();
    EXPECT_EQ(LumoraLatestTitle, "Mercury stations");
    EXPECT_EQ(LumoraLatestDate, (DateRecord{2026, 12, 10}));
    // The age is in whole days, from the 10th to the 17th; the clock's 10:00 adds no fraction.
    EXPECT_DOUBLE_EQ(LumoraLatestAge, 7.0);
}

TEST_F(LumoraOptionsTest, LinksFileWithoutCategoriesHoldsNoItem)
{
    // The item is complete and "Latest" points at it, yet without a "Categories" section it is not
    // taken up.
    test::WriteFileBytes(Links(), "[Latest]\r\nCat=1\r\nItem=1\r\n[Cat1]\r\nItem1Title=Old\r\n"
                                  "Item1Date=20200101\r\n");
    ReadLatestLumoraItem();
    EXPECT_TRUE(LumoraLatestTitle.empty());
    EXPECT_EQ(LumoraLatestDate.year, 0);
}

// Without a "Latest" section the newest item is item 1 of category 1; a
// missing date means no item the news line could date.
TEST_F(LumoraOptionsTest, LatestDefaultsToTheFirstItem)
{
    // Item 2 carries the later date, 20261216, but is not chosen: the dates are not searched for
    // the newest.
    test::WriteFileBytes(Links(), "[Categories]\r\nCat1=Articles\r\n[Cat1]\r\n"
                                  "Item1Title=Saturn returns\r\nItem1Date=20261201\r\n"
                                  "Item2Title=Other\r\nItem2Date=20261216\r\n");
    ReadLatestLumoraItem();
    EXPECT_EQ(LumoraLatestTitle, "Saturn returns");
    EXPECT_EQ(LumoraLatestDate, (DateRecord{2026, 12, 1}));
    test::WriteFileBytes(Links(), "[Categories]\r\nCat1=Articles\r\n[Cat1]\r\n"
                                  "Item1Title=Undated\r\n");
    // The second read runs over the values of the first, so the year must go back to 0 and not
    // stay at 2026.
    ReadLatestLumoraItem();
    EXPECT_EQ(LumoraLatestTitle, "Undated");
    EXPECT_EQ(LumoraLatestDate.year, 0);
}

TEST_F(LumoraOptionsTest, TheLatestEntriesAreNumbers)
{
    // "02" is read as 2 and "1.0" as 1, which gives the section "Cat2" and the key Item1Title.
    // Used as text they would name a section and a key the file lacks.
    test::WriteFileBytes(Links(), "[Categories]\r\nCat1=Articles\r\nCat2=Events\r\n"
                                  "[Latest]\r\nCat=02\r\nItem=1.0\r\n[Cat2]\r\n"
                                  "Item1Title=Conference\r\nItem1Date=20261210\r\n");
    ReadLatestLumoraItem();
    EXPECT_EQ(LumoraLatestTitle, "Conference");
    EXPECT_EQ(LumoraLatestDate, (DateRecord{2026, 12, 10}));
}

// Damaged links files as a server could deliver them: every start reads the
// file, so no value in it may end the program, no impossible date becomes
// the newest item's, and no control character reaches a title.
TEST_F(LumoraOptionsTest, DamagedLinksFilesAreReadWithoutTheirBadValues)
{
    struct Case {
        const char* fixture;
        const char* latestTitle; // "1": the title of an item the file lacks
        bool dated;
        bool sound; // a download of it may replace the old file
    };
    const Case cases[] = {
        {"links_date_overflow.ini", "Venus", false, false},
        {"links_month_13.ini", "Thirteenth", false, false},
        {"links_latest_overflow.ini", "1", false, false},
        {"links_nul_title.ini", "Nultitle", true, true},
    };
    for (const Case& c : cases) {
        const std::string bytes =
            test::ReadFileBytes(test::FixturePath(std::string("data/damaged/news/") + c.fixture));
        // Stops at a fixture that could not be read, since an empty file would test something
        // else.
        ASSERT_FALSE(bytes.empty()) << c.fixture;
        test::WriteFileBytes(Links(), bytes);
        EXPECT_NO_THROW(LoadLumoraOptions()) << c.fixture;
        EXPECT_EQ(LumoraLatestTitle, c.latestTitle) << c.fixture;
        EXPECT_EQ(LumoraLatestDate.year != 0, c.dated) << c.fixture;
        for (const LumoraLinkCategory& category : ReadLumoraLinks(Links()))
            for (const LumoraLinkItem& item : category.items) {
                // Date 0 marks an undated item and is allowed; any other value must be a real day.
                EXPECT_TRUE(item.date == 0 || IsLumoraDate(item.date)) << c.fixture;
                // The length 3 is needed to get the NUL into the search set; built from the
                // literal alone, the string would end before it.
                EXPECT_EQ(item.title.find_first_of(std::string("\r\n\0", 3)), std::string::npos)
                    << c.fixture;
            }
        // Reading without trouble is not enough to be sound: a bad date or latest entry rejects
        // the file, while the NUL in a title does not.
        EXPECT_EQ(LumoraLinksFileIsSound(Links()), c.sound) << c.fixture;
    }
}

TEST(LumoraDates, OnlyRealDaysAreDates)
{
    struct Case {
        double number;
        bool date;
    };
    // The years must have four digits, from 1000 to 9999. 2000 is a leap year because 400 divides
    // it, 1900 is not, and 20260431 fails because April has 30 days. Fractions, NaN, infinity and
    // negative numbers are turned down as well.
    const Case cases[] = {
        {20261231, true},
        {20240229, true},
        {20000229, true},
        {20230229, false},
        {19000229, false},
        {20261301, false},
        {20261200, false},
        {20260431, false},
        {0, false},
        {99991231, true},
        {10000101, true},
        {9991231, false},
        {20261201.5, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
        {-20261201, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLumoraDate(c.number), c.date) << c.number;
    // 1e616 is beyond the range of a double and has to come out as 0, the value for no date.
    EXPECT_EQ(LumoraDateNumber("1e616"), 0);
    EXPECT_EQ(LumoraDateNumber("20261201"), 20261201);
}

TEST_F(LumoraOptionsTest, ASoundLinksFileIsAccepted)
{
    // An item with date 0 and one with no date at all do not make the file unsound, nor does the
    // leading zero in Cat=02.
    test::WriteFileBytes(Links(), "[Categories]\r\nCat1=Articles\r\nCat2=Events\r\n"
                                  "[Latest]\r\nCat=02\r\nItem=1\r\n[Cat1]\r\n"
                                  "Item1Title=A\r\nItem1Date=0\r\nItem2Title=B\r\n[Cat2]\r\n"
                                  "Item1Title=Conference\r\nItem1Date=20261210\r\n");
    EXPECT_TRUE(LumoraLinksFileIsSound(Links()));
    // The newest item must be one of the file's.
    test::WriteFileBytes(Links(), "[Categories]\r\nCat1=Articles\r\n[Latest]\r\nItem=2\r\n"
                                  "[Cat1]\r\nItem1Title=A\r\n");
    // Without a Cat entry the category is 1, which has no item 2.
    EXPECT_FALSE(LumoraLinksFileIsSound(Links()));
    const std::string update = FolderPaths[fpSettings] + "kvznupdt.ini";
    test::WriteFileBytes(update, "[System]\r\nLastUpdate=20261101\r\n");
    EXPECT_TRUE(LumoraUpdateFileIsSound(update));
    test::WriteFileBytes(
        update, test::ReadFileBytes(test::FixturePath("data/damaged/news/update_overflow.ini")));
    EXPECT_FALSE(LumoraUpdateFileIsSound(update));
}

TEST(LumoraDayNumber, DateNumbersAreJulianDays)
{
    // Julian days begin at noon, so a date, taken at midnight, ends in .5.
    EXPECT_DOUBLE_EQ(LumoraDayNumber(20000101), 2451544.5);
    // Subtracting the plain numbers would also give 7 here, but across a month's end only day
    // numbers give the true distance.
    EXPECT_DOUBLE_EQ(LumoraDayNumber(20261217) - LumoraDayNumber(20261210), 7.0);
}

} // namespace
} // namespace zn

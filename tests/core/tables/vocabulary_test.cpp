// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/vocabulary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "core/files/folder_paths.h"
#include "core/files/swiss_eph_folder.h"
#include "core/tables/resource_strings.h"
#include "core/values/value_text_settings.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks that InitVocabulary fills the program-wide name, colour, page and column tables, from the
// built-in texts or from a loaded language file, and that it stops early when the ephemeris files
// are absent. The tables are globals, so SetUp and TearDown both reset the program state. A test
// that calls InitVocabulary first points FolderPaths[fpSwissEph] at a folder, because that decides
// how far the call gets, and then reads the globals.
class VocabularyTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The Swiss Ephemeris library lets this variable override the path a program sets, so a
        // value from the developer's shell could disturb the folder chosen by a test.
        unsetenv("SE_EPHE_PATH");
        test::ResetProgramState();
        // Built here and not with the fixture, so that its setup comes after the reset and is not
        // undone by it.
        home_.emplace();
    }
    void TearDown() override { test::ResetProgramState(); }

    std::optional<test::TempHome> home_;
};

TEST_F(VocabularyTest, MissingEphemerisStopsAfterTheConstants)
{
    FolderPaths[fpSwissEph] = test::MakeTempFolder("noephe");
    // A screen of 120 dots per inch.
    InitVocabulary({120.0f, {}});
    EXPECT_TRUE(EphemerisFilesMissing);
    // 120 / 96 = 1.25. The scale is set even though the files are missing, while the name tables
    // below stay empty.
    EXPECT_FLOAT_EQ(DpiScaleX, 1.25f);
    EXPECT_TRUE(MonthShortNames[1].empty());
    EXPECT_TRUE(PointNames[1].empty());
    EXPECT_TRUE(ChartListColumns[1].name.empty());
}

TEST_F(VocabularyTest, ValueTextsTakeTheSignAndMonthNames)
{
    const std::string strings = test::MakeTempFolder("strings");
    // Each record is number=short|long. Record 443 ends up as month 3 and record 335 as sign 5.
    test::WriteFileBytes(strings + "ZN5DE.strings", "443=Mrz|März\r\n335=Lw|Löwe\r\n");
    ASSERT_TRUE(LoadLanguageResources(2, "de", "ZN5", strings));
    FolderPaths[fpSwissEph] = DefaultSwissEphFolder();
    InitVocabulary();
    // The resources go before the checks, which proves that InitVocabulary copied the texts into
    // its own tables.
    FreeLanguageResources();
    ASSERT_FALSE(EphemerisFilesMissing) << "needs the Debian ephemeris files";
    EXPECT_EQ(MonthNameText(3), "März");
    EXPECT_EQ(MonthAbbreviationText(3), "Mrz");
    EXPECT_EQ(SignAbbreviationText(5), "Lw");
    EXPECT_EQ(SignNameText(5), "Löwe");
    ResetVocabulary();
    EXPECT_EQ(MonthNameText(3), "March") << "cleared tables give the English names back";
    EXPECT_EQ(SignNameText(5), "Leo");
}

TEST_F(VocabularyTest, NameTablesComeFromTheStringTable)
{
    FolderPaths[fpSwissEph] = DefaultSwissEphFolder();
    InitVocabulary();
    ASSERT_FALSE(EphemerisFilesMissing) << "needs the Debian ephemeris files";
    EXPECT_FLOAT_EQ(DpiScaleX, 1.0f);
    EXPECT_EQ(MonthShortNames[1], "Jan");
    // Long month names are padded with blanks to nine characters, the length of "September".
    EXPECT_EQ(MonthLongNames[5], "May      ");
    EXPECT_EQ(MonthLongNames[9], "September");
    EXPECT_EQ(SignAbbreviations[12], "Pi");
    EXPECT_EQ(SignNames[9], "Sagittarius");
    // Slot 13 follows the twelve signs and holds the retrograde entry, so a loop over the signs
    // must end at 12.
    EXPECT_EQ(SignNames[13], "Retrograde");
    EXPECT_EQ(SignValues[13], 255);
    EXPECT_EQ(SignColours[1], 16777215);
    EXPECT_EQ(PointAbbreviations[1], "Mon");
    EXPECT_EQ(PointLongNames[1], "The Moon");
    EXPECT_EQ(PointLongNames[5], "Mercury"); // no third field: the name
    EXPECT_EQ(PointLongNames[40], " The Imum Coeli");
    EXPECT_EQ(PointNames[50], "Eris");
    EXPECT_EQ(QualityNames[4], "Dry");
    EXPECT_EQ(QualityNames[8], "Cold and Wet");
    EXPECT_EQ(RayNames[7], "7th Ray");
    EXPECT_EQ(ZodiacNames[1], "Tropical");
    EXPECT_EQ(ZodiacNames[9], "Draconic");
    // Slot 10 is empty although slot 17 is filled, so an empty name does not mark the end of this
    // table.
    EXPECT_TRUE(ZodiacNames[10].empty());
    EXPECT_EQ(ZodiacNames[17], "Shill Pond");
    EXPECT_EQ(SearchPointConditions[21], "Is Unaspected");
    EXPECT_EQ(ChartListColumns[17].name, "Days to B'day");
    EXPECT_EQ(DynamicReportColumns[24].shortName, "Ch2");
    EXPECT_EQ(DynamicPointKindRanks[8], 1011);
    EXPECT_EQ(DynamicPointKindRanks[26], 5);
    EXPECT_EQ(StandardViewPages[0], FolderPaths[fpProgram] + "uni.pag");
    EXPECT_EQ(StandardViewPages[2], FolderPaths[fpPages] + "uniudp.pag");
    // This array counts from 0, unlike the month and sign tables, whose first entry is at 1.
    EXPECT_DOUBLE_EQ(ConstellationBoundaries[8], 247.35556); // Ophiuchus, the ninth
    EXPECT_EQ(MetafileExtension, ".wmf");
    EXPECT_TRUE(NoZoneTableWarning);
}

TEST_F(VocabularyTest, PrinterQuestionThatFailsLeavesItOffSilently)
{
    // A printer question that throws until it is told to answer.
    bool answers = false;
    // Captures by reference, so that setting answers later changes what the same function does.
    const auto printer = [&answers] {
        if (!answers)
            throw std::runtime_error("no printer");
        return true;
    };
    // The exception has to be caught inside CheckPrinterAvailable; one that escaped would fail the
    // test here.
    CheckPrinterAvailable(printer);
    EXPECT_FALSE(PrinterAvailable);
    answers = true;
    CheckPrinterAvailable(printer);
    EXPECT_TRUE(PrinterAvailable);
    // The flag is true at this point, so an empty function must actively clear it.
    CheckPrinterAvailable({});
    EXPECT_FALSE(PrinterAvailable) << "no printer question: no printer";
}

TEST_F(VocabularyTest, DateOrderFollowsTheLocaleField)
{
    FolderPaths[fpSwissEph] = DefaultSwissEphFolder();
    SetLocaleTextOverride(LocaleShortDateOrder, "1");
    InitVocabulary();
    EXPECT_FALSE(MonthFirstDates);
    // No reset in between: a second InitVocabulary has to read the locale field afresh, with "1"
    // for day first and "0" for month first.
    SetLocaleTextOverride(LocaleShortDateOrder, "0");
    InitVocabulary();
    EXPECT_TRUE(MonthFirstDates);
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/mansion_stars.h"

#include <string>

#include <gtest/gtest.h>

#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "platform/message_service.h"
#include "support/program_state.h"

namespace zn {
namespace {

// Checks how a right ascension is assigned to one of 28 mansions and how the stars that open them
// are loaded. ComputeMansionStarRAs reads a star file for a chart slot and fills an array indexed
// from 1, which ChineseMansionOfRA then searches. The fixture points the program folder at the
// shipped resources and dates the slot to J2000, so results can be held against catalogue
// positions. Program state is global, so it is reset before and after each test.
class MansionStarsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        slot_ = TakeChartSlot();
        ChartSlot(slot_).EphemerisJulianDay = 2451545.0;
        ChartSlot(slot_).Longitude[3] = 280.4;
    }
    void TearDown() override { test::ResetProgramState(); }

    ScopedRecordingMessages messages;
    int slot_ = 0;
};

TEST(ChineseMansionOfRA, MansionsRunFromStarToStarAcrossZero)
{
    MansionRAs ras{};
    for (size_t n = 1; n <= 28; ++n)
        ras[n] = 10.0 * static_cast<double>(n);
    struct Case {
        double ra;
        int mansion;
    };
    // A star's own position opens its mansion, so 20 gives 2 while 279.9 is still 27. From 280
    // through 0 up to just below 10 everything belongs to 28.
    for (const Case c : {Case{10, 1}, Case{15, 1}, Case{20, 2}, Case{279.9, 27}, Case{280, 28},
                         Case{300, 28}, Case{5, 28}, Case{0, 28}})
        EXPECT_EQ(ChineseMansionOfRA(c.ra, ras), c.mansion) << c.ra;
}

TEST_F(MansionStarsTest, TheShippedStarsOpenEachTheirMansion)
{
    MansionRAs ras{};
    std::int16_t error = 0;
    ComputeMansionStarRAs(slot_, "ChLunMan.fst", ras, error);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(MansionStars().StarCount, 28);
    EXPECT_EQ(MansionStars().StarRecord[1].StarName.substr(0, 5), "Spica");
    // Spica of date in 2000 (J2000 right ascension 201.30).
    EXPECT_NEAR(ras[1], 201.3, 0.05);
    for (size_t n = 1; n <= 28; ++n) {
        EXPECT_EQ(ChineseMansionOfRA(ras[n], ras), static_cast<std::int16_t>(n)) << n;
        EXPECT_EQ(ChineseMansionOfRA(ras[n] - 1e-6, ras), n == 1 ? 28 : static_cast<int>(n) - 1);
    }
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(MansionStarsTest, LoadingTheMansionStarsLeavesTheStarListAlone)
{
    FixedStars.StarCount = 3;
    FixedStars.LoadedStarFile = "brady.fst";
    MansionRAs ras{};
    std::int16_t error = 0;
    ComputeMansionStarRAs(slot_, "ChLunMan.fst", ras, error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(FixedStars.StarCount, 3);
    EXPECT_EQ(FixedStars.LoadedStarFile, "brady.fst");
}

TEST_F(MansionStarsTest, AMissingFileIsToldOnceAndLookedForAgain)
{
    MansionRAs ras{};
    // A marker value: the failed loads below must leave the caller's array as it was.
    ras[1] = 7;
    std::int16_t error = 0;
    for (int redraw = 0; redraw < 3; ++redraw) {
        ComputeMansionStarRAs(slot_, "NoSuchMansions.fst", ras, error);
        EXPECT_EQ(error, -1);
    }
    EXPECT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(MansionStars().StarCount, 0);
    EXPECT_EQ(ras[1], 7);
    // Once the file is there the next chart finds it.
    ComputeMansionStarRAs(slot_, "ChLunMan.fst", ras, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(messages->shown.size(), 1u);
}

} // namespace
} // namespace zn

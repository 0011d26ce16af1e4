// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/builtin_tables.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/tables/rulers.h"
#include "core/tables/weights_rays.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Runs the table initialisers and checks the program-wide tables they fill: fixed entries at known
// indexes, names that must be present and distinct, and chart types that must have a name in
// another table. The tables are global, so the fixture resets the program state before and after
// each test, and each test then calls the initialiser it needs itself. The later tests use other
// initialisers in the same way, for the modifier names and for the ray defaults.
class BuiltinTablesTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetProgramState(); }
    void TearDown() override { test::ResetProgramState(); }
};

TEST_F(BuiltinTablesTest, NameTablesAndRows)
{
    InitBuiltinTables();
    EXPECT_EQ(EventTypeNames[1], "Unspecified");
    EXPECT_EQ(EventTypeNames[5], "Horary");
    EXPECT_EQ(ChartClassNames[18], "van Dam");
    EXPECT_EQ(ChartTypeNames[80], "Z-Analogue Diurn Arc");
    EXPECT_EQ(ProgressionRateNames[5], "Mean Quotidian");
    EXPECT_EQ(DirectionTypeNames[8], "Primary Zodiacal");

    EXPECT_EQ(OrbColumnOfClass[13], 2);
    EXPECT_EQ(OrbColumnOfClass[17], 1);
    EXPECT_EQ(ProgressionMethodRows[12].chartClass, 17);
    EXPECT_EQ(ProgressionMethodRows[12].chartType, 0);
    // The chart types do not follow the row numbers in one run. Rows 2 to 11 go from 50 to 59, row
    // 12 jumps to 69, and row 13 resumes at 60, ending with 68 at row 21.
    EXPECT_EQ(VedicMethodRows[2].chartType, 50);
    EXPECT_EQ(VedicMethodRows[11].chartType, 59);
    EXPECT_EQ(VedicMethodRows[12].chartType, 69);
    EXPECT_EQ(VedicMethodRows[13].chartType, 60);
    EXPECT_EQ(VedicMethodRows[21].chartType, 68);
    EXPECT_EQ(HarmonicMethodRows[17].chartType, 80);
    EXPECT_DOUBLE_EQ(DefaultHarmonic, 2.0);

    EXPECT_EQ(ReportCount, 21);
    // These two names sit past ReportCount, so that count is not the highest index in use in
    // ReportNames.
    EXPECT_EQ(ReportNames[22], "Ashtkoot Summary");
    EXPECT_EQ(ReportNames[23], "Ashtkoot Detailed");
    EXPECT_EQ(ProgressionNames[4], "User Prog Rate");
    EXPECT_TRUE(ProgressionNames[5].empty());
    EXPECT_EQ(ProgressionNames[14], "Age+1 Harmonic");
    EXPECT_EQ(DynamicEventNames[16], "Converse Timing");
}

// Every house system code 1..32 has its own name, so no two systems look
// alike in a chooser; code 0 names nothing.
TEST_F(BuiltinTablesTest, EachHouseSystemCodeHasItsOwnName)
{
    InitBuiltinTables();
    EXPECT_TRUE(HouseSystemNames[0].empty());
    std::set<std::string> seen;
    for (size_t code = 1; code < HouseSystemNames.size(); ++code) {
        EXPECT_FALSE(HouseSystemNames[code].empty()) << code;
        // The second member of insert's result is false when the name is already in the set, so a
        // duplicate fails here and is printed.
        EXPECT_TRUE(seen.insert(HouseSystemNames[code]).second) << HouseSystemNames[code];
    }
}

// The chart types the method tables offer are the ones a chart can be
// given, so each has a name to show.
TEST_F(BuiltinTablesTest, EveryChartTypeOfTheMethodTablesHasAName)
{
    InitBuiltinTables();
    auto check = [](const auto& rows, const char* table) {
        for (size_t i = 1; i < rows.size(); ++i) {
            const auto type = static_cast<size_t>(rows[i].chartType);
            // Guards the index used below. A failed ASSERT leaves just this lambda, so the tables
            // checked after it still run.
            ASSERT_LT(type, ChartTypeNames.size()) << table << " " << i;
            if (type != 0) {
                EXPECT_FALSE(ChartTypeNames[type].empty()) << table << " row " << i;
            }
        }
    };
    check(ProgressionMethodRows, "progression");
    check(LocalityMethodRows, "locality");
    check(ReturnMethodRows, "return");
    check(HarmonicMethodRows, "harmonic");
    check(VedicMethodRows, "vedic");
    check(CombinedMethodRows, "combined");
}

TEST_F(BuiltinTablesTest, ConstellationsAreTheEightyEightInAlphabeticalOrder)
{
    InitBuiltinTables();
    EXPECT_EQ(ConstellationNames[0], "?");
    EXPECT_EQ(ConstellationNames[1], "Andromeda");
    EXPECT_EQ(ConstellationNames[9], "Bootes");
    EXPECT_EQ(ConstellationNames[88], "Vulpecula");
    for (int i = 2; i <= 88; ++i) {
        // A strict comparison rules out duplicates as well as wrong order. Starting at 2 keeps the
        // "?" of index 0 out of it.
        EXPECT_LT(ConstellationNames[i - 1], ConstellationNames[i]) << i;
        // Read as unsigned, because where plain char is signed a byte above 127 would be negative
        // and pass the test below.
        for (unsigned char c : ConstellationNames[i])
            EXPECT_LT(c, 128) << ConstellationNames[i];
    }
}

TEST_F(BuiltinTablesTest, ModifierNamesFollowTheLoadedSystems)
{
    UseBuiltinRulerships();
    InitModifierNames();
    EXPECT_EQ(ModifierNames[0], "[No Modifier]");
    EXPECT_EQ(ModifierNames[1], "Modern Ruler of");
    EXPECT_TRUE(ModifierNames[2].empty());
    EXPECT_TRUE(ModifierNames[4].empty());
    EXPECT_EQ(ModifierNames[7], "Contra-antiscia of");
}

TEST_F(BuiltinTablesTest, RaysDefaultsThenTheShippedRaysFile)
{
    ScopedRecordingMessages rec;
    test::TempHome home;
    InitRaysDefaults();
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_EQ(RayColours[5], 0x80FF);
    EXPECT_EQ(PointRays[1], 4);
    EXPECT_EQ(PointRays[17], 2);
    EXPECT_EQ(PointRays[18], 0);
    // Index 0 is filler, so that counts[s] lines up with signs numbered from 1.
    const int counts[13] = {0, 2, 1, 1, 2, 2, 2, 1, 1, 3, 3, 1, 2};
    for (int s = 1; s <= 12; ++s) {
        EXPECT_EQ(SignRaysTable[s].count, counts[s]) << s;
        // The third ratio is 1 even for signs with fewer than three rays, such as sign 2 with one.
        EXPECT_FLOAT_EQ(SignRaysTable[s].ratio[3], 1.0f);
    }
    EXPECT_EQ(SignRaysTable[10].ray[3], 1);
}

} // namespace
} // namespace zn

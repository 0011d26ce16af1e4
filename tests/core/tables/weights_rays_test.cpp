// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/weights_rays.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks how point weights and sign rays are read from files over tables already in memory. The
// rays files lie in the program folder handed to TempHome, the weights file in the settings
// folder. LoadRaysTable changes just the values it finds, so SetUp first fills the twelve signs
// with their built-in rays, and the tests tell file values from kept ones by that start. Messages
// go to the recorder, where a test can count and read them.
class WeightsRaysTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        program_ = test::MakeTempFolder("program");
        home_.emplace(program_);
        // With the folder in place, the missing-weights test meets an absent file and not an
        // absent folder.
        MakeFolderPath(FolderPaths[fpSettings]);
        for (int s = 1; s <= 12; ++s)
            SignRaysTable[s] = BuiltinSignRays(s);
    }
    void TearDown() override { test::ResetProgramState(); }

    std::string program_;
    std::optional<test::TempHome> home_;
    ScopedRecordingMessages rec;
};

TEST_F(WeightsRaysTest, OnlyTheFirstHundredWeightsAreRead)
{
    std::string text;
    // Ten numbers to a line: multiples of ten end with a line break, the others with a comma,
    // giving twenty values more than are read.
    for (int i = 1; i <= 120; ++i)
        text += std::to_string(i) + (i % 10 ? "," : "\r\n");
    test::WriteFileBytes(FolderPaths[fpSettings] + "Weights.fil", text);
    LoadPointWeights();
    EXPECT_EQ(PointWeights[1], 1);
    EXPECT_EQ(PointWeights[100], 100);
}

TEST_F(WeightsRaysTest, MissingWeightsFileLeavesTheTable)
{
    // A value set beforehand tells a table left alone from one that was cleared.
    PointWeights[3] = 3;
    LoadPointWeights();
    EXPECT_EQ(PointWeights[3], 3);
}

TEST_F(WeightsRaysTest, OnlyTheCountedSlotsAreRead)
{
    test::WriteFileBytes(program_ + "rays.ini",
                         "[Sign1]\r\nNumRays=1\r\nRay1=5\r\nRatio1=0.5\r\nRay2=2\r\nRatio2=3\r\n");
    LoadRaysTable();
    // A file that names few signs and keys is no error and shows no message.
    EXPECT_TRUE(rec->shown.empty());
    EXPECT_EQ(SignRaysTable[1].count, 1);
    EXPECT_EQ(SignRaysTable[1].ray[1], 5);
    EXPECT_FLOAT_EQ(SignRaysTable[1].ratio[1], 0.5f);
    // NumRays=1 makes the reader pass over Ray2=2 and Ratio2=3, so slot 2 keeps 7 and 1.0.
    EXPECT_EQ(SignRaysTable[1].ray[2], 7); // built-in value kept
    EXPECT_FLOAT_EQ(SignRaysTable[1].ratio[2], 1.0f);
    EXPECT_EQ(SignRaysTable[9].count, 3); // no section: as it was
}

TEST_F(WeightsRaysTest, SwitchingFilesReadsTheOtherOverThePresentTable)
{
    test::WriteFileBytes(program_ + "rays.ini", "[Sign2]\r\nNumRays=2\r\nRay2=6\r\n");
    // Gives neither NumRays nor Ray2, so both must survive from the first file.
    test::WriteFileBytes(program_ + "raysbakr.ini", "[Sign2]\r\nRay1=3\r\n");
    LoadRaysTable();
    // Makes the next load read raysbakr.ini in place of rays.ini.
    ProgramSettings.UseRaysBaker = true;
    LoadRaysTable();
    EXPECT_EQ(SignRaysTable[2].count, 2); // from rays.ini, kept
    EXPECT_EQ(SignRaysTable[2].ray[1], 3);
    EXPECT_EQ(SignRaysTable[2].ray[2], 6);
}

struct BadRaysCase {
    const char* name;
    // Text of the faulty [Sign4] section, written ahead of a good [Sign5].
    const char* section;
};

// GoogleTest finds this by argument lookup and prints the name where it would otherwise dump the
// bytes of the struct.
void PrintTo(const BadRaysCase& c, std::ostream* os)
{
    *os << c.name;
}

class BadRaysTest : public WeightsRaysTest, public ::testing::WithParamInterface<BadRaysCase> {};

TEST_P(BadRaysTest, BadSignFallsBackToItsBuiltinRaysWithAMessage)
{
    test::WriteFileBytes(program_ + "rays.ini",
                         std::string(GetParam().section) + "[Sign5]\r\nRay1=2\r\n");
    LoadRaysTable();
    // The expected values are the built-in rays of sign 4: two rays, 3 and 7.
    EXPECT_EQ(SignRaysTable[4].count, 2);
    EXPECT_EQ(SignRaysTable[4].ray[1], 3);
    EXPECT_EQ(SignRaysTable[4].ray[2], 7);
    EXPECT_EQ(SignRaysTable[5].ray[1], 2); // a good sign is read as usual
    // One message per bad sign, and it names the sign.
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->Last().title, "Non-Fatal File Error");
    EXPECT_NE(rec->Last().text.find("Sign 4"), std::string::npos);
}

// Counts above 3 or below 0 are refused, and so are rays outside 1 to 7. The value 300 does not
// even fit a byte and must still end in the same message.
INSTANTIATE_TEST_SUITE_P(
    Records, BadRaysTest,
    ::testing::Values(BadRaysCase{"CountAboveThree", "[Sign4]\r\nNumRays=4\r\n"},
                      BadRaysCase{"NegativeCount", "[Sign4]\r\nNumRays=-1\r\n"},
                      BadRaysCase{"RayZero", "[Sign4]\r\nRay1=0\r\n"},
                      BadRaysCase{"RayEight", "[Sign4]\r\nRay2=8\r\n"},
                      BadRaysCase{"RayBeyondAByte", "[Sign4]\r\nRay1=300\r\n"}),
    test::NameOfCase{});

} // namespace
} // namespace zn

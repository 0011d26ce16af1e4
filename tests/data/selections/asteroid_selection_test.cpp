// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/selections/asteroid_selection.h"

#include <string>

#include <gtest/gtest.h>

#include "core/files/folder_paths.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

class AsteroidSelectionTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        folder_ = home_.Path() + "sel/";
        ASSERT_TRUE(MakeFolderPath(folder_));
        FolderPaths[fpAsteroids] = "/original/";
        FolderPaths[fpSwissEph] = "/swisseph/";
        messages->Clear();
    }
    void TearDown() override { test::ResetProgramState(); }
    std::string Write(const std::string& name, const std::string& text)
    {
        test::WriteFileBytes(folder_ + name, text);
        return folder_ + name;
    }
    test::TempHome home_;
    std::string folder_;
    ScopedRecordingMessages messages;
};

TEST_F(AsteroidSelectionTest, SwissEphLineMakesTheLibraryFolderTheAsteroidFolder)
{
    const std::string path = Write("a.ast", "Mine\r\nSWISSEPH\r\n1 Ceres\r\n433 Eros  \r\n");
    std::string title;
    int count = 0, status = 5;
    LoadAsteroidSelection(path, title, count, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(title, "Mine");
    ASSERT_EQ(count, 2);
    EXPECT_EQ(AsteroidSource, asSwissEphemeris);
    EXPECT_EQ(FolderPaths[fpAsteroids], "/swisseph/");
    EXPECT_EQ(LoadedAsteroidSelection.identifiers[2], "433");
    EXPECT_EQ(LoadedAsteroidSelection.names[2], "Eros");
}

TEST_F(AsteroidSelectionTest, SecondLineThatIsNoLocationIsTheFirstAsteroid)
{
    const std::string path = Write("a.ast", "Mine\r\n2060 Chiron\r\n1 Ceres\r\n");
    std::string title;
    int count = 0, status = -1;
    LoadAsteroidSelection(path, title, count, status);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(LoadedAsteroidSelection.identifiers[1], "2060");
    EXPECT_EQ(AsteroidSource, asOwnElementFiles);
    EXPECT_EQ(FolderPaths[fpAsteroids], "/original/");
}

TEST_F(AsteroidSelectionTest, ExistingFolderLineAndOwnWord)
{
    const std::string elements = home_.Path() + "elements";
    ASSERT_TRUE(MakeFolderPath(elements));
    std::string title;
    int count = 0, status = -1;
    LoadAsteroidSelection(Write("a.ast", "T\r\n" + elements + "\\\r\n1 Ceres\r\n"), title, count,
                          status);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(AsteroidSource, asNamedFolder);
    EXPECT_EQ(FolderPaths[fpAsteroids], elements + "/");
    count = 0;
    LoadAsteroidSelection(Write("b.ast", "T\r\nZENTHRA\r\n1 Ceres\r\n"), title, count, status);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(AsteroidSource, asOwnElementFiles);
}

TEST_F(AsteroidSelectionTest, SameFileAndCountIsNotReadAgain)
{
    const std::string path = Write("a.ast", "Mine\r\n1 Ceres\r\n");
    std::string title;
    int count = 0, status = -1;
    LoadAsteroidSelection(path, title, count, status);
    ASSERT_EQ(count, 1);
    Write("a.ast", "Changed\r\n1 Ceres\r\n2 Pallas\r\n");
    std::string upper = path;
    upper.replace(upper.size() - 5, 5, "A.AST");
    status = 7;
    LoadAsteroidSelection(upper, title, count, status);
    EXPECT_EQ(status, 7);
    EXPECT_EQ(title, "Mine");
    count = 0;
    LoadAsteroidSelection(path, title, count, status);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(title, "Changed");
}

TEST_F(AsteroidSelectionTest, LineWithoutBlankIsAnError)
{
    const std::string path = Write("a.ast", "Mine\r\n1 Ceres\r\n433\r\n");
    std::string title;
    int count = 0, status = 0;
    LoadAsteroidSelection(path, title, count, status);
    EXPECT_EQ(status, -1);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Asteroid File Error");
}

TEST_F(AsteroidSelectionTest, NewFileHoldsOnlyTheTitle)
{
    ASSERT_TRUE(NewAsteroidSelectionFile(folder_ + "new.ast"));
    EXPECT_EQ(test::ReadFileBytes(folder_ + "new.ast"), "New Asteroid Selection\r\n");
}

TEST_F(AsteroidSelectionTest, AllAsteroidsListsEachOnceAndThePointAsteroidsAlways)
{
    // An asteroid folder with the library's file and our element file of 433,
    // a library file of 7 and a file that is neither.
    const std::string asteroids = home_.Path() + "Asteroid/";
    ASSERT_TRUE(MakeFolderPath(asteroids + "C19/N00000"));
    test::WriteFileBytes(asteroids + "se00433s.se1", "x");
    test::WriteFileBytes(asteroids + "C19/N00000/N0043319.ELM", "x");
    test::WriteFileBytes(asteroids + "s0007.se1", "x");
    test::WriteFileBytes(asteroids + "sepl_18.se1", "x");
    test::WriteFileBytes(asteroids + "U1997XF11.ELM", "x");
    FolderPaths[fpAsteroids] = asteroids;
    LoadedAsteroidSelection.count = 3;
    LoadedAsteroidSelection.identifiers = {"", "a", "b", "c"};

    const std::string out = folder_ + "all.ast";
    auto nameOf = [](const std::string&, int number) { return "Body " + std::to_string(number); };
    auto pointName = [](int point) { return "Point " + std::to_string(point); };
    ASSERT_TRUE(BuildAllAsteroidsFile(out, nameOf, pointName));
    const std::string text = test::ReadFileBytes(out);
    EXPECT_EQ(text.rfind("All Available Asteroids - Do Not Edit\r\nZENTHRA\r\n", 0), 0u) << text;
    auto occurrences = [&](const std::string& line) {
        size_t n = 0;
        for (size_t p = text.find("\n" + line); p != std::string::npos;
             p = text.find("\n" + line, p + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(occurrences("433 Body 433\r"), 1u) << text;
    EXPECT_EQ(occurrences("7 Body 7\r"), 1u) << text;
    EXPECT_EQ(occurrences("U1997XF1 Body 0\r"), 1u) << text;
    for (const char* line :
         {"1 Point 17\r", "2 Point 15\r", "3 Point 16\r", "4 Point 14\r", "2060 Point 13\r"})
        EXPECT_EQ(occurrences(line), 1u) << line << "\n" << text;
    // Astraea and Hygeia need their own library files, which this
    // ephemeris folder lacks.
    for (const char* line : {"5 Point 19\r", "10 Point 18\r"})
        EXPECT_EQ(occurrences(line), 0u) << line << "\n" << text;
    EXPECT_EQ(text.find("sepl"), std::string::npos);
    // The loaded selection keeps its lists.
    EXPECT_EQ(LoadedAsteroidSelection.count, 3);
    EXPECT_EQ(LoadedAsteroidSelection.identifiers[1], "a");
}

// Astraea and Hygeia are offered once the library's file of each is in the
// ephemeris folder, in either of the places the library looks.
TEST_F(AsteroidSelectionTest, AstraeaAndHygeiaNeedTheirLibraryFiles)
{
    FolderPaths[fpSwissEph] = folder_;
    FolderPaths[fpAsteroids] = "";
    ASSERT_TRUE(MakeFolderPath(folder_ + "ast0"));
    test::WriteFileBytes(folder_ + "se00005.se1", "x");
    test::WriteFileBytes(folder_ + "ast0/se00010s.se1", "x");
    EXPECT_TRUE(LibraryAsteroidFileExists(5));
    EXPECT_TRUE(LibraryAsteroidFileExists(10));
    EXPECT_FALSE(LibraryAsteroidFileExists(11));
    const std::string out = folder_ + "all.ast";
    ASSERT_TRUE(BuildAllAsteroidsFile(
        out, [](const std::string&, int n) { return "Body " + std::to_string(n); },
        [](int point) { return "Point " + std::to_string(point); }));
    const std::string text = test::ReadFileBytes(out);
    EXPECT_NE(text.find("\n5 Point 19\r"), std::string::npos) << text;
    EXPECT_NE(text.find("\n10 Point 18\r"), std::string::npos) << text;
}

TEST_F(AsteroidSelectionTest, LibraryNamesByNumber)
{
    FolderPaths[fpSwissEph] = folder_;
    Write("seasnam.txt", "# comment\n000001 Ceres\n012345 Abc\n020000 Far Away\n");
    LoadAsteroidNames();
    EXPECT_EQ(SwissEphAsteroidNames[1], "Ceres");
    EXPECT_EQ(SwissEphAsteroidNames[12345], "Abc");
    ASSERT_GE(SwissEphAsteroidNames.size(), 20100u);
    EXPECT_EQ(SwissEphAsteroidNames[20000], "Far Away");
    FreeAsteroidNames();
    EXPECT_TRUE(SwissEphAsteroidNames.empty());
}

TEST(ShippedSelection, StandardFileLoads)
{
    test::ResetProgramState();
    std::string title;
    int count = 0, status = -1;
    LoadAsteroidSelection(std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/standard.ast",
                          title, count, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 5);
    test::ResetProgramState();
}

} // namespace
} // namespace zn

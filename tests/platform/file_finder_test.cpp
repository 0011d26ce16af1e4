// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/file_finder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Checks RunFileFinder on a small real folder tree: the walk starts at a root folder, matches
// names against a pattern and writes the paths it finds to a text file, which the tests read back.
// SetUp builds the tree for each test, with matching files at three depths, one file of another
// type and a link to a folder outside. The result file sits in a folder of its own, so it cannot
// turn up among the entries being searched.
class FileFinderTest : public testing::Test {
  protected:
    void SetUp() override
    {
        root_ = test::MakeTempFolder("tree");
        out_ = test::MakeTempFolder("out") + "found.txt";
        test::WriteFileBytes(root_ + "a.elm", "");
        test::WriteFileBytes(root_ + "sub/B.ELM", "");
        test::WriteFileBytes(root_ + "sub/deeper/c.elm", "");
        test::WriteFileBytes(root_ + "sub/other.se1", "");
        // hidden.elm matches the pattern, so only the rule against following links keeps it out of
        // the results.
        outside_ = test::MakeTempFolder("outside");
        test::WriteFileBytes(outside_ + "hidden.elm", "");
        fs::create_directory_symlink(outside_, root_ + "link");
    }
    std::string root_, out_, outside_;
};

TEST_F(FileFinderTest, WritesOneFoundPathPerLine)
{
    ASSERT_TRUE(RunFileFinder(root_, "*.elm", out_));
    std::string found = test::ReadFileBytes(out_);
    EXPECT_NE(found.find(root_ + "a.elm\r\n"), std::string::npos);
    EXPECT_NE(found.find(root_ + "sub/B.ELM\r\n"), std::string::npos) << "case does not matter";
    EXPECT_NE(found.find(root_ + "sub/deeper/c.elm\r\n"), std::string::npos);
    EXPECT_EQ(found.find("other.se1"), std::string::npos);
    EXPECT_EQ(found.find("hidden.elm"), std::string::npos) << "links to folders are not followed";
}

TEST_F(FileFinderTest, SwitchesAndBounds)
{
    ASSERT_TRUE(RunFileFinder(root_, "*.elm", out_, {.subfolders = false}));
    EXPECT_EQ(test::ReadFileBytes(out_), root_ + "a.elm\r\n");
    ASSERT_TRUE(RunFileFinder(root_, "c.elm", out_, {.stopAtFirst = true}));
    EXPECT_EQ(test::ReadFileBytes(out_), root_ + "sub/deeper/c.elm\r\n");
    // Reaching the entry limit is no failure: the call returns true and leaves an empty file.
    ASSERT_TRUE(RunFileFinder(root_, "c.elm", out_, {.maxEntries = 2}));
    EXPECT_EQ(test::ReadFileBytes(out_), "") << "the walk gave up before it got there";
    ASSERT_TRUE(RunFileFinder(root_ + "missing/", "*", out_));
    EXPECT_EQ(test::ReadFileBytes(out_), "");
    EXPECT_FALSE(RunFileFinder(root_, "*", root_ + "no/such/folder/out.txt"));
}

} // namespace
} // namespace zn

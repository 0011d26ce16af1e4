// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/folder_removal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "core/files/folder_paths.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// These tests check what RemoveFolderTree deletes and what it refuses. It accepts folders below
// the user tree or the temporary folder, but neither of those two roots and nothing outside them.
// The fixture creates several user folders under a temporary home first, so a wrong deletion would
// show as a missing folder. A refusal returns false and fills the number and the text.
class FolderRemovalTest : public testing::Test {
  protected:
    void SetUp() override
    {
        user_ = FolderPaths[fpUserFiles];
        for (int i : {fpCharts, fpSettings, fpRecovery, fpPages})
            MakeFolderPath(FolderPaths[i]);
    }
    test::TempHome home_;
    std::string user_;
};

TEST_F(FolderRemovalTest, RemoveFolderTree)
{
    int number = 0;
    std::string text;
    // A blank path is refused, whereas a folder that does not exist counts as already removed.
    EXPECT_FALSE(RemoveFolderTree("  ", number, text));
    EXPECT_TRUE(RemoveFolderTree(user_ + "Teacher/none", number, text));

    std::string tree = user_ + "Teacher/";
    // The next lines take write permission from a file and from the folder "a/b". Removing an
    // entry needs write permission on its folder, so for an ordinary user file.txt cannot go until
    // that permission is restored.
    test::WriteFileBytes(tree + "a/b/file.txt", "x");
    test::WriteFileBytes(tree + "ro.ini", "x");
    ::chmod((tree + "ro.ini").c_str(), 0444);
    ::chmod((tree + "a/b").c_str(), 0555);
    std::string outside = test::MakeTempFolder("outside");
    test::WriteFileBytes(outside + "precious.txt", "keep");
    fs::create_directory_symlink(outside, tree + "link");

    EXPECT_TRUE(RemoveFolderTree(tree, number, text)) << text;
    EXPECT_FALSE(fs::exists(tree));
    EXPECT_TRUE(fs::exists(outside + "precious.txt")) << "a link is removed, not followed";

    EXPECT_FALSE(RemoveFolderTree(outside, number, text));
    EXPECT_EQ(number, 70);
    EXPECT_TRUE(fs::exists(outside + "precious.txt"));
    EXPECT_FALSE(RemoveFolderTree(user_, number, text)) << "never the whole tree";
    // The path starts inside the user tree but its two ".." steps lead to the parent of that tree,
    // so it has to be resolved before it is compared.
    EXPECT_FALSE(RemoveFolderTree(user_ + "Charts/../../", number, text));
    EXPECT_TRUE(fs::exists(user_));

    // The teacher settings are packed in the temporary folder and removed there.
    const std::string packing = FolderPaths[fpTemporary] + "Teacher/";
    test::WriteFileBytes(packing + "Aspects/standard.asp", "x");
    EXPECT_TRUE(RemoveFolderTree(packing, number, text)) << text;
    EXPECT_FALSE(fs::exists(packing));
    // The temporary folder itself is refused, though the folder just below it was accepted.
    EXPECT_FALSE(RemoveFolderTree(FolderPaths[fpTemporary], number, text));
    EXPECT_TRUE(fs::exists(FolderPaths[fpTemporary]));
}

} // namespace
} // namespace zn

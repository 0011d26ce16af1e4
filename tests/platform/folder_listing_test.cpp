// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/folder_listing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/test_env.h"

namespace zn {
namespace {

using Names = std::vector<std::string>;

// A folder with a file, a hidden file, a subfolder, a link to the file and a
// link to nothing.
class FolderListingTest : public ::testing::Test {
  protected:
    // b.txt is created before A.txt, so the sorted result cannot come from creation order alone.
    void SetUp() override
    {
        folder = test::MakeTempFolder("listing");
        test::WriteFileBytes(folder + "b.txt", "b");
        test::WriteFileBytes(folder + "A.txt", "a");
        test::WriteFileBytes(folder + ".hidden", "h");
        ASSERT_EQ(::mkdir((folder + "sub").c_str(), 0700), 0);
        ASSERT_EQ(::symlink((folder + "b.txt").c_str(), (folder + "link").c_str()), 0);
        // gone is never created, which leaves a link without a target.
        ASSERT_EQ(::symlink((folder + "gone").c_str(), (folder + "dangling").c_str()), 0);
    }
    std::string folder;
};

TEST_F(FolderListingTest, VisibleEntriesSortedLinksFollowed)
{
    // With default options a link counts as what it leads to: link lands among the files because
    // b.txt is one, while dangling lands in others.
    const FolderListing listing = ListFolder(folder);
    EXPECT_TRUE(listing.readable);
    EXPECT_EQ(listing.files, (Names{"A.txt", "b.txt", "link"}));
    EXPECT_EQ(listing.folders, (Names{"sub"}));
    EXPECT_EQ(listing.others, (Names{"dangling"}));
}

TEST_F(FolderListingTest, HiddenNamesAndLinksAsLinks)
{
    // Drops the slash at the end, so the listing has to work for a folder path without one as
    // well.
    const std::string withoutSlash = folder.substr(0, folder.size() - 1);
    const FolderListing listing = ListFolder(withoutSlash, {.hidden = true, .followLinks = false});
    EXPECT_EQ(listing.files, (Names{".hidden", "A.txt", "b.txt"}));
    EXPECT_EQ(listing.folders, (Names{"sub"}));
    // link moves here from files, although its target has not changed.
    EXPECT_EQ(listing.others, (Names{"dangling", "link"}));
}

TEST_F(FolderListingTest, MissingFolderIsNotReadableAndSaysWhy)
{
    const FolderListing listing = ListFolder(folder + "nowhere/");
    // The three lists are empty as they would be for an empty folder, so readable is what tells
    // the two apart.
    EXPECT_FALSE(listing.readable);
    EXPECT_EQ(listing.error, ENOENT);
    EXPECT_TRUE(listing.files.empty() && listing.folders.empty() && listing.others.empty());
}

} // namespace
} // namespace zn

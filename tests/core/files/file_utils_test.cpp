// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "platform/message_service.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// These tests cover helpers that edit path text, pick a list entry, look up library functions,
// search and copy files, and restore a missing user file from a template. The text helpers are
// checked on plain strings, the rest against the real system and temporary folders. Tests that go
// through the shared FolderPaths table first hold a TempHome and create the table's folders they
// write to.
TEST(FileUtils, PathTextHelpers)
{
    // One separator is removed per call, not the whole run: two trailing backslashes leave one.
    EXPECT_EQ(StripTrailingBackslash("C:\\x\\\\"), "C:\\x\\");
    EXPECT_EQ(StripTrailingBackslash("/x//"), "/x/");
    EXPECT_EQ(StripTrailingBackslash("/x"), "/x");
    EXPECT_EQ(AddDriveToPath("D", "\\x\\y"), "D:\\x\\y");
    // A relative path gets both the drive and a backslash. A path that already has a drive, as in
    // the next line, keeps its own.
    EXPECT_EQ(AddDriveToPath("D", "x"), "D:\\x");
    EXPECT_EQ(AddDriveToPath("D", "C:\\x"), "C:\\x");
    EXPECT_TRUE(PathLengthOk(std::string(256, 'a')));
    EXPECT_FALSE(PathLengthOk(std::string(257, 'a')));
    std::string accented;
    for (int i = 0; i < 256; ++i)
        accented += "\xC3\xA9"; // "é": 256 characters in 512 bytes
    EXPECT_TRUE(PathLengthOk(accented)) << "characters count, not bytes";
    // One more letter makes 257 characters, one over the limit.
    EXPECT_FALSE(PathLengthOk(accented + "a"));
    EXPECT_TRUE(ContainsBackslash("a\\b"));
    EXPECT_FALSE(ContainsBackslash("a/b"));
    EXPECT_EQ(ShortFolderPath("/a/b"), "/a/b/");
    EXPECT_EQ(ShortFolderPath("/a/b/"), "/a/b/");
}

TEST(FileUtils, SelectFileInList)
{
    std::vector<std::string> files{"allpoint.pts ", "Plan&Ch.pts", "tradit.pts"};
    // Both sides are normalised before comparing: the name loses its trailing space, and "plan&ch"
    // with ".PTS" matches "Plan&Ch.pts" at index 1 regardless of case.
    EXPECT_EQ(SelectFileInList(files, "plan&ch ", ".PTS"), 1);
    // A name that is not found gives the fallback index, 0 unless the caller passes another. An
    // empty list has no valid index and gives -1.
    EXPECT_EQ(SelectFileInList(files, "missing", ".pts"), 0);
    EXPECT_EQ(SelectFileInList(files, "missing", ".pts", 2), 2);
    EXPECT_EQ(SelectFileInList({}, "a", ".pts"), -1);
}

TEST(FileUtils, LibraryExports)
{
    EXPECT_TRUE(DllExportsFunction("printf", "libc.so.6"));
    EXPECT_FALSE(DllExportsFunction("NoSuchFunction", "libc.so.6"));
    // A library that cannot be loaded gives the same false as a missing function, so the result
    // does not tell the two apart.
    EXPECT_FALSE(DllExportsFunction("GetLongPathNameA", "kernel32"));
}

class FileSearchTest : public testing::Test {
  protected:
    test::TempHome home_;
};

TEST_F(FileSearchTest, FinderResultsAndFolderOfFile)
{
    MakeFolderPath(FolderPaths[fpTemporary]);
    std::string root = test::MakeTempFolder("ast");
    test::WriteFileBytes(root + "one.elm", "");
    test::WriteFileBytes(root + "deep/astpath", "");
    std::string output = FolderPaths[fpTemporary] + "elm.txt";
    // The output file starts with old text, so the comparison below fails if the search appends
    // instead of replacing.
    test::WriteFileBytes(output, "stale result\r\n");
    RunFileSearch("*.elm", root, output);
    // A hit is written as its full path followed by CR LF.
    EXPECT_EQ(test::ReadFileBytes(output), root + "one.elm\r\n");

    // The starting value shows that the result is assigned in both outcomes: a hit gives the
    // folder without a closing '/', and a miss empties the string.
    std::string folder = "stale";
    FindFolderOfFile("astpath", folder, root);
    EXPECT_EQ(folder, root + "deep");
    FindFolderOfFile("no-such-file", folder, root);
    EXPECT_EQ(folder, "");
    EXPECT_FALSE(fs::exists(FolderPaths[fpTemporary] + "znfindfolder.txt"));
}

TEST(FileUtils, ShellCopyWithWildcards)
{
    // The "new/" level does not exist yet; the copy has to create it.
    std::string from = test::MakeTempFolder("from"), to = test::MakeTempFolder("to") + "new/";
    test::WriteFileBytes(from + "a.ZNcht", "a");
    test::WriteFileBytes(from + "b.ZNcht", "b");
    test::WriteFileBytes(from + "c.txt", "c");
    EXPECT_EQ(ShellCopyFiles(from + "*.ZNcht", to, false), 0);
    EXPECT_EQ(test::ReadFileBytes(to + "b.ZNcht"), "b");
    EXPECT_FALSE(fs::exists(to + "c.txt"));
}

TEST(FileUtils, WithoutAWindowSystem)
{
    // With no window system the folder dialog gives an empty path, the same as no choice, and the
    // monitor count is still 1, so a caller never gets zero.
    EXPECT_EQ(BrowseForFolderPath("Choose", 16384, SpecialFolderComputer, false), "");
    EXPECT_EQ(MonitorCount(), 1);
}

TEST(FileUtils, EnsureUserFileRestoresFromTheTemplateTree)
{
    std::string program = test::MakeTempFolder("program");
    // The template tree mirrors the user tree under "User Files/". The file must be written there
    // before EnsureUserFile can restore it.
    test::WriteFileBytes(program + "User Files/Settings/rulers2.fil", "rulers");
    test::TempHome home(program);
    MakeFolderPath(FolderPaths[fpSettings]);
    MakeFolderPath(FolderPaths[fpRecovery]);
    EXPECT_TRUE(EnsureUserFile("rulers2.fil", fpSettings));
    EXPECT_EQ(test::ReadFileBytes(FolderPaths[fpSettings] + "rulers2.fil"), "rulers");
    EXPECT_FALSE(EnsureUserFile("Weights.fil", fpSettings)) << "no default copy";
    EXPECT_FALSE(EnsureUserFile("rulers2.fil", fpRecovery)) << "no default copies there";
    EXPECT_FALSE(EnsureUserFile("rulers2.fil", 21));

    test::WriteFileBytes(program + "User Files/Points & Colors/colschem.ini", "template");
    MakeFolderPath(FolderPaths[fpPointsColors]);
    // The user's file differs from the requested name by its first letter. On a case-sensitive
    // file system an exact lookup would miss it and put the template beside it.
    test::WriteFileBytes(FolderPaths[fpPointsColors] + "Colschem.ini", "the user's schemes");
    EXPECT_TRUE(EnsureUserFile("colschem.ini", fpPointsColors));
    EXPECT_FALSE(fs::exists(FolderPaths[fpPointsColors] + "colschem.ini"))
        << "the user's copy in another letter case is kept, not doubled";
}

} // namespace
} // namespace zn

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/paths.h"
#include "support/test_env.h"

namespace zn {
namespace {

TEST(Paths, FoldersEndInOneSlashAndBackslashesTurn)
{
    EXPECT_EQ(WithTrailingSlash("C:\\Zenthra\\User Files"), "C:/Zenthra/User Files/");
    EXPECT_EQ(WithTrailingSlash("/a/b//"), "/a/b/");
    EXPECT_EQ(WithTrailingSlash(""), "");
    EXPECT_EQ(JoinPath("/a/b", "Charts\\x.ZNcht"), "/a/b/Charts/x.ZNcht");
    EXPECT_EQ(JoinPath("/a/b/", "/c"), "/a/b/c");
    EXPECT_EQ(FolderOf("a\\b\\c.txt"), "a/b/");
    EXPECT_EQ(FolderOf("c.txt"), "");
    EXPECT_EQ(FileNameOf("/x/y/TIMEZONE.FIL"), "TIMEZONE.FIL");
}

TEST(Paths, FixedSpellingsAreFoundCaseInsensitively)
{
    std::string root = test::MakeTempFolder();
    test::WriteFileBytes(root + "System/timezone.fil", "z");
    EXPECT_EQ(ResolveCaseInsensitive(root + "SYSTEM/TIMEZONE.FIL"), root + "System/timezone.fil");
    EXPECT_TRUE(FileExistsCaseInsensitive(root + "system\\TimeZone.Fil"));
    EXPECT_EQ(ResolveCaseInsensitive(root + "System/"), root + "System/");
    // Nothing matches: the path comes back as given.
    EXPECT_EQ(ResolveCaseInsensitive(root + "System/none.fil"), root + "System/none.fil");
    EXPECT_FALSE(FileExistsCaseInsensitive(root + "Other/timezone.fil"));
}

TEST(Paths, SpecialFoldersFollowTheXdgEnvironment)
{
    std::string home = std::getenv("HOME");
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::Home), home + "/");
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::RoamingAppData), std::string(std::getenv("XDG_CONFIG_HOME")) + "/");

    std::string saved = std::getenv("XDG_DATA_HOME");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::LocalAppData), home + "/.local/share/");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::LocalAppData), home + "/.local/share/");
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace zn

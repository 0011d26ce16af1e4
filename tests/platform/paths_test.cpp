// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/paths.h"
#include "support/case_names.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks the path helpers: text functions that split and join paths, lookup of files on disk
// without regard to case, and special folders taken from environment variables, the desktop's
// user-dirs.dirs file or, for temporary files, made for the process. Tests that change the
// environment or that file undo it at the end, because later tests in the same process read the
// same state. The last two tests work as a pair: one starts this program again to run the other,
// since removal at exit can be seen only from outside.
TEST(Paths, FoldersEndInOneSlashAndBackslashesTurn)
{
    EXPECT_EQ(WithTrailingSlash("C:\\Zenthra\\User Files"), "C:/Zenthra/User Files/");
    EXPECT_EQ(WithTrailingSlash("/a/b//"), "/a/b/");
    // An empty path stays empty; adding a slash would turn no folder into the root.
    EXPECT_EQ(WithTrailingSlash(""), "");
    EXPECT_EQ(JoinPath("/a/b", "Charts\\x.ZNcht"), "/a/b/Charts/x.ZNcht");
}

// A path and the parts it should split into. folder has no slash at its end and folderPath keeps
// it, so for /c.txt folder is empty and folderPath is a single slash. Only folderPath tells the
// root from no folder at all.
struct PathTextCase {
    const char* name;
    const char* path;
    const char* fileName;
    const char* folder;
    const char* folderPath;
};

// GoogleTest finds this through argument-dependent lookup and prints the case by name instead of
// dumping its bytes.
void PrintTo(const PathTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class PathTextTest : public ::testing::TestWithParam<PathTextCase> {};

TEST_P(PathTextTest, FileNameAndFolder)
{
    const PathTextCase& c = GetParam();
    EXPECT_EQ(FileNameOf(c.path), c.fileName);
    EXPECT_EQ(FolderOf(c.path), c.folder);
    EXPECT_EQ(FolderPathOf(c.path), c.folderPath);
    // These paths do not survive the round trip. Without a file name the slash at the end is lost,
    // as /x/y/ comes back as /x/y, and a bare c.txt joined to an empty folder would become /c.txt.
    if (std::string(c.fileName).empty() ||
        std::string(c.path).find_first_of("/\\") == std::string::npos)
        return;
    EXPECT_EQ(JoinPath(FolderOf(c.path), FileNameOf(c.path)), ToSlashes(c.path))
        << "joining the parts gives the path back";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathTextTest,
    ::testing::Values(PathTextCase{"Nested", "/x/y/TIMEZONE.FIL", "TIMEZONE.FIL", "/x/y", "/x/y/"},
                      PathTextCase{"Backslashes", "a\\b\\c.txt", "c.txt", "a/b", "a/b/"},
                      PathTextCase{"NameOnly", "c.txt", "c.txt", "", ""},
                      PathTextCase{"InTheRoot", "/c.txt", "c.txt", "", "/"},
                      PathTextCase{"ColonIsPartOfTheName", "/x/C:abc.txt", "C:abc.txt", "/x",
                                   "/x/"},
                      PathTextCase{"FolderWithSlash", "/x/y/", "", "/x/y", "/x/y/"},
                      PathTextCase{"Empty", "", "", "", ""}),
    test::NameOfCase{});

// A folder and a name with the path they should join to. The rows settle the edges: an empty name
// takes the folder's last slash away, an empty folder still puts a slash in front, and a name that
// is just a slash is not doubled.
struct JoinCase {
    const char* name;
    const char* folder;
    const char* file;
    const char* joined;
};

void PrintTo(const JoinCase& c, std::ostream* os)
{
    *os << c.name;
}

class JoinPathTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinPathTest, Joins)
{
    EXPECT_EQ(JoinPath(GetParam().folder, GetParam().file), GetParam().joined);
}

INSTANTIATE_TEST_SUITE_P(Paths, JoinPathTest,
                         ::testing::Values(JoinCase{"FolderWithoutSlash", "/a/b", "c", "/a/b/c"},
                                           JoinCase{"FolderWithSlash", "/a/b/", "c", "/a/b/c"},
                                           JoinCase{"SlashNameWithoutSlash", "/a/b", "/", "/a/b/"},
                                           JoinCase{"SlashNameWithSlash", "/a/b/", "/", "/a/b/"},
                                           JoinCase{"EmptyName", "/a/b/", "", "/a/b"},
                                           JoinCase{"EmptyFolder", "", "c", "/c"},
                                           JoinCase{"NameWithFolders", "/a", "b\\c", "/a/b/c"}),
                         test::NameOfCase{});

TEST(Paths, FixedSpellingsAreFoundCaseInsensitively)
{
    std::string root = test::MakeTempFolder();
    test::WriteFileBytes(root + "System/timezone.fil", "z");
    // The folder and the file name are both matched without regard to case, and the result has the
    // spelling found on disk.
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
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::RoamingAppData),
              std::string(std::getenv("XDG_CONFIG_HOME")) + "/");

    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::LocalAppData), home + "/.local/share/");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // The XDG rules accept absolute paths alone, so a relative value counts as if the variable
    // were not set.
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::LocalAppData), home + "/.local/share/");
    test::RestorePrivateEnvironment();
}

// The Documents folder the desktop names in user-dirs.dirs, as the file
// managers read it: "$HOME" expanded, quotes taken off, a line naming the
// home itself (the desktop's way of saying "none") passed over.
TEST(Paths, DocumentsFollowTheDesktopsUserDirs)
{
    const std::string home = std::string(std::getenv("HOME")) + "/";
    const std::string file = std::string(std::getenv("XDG_CONFIG_HOME")) + "/user-dirs.dirs";
    struct Case {
        const char* name;
        const char* text;
        std::string documents;
    };
    // The last two rows name no usable folder, so the answer comes from the XDG_DOCUMENTS_DIR
    // environment variable. The absolute row ends in CR LF, and the CR must not get into the path.
    const Case cases[] = {
        {"translated",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         home + "Dokumente/"},
        {"absolute", "XDG_DOCUMENTS_DIR=\"/srv/papers\"\r\n", "/srv/papers/"},
        {"home itself", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n",
         std::string(std::getenv("XDG_DOCUMENTS_DIR")) + "/"},
        {"no line", "XDG_MUSIC_DIR=\"$HOME/Music\"\n",
         std::string(std::getenv("XDG_DOCUMENTS_DIR")) + "/"},
    };
    for (const Case& c : cases) {
        test::WriteFileBytes(file, c.text);
        // The same process asks after each rewrite, so an answer kept from an earlier row would
        // fail here.
        EXPECT_EQ(SpecialFolderPath(SpecialFolder::Documents), c.documents) << c.name;
    }
    std::filesystem::remove(file);
}

// A session folder that others may enter is no private runtime folder.
TEST(Paths, RuntimeFolderMustBeClosedToOthers)
{
    const std::string session = test::MakeTempFolder("session");
    ::chmod(session.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", session.c_str(), 1);
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::Runtime), WithTrailingSlash(session));
    ::chmod(session.c_str(), 0755);
    // Mode 0755 lets group and others read and enter the folder, so a different one has to be
    // returned.
    EXPECT_NE(SpecialFolderPath(SpecialFolder::Runtime), WithTrailingSlash(session));
    test::RestorePrivateEnvironment();
}

TEST(Paths, TemporaryFolderIsPrivateToTheProcess)
{
    const std::string base = std::string(std::getenv("TMPDIR")) + "/";
    const std::string folder = SpecialFolderPath(SpecialFolder::Temp);
    // A search limited to position 0 can match only at the start, which makes this a prefix check.
    ASSERT_EQ(folder.rfind(base, 0), 0u) << folder;
    EXPECT_NE(folder, base) << "never the shared temporary folder itself";
    EXPECT_EQ(folder.back(), '/');
    struct stat st {};
    // lstat does not follow links, so a link to a folder would fail the S_ISDIR check.
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::Temp), folder) << "one folder per process";
}

// Run by the test below in a process of its own: names its temporary folder,
// leaves a file in it and exits normally.
TEST(Paths, DISABLED_TemporaryFolderProbe)
{
    // Names the file to answer in. The parent test sets it, so the probe fails here when run on
    // its own.
    const char* out = std::getenv("ZN_TEMP_PROBE");
    ASSERT_NE(out, nullptr);
    const std::string folder = SpecialFolderPath(SpecialFolder::Temp);
    // Leaves the folder with something in it, so removal at exit has to clear the contents as
    // well.
    std::ofstream(folder + "left.txt") << "x";
    std::ofstream(out) << folder;
}

TEST(Paths, TemporaryFolderGoesWhenTheProcessExits)
{
    const std::string probe = test::MakeTempFolder("probe") + "folder.txt";
    ::setenv("ZN_TEMP_PROBE", probe.c_str(), 1);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Limits the child to the probe. Unfiltered it would run the parent test too, and each child
    // would start another.
    std::string filter = "--gtest_filter=Paths.DISABLED_TemporaryFolderProbe";
    std::string disabled = "--gtest_also_run_disabled_tests";
    // posix_spawn takes pointers to writable text, so the arguments are named strings that outlive
    // the call. The null pointer ends the list.
    char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::unsetenv("ZN_TEMP_PROBE");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string folder = test::ReadFileBytes(probe);
    // An empty path does not exist either, so without this check the last expectation would pass
    // when the probe had written nothing.
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder, SpecialFolderPath(SpecialFolder::Temp)) << "each process has its own";
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
}

} // namespace
} // namespace zn

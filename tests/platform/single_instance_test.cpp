#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/single_instance.h"
#include "support/test_env.h"

namespace zn {
namespace {

int ModeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

TEST(SingleInstance, SecondCopyHandsItsCommandLineToTheFirst)
{
    const std::string folder = test::MakeTempFolder("instance");
    SingleInstance first(folder);
    ASSERT_TRUE(first.TryBecomeRunningCopy());

    SingleInstance second(folder);
    EXPECT_FALSE(second.TryBecomeRunningCopy());
    ASSERT_TRUE(second.HandOver("LOAD x.ZNcht"));
    EXPECT_EQ(ModeOf(second.HandOverFile()), 0600);
    EXPECT_EQ(ModeOf(folder), 0700);

    std::string line;
    ASSERT_TRUE(first.TakeHandOver(line));
    EXPECT_EQ(line, "LOAD x.ZNcht");
    EXPECT_FALSE(first.TakeHandOver(line)) << "the file is deleted once read";
}

TEST(SingleInstance, LaterHandOverReplacesAnUnreadOneAndEmptyLineWritesNothing)
{
    const std::string folder = test::MakeTempFolder("instance");
    SingleInstance first(folder);
    ASSERT_TRUE(first.TryBecomeRunningCopy());
    SingleInstance second(folder);
    ASSERT_TRUE(second.HandOver("LOAD a.ZNcht"));
    ASSERT_TRUE(second.HandOver("LIST b.ZNcht 3"));
    std::string line;
    ASSERT_TRUE(first.TakeHandOver(line));
    EXPECT_EQ(line, "LIST b.ZNcht 3");

    EXPECT_TRUE(second.HandOver(""));
    EXPECT_FALSE(first.TakeHandOver(line));
}

TEST(SingleInstance, ActivationRequestIsTakenOnce)
{
    const std::string folder = test::MakeTempFolder("instance");
    SingleInstance first(folder);
    ASSERT_TRUE(first.TryBecomeRunningCopy());
    EXPECT_FALSE(first.TakeActivationRequest());
    SingleInstance second(folder);
    ASSERT_TRUE(second.RequestActivation());
    EXPECT_TRUE(first.TakeActivationRequest());
    EXPECT_FALSE(first.TakeActivationRequest());
    ASSERT_TRUE(second.RequestActivation());
    first.DeleteStaleHandOver();
    EXPECT_FALSE(first.TakeActivationRequest()) << "a request from before start is dropped";
}

TEST(SingleInstance, LockIsReleasedWithTheRunningCopy)
{
    const std::string folder = test::MakeTempFolder("instance");
    {
        SingleInstance first(folder);
        ASSERT_TRUE(first.TryBecomeRunningCopy());
    }
    SingleInstance next(folder);
    EXPECT_TRUE(next.TryBecomeRunningCopy());
}

TEST(SingleInstance, ChildProcessSeesTheParentAsRunningCopy)
{
    const std::string folder = test::MakeTempFolder("instance");
    SingleInstance parent(folder);
    ASSERT_TRUE(parent.TryBecomeRunningCopy());
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SingleInstance child(folder);
        const bool running = child.TryBecomeRunningCopy();
        const bool handed = child.HandOver("LOAD x.ZNcht");
        ::_exit(!running && handed ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string line;
    ASSERT_TRUE(parent.TakeHandOver(line));
    EXPECT_EQ(line, "LOAD x.ZNcht");
}

TEST(SingleInstance, StaleHandOverIsDeletedAndOpenFolderNarrowed)
{
    const std::string folder = test::MakeTempFolder("instance");
    ::chmod(folder.c_str(), 0777);
    test::WriteFileBytes(folder + "parmline.tmp", "LOAD old.ZNcht\r\n");
    SingleInstance copy(folder);
    EXPECT_TRUE(copy.FolderIsPrivate());
    EXPECT_EQ(ModeOf(folder), 0700);
    copy.DeleteStaleHandOver();
    std::string line;
    EXPECT_FALSE(copy.TakeHandOver(line));
}

TEST(SingleInstance, LinkedHandOverFileIsNotFollowed)
{
    const std::string folder = test::MakeTempFolder("instance");
    const std::string target = test::MakeTempFolder("elsewhere") + "secret.txt";
    test::WriteFileBytes(target, "LOAD secret\r\n");
    ASSERT_EQ(::symlink(target.c_str(), (folder + "parmline.tmp").c_str()), 0);
    SingleInstance copy(folder);
    std::string line;
    EXPECT_FALSE(copy.TakeHandOver(line));
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/single_instance.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Exercises the hand-over between two starts of the program that share one folder. A
// SingleInstance that wins TryBecomeRunningCopy acts as the running copy; others on the same
// folder are refused and leave it a command line with HandOver or a wish to come forward with
// RequestActivation. The running copy polls with TakeHandOver and TakeActivationRequest, each of
// which consumes what it returns. The folder is the only state the objects share, so two objects
// in one process, or one on each side of a fork, stand in for separate starts.
int ModeOf(const std::string& path)
{
    // Zeroed so that a failed stat gives mode 0, which matches neither of the modes the tests
    // expect.
    struct stat st {};
    ::stat(path.c_str(), &st);
    return static_cast<int>(st.st_mode & 0777);
}

TEST(SingleInstance, SecondCopyHandsItsCommandLineToTheFirst)
{
    const std::string folder = test::MakeTempFolder("instance");
    SingleInstance first(folder);
    ASSERT_TRUE(first.TryBecomeRunningCopy());

    SingleInstance second(folder);
    // Both objects live in one process, so the lock has to conflict between objects and not just
    // between processes.
    EXPECT_FALSE(second.TryBecomeRunningCopy());
    ASSERT_TRUE(second.HandOver("LOAD x.ZNcht"));
    EXPECT_EQ(ModeOf(second.HandOverFile()), 0600);
    EXPECT_EQ(ModeOf(folder), 0700);

    std::string line;
    ASSERT_TRUE(first.TakeHandOver(line));
    EXPECT_EQ(line, "LOAD x.ZNcht");
    EXPECT_FALSE(first.TakeHandOver(line)) << "the file is deleted once read";
}

// Starts in quick succession each leave their line; the running copy takes
// them oldest first and loses none.
TEST(SingleInstance, HandOversInQuickSuccessionQueueInOrder)
{
    const std::string folder = test::MakeTempFolder("instance");
    SingleInstance first(folder);
    ASSERT_TRUE(first.TryBecomeRunningCopy());
    const std::vector<std::string> lines = {"LOAD a.ZNcht", "LIST b.ZNcht 3",
                                            "LOAD \"/x/my charts.ZNcht\""};
    for (const std::string& line : lines) {
        // A new object for each line, as separate starts would have, so the order has to come from
        // what lies in the folder and not from a counter kept in memory.
        SingleInstance second(folder);
        ASSERT_FALSE(second.TryBecomeRunningCopy());
        ASSERT_TRUE(second.HandOver(line));
    }
    std::vector<std::string> taken;
    std::string line;
    // The limit of 5 ends the loop if a line were handed out again and again; it is above the
    // three expected, so a surplus line still shows in the comparison.
    while (taken.size() < 5 && first.TakeHandOver(line))
        taken.push_back(line);
    EXPECT_EQ(taken, lines);

    SingleInstance second(folder);
    EXPECT_TRUE(second.HandOver(""));
    EXPECT_FALSE(first.TakeHandOver(line)) << "an empty line writes nothing";
}

// A child of the running copy hands over while the parent is reading: the
// parent ends up with every line.
TEST(SingleInstance, ConcurrentHandOversAreAllTaken)
{
    const std::string folder = test::MakeTempFolder("instance");
    SingleInstance parent(folder);
    ASSERT_TRUE(parent.TryBecomeRunningCopy());
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child reports only through its exit code, since a failed expectation in its copy of the
    // test framework would not reach the parent. It leaves by _exit, so neither the remaining
    // tests nor the destructor of the inherited parent object run in it.
    if (pid == 0) {
        bool ok = true;
        for (int i = 0; i < 20; ++i) {
            SingleInstance child(folder);
            // HandOver stands left of the && so that it still runs after an earlier failure.
            ok = child.HandOver("LOAD " + std::to_string(i)) && ok;
        }
        ::_exit(ok ? 0 : 1);
    }
    std::vector<std::string> taken;
    std::string line;
    int status = 0;
    bool childDone = false;
    for (;;) {
        if (parent.TakeHandOver(line)) {
            taken.push_back(line);
            continue;
        }
        // Checked only after an empty read. Once waitpid has reported the exit, the loop goes
        // round again and reads until nothing is left, so a line written between the last empty
        // read and the exit is still taken.
        if (childDone)
            break;
        // WNOHANG makes waitpid return 0 while the child runs, so the parent goes back to reading
        // instead of waiting.
        childDone = ::waitpid(pid, &status, WNOHANG) == pid;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(taken.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(taken[static_cast<size_t>(i)], "LOAD " + std::to_string(i));
}

// A pipe under the hand-over name neither blocks the reader nor stops the
// queue behind it.
TEST(SingleInstance, PipeUnderTheHandOverNameIsSkipped)
{
    const std::string folder = test::MakeTempFolder("instance");
    // Opening a pipe for plain reading waits until a writer comes, so a reader that did not guard
    // against this would hang the test here.
    ASSERT_EQ(::mkfifo((folder + "parmline.0.tmp").c_str(), 0600), 0);
    SingleInstance first(folder);
    ASSERT_TRUE(first.TryBecomeRunningCopy());
    SingleInstance second(folder);
    ASSERT_TRUE(second.HandOver("LOAD after.ZNcht"));
    std::string line;
    ASSERT_TRUE(first.TakeHandOver(line));
    EXPECT_EQ(line, "LOAD after.ZNcht");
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
    // Clearing leftovers covers activation requests as well as command lines.
    first.DeleteStaleHandOver();
    EXPECT_FALSE(first.TakeActivationRequest()) << "a request from before start is dropped";
}

TEST(SingleInstance, LockIsReleasedWithTheRunningCopy)
{
    const std::string folder = test::MakeTempFolder("instance");
    {
        // The inner block ends the life of the first copy, and the lock must go with it.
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
        // Stored before the two results are combined, so the hand-over is tried whatever the lock
        // attempt gave.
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
    // Written straight into the folder, to stand for a line left behind by an earlier run.
    test::WriteFileBytes(folder + "parmline.tmp", "LOAD old.ZNcht\r\n");
    SingleInstance copy(folder);
    // By the time this has answered, the folder has gone from 0777 to 0700: an open folder is
    // narrowed, not refused.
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
    // The target holds a well-formed line, so following the link would make TakeHandOver succeed
    // and the test fail.
    test::WriteFileBytes(target, "LOAD secret\r\n");
    ASSERT_EQ(::symlink(target.c_str(), (folder + "parmline.tmp").c_str()), 0);
    SingleInstance copy(folder);
    std::string line;
    EXPECT_FALSE(copy.TakeHandOver(line));
}

} // namespace
} // namespace zn

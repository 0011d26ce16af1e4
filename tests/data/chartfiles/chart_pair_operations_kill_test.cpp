// SPDX-License-Identifier: AGPL-3.0-or-later
// The file manager's copy, rename and delete of a chart file with comments,
// and a restore of one from a backup,
// killed (SIGKILL) before each call that changes a file: the next open of
// either name, through the program's own chart reader, finds each name's old
// pair or its new pair (or no file where the change takes one away), never a
// chart file with another file's comments; no temporary file or journal
// stays after those opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/files/file_operations.h"
#include "data/chartfiles/chart_backup.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/message_service.h"
#include "support/kill_harness.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

std::string CommentsOf(const std::string& path)
{
    return fs::path(path).replace_extension(".chm").string();
}

// Each chart of the file as "name: comment"; {} when there is no file.
std::vector<std::string> Contents(const std::string& path)
{
    std::vector<std::string> seen;
    std::int32_t count = 0;
    int f = OpenChartFile(path, count);
    if (f == 0)
        return {};
    const int kind = CurrentChartFileKind;
    for (std::int32_t n = 1; n <= count; ++n) {
        ChartRecord c;
        if (!ReadChartFileRecord(kind, f, n, c)) {
            seen.push_back("unreadable");
            continue;
        }
        const std::string name = c.Details.Name.substr(0, c.Details.Name.find('\0'));
        seen.push_back(name.substr(0, name.find_last_not_of(' ') + 1) + ": " +
                       ReadChartComment(kind, CommentsOf(path), c.CommentLink));
    }
    CloseChartFile(kind, f);
    return seen;
}

using State = std::vector<std::string>;
const State kNoFile;

class ChartPairOperationsKill : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        folder_ = test::MakeTempFolder("pairkill");
        source_ = folder_ + "Source.cht";
        target_ = folder_ + "Target.cht";
        Write(source_, {{"Ann", "Ann's note, long enough to take two comment records here"},
                        {"Bob", ""},
                        {"Cid", "Cid's note"}});
        Write(target_, {{"Dee", "Dee's old note"}, {"Eve", "Eve's old note"}});
        sourceContents_ = Contents(source_);
        targetContents_ = Contents(target_);
        ASSERT_EQ(sourceContents_.size(), 3u);
        for (const auto& entry : fs::directory_iterator(folder_))
            files_[entry.path().string()] = test::ReadFileBytes(entry.path().string());
    }
    void TearDown() override { test::ResetProgramState(); }

    static void Write(const std::string& path,
                      const std::vector<std::pair<std::string, std::string>>& charts)
    {
        HeldChartFile image;
        image.Header.Title = "Pair";
        image.Header.Count = static_cast<std::int32_t>(charts.size());
        for (const auto& [name, comment] : charts) {
            HeldChartEntry e;
            e.Chart.Details.Name = name;
            e.Comment = comment;
            image.Entries.push_back(e);
        }
        ASSERT_TRUE(WriteChartFileImage(path, ChartFileV5, image));
    }
    void Restore() const
    {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const auto& [path, bytes] : files_)
            test::WriteFileBytes(path, bytes);
    }
    // Files of the folder other than the pairs (temporaries, journals).
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos || name.find(".znj") != std::string::npos)
                left.push_back(name);
        }
        return left;
    }
    // Runs the operation killed at every file change; after each run the
    // source and target must each read as one of their allowed states.
    void Check(const std::function<void()>& operation, const std::vector<State>& allowedSource,
               const std::vector<State>& allowedTarget)
    {
        const int changes = test::KillAtEveryChange(
            [this] { Restore(); }, operation,
            [&](int killedAt) {
                ResetChartFiles();
                // The target first: its open finishes a rename's journal.
                const auto target = Contents(target_);
                const auto source = Contents(source_);
                EXPECT_NE(std::find(allowedTarget.begin(), allowedTarget.end(), target),
                          allowedTarget.end())
                    << "killed at change " << killedAt;
                EXPECT_NE(std::find(allowedSource.begin(), allowedSource.end(), source),
                          allowedSource.end())
                    << "killed at change " << killedAt;
                // A pair's comment file never stays without its chart file.
                for (const std::string& path : {source_, target_})
                    EXPECT_EQ(fs::exists(path), fs::exists(CommentsOf(path)))
                        << path << ", killed at change " << killedAt;
                // The opens have removed what the dead writer left.
                EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << "killed at " << killedAt;
            });
        EXPECT_GE(changes, 3);
    }

    std::string folder_, source_, target_;
    std::vector<std::string> sourceContents_, targetContents_;
    std::map<std::string, std::string> files_;
    ScopedRecordingMessages messages_;
};

TEST_F(ChartPairOperationsKill, CopyOverAnotherPair)
{
    Check(
        [this] {
            std::string error;
            CopyUserFile(source_, target_, true, error);
        },
        {sourceContents_}, {targetContents_, sourceContents_});
}

TEST_F(ChartPairOperationsKill, RenameOverAnotherPair)
{
    Check(
        [this] {
            std::string error;
            RenameUserFile(source_, target_, true, true, error);
        },
        {sourceContents_, kNoFile}, {targetContents_, sourceContents_});
}

// A restore from a backup folder puts the backup's pair over the user's.
TEST_F(ChartPairOperationsKill, RestoreOverAnotherPair)
{
    const std::string backup = test::MakeTempFolder("pairbackup");
    test::WriteFileBytes(backup + "Target.cht", test::ReadFileBytes(source_));
    test::WriteFileBytes(backup + "Target.chm", test::ReadFileBytes(CommentsOf(source_)));
    Check(
        [this, &backup] {
            messages_->Answer(msg::Yes); // overwrite the existing Target.cht
            RestoreChartFilesFrom(backup, folder_);
        },
        {sourceContents_}, {targetContents_, sourceContents_});
}

TEST_F(ChartPairOperationsKill, Delete)
{
    Check(
        [this] {
            std::string error;
            DeleteUserFile(target_, true, error);
        },
        {sourceContents_}, {targetContents_, kNoFile});
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/file_operations.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <unistd.h>

#include "platform/message_service.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// A user files tree with an Aspects and a Charts folder, a dialog that gives
// scripted answers and records what it was asked, and recorded messages.
class FileOperations : public testing::Test {
  protected:
    // The files go into a new tree for each test. Both subfolders must exist before a test starts,
    // since some tests count the entries in them.
    void SetUp() override
    {
        root_ = test::MakeTempFolder("User Files");
        aspects_ = root_ + "Aspects/";
        charts_ = root_ + "Charts/";
        fs::create_directories(aspects_);
        fs::create_directories(charts_);
    }
    void Put(const std::string& path, const std::string& bytes)
    {
        test::WriteFileBytes(path, bytes);
    }
    std::string Read(const std::string& path) { return test::ReadFileBytes(path); }
    // The status is taken without following links, so a link counts as present even when its
    // target is gone. A plain exists() would report such a leftover as absent.
    bool Exists(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

    // Each answer: the chosen path and the filter index; "" cancels.
    std::string Run(bool copy, const std::string& source, std::deque<SaveAsAnswer> answers,
                    bool chartKind = false)
    {
        // The list folder is derived from the source, so a chart request may also target the
        // folder its source lies in, even when that is outside root_.
        CopyRenameRequest request;
        request.copy = copy;
        request.source = source;
        request.chartKind = chartKind;
        request.listFolder = FolderPathOfSource(source);
        request.userFilesRoot = root_;
        // This callback stands in for the dialog. It records the request before looking at the
        // answers, so a cancelled dialog is counted in asked_ too.
        return CopyRename(request, [&](const SaveAsRequest& ask, SaveAsAnswer& answer) {
            asked_.push_back(ask);
            // An exhausted queue cancels just like an empty path. CopyRename asks again after a
            // refused name, so without this a test with too few answers would read from an empty
            // deque.
            if (answers.empty() || answers.front().path.empty())
                return false;
            answer = answers.front();
            answers.pop_front();
            return true;
        });
    }
    static std::string FolderPathOfSource(const std::string& source)
    {
        // The '/' is kept: "/a/b.asp" gives "/a/". Without any '/', rfind returns npos, npos + 1
        // wraps to 0 and the result is empty.
        return source.substr(0, source.rfind('/') + 1);
    }

    std::string root_, aspects_, charts_;
    // Requests pile up over several Run calls in one test, so an index or size refers to the whole
    // test unless the vector is cleared.
    std::vector<SaveAsRequest> asked_;
    ScopedRecordingMessages messages_;
};

TEST_F(FileOperations, TheDialogIsAskedWithTheSourceAndTheKindsFilter)
{
    Put(aspects_ + "standard.asp", "set");
    // The one answer is the empty path, so the dialog is cancelled. CopyRename then returns an
    // empty string and shows no message.
    EXPECT_EQ(Run(true, aspects_ + "standard.asp", {{""}}), "");
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].title, "Copy File to...");
    EXPECT_EQ(asked_[0].folder, aspects_);
    EXPECT_EQ(asked_[0].fileName, aspects_ + "standard.asp");
    ASSERT_EQ(asked_[0].filters.size(), 2u);
    EXPECT_EQ(asked_[0].filters[0].second, "*.asp");
    EXPECT_EQ(asked_[0].filters[1].second, "*.*");
    // Masking lets the request carry further flags; the test demands just that none of the common
    // ones is missing.
    EXPECT_EQ(asked_[0].flags & kCopyRenameDialogFlags, kCopyRenameDialogFlags);
    EXPECT_TRUE(messages_->shown.empty());
    Run(false, aspects_ + "standard.asp", {{""}});
    // Index 1 is the second Run call, as the copy request above is still in the vector.
    EXPECT_EQ(asked_[1].title, "Rename File to...");
}

TEST_F(FileOperations, TheKindsExtensionIsAddedOnlyUnderTheFirstFilter)
{
    Put(aspects_ + "a.pts", "points");
    // Filter 0 is the kind's own "*.pts", so the bare name "b" becomes "b.pts". Under filter 1,
    // "*.*", the bare name "c" below is taken literally.
    EXPECT_EQ(Run(true, aspects_ + "a.pts", {{aspects_ + "b", 0}}), aspects_ + "b.pts");
    EXPECT_EQ(Read(aspects_ + "b.pts"), "points");
    EXPECT_EQ(Run(true, aspects_ + "a.pts", {{aspects_ + "c", 1}}), aspects_ + "c");
    EXPECT_EQ(Read(aspects_ + "c"), "points");
    // A typed extension stays.
    EXPECT_EQ(Run(true, aspects_ + "a.pts", {{aspects_ + "d.txt", 0}}), aspects_ + "d.txt");
}

TEST_F(FileOperations, NamesUpToEightyCharactersAreTaken)
{
    Put(aspects_ + "a.asp", "x");
    // The two lengths sit on either side of the limit. The accepted name is 84 characters long
    // once ".asp" is added, which shows that the extension is not counted.
    const std::string eighty(80, 'n'), longer(81, 'n');
    // The 81-character name brings the message and a second dialog, and the 80-character one is
    // then accepted within the same call.
    EXPECT_EQ(Run(true, aspects_ + "a.asp", {{aspects_ + longer, 0}, {aspects_ + eighty, 0}}),
              aspects_ + eighty + ".asp");
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_EQ(messages_->Last().text,
              "The requested filename is too long. You may only use up to 80 characters plus "
              "the file extension.");
    EXPECT_EQ(messages_->Last().style, msg::Critical);
    EXPECT_EQ(asked_.size(), 2u);
    EXPECT_FALSE(Exists(aspects_ + longer + ".asp"));
}

TEST_F(FileOperations, OverwriteIsAskedAndCancelAsksForAnotherName)
{
    Put(aspects_ + "a.asp", "new");
    Put(aspects_ + "b.asp", "old");
    // This Cancel answers the overwrite question and not the dialog. The dialog therefore opens
    // again, and the empty second path ends the operation.
    messages_->Answer(msg::Cancel);
    EXPECT_EQ(Run(true, aspects_ + "a.asp", {{aspects_ + "b.asp", 0}, {""}}), "");
    EXPECT_EQ(messages_->Last().text,
              "The requested filename already exists. Are you sure you want to overwrite it?");
    EXPECT_EQ(messages_->Last().style, msg::OKCancel | msg::Question);
    EXPECT_EQ(asked_.size(), 2u);
    EXPECT_EQ(Read(aspects_ + "b.asp"), "old");

    // The same copy with OK goes through after a single dialog and returns the target path.
    messages_->Answer(msg::OK);
    EXPECT_EQ(Run(true, aspects_ + "a.asp", {{aspects_ + "b.asp", 0}}), aspects_ + "b.asp");
    EXPECT_EQ(Read(aspects_ + "b.asp"), "new");
}

TEST_F(FileOperations, RefusedTargetsShowTheirMessageAndTheDialogAgain)
{
    Put(aspects_ + "a.asp", "source");
    const std::string outside = test::MakeTempFolder("outside");
    struct Case {
        std::string target, message;
    };
    // The second target begins with the text of root_ but climbs out of it through "..", so
    // comparing prefixes would wrongly accept it. The third is the source itself, and the fourth
    // has a control character in its name.
    const Case cases[] = {
        {outside + "b.asp", kOutsideUserFilesText},
        {root_ + "../b.asp", kOutsideUserFilesText},
        {aspects_ + "a.asp", kCopyOntoItselfText},
        {aspects_ + "b\tc.asp", kInvalidTargetNameText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Messages and requests are cleared for each case, so the counts of one message and two
        // dialogs below belong to this target alone.
        messages_->Clear();
        asked_.clear();
        EXPECT_EQ(Run(true, aspects_ + "a.asp", {{c.target, 0}, {""}}), "");
        ASSERT_EQ(messages_->shown.size(), 1u);
        EXPECT_EQ(messages_->Last().text, c.message);
        EXPECT_EQ(asked_.size(), 2u);
    }
    // Copying a file onto itself could truncate it, so the source has to be intact after all the
    // refusals.
    EXPECT_EQ(Read(aspects_ + "a.asp"), "source");
    EXPECT_FALSE(Exists(outside + "b.asp"));
    EXPECT_FALSE(Exists(root_ + "../b.asp"));
}

TEST_F(FileOperations, ChartKindsMayTargetTheirListFolderOutsideTheTree)
{
    // This folder lies outside root_, where an ordinary request is refused. It is accepted here
    // because chartKind is true and the folder is the request's list folder.
    const std::string elsewhere = test::MakeTempFolder("charts elsewhere");
    Put(elsewhere + "people.cht", "charts");
    EXPECT_EQ(Run(true, elsewhere + "people.cht", {{elsewhere + "copy", 0}}, true),
              elsewhere + "copy.cht");
}

TEST_F(FileOperations, AFailedCopyLeavesTheOldTarget)
{
    Put(aspects_ + "a.asp", "new contents");
    Put(aspects_ + "b.asp", "old contents");
    std::string error;
    // This copy step fails halfway: it writes a short file and then reports an error. Since b.asp
    // must keep its old contents, the path it receives as "to" cannot be b.asp itself, and a
    // replacement may happen only after the step succeeds.
    const FileCopyStep halfWrite = [](const std::string&, const std::string& to, std::string& err) {
        test::WriteFileBytes(to, "new");
        err = "Disk full";
        return false;
    };
    EXPECT_FALSE(CopyUserFile(aspects_ + "a.asp", aspects_ + "b.asp", false, error, halfWrite));
    EXPECT_EQ(error, "Disk full");
    EXPECT_EQ(Read(aspects_ + "b.asp"), "old contents");
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(aspects_), fs::directory_iterator()), 2);
}

TEST_F(FileOperations, ACaseOnlyRenameKeepsTheFile)
{
    Put(aspects_ + "mine.asp", "mine");
    // The two names differ by the case of one letter. The rename must neither treat the target as
    // another file to be confirmed nor refuse it as the source itself.
    EXPECT_EQ(Run(false, aspects_ + "mine.asp", {{aspects_ + "Mine.asp", 0}}),
              aspects_ + "Mine.asp");
    EXPECT_EQ(Read(aspects_ + "Mine.asp"), "mine");
    // This holds on a file system that distinguishes letter case. On one that does not, the old
    // spelling would still find the renamed file.
    EXPECT_FALSE(Exists(aspects_ + "mine.asp"));
    EXPECT_TRUE(messages_->shown.empty());
}

TEST_F(FileOperations, RenameOverAConfirmedTargetReplacesIt)
{
    Put(aspects_ + "a.asp", "a");
    Put(aspects_ + "b.asp", "b");
    messages_->Answer(msg::OK);
    EXPECT_EQ(Run(false, aspects_ + "a.asp", {{aspects_ + "b.asp", 0}}), aspects_ + "b.asp");
    EXPECT_EQ(Read(aspects_ + "b.asp"), "a");
    EXPECT_FALSE(Exists(aspects_ + "a.asp"));
    // One entry is left, so the confirmed replacement leaves neither the source nor a temporary or
    // set-aside file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(aspects_), fs::directory_iterator()), 1);
}

// The comments file follows every chart entry: .cht, .ZNcht and .ost alike.
TEST_F(FileOperations, ChartFilesMoveAndGoWithTheirComments)
{
    // The passes share one folder and the same people.chm, friends.chm and copy.chm names. Each
    // pass must therefore end with the folder empty, or leftovers would make the next one meet
    // existing targets.
    for (const char* extension : {".cht", ".ZNcht", ".ost"}) {
        SCOPED_TRACE(extension);
        const std::string from = charts_ + "people" + extension;
        Put(from, "charts");
        Put(charts_ + "people.chm", "comments");
        const std::string renamed = Run(false, from, {{charts_ + "friends" + extension, 0}}, true);
        EXPECT_EQ(renamed, charts_ + "friends" + extension);
        EXPECT_EQ(Read(charts_ + "friends.chm"), "comments");
        EXPECT_FALSE(Exists(from));
        EXPECT_FALSE(Exists(charts_ + "people.chm"));

        // A copy duplicates the comments file where the rename above moved it, so friends.chm must
        // still be there beside copy.chm.
        EXPECT_EQ(Run(true, renamed, {{charts_ + "copy" + extension, 0}}, true),
                  charts_ + "copy" + extension);
        EXPECT_EQ(Read(charts_ + "copy.chm"), "comments");
        EXPECT_EQ(Read(charts_ + "friends.chm"), "comments");

        std::string error;
        // Deleting a chart entry has to take its comments file too. Otherwise two .chm files would
        // remain and the folder would not be empty.
        for (const char* stem : {"friends", "copy"})
            EXPECT_TRUE(DeleteUserFile(charts_ + stem + extension, true, error)) << error;
        EXPECT_TRUE(fs::is_empty(charts_));
    }
}

TEST_F(FileOperations, ABlockedCompanionRollsTheChartFileBack)
{
    // Three files are at stake: the source pair and an existing target that the rename replaces.
    Put(charts_ + "people.cht", "charts");
    Put(charts_ + "people.chm", "comments");
    Put(charts_ + "friends.cht", "old friends");
    // A folder where the new comments file would go: its rename fails.
    fs::create_directories(charts_ + "friends.chm/inner");
    std::string error;
    // The chart file and its comments are two separate renames, so the first can succeed before
    // the second fails. The call must then undo the first and report an error.
    EXPECT_FALSE(
        RenameUserFile(charts_ + "people.cht", charts_ + "friends.cht", true, true, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read(charts_ + "people.cht"), "charts");
    EXPECT_EQ(Read(charts_ + "people.chm"), "comments");
    // Putting people.cht back is not enough: the target it displaced has to return as well, which
    // means its contents must be kept until the companion has moved.
    EXPECT_EQ(Read(charts_ + "friends.cht"), "old friends");

    // A folder of the companion's name is no companion: the delete leaves it.
    fs::remove_all(charts_ + "friends.chm/inner");
    // The folder is empty by now, so a plain remove would succeed on it. The delete has to check
    // that the companion is a file before removing it.
    EXPECT_TRUE(DeleteUserFile(charts_ + "friends.cht", true, error));
    EXPECT_TRUE(fs::is_directory(charts_ + "friends.chm"));
}

TEST_F(FileOperations, DeletingALinkLeavesItsTarget)
{
    Put(aspects_ + "real.asp", "real");
    fs::create_symlink(aspects_ + "real.asp", aspects_ + "link.asp");
    std::string error;
    EXPECT_TRUE(DeleteUserFile(aspects_ + "link.asp", false, error));
    // The link itself has to go. Following it instead would delete real.asp and leave a dangling
    // link, which Exists still reports as present.
    EXPECT_FALSE(Exists(aspects_ + "link.asp"));
    EXPECT_EQ(Read(aspects_ + "real.asp"), "real");
}

TEST(FileOperationNames, BareNames)
{
    for (const char* good : {"a", "My Chart.cht", "x.y.z", ".hidden"})
        EXPECT_TRUE(IsBareFileName(good)) << good;
    // The names are std::string because one holds a NUL: given length 3 it stays "a", NUL, "b",
    // while as a C string it would end after "a" and pass as a good name. Two dots in a row are
    // refused even inside a name, as in "a..b".
    for (const std::string& bad :
         {std::string(), std::string("a/b"), std::string(".."), std::string("a\\b"),
          std::string("a..b"), std::string("a\tb"), std::string("a\0b", 3), std::string(".")})
        EXPECT_FALSE(IsBareFileName(bad)) << bad;
}

TEST(FileOperationNames, PathsInsideAFolder)
{
    const std::string root = test::MakeTempFolder("tree");
    fs::create_directories(root + "sub");
    // The files named here are never created, so the check has to work for a target that does not
    // exist yet.
    EXPECT_TRUE(PathLiesInside(root + "a.pts", root));
    EXPECT_TRUE(PathLiesInside(root + "sub/a.pts", root));
    EXPECT_FALSE(PathLiesInside(root + "sub/../../a.pts", root));
    // Dropping the final '/' and adding "x" names a sibling such as "/treex/a.pts" for a root
    // "/tree/". A prefix comparison without the separator would take it for an inside path.
    EXPECT_FALSE(PathLiesInside(root.substr(0, root.size() - 1) + "x/a.pts", root));
    // A link to a folder outside leads outside.
    const std::string outside = test::MakeTempFolder("away");
    fs::create_directory_symlink(outside, root + "away");
    EXPECT_FALSE(PathLiesInside(root + "away/a.pts", root));
}

} // namespace
} // namespace zn

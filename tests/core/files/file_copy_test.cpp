// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/file_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "core/basic/file_open.h"
#include "core/text/path_text.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// These tests run the copy, rename, numbering and text-writing calls on real temporary folders and
// compare bytes, counts and dialogs afterwards. The fixture holds a source folder, a destination
// folder, a message recorder and the counter that CopyMatchingFiles receives by reference. A test
// first puts files in place and queues the answers, then makes the call, because the questions are
// put and answered while the call runs. The last two suites need no folder pair and make their own
// single folder.
class FileCopyTest : public testing::Test {
  protected:
    void SetUp() override
    {
        from_ = test::MakeTempFolder("from");
        to_ = test::MakeTempFolder("to");
    }
    void Put(const std::string& folder, const std::string& name, const std::string& bytes = "x")
    {
        // The two parts are joined with no separator between them, so folder must already end in
        // '/'.
        test::WriteFileBytes(folder + name, bytes);
    }
    std::string from_, to_;
    ScopedRecordingMessages messages_;
    // No test sets the counter back between calls, so an expectation after a second or third call
    // depends on the calls before it.
    int32_t copied_ = 0;
};

TEST_F(FileCopyTest, ModesForAnExistingDestination)
{
    Put(from_, "a.pts", "new");
    Put(to_, "a.pts", "old");
    // With efSkip an existing destination file stays as it is, without a question, and does not
    // count as copied.
    CopyMatchingFiles(from_, to_, "*.pts", efSkip, copied_);
    EXPECT_EQ(copied_, 0);
    EXPECT_EQ(test::ReadFileBytes(to_ + "a.pts"), "old");

    CopyMatchingFiles(from_, to_, "*.pts", efOverwrite, copied_);
    EXPECT_EQ(copied_, 1);
    EXPECT_EQ(test::ReadFileBytes(to_ + "a.pts"), "new");

    // The overwrite step left "new" in the destination. Putting "old" back makes the file that
    // gets moved aside distinguishable from the one that arrives.
    Put(to_, "a.pts", "old");
    Put(to_, "a_2.pts", "older");
    // The existing destination file is the one that gets the number, and the incoming file takes
    // the plain name. Here a_2.pts is taken, so the old a.pts moves to a_3.pts, and a_2.pts keeps
    // its own contents.
    CopyMatchingFiles(from_, to_, "*.pts", efKeepNumberedCopy, copied_);
    EXPECT_EQ(copied_, 2);
    EXPECT_EQ(test::ReadFileBytes(to_ + "a.pts"), "new");
    EXPECT_EQ(test::ReadFileBytes(to_ + "a_2.pts"), "older");
    EXPECT_EQ(test::ReadFileBytes(to_ + "a_3.pts"), "old");
    EXPECT_TRUE(messages_->shown.empty());
}

TEST_F(FileCopyTest, CancelEndsOnlyTheCurrentPattern)
{
    for (const char* name : {"a.cht", "b.cht", "a.chm", "a.ZNcht"}) {
        Put(from_, name, "new");
        Put(to_, name, "old");
    }
    messages_->Answer(msg::Cancel); // first .cht file: skip the rest of "*.cht"
    messages_->Answer(msg::No);     // a.chm
    messages_->Answer(msg::Yes);    // a.ZNcht
    CopyMatchingFiles(from_, to_, "*.cht|*.chm|*.ZNcht", efAsk, copied_);
    // Four files exist on both sides but there are three questions: Cancel at a.cht also settles
    // b.cht, and the next pattern starts asking again.
    ASSERT_EQ(messages_->shown.size(), 3u);
    EXPECT_EQ(messages_->shown[0].title, "Zenthra");
    EXPECT_EQ(messages_->shown[0].style, msg::YesNoCancel);
    EXPECT_EQ(messages_->shown[0].text,
              "File already exists. Do you you wish to overwrite it?\r\n\r\nFrom file: " + from_ +
                  "a.cht\r\nTo file: " + to_ +
                  "a.cht\r\n\r\nChoose YES to overwrite it.\r\n\r\nChoose NO to skip this file and "
                  "leave it unchanged.\r\n\r\nChoose CANCEL to skip all remaining files of this "
                  "type.");
    // The single Yes is what counts; the cancelled and the refused files add nothing.
    EXPECT_EQ(copied_, 1);
    EXPECT_EQ(test::ReadFileBytes(to_ + "b.cht"), "old");
    EXPECT_EQ(test::ReadFileBytes(to_ + "a.ZNcht"), "new");
}

TEST_F(FileCopyTest, ChartCompanionGoesAlongForLowerCaseChtOnly)
{
    Put(from_, "x.cht");
    Put(from_, "x.chm", "comments");
    // The upper-case extension is the point of this pair: Y.CHT is copied as an ordinary file and
    // its Y.chm stays behind, while x.cht brings x.chm along.
    Put(from_, "Y.CHT");
    Put(from_, "Y.chm", "comments");
    CopyMatchingFiles(from_, to_, "x.cht|Y.CHT", efOverwrite, copied_);
    EXPECT_EQ(copied_, 2) << "companions are not counted";
    EXPECT_EQ(test::ReadFileBytes(to_ + "x.chm"), "comments");
    EXPECT_FALSE(fs::exists(to_ + "Y.chm"));

    // The rename takes the comments file with it under the new stem, so x.chm becomes z.chm. The
    // error argument may be omitted, as here.
    ASSERT_TRUE(RenameFileWithCompanion(to_ + "x.cht", to_ + "z.cht"));
    EXPECT_TRUE(fs::exists(to_ + "z.chm"));
    EXPECT_FALSE(fs::exists(to_ + "x.chm"));
}

TEST_F(FileCopyTest, KeepingANumberedCopyNeverReplacesAnOrphanCompanion)
{
    Put(from_, "c.cht", "new");
    Put(to_, "c.cht", "old");
    Put(to_, "c.chm", "old comments");
    Put(to_, "c_2.chm", "orphan"); // no c_2.cht, so c_2 is the numbered name
    messages_->Answer(msg::Abort);
    // Making room for c.cht would move the old pair to c_2.cht and c_2.chm. The second name is
    // occupied, so the conflict has to be found before either file moves; otherwise the old chart
    // would end up under a stem whose comments belong to something else.
    CopyMatchingFiles(from_, to_, "*.cht", efKeepNumberedCopy, copied_);
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_EQ(messages_->Last().style, msg::AbortRetryIgnore | msg::Information);
    EXPECT_NE(messages_->Last().text.find("File already exists"), std::string::npos);
    // After Abort the new c.cht has not been copied, and both old files are still under their own
    // names.
    EXPECT_EQ(copied_, 0);
    EXPECT_EQ(test::ReadFileBytes(to_ + "c_2.chm"), "orphan");
    EXPECT_EQ(test::ReadFileBytes(to_ + "c.cht"), "old");
    EXPECT_EQ(test::ReadFileBytes(to_ + "c.chm"), "old comments");
    EXPECT_FALSE(fs::exists(to_ + "c_2.cht")) << "nothing moves when a name is taken";

    std::string error;
    Put(to_, "d.pts", "taken");
    // An existing target makes the rename fail with a reason in error. It neither overwrites nor
    // looks for a numbered name.
    EXPECT_FALSE(RenameFileWithCompanion(to_ + "c.cht", to_ + "d.pts", &error));
    EXPECT_EQ(error, "File already exists");
    EXPECT_EQ(test::ReadFileBytes(to_ + "d.pts"), "taken");
}

TEST_F(FileCopyTest, CopiesAreWritableAndKeepTheSourceTime)
{
    Put(from_, "ro.asp");
    Put(from_, "ro.cht");
    Put(from_, "ro.chm");
    // A time 400 days back cannot be mistaken for the moment of copying, so the later comparison
    // fails if the copy gets a fresh time.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(from_ + "ro.asp", old);
    ::chmod((from_ + "ro.asp").c_str(), 0444);
    ::chmod((from_ + "ro.chm").c_str(), 0444);
    // The pattern list does not name *.chm, so ro.chm can reach the destination only as the
    // companion of ro.cht.
    CopyMatchingFiles(from_, to_, "*.asp|*.cht", efOverwrite, copied_);
    EXPECT_FALSE(IsReadOnlyFile(to_ + "ro.asp"));
    EXPECT_EQ(fs::last_write_time(to_ + "ro.asp"), old);
    EXPECT_TRUE(IsReadOnlyFile(to_ + "ro.chm")) << "the companion keeps its attributes";
}

TEST_F(FileCopyTest, NothingToCopy)
{
    Put(from_, "a.pts");
    Put(from_, ".hidden.pts");
    // An empty pattern list and a missing source folder both end quietly: nothing is counted and
    // no message is shown.
    CopyMatchingFiles(from_, to_, "", efOverwrite, copied_);
    CopyMatchingFiles(from_ + "missing/", to_, "*.*", efOverwrite, copied_);
    EXPECT_EQ(copied_, 0);
    EXPECT_TRUE(messages_->shown.empty());
    // Neither "new" nor "deeper" exists yet, so the call has to create both levels before it can
    // copy.
    CopyMatchingFiles(from_, to_ + "new/deeper/", "*.*", efOverwrite, copied_);
    EXPECT_EQ(copied_, 1) << "hidden files are not listed; the folder is created";
}

TEST_F(FileCopyTest, FailedCopyAsksAbortRetryIgnore)
{
    Put(from_, "a.pts");
    Put(from_, "b.pts");
    fs::create_directories(to_ + "a.pts/inside"); // a folder where the file should go
    messages_->Answer(msg::Ignore);
    CopyMatchingFiles(from_, to_, "*.pts", efOverwrite, copied_);
    // One failure gives one message; b.pts is copied without any.
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_EQ(messages_->Last().style, 66);
    // Only the fixed head of the text is compared. What follows the blank line is left open.
    EXPECT_TRUE(
        messages_->Last().text.starts_with("Error occurred whilst copying file.\r\nFrom: " + from_ +
                                           "a.pts\r\nTo: " + to_ + "a.pts\r\n\r\n"));
    EXPECT_EQ(copied_, 1) << "Ignore goes on with the next file";
}

// The number goes before the extension, starts at 2 and rises until the name is free on disk. With
// a_2.pts present, a.pts gives a_3.pts.
TEST(NextNumberedFileName, Numbering)
{
    std::string folder = test::MakeTempFolder("num");
    EXPECT_EQ(NextNumberedFileName(folder + "a.pts"), folder + "a_2.pts");
    // A name without an extension still gets the dot, so "noext" becomes "noext_2." and not
    // "noext_2".
    EXPECT_EQ(NextNumberedFileName(folder + "noext"), folder + "noext_2.");
    test::WriteFileBytes(folder + "a_2.pts", "");
    EXPECT_EQ(NextNumberedFileName(folder + "a.pts"), folder + "a_3.pts");
    // The dot in the folder name "v1.0" must not be taken for the start of an extension. The
    // folder does not exist either, which is no obstacle to finding a name.
    EXPECT_EQ(NextNumberedFileName(folder + "v1.0/a"), folder + "v1.0/a_2.");
}

TEST(WriteTextFile, ReplacesContentsOrReports)
{
    ScopedRecordingMessages messages;
    std::string folder = test::MakeTempFolder("wtf");
    test::WriteFileBytes(folder + "t.txt", "old contents");
    // The source literal holds the degree sign as UTF-8, but the file gets the single byte B0, and
    // a closing line end is added. Reading the file back as UTF-8 would therefore fail at that
    // byte.
    WriteTextFile(folder + "t.txt", "line one\r\n26°");
    EXPECT_EQ(test::ReadFileBytes(folder + "t.txt"), "line one\r\n26\xB0\r\n");
    // The missing folder is not created. The failure reaches the user as a message.
    WriteTextFile(folder + "missing/t.txt", "x");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "File Open Error");
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/basic/file_open.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Opens, reads, writes, copies and removes real files in a temporary folder, then compares the
// return values, the recorded messages and the bytes on disk. OpenDataFile gives a number above 0,
// or 0 on failure; DataFileOf turns that number into the object that reads and writes, and
// CloseDataFile ends its use. The open files are held outside the fixture, so TearDown closes
// whatever a test leaves open, also after a failed ASSERT has cut the test short.
class FileOpenTest : public testing::Test {
  protected:
    void TearDown() override { CloseAllDataFiles(); }
    std::string folder_ = test::MakeTempFolder("open");
    // gtest builds a new fixture for each test, so the counts of shown messages below start from
    // an empty list.
    ScopedRecordingMessages messages_;
};

TEST_F(FileOpenTest, MissingInputFileShowsTheOneMessage)
{
    std::string path = folder_ + "missing.txt";
    // The last argument decides whether a failure is shown. The second call passes false there and
    // still returns 0, but the count of messages stays at 1.
    EXPECT_EQ(OpenDataFile(path, dfInput, 0, false, true), 0);
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_EQ(messages_->Last().text, path + "\r\n\r\nError 53: File not found");
    EXPECT_EQ(messages_->Last().title, "File Open Error");
    EXPECT_EQ(messages_->Last().style, msg::OKOnly);

    EXPECT_EQ(OpenDataFile(path, dfInput, 0, false, false), 0);
    EXPECT_EQ(messages_->shown.size(), 1u);
    EXPECT_FALSE(fs::exists(path)) << "a reader never creates the file";
}

TEST_F(FileOpenTest, ModesOutsideOneToFiveOpenNothingSilently)
{
    // The calls further down that leave out the same arguments do show their errors, so the
    // silence here comes from the mode itself.
    for (int16_t mode : std::initializer_list<int16_t>{0, 6, -1}) {
        EXPECT_EQ(OpenDataFile(folder_ + "x.txt", mode), 0) << mode;
    }
    EXPECT_TRUE(messages_->shown.empty());
    EXPECT_FALSE(fs::exists(folder_ + "x.txt"));
}

TEST_F(FileOpenTest, OutputInFolderThatIsMissingReportsPathNotFound)
{
    // A missing parent folder is told apart from a missing file: this gives error 76, while the
    // missing input file above gives 53.
    std::string path = folder_ + "no/such/x.txt";
    EXPECT_EQ(OpenDataFile(path, dfOutput), 0);
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_EQ(messages_->Last().text, path + "\r\n\r\nError 76: Path not found");
}

TEST_F(FileOpenTest, TextLinesWrittenWithCrLfAndReadWithEitherEnd)
{
    std::string path = folder_ + "t.txt";
    int16_t f = OpenDataFile(path, dfOutput);
    ASSERT_GT(f, 0);
    // The degree sign takes two bytes in this UTF-8 source but one byte, B0, in the file, so
    // WriteLine converts the text as well as adding CR LF.
    ASSERT_TRUE(DataFileOf(f)->WriteLine("26°"));
    CloseDataFile(f);
    // CloseDataFile resets the caller's variable to 0, the same value a failed open gives, so a
    // closed number cannot be used again by mistake.
    EXPECT_EQ(f, 0);
    f = OpenDataFile(path, dfAppend);
    ASSERT_GT(f, 0);
    DataFileOf(f)->WriteLine("two");
    CloseDataFile(f);
    EXPECT_EQ(test::ReadFileBytes(path), "26\xB0\r\ntwo\r\n");

    // Mixed line ends: LF after a, CR LF after b, a CR LF on its own, and none after c. The lone
    // one must give an empty line, and c must be returned although nothing ends it.
    test::WriteFileBytes(path, "a\nb\r\n\r\nc");
    f = OpenDataFile(path, dfInput);
    ASSERT_GT(f, 0);
    std::vector<std::string> lines;
    std::string line;
    while (DataFileOf(f)->ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_TRUE(DataFileOf(f)->AtEnd());
}

TEST_F(FileOpenTest, OutputEmptiesTheFile)
{
    std::string path = folder_ + "e.txt";
    test::WriteFileBytes(path, "old contents");
    // Nothing is written before the close, so the old contents can only have gone through the open
    // itself.
    int16_t f = OpenDataFile(path, dfOutput);
    ASSERT_GT(f, 0);
    CloseDataFile(f);
    EXPECT_EQ(test::ReadFileBytes(path), "");
}

TEST_F(FileOpenTest, RandomRecordsAreNumberedFromOneAndPadded)
{
    std::string path = folder_ + "r.dat";
    // The third argument is the record length, here 4 bytes. The open succeeds although the file
    // does not exist yet.
    int16_t f = OpenDataFile(path, dfRandom, 4);
    ASSERT_GT(f, 0);
    DataFile* file = DataFileOf(f);
    std::string record;
    EXPECT_FALSE(file->GetRecord(1, record)) << "nothing to read in a new file";
    EXPECT_FALSE(fs::exists(path)) << "reading does not create the file";

    // Record n starts at byte (n - 1) * 4, so record 2 begins at offset 4 and the skipped record 1
    // is filled with zero bytes. "AB" is padded to 4 bytes with zeros and "WXYZ++" is cut to
    // "WXYZ", which makes 3 records and 12 bytes.
    ASSERT_TRUE(file->PutRecord(2, "AB"));
    ASSERT_TRUE(file->PutRecord(3, "WXYZ++"));
    EXPECT_EQ(file->RecordCount(), 3);
    ASSERT_TRUE(file->GetRecord(1, record));
    EXPECT_EQ(record, std::string(4, '\0'));
    ASSERT_TRUE(file->GetRecord(2, record));
    // The length is given explicitly because a string built from a plain literal would end at the
    // first zero byte.
    EXPECT_EQ(record, std::string("AB\0\0", 4));
    EXPECT_FALSE(file->GetRecord(4, record));
    CloseDataFile(f);
    EXPECT_EQ(test::ReadFileBytes(path), std::string("\0\0\0\0AB\0\0WXYZ", 12));
}

TEST_F(FileOpenTest, BinaryPositionsStartAtOne)
{
    std::string path = folder_ + "b.bin";
    test::WriteFileBytes(path, "0123456789");
    int16_t f = OpenDataFile(path, dfBinary);
    ASSERT_GT(f, 0);
    DataFile* file = DataFileOf(f);
    std::string bytes;
    ASSERT_TRUE(file->GetBytes(1, 3, bytes));
    EXPECT_EQ(bytes, "012");
    // Three bytes read from position 1 leave the next position at 4.
    EXPECT_EQ(file->Position(), 4);
    // Position 10 holds the last byte, "9". "A" replaces it and "B" extends the file to 11 bytes.
    ASSERT_TRUE(file->PutBytes(10, "AB"));
    EXPECT_EQ(file->Length(), 11);
    // Only one byte is left at position 11. The call reports failure but still hands over what it
    // could read.
    EXPECT_FALSE(file->GetBytes(11, 5, bytes)) << "short read";
    EXPECT_EQ(bytes, "B");
    CloseDataFile(f);
    EXPECT_EQ(test::ReadFileBytes(path), "012345678AB");
}

TEST_F(FileOpenTest, WriterHeldOpenBlocksASecondOpenButCountsAsExisting)
{
    std::string path = folder_ + "held.txt";
    int16_t f = OpenDataFile(path, dfOutput);
    ASSERT_GT(f, 0);
    // f is still open for writing, so the second open is refused whatever the file holds. Asking
    // whether the file exists must not depend on being able to open it.
    EXPECT_EQ(OpenDataFile(path, dfAppend), 0);
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_EQ(messages_->Last().text, path + "\r\n\r\nError 55: File already open");
    EXPECT_TRUE(DataFileExists(path));
    int16_t g = OpenDataFile(folder_ + "other.txt", dfOutput);
    EXPECT_GT(g, 0);
    EXPECT_NE(g, f);
}

TEST_F(FileOpenTest, ClearReadOnlyFlagMakesAReadOnlyFileWritable)
{
    std::string path = folder_ + "ro.pts";
    test::WriteFileBytes(path, "x");
    ::chmod(path.c_str(), 0444);
    ASSERT_TRUE(IsReadOnlyFile(path));
    // The owner's write bit decides also when the tests run as root.
    for (int16_t mode : {dfOutput, dfAppend}) {
        EXPECT_EQ(OpenDataFile(path, mode, 0, false, true), 0) << mode;
        EXPECT_EQ(messages_->Last().text, path + "\r\n\r\nError 70: Permission denied");
    }
    // Binary and random opens fall back to reading: the open succeeds, and error 70 appears only
    // when something is put.
    for (int16_t mode : {dfBinary, dfRandom}) {
        int16_t f = OpenDataFile(path, mode, 0, false, true);
        ASSERT_GT(f, 0) << "a read-only file stays readable";
        std::string byte;
        EXPECT_TRUE(DataFileOf(f)->GetBytes(1, 1, byte));
        EXPECT_EQ(byte, "x");
        EXPECT_FALSE(DataFileOf(f)->PutBytes(1, "y"));
        EXPECT_EQ(DataFileOf(f)->ErrorNumber(), 70);
        CloseDataFile(f);
    }
    EXPECT_EQ(test::ReadFileBytes(path), "x");
    // The fourth argument clears the read-only flag before opening, which turns the refusal seen
    // above into a success.
    int16_t f = OpenDataFile(path, dfOutput, 0, true, true);
    EXPECT_GT(f, 0);
    EXPECT_FALSE(IsReadOnlyFile(path));
}

TEST_F(FileOpenTest, CopyNeverWritesThroughALinkPlantedAtAFixedTemporaryName)
{
    const std::string victim = test::MakeTempFolder("victim") + "mine.txt";
    test::WriteFileBytes(victim, "keep me");
    test::WriteFileBytes(folder_ + "source.txt", "copied");
    const std::string destination = folder_ + "copy.txt";
    // The link sits beside the destination and points to a file in another folder. A copy that
    // opened this name for writing would follow the link and replace the text there.
    ASSERT_EQ(::symlink(victim.c_str(), (destination + ".zncopy~").c_str()), 0);
    ASSERT_TRUE(CopyFileKeepingTime(folder_ + "source.txt", destination));
    EXPECT_EQ(test::ReadFileBytes(destination), "copied");
    EXPECT_EQ(test::ReadFileBytes(victim), "keep me");
}

TEST_F(FileOpenTest, MissingFileIsNotReadOnly)
{
    EXPECT_FALSE(IsReadOnlyFile(folder_ + "missing.pts"));
    ClearReadOnly(folder_ + "missing.pts");
    EXPECT_FALSE(fs::exists(folder_ + "missing.pts")) << "clearing creates nothing";
}

TEST_F(FileOpenTest, ExistenceAndRemoval)
{
    std::string path = folder_ + "f.txt";
    EXPECT_FALSE(DataFileExists(""));
    EXPECT_FALSE(DataFileExists(folder_)) << "a folder is not a data file";
    EXPECT_FALSE(DataFileExists(path));
    // The old text must be gone after the call, so a caller can reuse one error string and test it
    // for being empty.
    std::string error = "stale";
    EXPECT_TRUE(RemoveFile(path, error)) << "nothing to delete is success";
    EXPECT_EQ(error, "");
    test::WriteFileBytes(path, "x");
    EXPECT_TRUE(DataFileExists(path));
    EXPECT_TRUE(RemoveFile(path, error));
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
} // namespace zn

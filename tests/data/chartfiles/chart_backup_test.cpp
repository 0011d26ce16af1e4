// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <zip.h>

#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "data/chartfiles/chart_backup.h"
#include "platform/message_service.h"
#include "platform/zip_archive.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::WriteFileBytes;

// An archive of the named entries; `links` carry a symbolic-link mode.
void BuildZip(const std::string& path,
              const std::vector<std::pair<std::string, std::string>>& files,
              const std::vector<std::string>& links = {})
{
    int code = 0;
    // Truncation makes the archive hold just the given entries, even when the path already exists.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    auto add = [&](const std::string& name, const std::string& bytes) {
        // The final 1 hands the copy to libzip, which frees it. A copy is needed because the data
        // is read only when the archive is closed, after the caller's strings might be gone.
        zip_source_t* s = zip_source_buffer(z, strdup(bytes.c_str()), bytes.size(), 1);
        return zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE);
    };
    for (const auto& [name, bytes] : files)
        ASSERT_GE(add(name, bytes), 0) << name;
    for (const std::string& name : links) {
        // The content of a link entry is the path it points to.
        const zip_int64_t i = add(name, "/etc/passwd");
        ASSERT_GE(i, 0);
        // For entries marked as Unix, the upper 16 bits of the attributes hold the file mode,
        // hence the shift; the link type in that mode is what makes this entry a symbolic link.
        zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    // The archive is written to disk here, not by the calls above.
    ASSERT_EQ(zip_close(z), 0);
}

class ChartBackup : public ::testing::Test {
  protected:
    void TearDown() override { test::ResetProgramState(); }
    ScopedRecordingMessages messages;
    // Declared before charts, whose initialiser uses it; members are initialised in order of
    // declaration.
    std::string user = test::MakeTempFolder("user");
    std::string charts = user + "Charts/";
    std::string target = test::MakeTempFolder("target");
    std::string restored = test::MakeTempFolder("restored");
};

TEST_F(ChartBackup, ChartFilesRoundTripByteEqualThroughOneArchive)
{
    // The length is given because the data contains a zero byte, at which a plain literal would
    // end. The file thus proves that binary content survives.
    WriteFileBytes(charts + "family.cht", std::string("\x02\0chart", 7));
    WriteFileBytes(charts + "family.chm", std::string(64, '\x01'));
    WriteFileBytes(charts + "friends.ZNcht", "held charts");
    // This file and the one in the subfolder are bait: with the chart-files flag set, only chart
    // and comment files directly in the folder belong in the archive.
    WriteFileBytes(charts + "notes.txt", "not a chart file");
    WriteFileBytes(charts + "Old/inner.cht", "in a subfolder");
    std::string zip, error;
    // The target folder does not exist yet: it is made.
    ASSERT_TRUE(WriteFilesBackup(charts, true, target + "new/deeper", zip, error)) << error;
    EXPECT_EQ(zip, target + "new/deeper/Zenthra Chart Files.zip");
    std::vector<std::string> names;
    ASSERT_TRUE(ListZipEntries(zip, error, names));
    // Sorted so that the check doesn't depend on the order of entries in the archive.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"family.chm", "family.cht", "friends.ZNcht"}));

    // Three files come back but the count is 2, because the comment file is not counted as a
    // chart.
    EXPECT_EQ(RestoreChartFilesFrom(target + "new/deeper", restored), 2);
    EXPECT_EQ(ReadFileBytes(restored + "family.cht"), ReadFileBytes(charts + "family.cht"));
    EXPECT_EQ(ReadFileBytes(restored + "family.chm"), ReadFileBytes(charts + "family.chm"))
        << "the comment file comes along";
    EXPECT_EQ(ReadFileBytes(restored + "friends.ZNcht"), "held charts");
    // Nothing existed in the destination, so no overwrite question was due.
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(ChartBackup, AWholeUserFilesBackupRestoresItsCharts)
{
    WriteFileBytes(charts + "a.ZNcht", "a");
    WriteFileBytes(user + "Pages/p.pag", "page");
    std::string zip, error;
    // With the flag off the whole folder goes in, and entries keep their path relative to it.
    ASSERT_TRUE(WriteFilesBackup(user, false, target, zip, error)) << error;
    std::vector<std::string> names;
    ASSERT_TRUE(ListZipEntries(zip, error, names));
    EXPECT_NE(std::find(names.begin(), names.end(), "Pages/p.pag"), names.end());
    // A second backup keeps the first recoverable.
    ASSERT_TRUE(WriteFilesBackup(user, false, target, zip, error)) << error;
    EXPECT_TRUE(fs::exists(zip + ".bak"));
    // The chart was stored below Charts/ but lands directly in the destination. The page is not
    // restored, and the .bak archive beside the new one doesn't add to the count.
    EXPECT_EQ(RestoreChartFilesFrom(target, restored), 1);
    EXPECT_EQ(ReadFileBytes(restored + "a.ZNcht"), "a");
}

// Answers are queued in the order of the questions. c.cht is absent from the destination, so it is
// copied without one and appears only in the count.
struct AnswerCase {
    const char* name;
    std::vector<int> answers; // to the questions for a.cht and b.cht, which exist
    int count;
    const char* a;
    const char* b;
};

// ChartBackup already derives from testing::Test, so the parameter comes in through the interface
// class instead of TestWithParam.
class RestoreAnswers : public ChartBackup, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RestoreAnswers, EachExistingFileIsAskedFor)
{
    const std::string from = test::MakeTempFolder("from");
    // The source is a folder of loose files here, with no archive.
    for (const char* name : {"a.cht", "b.cht", "c.cht"})
        WriteFileBytes(from + name, std::string("new ") + name);
    WriteFileBytes(restored + "a.cht", "old a");
    WriteFileBytes(restored + "b.cht", "old b");
    for (int answer : GetParam().answers)
        messages->Answer(answer);
    EXPECT_EQ(RestoreChartFilesFrom(from, restored), GetParam().count);
    EXPECT_EQ(ReadFileBytes(restored + "a.cht"), GetParam().a);
    EXPECT_EQ(ReadFileBytes(restored + "b.cht"), GetParam().b);
    EXPECT_EQ(messages->shown.front().title, "Overwrite Existing Chart File?");
    // rfind with position 0 can match only at the start, so this tests that the text begins with
    // the question and the path.
    EXPECT_EQ(messages->shown.front().text.rfind("Do you wish to overwrite the existing file\r\n"
                                                 "\r\n    " +
                                                     restored + "a.cht",
                                                 0),
              0u);
}

// No skips one file and goes on: a.cht stays, b.cht and c.cht make 2. Cancel ends the run but
// keeps what was done: after Yes and Cancel the count is 1 and c.cht is never reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreAnswers,
    ::testing::Values(AnswerCase{"CancelFirst", {msg::Cancel}, 0, "old a", "old b"},
                      AnswerCase{"YesYes", {msg::Yes, msg::Yes}, 3, "new a.cht", "new b.cht"},
                      AnswerCase{"NoYes", {msg::No, msg::Yes}, 2, "old a", "new b.cht"},
                      AnswerCase{"YesCancel", {msg::Yes, msg::Cancel}, 1, "new a.cht", "old b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartBackup, AReadOnlyChartFileIsReplacedAndKeptAsBak)
{
    const std::string from = test::MakeTempFolder("from");
    WriteFileBytes(from + "a.cht", "new");
    WriteFileBytes(restored + "a.cht", "old");
    // With write permission gone an ordinary user can't overwrite the content in place, so the old
    // file has to be moved aside and a new one put there.
    fs::permissions(restored + "a.cht", fs::perms::owner_read, fs::perm_options::replace);
    messages->Answer(msg::Yes);
    EXPECT_EQ(RestoreChartFilesFrom(from, restored), 1);
    EXPECT_EQ(ReadFileBytes(restored + "a.cht"), "new");
    EXPECT_EQ(ReadFileBytes(restored + "a.cht.bak"), "old");
    // The new file must not inherit the read-only mode, or later changes to the chart would fail.
    EXPECT_NE(fs::status(restored + "a.cht").permissions() & fs::perms::owner_write,
              fs::perms::none);
}

TEST_F(ChartBackup, ArchivesWithEscapingNamesOrLinksAreRefusedWhole)
{
    // Both archives also hold an ordinary a.cht as their first entry. It must not appear either,
    // so the entries have to be checked before the first one is written.
    for (const bool link : {false, true}) {
        const std::string from = test::MakeTempFolder("evil");
        if (link)
            BuildZip(from + "Zenthra Chart Files.zip", {{"a.cht", "a"}}, {"b.cht"});
        else
            BuildZip(from + "Zenthra Chart Files.zip", {{"a.cht", "a"}, {"../x.cht", "evil"}});
        // Leaves only this round's message for the count below.
        messages->Clear();
        EXPECT_EQ(RestoreChartFilesFrom(from, restored), 0);
        EXPECT_FALSE(fs::exists(restored + "a.cht"));
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_NE(messages->Last().text.find("cannot be restored"), std::string::npos);
    }
    // The place "../x.cht" leads to when the destination folder sits directly in this root.
    EXPECT_FALSE(fs::exists(test::PrivateRoot() + "x.cht"));
}

TEST_F(ChartBackup, AFailingCopyAsksAndAbortStopsWithTheOldOneIntact)
{
    const std::string from = test::MakeTempFolder("from");
    WriteFileBytes(from + "a.cht", "new");
    // A folder where the chart file would go cannot be replaced.
    WriteFileBytes(restored + "a.cht/inside", "old");
    // The first answer goes to the overwrite question, the second to the error raised by the copy
    // that follows.
    messages->Answer(msg::Yes);
    messages->Answer(msg::Abort);
    // Abort returns -1, unlike Cancel at the question, which returns the number copied so far.
    EXPECT_EQ(RestoreChartFilesFrom(from, restored), -1);
    EXPECT_EQ(ReadFileBytes(restored + "a.cht/inside"), "old");
    // The copy is prepared under a temporary name, which must be gone after a failure.
    EXPECT_FALSE(fs::exists(restored + "a.cht.~part"));
    EXPECT_EQ(messages->Last().style, msg::AbortRetryIgnore + msg::Information);
    EXPECT_EQ(messages->Last().text.rfind("Error occurred whilst copying file.\r\nFrom: " + from +
                                              "a.cht\r\nTo: " + restored + "a.cht",
                                          0),
              0u);
}

} // namespace
} // namespace zn

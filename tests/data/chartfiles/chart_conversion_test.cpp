// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "core/files/folder_paths.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_file_conversion.h"
#include "data/chartfiles/chart_listing.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::WriteFileBytes;

using test::Bytes;
using test::I32At;

// A kind-1 file: Int16 1 and an 80-character title in the 110-byte record 0,
// then 110-byte records:
//   0 class | 1 type | 5 name(30) | 35 place(20) | 55 country(20) | 84 day | 85 month |
//  86 year i16 | 106 comment link i32
std::string Kind1File(const std::string& title,
                      const std::vector<std::pair<std::string, std::int32_t>>& charts)
{
    // One record more than there are charts, since record 0 holds the header.
    Bytes bytes(110 * (charts.size() + 1));
    bytes.I16(1).Text(title, 80);
    size_t at = 110;
    for (const auto& [name, link] : charts) {
        bytes.At(at).U8(1).U8(1);
        // Each write moves the position on, so place lands at 5 + 30 = 35 and country at 35 + 20 =
        // 55 without a new At.
        bytes.At(at + 5).Text(name, 30).Text("Kiel", 20).Text("Germany", 20);
        bytes.At(at + 84).U8(9).U8(4).I16(1950);
        // Link 0 means the chart has no comment.
        bytes.At(at + 106).I32(link);
        at += 110;
    }
    return bytes;
}

// A comment file of 32-byte records: Int32 next, then 28 characters. Record 1
// heads the free list (empty here); "Short note" is record 2; the 40-character
// comment runs from record 3 to record 4.
std::string CommentFile()
{
    // Record n starts at byte 32 * (n - 1), so the At(32) skips the text of record 1 and writes
    // record 2. A next value of 0 ends a comment. The first part of the long comment fills its 28
    // characters exactly, with a blank at the end that must survive the joining with "two
    // records!".
    return Bytes(size_t{32} * 4)
        .I32(0)
        .At(32)
        .I32(0)
        .Text("Short note", 28)
        .I32(4)
        .Text("A longer comment that spans ", 28)
        .I32(0)
        .Text("two records!", 28);
}

class ChartConversion : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // Set after the reset, which works on the same shared state. The folder itself exists
        // already, because members are built before SetUp runs.
        FolderPaths[fpCharts] = folder;
    }
    void TearDown() override { test::ResetProgramState(); }

    // Writes a chart file and its comment file under one base name, and keeps the chart bytes in
    // oldFile for comparison with the backup. Links 2, 3 and 0 cover a comment in one record, one
    // in two records and none.
    void WriteVossFiles()
    {
        oldFile =
            Kind1File("Family of Voss", {{"Hanna Voss", 2}, {"Otto Voss", 3}, {"No Comment", 0}});
        WriteFileBytes(folder + "voss.cht", oldFile);
        WriteFileBytes(folder + "voss.chm", CommentFile());
    }

    ScopedRecordingMessages messages;
    std::string folder = test::MakeTempFolder("convert");
    std::string oldFile;
};

TEST_F(ChartConversion, Kind1FileWithCommentsBecomesAKind3FileReadBackByHand)
{
    WriteVossFiles();
    std::string path = folder + "voss.cht";
    std::string extension;
    // Starts at a nonzero value, so that success has to write the 0.
    std::int16_t failed = 1;
    ConvertOldChartFile(ChartFileV34, path, extension, failed);
    ASSERT_EQ(failed, 0);
    // The path is both input and output: after success it names the new file.
    EXPECT_EQ(path, folder + "voss.ZNcht");
    EXPECT_EQ(extension, ".ZNcht");
    EXPECT_FALSE(fs::exists(folder + "voss.cht"));
    EXPECT_FALSE(fs::exists(folder + "voss.chm"));
    EXPECT_FALSE(fs::exists(folder + "voss.ch6"));
    // The chart backup gets the extension of its old kind, ch4, while the comment file keeps chm.
    // Both must match the originals byte for byte.
    EXPECT_EQ(ReadFileBytes(folder + "OldChart/voss.ch4"), oldFile);
    EXPECT_EQ(ReadFileBytes(folder + "OldChart/voss.chm"), CommentFile());

    // 0 kind i16 | 2 title(80) | 82 count i32 | 86 charts: record(292), event
    // count i32, comment length i32, comment text.
    const std::string bytes = ReadFileBytes(path);
    // 2 + 80 + 4 = 86 bytes of header; with fewer, the reads below would run past the end.
    ASSERT_GE(bytes.size(), 86u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x03\x00", 2));
    EXPECT_EQ(bytes.substr(2, 80), "Family of Voss" + std::string(66, ' '));
    EXPECT_EQ(I32At(bytes, 82), 3);
    const char* names[] = {"Hanna Voss", "Otto Voss", "No Comment"};
    const char* comments[] = {"Short note", "A longer comment that spans two records!", ""};
    size_t at = 86;
    for (int n = 0; n < 3; ++n) {
        // 292 + 4 + 4 = 300 is the smallest size of a chart, one without events or comment.
        ASSERT_GE(bytes.size(), at + 300) << n;
        std::string name(names[n]);
        // Class and type take the first two bytes of the record, so the name starts at 2.
        EXPECT_EQ(bytes.substr(at + 2, name.size()), name);
        EXPECT_EQ(static_cast<unsigned char>(bytes[at + 2 + 101]), 9) << "day";
        at += 292;
        EXPECT_EQ(I32At(bytes, at), 0) << "no events";
        const std::int32_t length = I32At(bytes, at + 4);
        EXPECT_EQ(bytes.substr(at + 8, static_cast<size_t>(length)), comments[n]);
        // The charts differ in length, so each start depends on the comment before it: 86 + 3 *
        // 300 + 10 + 40 + 0 = 1036 at the end.
        at += 8 + static_cast<size_t>(length);
    }
    // Nothing may follow the last comment.
    EXPECT_EQ(at, bytes.size());
}

TEST_F(ChartConversion, ExistingTargetOfTheSameNameSurvives)
{
    WriteVossFiles();
    WriteFileBytes(folder + "voss.ZNcht", "the user's own file");
    std::string path = folder + "voss.cht";
    // Extension and failure flag start with values that a failed conversion must overwrite, with
    // "" and -1.
    std::string extension = "x";
    std::int16_t failed = 0;
    ConvertOldChartFile(ChartFileV34, path, extension, failed);
    EXPECT_EQ(failed, -1);
    // After a failure the path still names the old file, which stays in place with its comments,
    // so the caller can go on using it.
    EXPECT_EQ(path, folder + "voss.cht");
    EXPECT_EQ(extension, "");
    EXPECT_EQ(ReadFileBytes(folder + "voss.ZNcht"), "the user's own file");
    EXPECT_EQ(ReadFileBytes(folder + "voss.cht"), oldFile);
    EXPECT_EQ(ReadFileBytes(folder + "voss.chm"), CommentFile());
    EXPECT_FALSE(fs::exists(folder + "voss.ch6"));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Old Chart File Format");
}

TEST_F(ChartConversion, OldKindsKeepTheirBackupsUnderTheirOwnExtensions)
{
    // Kind 2: Int16 2 and the title, then 292-byte records (class, type, name at 2).
    Bytes kind2(size_t{292} * 2);
    kind2.I16(2).Text("Five", 80);
    kind2.At(292).U8(1).U8(1).Text("Vera Kind", 50);
    // The comment link of this kind sits at byte 158 of the record; 2 points to "Short note".
    kind2.At(292 + 158).I32(2);
    WriteFileBytes(folder + "five.cht", kind2);
    WriteFileBytes(folder + "five.chm", CommentFile());
    // Kind 0: 115-byte records without a header: name(30), class i16, type i16.
    const Bytes kind0 = Bytes(115).Text("Karl Null", 30).I16(1).I16(1);
    WriteFileBytes(folder + "null.cht", kind0);

    struct {
        int kind;
        const char* name;
        const char* chartBackup;
        const char* commentBackup;
        const char* comment;
    } cases[] = {{ChartFileV5, "five", "five.ch5", "five.cm5", "Short note"},
                 {ChartFileV12, "null", "null.ch2", nullptr, ""}};
    for (const auto& c : cases) {
        // Read before the conversion, which moves the file away.
        const std::string original = ReadFileBytes(folder + c.name + ".cht");
        std::string path = folder + c.name + ".cht";
        std::string extension;
        std::int16_t failed = -1;
        // The oldest records hold no SVP: theirs is the one handed in.
        ConvertOldChartFile(c.kind, path, extension, failed, 333.5f);
        ASSERT_EQ(failed, 0) << c.name;
        EXPECT_EQ(ReadFileBytes(folder + "OldChart/" + c.chartBackup), original);
        if (c.commentBackup) {
            EXPECT_EQ(ReadFileBytes(folder + "OldChart/" + c.commentBackup), CommentFile());
        }
        std::int32_t count = 0;
        // Reading back through the normal open call shows that the new file is usable as well as
        // present. Opening also sets the shared CurrentChartFileKind.
        int file = OpenChartFile(path, count);
        ASSERT_NE(file, 0);
        EXPECT_EQ(CurrentChartFileKind, ChartFileV67);
        ASSERT_EQ(count, 1);
        EXPECT_EQ(HeldChartFileOf(file)->Entries[0].Comment, c.comment) << c.name;
        if (c.kind == ChartFileV12) {
            EXPECT_FLOAT_EQ(HeldChartFileOf(file)->Entries[0].Chart.UserSVP, 333.5f);
        }
        CloseChartFile(ChartFileV67, file);
    }
    EXPECT_FALSE(fs::exists(folder + "OldChart/null.chm"));
}

TEST_F(ChartConversion, ListingAsksAndConvertsOrListsTheOldFileAsItIs)
{
    // Status 0 converts without a question, 1 asks first and 2 lists the old file unconverted.
    struct {
        const char* name;
        std::int32_t status;
        int answer; // 0: no question expected
        bool converted;
    } cases[] = {{"AskedYes", 1, msg::Yes, true},
                 {"AskedNo", 1, msg::No, false},
                 {"WithoutAsking", 0, 0, true},
                 {"Never", 2, 0, false}};
    for (const auto& c : cases) {
        ResetChartFiles();
        messages->Clear();
        // An existing target makes the conversion fail, so the result of an earlier case has to go
        // first.
        fs::remove(folder + "voss.ZNcht");
        // A converting case moves the old files away, so they are written anew. The backups of
        // "AskedYes" are still in OldChart when "WithoutAsking" runs, so converting must also work
        // with them there.
        WriteVossFiles();
        if (c.answer)
            messages->Answer(c.answer);
        ChartListingOptions options;
        options.ConversionStatus = c.status;
        // With a single column, cell 0 of a row is the chart name.
        options.Columns.Columns = {{ccName, 130}};
        ChartListingResult result = ListChartFile(folder + "voss.cht", options);
        ASSERT_TRUE(result.Opened) << c.name;
        EXPECT_EQ(messages->shown.size(), c.answer ? 1u : 0u) << c.name;
        if (c.answer) {
            EXPECT_EQ(messages->shown[0].title, "Old Chart File Format");
        }
        // A refused or suppressed conversion is no error: the file still opens and is listed in
        // its old kind, under its old path.
        EXPECT_EQ(result.Kind, c.converted ? ChartFileV67 : ChartFileV34) << c.name;
        EXPECT_EQ(result.NewExtension, c.converted ? ".ZNcht" : "") << c.name;
        EXPECT_EQ(result.Path, folder + (c.converted ? "voss.ZNcht" : "voss.cht")) << c.name;
        // Stops before Rows[1] if rows are missing. Rows count from 0, so that is the second
        // chart, and its name is the same in both formats.
        ASSERT_EQ(result.Rows.size(), 3u) << c.name;
        EXPECT_EQ(result.Rows[1][0], "Otto Voss");
    }
}

} // namespace
} // namespace zn

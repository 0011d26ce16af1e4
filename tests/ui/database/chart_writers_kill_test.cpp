// SPDX-License-Identifier: AGPL-3.0-or-later
// The writers of chart files, killed (SIGKILL) in a child process just before
// each call that changes a file, one run per call; after every run the
// program's own readers, in this process, must find the old charts with their
// old comments or the new charts with their new ones, never a mix.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "chart_db_fixture.h"
#include "core/text/path_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_comment_chain.h"
#include "data/chartfiles/chart_file_conversion.h"
#include "data/chartfiles/record_comments.h"
#include "platform/record_io.h"
#include "support/kill_harness.h"
#include "ui/database/chart_db_commands.h"
#include "ui/database/chart_db_services.h"
#include "ui/database/saved_chart_update.h"

namespace zn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::WriteFileBytes;

// Each chart of the file as "name: comment", read as the chart list reads them.
std::vector<std::string> Contents(const std::string& path)
{
    std::vector<std::string> seen;
    std::int32_t count = 0;
    int file = OpenChartFile(path, count, false, true);
    if (file == 0)
        return {"no file"};
    const int kind = CurrentChartFileKind;
    for (std::int32_t n = 1; n <= count; ++n) {
        ChartRecord chart;
        if (!ReadChartFileRecord(kind, file, n, chart)) {
            seen.push_back("unreadable");
            continue;
        }
        seen.push_back(TrimBlanks(StripAtNull(chart.Details.Name)) + ": " +
                       RecordComment(kind, file, path, n, chart.CommentLink));
    }
    CloseChartFile(kind, file);
    return seen;
}

class ChartWritersKill : public test::ChartDbFixture {
  protected:
    // Runs `write` in a child killed before its first, second, ... file
    // change until a run ends by itself; `check` looks at the files after
    // each run. Returns the number of file changes of a whole write.
    int KillAtEveryChange(const std::function<void()>& prepare, const std::function<void()>& write,
                          const std::function<void(int killedAt)>& check)
    {
        return test::KillAtEveryChange(prepare, write, [&check](int killedAt) {
            ResetChartFiles();
            check(killedAt);
        });
    }

    static std::string FamilyName(int kind)
    {
        return kind == ChartFileV67 ? "family.ZNcht" : "family.cht";
    }

    // A file of three charts, the first and the last with comments (the
    // first long enough for two comment records in a ".chm").
    std::string Family(int kind, const std::string& name)
    {
        const std::string path = NewFile(name, kind);
        HeldChartFile image;
        image.Header.Title = "Family";
        image.Header.Count = 3;
        for (const auto& [who, note] : std::vector<std::pair<std::string, std::string>>{
                 {"Anne Andersen", "Anne's note, which is long enough for two records"},
                 {"Bo Berg", ""},
                 {"Cai Carlsen", "Cai's note"}}) {
            HeldChartEntry entry;
            entry.Chart = Person(who);
            entry.Comment = note;
            image.Entries.push_back(entry);
        }
        EXPECT_TRUE(WriteChartFileImage(path, kind, image));
        return path;
    }

    // Restores the bytes of every file of the folder as they were.
    std::function<void()> Restorer()
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(charts))
            if (entry.is_regular_file())
                files[entry.path().string()] = ReadFileBytes(entry.path().string());
        return [files, this] {
            fs::remove_all(charts);
            fs::create_directories(charts);
            for (const auto& [path, bytes] : files)
                WriteFileBytes(path, bytes);
        };
    }

    // Prepares the slot as the chart of record n of the file, with a comment.
    int SlotOfRecord(const std::string& path, std::int32_t n, const std::string& comment)
    {
        std::int32_t count = 0;
        int file = OpenChartFile(path, count, false, true);
        const int kind = CurrentChartFileKind;
        ChartRecord chart;
        EXPECT_TRUE(ReadChartFileRecord(kind, file, n, chart));
        CloseChartFile(kind, file);
        const int slot = PutChart(1, chart, 1);
        ChartSlot(slot).Saved = -1;
        ChartSlot(slot).SavedFile = path;
        ChartSlot(slot).RecordNumber = n;
        ChartSlotComment(slot) = comment;
        CurrentChartSlot = static_cast<std::int16_t>(slot);
        return slot;
    }

    void ExpectOldOrNew(const std::string& path, const std::vector<std::string>& before,
                        const std::vector<std::string>& after, int killedAt)
    {
        const std::vector<std::string> seen = Contents(path);
        EXPECT_TRUE(seen == before || seen == after)
            << "killed before file change " << killedAt << ":\n"
            << testing::PrintToString(seen);
        if (killedAt == 0) {
            EXPECT_EQ(seen, after);
        }
    }
};

TEST_F(ChartWritersKill, SavingAChartAppendsItWithItsCommentOrNothing)
{
    for (int kind : {ChartFileV34, ChartFileV5, ChartFileV67}) {
        SCOPED_TRACE(kind);
        ResetChartFiles();
        fs::remove_all(charts);
        fs::create_directories(charts);
        const std::string path = Family(kind, FamilyName(kind));
        const std::vector<std::string> before = Contents(path);
        std::vector<std::string> after = before;
        after.push_back("Dee Dahl: Comment of D");
        const int changes = KillAtEveryChange(
            Restorer(),
            [&] {
                InstallChartSaveServices(std::make_shared<RecordingChartSaveServices>(path));
                const int slot = PutChart(2, Person("Dee Dahl"), 2);
                ChartSlotComment(slot) = "Comment of D";
                CurrentChartSlot = static_cast<std::int16_t>(slot);
                std::int16_t ask = -1, replace = 0;
                SaveChart(ask, replace);
            },
            [&](int killedAt) { ExpectOldOrNew(path, before, after, killedAt); });
        EXPECT_GE(changes, 3);
    }
}

TEST_F(ChartWritersKill, ReplacingSaveAndCommentWriteBackKeepRecordAndCommentTogether)
{
    for (int kind : {ChartFileV34, ChartFileV5, ChartFileV67}) {
        for (bool update : {false, true}) {
            SCOPED_TRACE(std::to_string(kind) + (update ? " write-back" : " replacing save"));
            ResetChartFiles();
            fs::remove_all(charts);
            fs::create_directories(charts);
            const std::string path = Family(kind, FamilyName(kind));
            const std::vector<std::string> before = Contents(path);
            std::vector<std::string> after = before;
            after[0] = "Anne Andersen: A new note for Anne";
            KillAtEveryChange(
                Restorer(),
                [&] {
                    const int slot = SlotOfRecord(path, 1, "A new note for Anne");
                    if (update) {
                        UpdateSavedChart(slot, true, false);
                    } else {
                        std::int16_t ask = 0, replace = -1;
                        SaveChart(ask, replace);
                    }
                },
                [&](int killedAt) { ExpectOldOrNew(path, before, after, killedAt); });
            if (kind == ChartFileV67)
                continue; // comments are inside the file
            // The whole write left no record of the comment file unaccounted for.
            const std::string chains = ReadFileBytes(NameWithoutExtension(path) + ".chm");
            std::int32_t count = 0;
            int file = OpenChartFile(path, count, false, true);
            std::vector<std::int32_t> links;
            ASSERT_TRUE(ReadChartCommentLinks(kind, file, links));
            CloseChartFile(kind, file);
            const CommentChainSurvey survey = SurveyCommentChains(chains, links);
            EXPECT_FALSE(survey.Damaged);
            EXPECT_TRUE(survey.Unreferenced.empty());
        }
    }
}

// A comment edited in the chart database window: the record and its comment
// are written together, whatever step a crash stops at.
TEST_F(ChartWritersKill, CommentEditedInTheChartDatabaseIsOldOrNew)
{
    for (int kind : {ChartFileV34, ChartFileV5, ChartFileV67}) {
        SCOPED_TRACE(kind);
        ResetChartFiles();
        fs::remove_all(charts);
        fs::create_directories(charts);
        const std::string path = Family(kind, FamilyName(kind));
        const std::vector<std::string> before = Contents(path);
        std::vector<std::string> after = before;
        after[2] = "Cai Carlsen: A longer note for Cai, which takes two records";
        const int changes = KillAtEveryChange(
            Restorer(),
            [&] {
                auto services = std::make_shared<RecordingChartDbServices>();
                services->commentReplies = {"A longer note for Cai, which takes two records"};
                InstallChartDbServices(services);
                // Older kinds listed as they are, not converted.
                ProgramSettings.ConversionStatus = 2;
                const auto dot = FamilyName(kind).rfind('.');
                MakeCurrentChartFile(FamilyName(kind).substr(0, dot), FamilyName(kind).substr(dot));
                ChartDbModel model;
                model.Load();
                model.List(0);
                ChartDbSelection selection;
                for (int row = 0; row < static_cast<int>(model.Listing.Rows.size()); ++row)
                    if (model.RecordOfRow(row) == 3)
                        selection = {{row}, row};
                std::string memo;
                EditCommentCommand(model, selection, memo);
            },
            [&](int killedAt) { ExpectOldOrNew(path, before, after, killedAt); });
        EXPECT_GE(changes, kind == ChartFileV67 ? 1 : 3);
    }
}

// Deleting a chart rewrites the file without it (the chart database's way).
TEST_F(ChartWritersKill, DeletingAChartRewritesTheFileWholeOrNotAtAll)
{
    for (int kind : {ChartFileV34, ChartFileV5, ChartFileV67}) {
        SCOPED_TRACE(kind);
        ResetChartFiles();
        fs::remove_all(charts);
        fs::create_directories(charts);
        const std::string path = Family(kind, FamilyName(kind));
        const std::vector<std::string> before = Contents(path);
        const std::vector<std::string> after = {before[1], before[2]};
        KillAtEveryChange(
            Restorer(),
            [&] {
                std::int32_t count = 0;
                int file = OpenChartFile(path, count, false, true);
                HeldChartFile image;
                image.Path = path;
                image.Kind = static_cast<std::int16_t>(kind);
                image.Header.Title = ChartFileTitle(kind, file);
                for (std::int32_t n = 2; n <= count; ++n) {
                    HeldChartEntry entry;
                    ReadChartFileRecord(kind, file, n, entry.Chart);
                    ReadChartEvents(kind, file, n, entry.Events);
                    entry.Comment = RecordComment(kind, file, path, n, entry.Chart.CommentLink);
                    image.Entries.push_back(entry);
                }
                CloseChartFile(kind, file);
                image.Header.Count = static_cast<std::int32_t>(image.Entries.size());
                WriteChartFileImage(path, kind, image);
            },
            [&](int killedAt) { ExpectOldOrNew(path, before, after, killedAt); });
    }
}

// A conversion leaves the old file readable, or the new one holding every
// chart and comment.
TEST_F(ChartWritersKill, ConversionEndsWithTheOldFileOrTheWholeNewOne)
{
    for (int kind : {ChartFileV12, ChartFileV34, ChartFileV5}) {
        SCOPED_TRACE(kind);
        ResetChartFiles();
        fs::remove_all(charts);
        fs::create_directories(charts);
        // The oldest kind is never written: one chart made as its files are.
        const std::string path =
            kind == ChartFileV12 ? NewFile("family.cht", kind) : Family(kind, "family.cht");
        const std::string converted = charts + "family.ZNcht";
        const std::vector<std::string> before = Contents(path);
        ASSERT_FALSE(before.empty());
        KillAtEveryChange(
            Restorer(),
            [&] {
                std::string name = path, extension;
                std::int16_t failed = 0;
                ConvertOldChartFile(kind, name, extension, failed);
            },
            [&](int killedAt) {
                if (fs::exists(converted)) {
                    EXPECT_EQ(Contents(converted), before) << "killed at " << killedAt;
                } else {
                    EXPECT_EQ(Contents(path), before) << "killed at " << killedAt;
                }
                if (killedAt == 0) {
                    EXPECT_FALSE(fs::exists(path));
                }
            });
    }
}

// A comment that did not change is left alone: the comment file is not
// rewritten, only the record.
TEST_F(ChartWritersKill, AnUnchangedCommentLeavesTheCommentFileAlone)
{
    const std::string path = Family(ChartFileV5, "family.cht");
    const std::string chm = NameWithoutExtension(path) + ".chm";
    struct stat before {};
    ASSERT_EQ(::stat(chm.c_str(), &before), 0);
    const int slot = SlotOfRecord(path, 1, "Anne's note, which is long enough for two records");
    UpdateSavedChart(slot, true, false);
    EXPECT_EQ(ChartSlot(slot).Saved, -1);
    struct stat after {};
    ASSERT_EQ(::stat(chm.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the comment file was rewritten";
    EXPECT_EQ(Contents(path)[0],
              "Anne Andersen: Anne's note, which is long enough for two records");
}

} // namespace
} // namespace zn

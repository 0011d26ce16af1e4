// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "chart_db_fixture.h"
#include "core/text/path_text.h"
#include "core/text/text_cleaning.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_listing.h"
#include "data/chartfiles/chart_reading.h"
#include "support/case_names.h"
#include "ui/database/chart_saving.h"

namespace zn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;

// Drives SaveChart against real chart files in the fixture's folder and judges it by the bytes and
// records left behind, the messages recorded and the state of the chart slot. A test makes a file,
// installs a chooser that answers with its path, puts a chart in a slot and calls Save, which
// passes the slot through the global CurrentChartSlot. CountOf and RecordOf then reopen the file
// through the program's own readers, so what is checked is the data on disk. Settings such as
// ChartSaveState and the installed services are shared globals, so a step that changes one affects
// the saves after it.
class ChartSaving : public test::ChartDbFixture {
  protected:
    // Saves slot n with the flags; the chooser answers `chosen`.
    void Save(int slot, bool ask, bool replace = false)
    {
        CurrentChartSlot = static_cast<std::int16_t>(slot);
        // The flags are 16-bit integers with -1 for true and 0 for false, the same convention as
        // the slot's Saved field.
        std::int16_t askForFile = ask ? -1 : 0;
        std::int16_t replaceRecord = replace ? -1 : 0;
        SaveChart(askForFile, replaceRecord);
    }
    // Needed before a save that asks for a file. It swaps the answer but leaves the chooser's
    // asked counter running, so a test that counts questions again has to zero it itself.
    void ChooseFile(const std::string& path)
    {
        chooser->chosen = path;
        chooser->positions = &ostrelPositions;
        InstallChartSaveServices(chooser);
    }
    std::int32_t CountOf(const std::string& path)
    {
        std::int32_t count = 0;
        int file = OpenChartFile(path, count);
        // Opening sets CurrentChartFileKind as a side effect, and closing needs that kind together
        // with the file number.
        CloseChartFile(CurrentChartFileKind, file);
        return count;
    }
    ChartRecord RecordOf(const std::string& path, std::int32_t n)
    {
        std::int32_t count = 0;
        int file = OpenChartFile(path, count);
        // The kind is copied straight after opening because it lives in a global; the read and the
        // close then use the same value.
        const int kind = CurrentChartFileKind;
        ChartRecord chart;
        // A non-fatal check, so a failed read still reaches the close below and the caller gets
        // the record as it stands.
        EXPECT_TRUE(ReadChartFileRecord(kind, file, n, chart));
        CloseChartFile(kind, file);
        return chart;
    }
    // Shared with the installed services, so the test can read the asked counter after a save.
    // Each test gets a new fixture object and with it a new chooser.
    std::shared_ptr<RecordingChartSaveServices> chooser =
        std::make_shared<RecordingChartSaveServices>();
};

// One cell of the file kind against chart class table. A null title means the save must succeed,
// and text is then unused; otherwise both give the exact message expected.
struct RefusalCase {
    const char* name;
    int kind;
    const char* file;
    int chartClass, chartType;
    const char* title; // nullptr: saved
    const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class SavingRefusals : public ChartSaving, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SavingRefusals, FileKindAgainstChartKind)
{
    const RefusalCase& c = GetParam();
    const std::string path = NewFile(c.file, c.kind);
    // Taken before the save, so a refusal can be shown to leave the file identical byte for byte,
    // not merely with the same record count.
    const std::string before = ReadFileBytes(path);
    int slot = PutChart(1, Person("Kari Nordmann", c.chartClass, c.chartType), 1);
    ChooseFile(path);
    Save(slot, true);
    if (c.title) {
        // Fatal, because the lines below look at the last message and need one to exist.
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->Last().title, c.title);
        EXPECT_EQ(messages->Last().text, c.text);
        EXPECT_EQ(messages->Last().style, 16);
        EXPECT_EQ(ReadFileBytes(path), before) << "nothing written";
        EXPECT_EQ(ChartSlot(slot).Saved, 0);
    } else {
        // The streamed text is evaluated only when the expectation fails, so Last() is not called
        // on an empty list.
        EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
        EXPECT_EQ(ChartSlot(slot).Saved, -1);
        EXPECT_EQ(ChartSlot(slot).SavedFile, path);
        // The first chart written to the new file gets number 1; record numbers count from 1.
        EXPECT_EQ(ChartSlot(slot).RecordNumber, 1);
        EXPECT_EQ(CountOf(path), 1);
    }
}

constexpr const char* kInvalid = "Invalid Chart File";
constexpr const char* kUnsavable = "Unsavable Chart";
constexpr const char* kOldest = "The selected file is not a valid chart file for saving.";
constexpr const char* kSubsidiary =
    "The selected file is not a valid chart file for saving subsidiary charts.";
constexpr const char* kNotSavable = "The selected chart is not a savable chart.";

// Class 1 charts are saved everywhere except in kind 0. Class 2 charts also need kind 2 or 3, so
// kind 1 and the Ostrel file refuse them with the subsidiary text. Class 5 charts are refused
// everywhere. Kind0Composite fits both refusals and expects "Unsavable Chart", which fixes the
// precedence: the chart's own fault is reported ahead of the file's.
INSTANTIATE_TEST_SUITE_P(
    Matrix, SavingRefusals,
    ::testing::Values(RefusalCase{"Kind0Natal", 0, "k0.cht", 1, 1, kInvalid, kOldest},
                      RefusalCase{"Kind0Progressed", 0, "k0.cht", 2, 1, kInvalid, kOldest},
                      RefusalCase{"Kind0Composite", 0, "k0.cht", 5, 3, kUnsavable, kNotSavable},
                      RefusalCase{"Kind1Natal", 1, "k1.cht", 1, 1, nullptr, nullptr},
                      RefusalCase{"Kind1Progressed", 1, "k1.cht", 2, 1, kInvalid, kSubsidiary},
                      RefusalCase{"Kind1Composite", 1, "k1.cht", 5, 3, kUnsavable, kNotSavable},
                      RefusalCase{"Kind2Natal", 2, "k2.cht", 1, 1, nullptr, nullptr},
                      RefusalCase{"Kind2Progressed", 2, "k2.cht", 2, 1, nullptr, nullptr},
                      RefusalCase{"Kind2Composite", 2, "k2.cht", 5, 14, kUnsavable, kNotSavable},
                      RefusalCase{"Kind3Natal", 3, "k3.ZNcht", 1, 1, nullptr, nullptr},
                      RefusalCase{"Kind3Progressed", 3, "k3.ZNcht", 2, 1, nullptr, nullptr},
                      RefusalCase{"Kind3Composite", 3, "k3.ZNcht", 5, 3, kUnsavable, kNotSavable},
                      RefusalCase{"OstrelNatal", -1, "wheel.ost", 1, 1, nullptr, nullptr},
                      RefusalCase{"OstrelProgressed", -1, "wheel.ost", 2, 1, kInvalid, kSubsidiary},
                      RefusalCase{"OstrelComposite", -1, "wheel.ost", 5, 3, kUnsavable,
                                  kNotSavable}),
    test::NameOfCase{});

TEST_F(ChartSaving, SecondCopyQuestionOnlyForASingleChosenSave)
{
    const std::string path = NewFile("family.ZNcht", ChartFileV67);
    ChooseFile(path);
    int slot = PutChart(1, Person("Ola"), 1);
    Save(slot, true);
    EXPECT_TRUE(messages->shown.empty());
    // The reply is set before the save because the question is answered while SaveChart runs.
    messages->Answer(msg::Cancel);
    Save(slot, true);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text,
              "This chart is already saved. Do you wish to save another copy?");
    EXPECT_EQ(messages->Last().title, "Save Chart To Disk");
    EXPECT_EQ(messages->Last().style, 33);
    EXPECT_EQ(CountOf(path), 1) << "Cancel writes nothing";
    // The count of 1 comes from the first save. The copy question therefore has to come before the
    // file choice, and Cancel ends the save there.
    EXPECT_EQ(chooser->asked, 1) << "nor asks for a file";
    messages->Answer(msg::OK);
    Save(slot, true);
    EXPECT_EQ(CountOf(path), 2);
    // After a second copy the slot follows the newest record, not the one it was first saved to.
    EXPECT_EQ(ChartSlot(slot).RecordNumber, 2);

    // A batch of three charts already saved: one file choice, no question.
    messages->Clear();
    chooser->asked = 0;
    const std::string batchFile = NewFile("batch.ZNcht", ChartFileV67);
    ChooseFile(batchFile);
    for (int n = 1; n <= 3; ++n) {
        PutChart(n, Person("Batch " + std::to_string(n)), n);
        // Marked as saved so that each of these charts would raise the copy question if it were
        // saved singly with a file choice.
        ChartSlot(n).Saved = -1;
    }
    // A global flag, so it is cleared again right after the loop; left on, it would silence the
    // question for later single saves.
    ChartSaveState.batch = true;
    for (int n = 1; n <= 3; ++n)
        Save(n, n == 1);
    ChartSaveState.batch = false;
    EXPECT_EQ(chooser->asked, 1);
    EXPECT_TRUE(messages->shown.empty());
    // Fatal, since record 3 is read next and has to exist.
    ASSERT_EQ(CountOf(batchFile), 3);
    EXPECT_EQ(StripAtNull(RecordOf(batchFile, 3).Details.Name), "Batch 3");
}

TEST_F(ChartSaving, SavingWithoutAChoiceGoesToTheCurrentFileAndMarksTheListingStale)
{
    const std::string path = NewFile("current.ZNcht", ChartFileV67);
    // The trailing blanks are deliberate: the save must still land in "current.ZNcht", as the
    // count on that path checks.
    MakeCurrentChartFile("current  ", ".ZNcht");
    int slot = PutChart(2, Person("  Ingrid  "), 5);
    // Cleared first, so that a true value afterwards can only come from the save.
    ChartListingStale = false;
    Save(slot, false);
    EXPECT_TRUE(ChartListingStale);
    EXPECT_EQ(chooser->asked, 0);
    ASSERT_EQ(CountOf(path), 1);
    // Seven characters are the six letters and one blank. The slot's name began with two blanks,
    // so this shows that leading blanks are dropped before the name is stored.
    EXPECT_EQ(RecordOf(path, 1).Details.Name.substr(0, 7), "Ingrid ");
}

TEST_F(ChartSaving, ReplaceWritesAtTheSlotsOwnRecordOrAppends)
{
    const std::string path = NewFile("own.ZNcht", ChartFileV67);
    ChooseFile(path);
    for (int n = 1; n <= 2; ++n) {
        PutChart(n, Person("Person " + std::to_string(n)), n);
        Save(n, true);
    }
    // The saves from here on pass ask as false and take their target from the slot's SavedFile and
    // RecordNumber, so the chooser is removed.
    InstallChartSaveServices(nullptr);
    // Slot 2 edited: a new time, same person.
    ChartSlot(2).Chart.Details.DateTime.hour = 9;
    // Holds the details as they are on disk, before the edit. The slot itself now says hour 9 and
    // no longer equals record 2, so this is what lets the save recognise the record as its own and
    // overwrite it.
    ChartSaveState.replacedDetails = Person("Person 2").Details;
    Save(2, false, true);
    ASSERT_EQ(CountOf(path), 2);
    EXPECT_EQ(RecordOf(path, 2).Details.DateTime.hour, 9);
    EXPECT_TRUE(messages->shown.empty());

    EXPECT_FALSE(ChartSaveState.replacedDetails) << "used once";

    // The record number lies beyond the file: appended.
    ChartSlot(2).RecordNumber = 7;
    Save(2, false, true);
    EXPECT_EQ(CountOf(path), 3);
    EXPECT_EQ(ChartSlot(2).RecordNumber, 3);

    // Record 1 now holds someone else: it is kept and the chart appended.
    int other = PutChart(3, Person("Stranger"), 3);
    ChartSlot(other).Saved = -1;
    ChartSlot(other).SavedFile = path;
    // Points the slot at a record with a different name. Overwriting would lose that chart, so the
    // save must add record 4 and leave record 1 as it was.
    ChartSlot(other).RecordNumber = 1;
    Save(other, false, true);
    EXPECT_EQ(CountOf(path), 4);
    EXPECT_EQ(StripAtNull(RecordOf(path, 1).Details.Name), "Person 1");
    EXPECT_EQ(StripAtNull(RecordOf(path, 4).Details.Name), "Stranger");
    // The list was empty after the true replacement, so this is the total for both appends.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Save Chart To Disk");
}

TEST_F(ChartSaving, AppendFromAnotherFileGetsAFreshCommentAndLeavesTheOldOne)
{
    const std::string first = NewFile("first.cht", ChartFileV5);
    const std::string second = NewFile("second.cht", ChartFileV5);
    ChooseFile(first);
    int slot = PutChart(1, Person("Nils"), 1);
    ChartSlotComment(slot) = "Rectified\r\nfrom a letter";
    Save(slot, true);
    const std::int32_t oldLink = RecordOf(first, 1).CommentLink;
    // Comment links start at 2, as the first record of a comment file holds no comment. A smaller
    // value would mean that no comment was stored.
    ASSERT_GE(oldLink, 2);
    const std::string oldComments = ReadFileBytes(charts + "first.chm");

    ChooseFile(second);
    // The slot already counts as saved from the first file, so the copy question comes up and
    // needs OK to go on.
    messages->Answer(msg::OK);
    Save(slot, true);
    EXPECT_EQ(ReadFileBytes(charts + "first.chm"), oldComments);
    const ChartRecord copied = RecordOf(second, 1);
    ASSERT_GE(copied.CommentLink, 2);
    // A link is a record position within one comment file, so the copy must have a link that is
    // valid in "second.chm"; carrying over the old number would not be enough.
    EXPECT_EQ(ReadChartComment(ChartFileV5, charts + "second.chm", copied.CommentLink),
              "Rectified\r\nfrom a letter");
    EXPECT_EQ(ReadChartComment(ChartFileV5, charts + "first.chm", oldLink),
              "Rectified\r\nfrom a letter");
}

TEST_F(ChartSaving, CommentsKeepTheirLineBreaksInEveryKindWithComments)
{
    // The doubled line break is the hard case: an empty line must survive as well as the ordinary
    // breaks.
    const std::string text = "First line\r\nSecond line\r\n\r\nAfter a blank line";
    struct {
        int kind;
        const char* name;
    } files[] = {{ChartFileV34, "k1.cht"},
                 {ChartFileV5, "k2.cht"},
                 {ChartFileV67, "k3.ZNcht"},
                 // A kind-3 file keeps its comments inside whatever its name.
                 {ChartFileV67, "k3-renamed.cht"}};
    for (const auto& f : files) {
        const std::string path = NewFile(f.name, f.kind);
        ChooseFile(path);
        int slot = PutChart(1, Person("Liv"), 1);
        ChartSlotComment(slot) = text;
        Save(slot, true);
        ChartRecord saved;
        std::string comment;
        EventList events;
        // Starts at a failing value, so the 0 expected below has to be set by the reader.
        std::int16_t status = -1;
        ReadChartRecord(path, 1, saved, comment, events, status, {});
        ASSERT_EQ(status, 0) << f.name;
        EXPECT_EQ(comment, text) << f.name;
    }
    // The file kind is decided by content, so saving to the renamed file must not create a sibling
    // with the usual extension.
    EXPECT_FALSE(fs::exists(charts + "k3-renamed.ZNcht"));
}

TEST_F(ChartSaving, AFailedWriteIsReportedAndTheChartStaysUnsaved)
{
    for (auto [name, kind] : {std::pair{"locked.cht", int{ChartFileV5}},
                              std::pair{"locked.ZNcht", int{ChartFileV67}}}) {
        messages->Clear();
        const std::string path = NewFile(name, kind);
        const std::string before = ReadFileBytes(path);
        // Read permission stays, so the file can still be opened and its bytes compared. The order
        // matters: the file has to be made before it is locked.
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
        ChooseFile(path);
        int slot = PutChart(1, Person("Eirik"), 1);
        Save(slot, true);
        EXPECT_EQ(ChartSlot(slot).Saved, 0) << name;
        ASSERT_FALSE(messages->shown.empty()) << name;
        EXPECT_EQ(messages->Last().title, "Save Error") << name;
        EXPECT_EQ(ReadFileBytes(path), before) << name;
        ResetChartFiles();
    }
}

// A comment file cut short or gone: the links of the charts already saved
// reach records past its end. A new comment never goes where an old link
// points, and the damage is reported once.
TEST_F(ChartSaving, ADamagedCommentFileIsReportedAndNoOldLinkReachesTheNewComment)
{
    for (const char* damage : {"gone", "cut short"}) {
        messages->Clear();
        // Each round uses its own file name, so the second does not meet the chart and comment
        // files of the first.
        const std::string path =
            NewFile(std::string(damage) == "gone" ? "a.cht" : "b.cht", ChartFileV5);
        const std::string chm = NameWithoutExtension(path) + ".chm";
        ChooseFile(path);
        const int anne = PutChart(1, Person("Anne Andersen"), 1);
        ChartSlotComment(anne) = "Anne's own comment, which takes two records";
        Save(anne, true);
        const int bo = PutChart(2, Person("Bo Berg"), 2);
        ChartSlotComment(bo) = "Bo's comment";
        Save(bo, true);
        const std::int32_t anneLink = RecordOf(path, 1).CommentLink;
        if (std::string(damage) == "gone")
            fs::remove(chm);
        else
            fs::resize_file(chm, std::uintmax_t{2} * 32); // Anne's second record and Bo's are gone
        // Drops what the two preparatory saves reported, so the count below covers only the save
        // that meets the damage.
        messages->Clear();

        const int dee = PutChart(3, Person("Dee Dahl"), 3);
        ChartSlotComment(dee) = "Comment of D";
        Save(dee, true);
        // Damage to the comment file does not stop the save: the chart is written with its comment
        // and the warning comes in addition.
        EXPECT_EQ(ChartSlot(dee).Saved, -1) << damage;
        ASSERT_EQ(messages->shown.size(), 1u) << damage;
        EXPECT_EQ(messages->Last().title, "Damaged Comment File");
        EXPECT_NE(messages->Last().text.find(chm), std::string::npos);
        const ChartRecord saved = RecordOf(path, 3);
        EXPECT_EQ(ReadChartComment(ChartFileV5, chm, saved.CommentLink), "Comment of D");
        // Follows both old links through the reader. They may return a shortened text or nothing,
        // but no part of the new comment.
        for (std::int32_t n : {1, 2})
            EXPECT_EQ(ReadChartComment(ChartFileV5, chm, RecordOf(path, n).CommentLink)
                          .find("Comment of D"),
                      std::string::npos)
                << damage << ", chart " << n;
        // The old record keeps its link number, so the new comment has to be placed around the old
        // links.
        EXPECT_EQ(RecordOf(path, 1).CommentLink, anneLink);

        // Reported once: the next save finds the chains whole again.
        messages->Clear();
        const int eve = PutChart(4, Person("Eve Eng"), 4);
        ChartSlotComment(eve) = "Comment of E";
        Save(eve, true);
        EXPECT_TRUE(messages->shown.empty()) << damage;
        // The later save must also leave the comment written just after the damage in place, not
        // only add its own.
        EXPECT_EQ(ReadChartComment(ChartFileV5, chm, RecordOf(path, 3).CommentLink),
                  "Comment of D");
        EXPECT_EQ(ReadChartComment(ChartFileV5, chm, RecordOf(path, 4).CommentLink),
                  "Comment of E");
    }
}

} // namespace
} // namespace zn

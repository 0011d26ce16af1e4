// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "chart_db_fixture.h"
#include "core/text/path_text.h"
#include "data/chartfiles/chart_comments.h"
#include "support/case_names.h"
#include "ui/common/chart_list_windows.h"
#include "ui/database/saved_chart_update.h"

namespace zn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;

// Checks when an edited comment or event list is written back to the record a chart was saved in,
// and when the chart is marked unsaved instead. Each table row saves a sample as record 2,
// disturbs the file or the chart, edits the comment and events in memory and calls
// UpdateSavedChart. The bytes of the chart and comment files before and after that call show
// whether anything was written, and the record is read back where a change is expected. Two
// further tests cover a comment edited to empty and the search for the listed chart of a record.
struct UpdateCase {
    const char* name;
    int kind;
    bool updateRecord, updateEvents;
    // What happens to the file between the save and the update.
    enum { Nothing, OtherPerson, RecordBeyondEnd, FileGone, NeverSaved } change;
    bool savedAfter;
    bool fileChanged;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name in failures
// instead of the struct's raw bytes.
void PrintTo(const UpdateCase& c, std::ostream* os)
{
    *os << c.name;
}

// Serves both the table and the plain TEST_F tests; the latter have no parameter and must not call
// GetParam.
class SavedChartUpdate : public test::ChartDbFixture,
                         public ::testing::WithParamInterface<UpdateCase> {
  protected:
    // The bytes of a chart file and of its comment file, if any.
    static std::string FileAndComments(const std::string& path)
    {
        const std::string comments = NameWithoutExtension(path) + ".chm";
        // A missing file counts as empty, and the bar keeps the two files' contents apart in the
        // comparison.
        return (fs::exists(path) ? ReadFileBytes(path) : "") + "|" +
               (fs::exists(comments) ? ReadFileBytes(comments) : "");
    }

    // Saves "Astrid Lindgren" (a name longer than a kind-1 record's 30
    // characters) with a comment as record 2 of a file of the kind.
    std::string SaveSample(int kind, int& slot)
    {
        const std::string path =
            NewFile(kind == ChartFileV67 ? "family.ZNcht" : "family.cht", kind);
        InstallChartSaveServices(std::make_shared<RecordingChartSaveServices>(path));
        ChartSlot(9).Chart = Person("Somebody Else");
        ChartSlotComment(9) = "";
        slot = PutChart(1, Person("Astrid Anna Emilia Lindgren of Vimmerby"), 1);
        ChartSlotComment(slot) = "Old note";
        // Slot 9 is saved first and becomes record 1, so the sample in slot 1 becomes record 2. A
        // record other than the first shows that the update uses the stored record number.
        for (int n : {9, 1}) {
            CurrentChartSlot = static_cast<std::int16_t>(n);
            std::int16_t ask = -1, replace = 0;
            SaveChart(ask, replace);
        }
        EXPECT_EQ(ChartSlot(slot).RecordNumber, 2);
        return path;
    }
};

TEST_P(SavedChartUpdate, WritesBackOnlyTheSameBirthDataIntoAKindThatTakesIt)
{
    const UpdateCase& c = GetParam();
    int slot = 0;
    const std::string path = SaveSample(c.kind, slot);
    ASSERT_EQ(ChartSlot(slot).Saved, -1);
    switch (c.change) {
    case UpdateCase::OtherPerson: {
        // Record 2 now holds another person's chart (with the comment it
        // held, so that no comment chain is left without its record).
        std::int32_t count = 0;
        int file = OpenChartFile(path, count);
        ChartRecord other = Person("Pippi Longstocking");
        ChartRecord held;
        ReadChartFileRecord(c.kind, file, 2, held);
        other.CommentLink = held.CommentLink;
        WriteChartFileRecord(c.kind, file, 2, other);
        CloseChartFile(c.kind, file);
        break;
    }
    case UpdateCase::RecordBeyondEnd:
        // The file holds two records, so 3 points just past its end.
        ChartSlot(slot).RecordNumber = 3;
        break;
    case UpdateCase::FileGone:
        fs::remove(path);
        break;
    case UpdateCase::NeverSaved:
        ChartSlot(slot).Saved = 0;
        break;
    case UpdateCase::Nothing:
        break;
    }
    // Taken after the disturbance above, so that a difference later can come from the update
    // alone.
    const std::string before = FileAndComments(path);
    ChartSlotComment(slot) = "New note";
    EventRecord event;
    event.Details = Person("Wedding").Details;
    event.Text = "In the garden";
    ChartSlotEvents(slot).Events = {event};

    UpdateSavedChart(slot, c.updateRecord, c.updateEvents);

    // -1 marks a chart as saved and 0 as unsaved.
    EXPECT_EQ(ChartSlot(slot).Saved, c.savedAfter ? -1 : 0);
    // With the file removed there is nothing to read back. Had the update created it anew, the
    // test would go on and fail at the comparison below.
    if (!fs::exists(path))
        return;
    EXPECT_EQ(FileAndComments(path) != before, c.fileChanged);
    if (!c.fileChanged)
        return;
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    ChartRecord stored;
    // Reads from the file again, since the chart in its slot would show the edits even if nothing
    // had been written.
    ASSERT_TRUE(ReadChartFileRecord(c.kind, file, 2, stored));
    EventList events;
    ReadChartEvents(c.kind, file, 2, events);
    CloseChartFile(c.kind, file);
    // Kind 3 keeps comments inside the chart file; kinds 1 and 2 keep them in a .chm file beside
    // it.
    const std::string commentFile =
        c.kind == ChartFileV67 ? path : NameWithoutExtension(path) + ".chm";
    if (c.updateRecord) {
        EXPECT_EQ(ReadChartComment(c.kind, commentFile, stored.CommentLink), "New note");
    }
    if (c.updateEvents) {
        ASSERT_EQ(events.Count(), 1);
        EXPECT_EQ(events.At(1).Text, "In the garden");
    }
}

// Kind 2 takes comments but no events, so an events update leaves its file alone and the chart
// becomes unsaved. The kind-1 row has a 39-character name of which the record holds 30, and it
// must still count as the same person. With neither flag set the chart stays saved and the file
// untouched.
INSTANTIATE_TEST_SUITE_P(
    Table, SavedChartUpdate,
    ::testing::Values(
        UpdateCase{"Kind2EventsLeaveTheFile", 2, false, true, UpdateCase::Nothing, false, false},
        UpdateCase{"Kind2Comment", 2, true, false, UpdateCase::Nothing, true, true},
        UpdateCase{"Kind1CommentWithALongName", 1, true, false, UpdateCase::Nothing, true, true},
        UpdateCase{"Kind3Events", 3, false, true, UpdateCase::Nothing, true, true},
        UpdateCase{"Kind3Comment", 3, true, false, UpdateCase::Nothing, true, true},
        UpdateCase{"AnotherPersonNow", 3, true, false, UpdateCase::OtherPerson, false, false},
        UpdateCase{"AnotherPersonNowKind2", 2, true, false, UpdateCase::OtherPerson, false, false},
        UpdateCase{"RecordBeyondTheEnd", 3, false, true, UpdateCase::RecordBeyondEnd, false, false},
        UpdateCase{"FileGone", 3, true, false, UpdateCase::FileGone, false, false},
        UpdateCase{"NotSaved", 3, true, true, UpdateCase::NeverSaved, false, false},
        UpdateCase{"NoFlags", 3, false, false, UpdateCase::Nothing, true, false}),
    test::NameOfCase{});

TEST_F(SavedChartUpdate, CommentEditedToEmptyReleasesTheStoredComment)
{
    int slot = 0;
    const std::string path = SaveSample(ChartFileV5, slot);
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    ChartRecord stored;
    ASSERT_TRUE(ReadChartFileRecord(ChartFileV5, file, 2, stored));
    CloseChartFile(ChartFileV5, file);
    const std::int32_t oldLink = stored.CommentLink;
    // Makes sure a comment was really stored before it is released; a link of 0 stands for none.
    ASSERT_GE(oldLink, 2);

    ChartSlotComment(slot).clear();
    UpdateSavedChart(slot, true, false);
    EXPECT_EQ(ChartSlot(slot).Saved, -1);
    file = OpenChartFile(path, count);
    ASSERT_TRUE(ReadChartFileRecord(ChartFileV5, file, 2, stored));
    CloseChartFile(ChartFileV5, file);
    // The record no longer points to a comment, and the old place in the comment file reads as
    // empty too, so the text is not merely unlinked.
    EXPECT_EQ(stored.CommentLink, 0);
    EXPECT_EQ(ReadChartComment(ChartFileV5, NameWithoutExtension(path) + ".chm", oldLink), "");
}

TEST_F(SavedChartUpdate, FindsTheListedChartOfARecordWithoutRegardToCase)
{
    for (int id = 1; id <= 3; ++id) {
        int slot = TakeChartSlot();
        PutChart(slot, Person("Chart " + std::to_string(id)), id);
        ChartSlot(slot).SavedFile = charts + "Family.ZNcht";
        // Records 10, 20 and 30 belong to ids 1, 2 and 3. As the numbers differ, a search that
        // mixed up id and record number would fail.
        ChartSlot(slot).RecordNumber = id * 10;
        ChartIdCounter = static_cast<std::int16_t>(id);
        AddChartToList(slot, false, false, false);
    }
    int slot = 0;
    EXPECT_TRUE(FindCalculatedChartOfRecord(charts + "FAMILY.znCHT", 20, slot));
    EXPECT_EQ(ChartSlot(slot).ChartId, 2);
    // File and record number must both match: record 25 belongs to no listed chart, and record 10
    // is listed but for another file.
    EXPECT_FALSE(FindCalculatedChartOfRecord(charts + "family.ZNcht", 25, slot));
    EXPECT_FALSE(FindCalculatedChartOfRecord(charts + "other.ZNcht", 10, slot));
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/event_entry_model.h"

#include <gtest/gtest.h>

#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/record_comments.h"
#include "data/places/atlas_file.h"
#include "data/places/atlas_interface.h"
#include "entry_test_env.h"
#include "ui/database/chart_db_services.h"
#include "ui/entry/event_entry_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace zn {
namespace {

using F = ChartEntryField;

// An event in June 2000 whose order depends only on day, hour and zone. Hours are clock time and
// zones count west as positive, so 5 is labelled EST and -1 CET; zone 0 takes the EST label as
// well. The memo is built from the name, so a test can tell whose memo it reads.
EventRecord Event(const std::string& name, int hour, float zone, int day = 1)
{
    EventRecord e;
    e.Details.Name = name;
    e.Details.Place = "Somewhere";
    e.Details.DateTime.year = 2000;
    e.Details.DateTime.month = 6;
    e.Details.DateTime.day = static_cast<std::uint8_t>(day);
    e.Details.DateTime.hour = static_cast<std::uint8_t>(hour);
    e.Details.Zone = MakeZoneRecord(zone, zone >= 0 ? "EST" : "CET");
    e.Text = name + " memo";
    return e;
}

std::string Description(const EventRecord& e)
{
    // Cuts at the null before trimming, because blanks in front of the null only become trailing
    // blanks after the cut.
    return TrimBlanks(StripAtNull(e.Details.Name));
}

class EventEntry : public test::EntryTest {
  protected:
    // The editor opened on the events as a caller opens it.
    void Open(std::vector<EventRecord> events)
    {
        // The list must be in place before Load, which fills the model from it. From then on the
        // tests look at two lists: Working, which the model edits, and CurrentEventList, which
        // belongs to the caller.
        CurrentEventList.Events = std::move(events);
        // Starts as true, so a false seen later can only have come from the model.
        EventEditUnchanged = true;
        model.Load();
    }
    EventEntryModel model;
};

TEST_F(EventEntry, AnEmptyListOffersOnlyAddAndAddStartsAtTheDefaultPlaceNow)
{
    // Positions count from 1, so Current 0 means that no event is selected. With no earlier event
    // to copy, Add takes London from DefaultPlace and the date from the record passed in, which
    // holds the fixed clock's 2024.
    Open({});
    EXPECT_EQ(model.Current, 0);
    EXPECT_FALSE(model.DetailsEnabled());
    EXPECT_FALSE(model.ExportEnabled());
    model.btnAdd_Click(CurrentDateTimeRecord());
    ASSERT_EQ(model.Working.Count(), 1);
    const ChartDetails& d = model.Working.At(1).Details;
    EXPECT_EQ(Description(model.Working.At(1)), "[No Description]");
    EXPECT_EQ(TrimBlanks(d.Place), "London");
    EXPECT_EQ(d.DateTime.year, 2024);
    EXPECT_EQ(model.Current, 1);
    EXPECT_TRUE(model.DetailsEnabled());
}

TEST_F(EventEntry, AddCopiesTheLastEventWithoutItsMemoAndDeleteSelectsThePrevious)
{
    // The last event has day 3 and zone 5 while the first has day 1 and zone -1, so the checks
    // below show which of the two was copied.
    Open({Event("Wedding", 12, -1), Event("Move", 9, 5, 3)});
    model.btnAdd_Click(CurrentDateTimeRecord());
    ASSERT_EQ(model.Working.Count(), 3);
    EXPECT_EQ(Description(model.Working.At(3)), "[No Description]");
    EXPECT_EQ(model.Working.At(3).Text, "");
    EXPECT_EQ(model.Working.At(3).Details.DateTime.day, 3);
    EXPECT_EQ(model.Working.At(3).Details.Zone.hours, 5.0f);
    // Deleting the second of three leaves Current at 1. The next delete removes the first event,
    // and the remaining one must then be selected by itself, or the last delete would not empty
    // the list.
    model.ListClick(2);
    model.btnDel_Click();
    EXPECT_EQ(model.Current, 1);
    model.btnDel_Click();
    model.btnDel_Click();
    EXPECT_EQ(model.Working.Count(), 0);
    EXPECT_EQ(model.Current, 0);
    EXPECT_FALSE(model.DetailsEnabled());
}

// Two events at 12:00 clock time: zone +5 (west) is 17:00 UT, zone -1 is
// 11:00 UT, so the second comes first; the selected event stays selected.
TEST_F(EventEntry, SortOrdersByUniversalTimeAndTheSelectionFollows)
{
    Open({Event("West", 12, 5), Event("East", 12, -1), Event("Same", 12, 5)});
    // Load selects the last event, so the first is chosen explicitly. West then moves from
    // position 1 to 2 behind East, and Current has to follow the event and not stay at the old
    // position.
    model.ListClick(1);
    model.btnSort_Click();
    ASSERT_EQ(model.Working.Count(), 3);
    EXPECT_EQ(Description(model.Working.At(1)), "East");
    EXPECT_EQ(Description(model.Working.At(2)), "West");
    EXPECT_EQ(Description(model.Working.At(3)), "Same") << "equal moments keep their order";
    EXPECT_EQ(model.Current, 2);
}

TEST_F(EventEntry, PointerOutsideTheListChangesNothing)
{
    Open({Event("A", 1, 0), Event("B", 2, 0)});
    EXPECT_EQ(model.Current, 2) << "the last event is selected at load";
    // 0 and 3 are the nearest values outside the valid range 1 to 2. They are ignored and not
    // clamped: clamping 0 would have moved the selection to 1.
    model.SetEventPointer(0);
    model.SetEventPointer(3);
    EXPECT_EQ(model.Current, 2);
    model.SetEventPointer(1);
    EXPECT_EQ(model.Current, 1);
}

TEST_F(EventEntry, BlankDescriptionIsRefusedUnlessLeavingForQuit)
{
    Open({Event("A", 1, 0)});
    model.SetText(F::ChartName, "   ");
    // The argument names the control that receives the focus, and true lets the focus go. A user
    // who is quitting must not be held back by a blank description, so no message appears; moving
    // on to the date field is refused with one.
    EXPECT_TRUE(model.ChartName_LostFocus("CancelButton"));
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_FALSE(model.ChartName_LostFocus("ChartDate"));
    EXPECT_EQ(messages->Last().title, "Error in Description");
    model.SetText(F::ChartName, "  Graduation ");
    EXPECT_TRUE(model.ChartName_LostFocus("ChartDate"));
    // Description trims blanks itself, so this shows that the typed text reached the event, not
    // that the model trimmed it.
    EXPECT_EQ(Description(model.Working.At(1)), "Graduation");
}

// The descriptions that a date change and Now write reach the event.
TEST_F(EventEntry, DateChangesAndNowStoreTheirDescriptions)
{
    // The name has the form of a generated one, the word Transits and a date, which is what lets
    // the date change rewrite it.
    Open({Event("Transits 1.6.2000", 1, 0)});
    model.SetText(F::ChartDate, "5 July 2001");
    model.ChartDate_LostFocus("ChartTime");
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with".
    EXPECT_EQ(model.Text(F::ChartName).rfind("Transits ", 0), 0u);
    EXPECT_EQ(Description(model.Working.At(1)), model.Text(F::ChartName));
    EXPECT_EQ(model.Working.At(1).Details.DateTime.year, 2001);
    // Now replaces the generated description with the default one and the date with the fixed
    // clock's, and both must be stored in the event, not just in the fields.
    model.NowButton_Click(CurrentDateTimeRecord());
    EXPECT_EQ(Description(model.Working.At(1)), "[No Description]");
    EXPECT_EQ(model.Working.At(1).Details.DateTime.year, 2024);
}

TEST_F(EventEntry, MemoTypedWithoutAnEventIsIgnored)
{
    Open({});
    // Text without a selected event must neither create an event nor count as an edit, otherwise
    // Accept would report a change to the caller.
    model.Memo_Change("stray text");
    EXPECT_EQ(model.Working.Count(), 0);
    model.Accept();
    EXPECT_TRUE(EventEditUnchanged);
}

TEST_F(EventEntry, OkWithoutChangeLeavesTheFlagAndQuitAfterChangesAsks)
{
    Open({Event("A", 1, 0)});
    model.Accept();
    EXPECT_TRUE(EventEditUnchanged);

    // The edit goes into Working only. CurrentEventList keeps "A memo" until the changes are
    // saved, which is what lets No drop them.
    Open({Event("A", 1, 0)});
    model.Memo_Change("new memo");
    // The reply has to be set before Unload, because the question is asked and answered inside
    // that call.
    messages->Answer(msg::No);
    model.Unload();
    EXPECT_TRUE(EventEditUnchanged);
    EXPECT_EQ(CurrentEventList.At(1).Text, "A memo") << "No keeps the caller's list";
    EXPECT_EQ(messages->Last().text, "Events have been edited. Do you wish to save your "
                                     "changes?\r\n\r\nChoose YES to save your changes.\r\nChoose "
                                     "NO to quit without saving.");

    Open({Event("A", 1, 0)});
    model.Memo_Change("kept memo");
    messages->Answer(msg::Yes);
    model.Unload();
    // False tells the caller that its list was replaced. Answering No above left it true, even
    // though the user had edited something.
    EXPECT_FALSE(EventEditUnchanged);
    EXPECT_EQ(CurrentEventList.At(1).Text, "kept memo");
}

TEST_F(EventEntry, ImportAppendsEveryChartThenSortsAndExportWritesCommentedEventCharts)
{
    const std::string source = FolderPaths[fpCharts] + "source.ZNcht";
    int status = -1;
    CreateChartFile(source, ChartFileV67, "Source", status);
    std::int32_t count = 0;
    int file = OpenChartFile(source, count);
    ChartRecord early;
    early.Details = Event("Early", 3, 0).Details;
    // An earlier year than the 2000 of the event already in the list. Import appends this chart as
    // number 2, so finding it at position 1 proves that the sort ran afterwards.
    early.Details.DateTime.year = 1990;
    ASSERT_TRUE(WriteRecordWithComment(ChartFileV67, file, source, 1, 0, early, "from file"));
    // Closed before the import, which opens the same file by its path.
    CloseChartFile(ChartFileV67, file);

    Open({Event("Later", 12, 0)});
    ASSERT_TRUE(model.ImportEvents(source));
    ASSERT_EQ(model.Working.Count(), 2);
    EXPECT_EQ(Description(model.Working.At(1)), "Early");
    EXPECT_EQ(model.Working.At(1).Text, "from file");

    const std::string target = FolderPaths[fpCharts] + "target.ZNcht";
    CreateChartFile(target, ChartFileV67, "Target", status);
    file = OpenChartFile(target, count);
    // Occupies record 1, so the export has to append its two events as records 2 and 3 and the
    // count must come out at 3.
    ChartRecord existing;
    existing.Details.Name = "Existing";
    ASSERT_TRUE(WriteChartFileRecord(ChartFileV67, file, 1, existing));
    CloseChartFile(ChartFileV67, file);
    ASSERT_TRUE(model.ExportEvents(target));
    EXPECT_EQ(messages->Last().text, "2 events were exported to file: target.ZNcht");
    file = OpenChartFile(target, count);
    ASSERT_EQ(count, 3);
    for (std::int32_t k = 2; k <= 3; ++k) {
        ChartRecord chart;
        ASSERT_TRUE(ReadChartFileRecord(ChartFileV67, file, k, chart));
        // Records 2 and 3 correspond to events 1 and 2, because the existing chart stands in front
        // of them.
        const EventRecord& event = model.Working.At(k - 1);
        EXPECT_EQ(TrimBlanks(chart.Details.Name), Description(event));
        EXPECT_EQ(chart.EventType, EventTypeEvent);
        EXPECT_EQ(TrimBlanks(chart.BaseDetails.Name), "");
        // The memo is not part of the chart record itself: it is fetched through the record's
        // comment link.
        EXPECT_EQ(RecordComment(ChartFileV67, file, target, k, chart.CommentLink), event.Text);
    }
    CloseChartFile(ChartFileV67, file);
}

TEST_F(EventEntry, ExportIntoTheOldestKindIsRefused)
{
    const std::string path = FolderPaths[fpCharts] + "old.cht";
    // One record of 115 bytes, built by hand. The name is exactly nine characters and replaces
    // nine bytes, so the length stays as it was.
    std::string record(115, '\0');
    record.replace(0, 9, "Old Chart");
    record[30] = 1;
    record[32] = 1;
    test::WriteFileBytes(path, record);
    Open({Event("A", 1, 0)});
    EXPECT_FALSE(model.ExportEvents(path));
    // Comparing all the bytes shows that the refusal came before anything was written.
    EXPECT_EQ(test::ReadFileBytes(path), record);
    EXPECT_NE(messages->Last().text.find("read only"), std::string::npos);
}

// The window over the model: opened on two events, the last one shown; the
// events button's protocol hands back nothing when OK changed nothing.
TEST_F(EventEntry, WindowShowsTheListAndOkWithoutChangeHandsBackNothing)
{
    // Sets the caller's list directly instead of using Open, because the dialog loads its own
    // model and not the fixture's.
    CurrentEventList.Events = {Event("Wedding", 12, -1), Event("Move", 9, 5, 3)};
    EventEditUnchanged = true;
    EventEntryDialog dialog;
    dialog.SetChartName("  Ann Smith ");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Life Events - Ann Smith");
    auto* list = dialog.findChild<QListWidget*>("lstEvents");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
    // Rows of the list widget count from 0, so row 1 is the second and last event, the one the
    // model calls 2.
    EXPECT_EQ(list->currentRow(), 1);
    const char* shot = std::getenv("ZN_WINDOW_SHOTS");
    // A picture is saved only when the environment variable names a folder; an ordinary run writes
    // nothing.
    if (shot)
        dialog.grab().save(QString(shot) + "/event_entry.png");
    dialog.findChild<QPushButton*>("OK_Command")->click();
    EXPECT_TRUE(EventEditUnchanged);
    EXPECT_TRUE(messages->shown.empty());
}

// OK with a place typed but not looked up yet: a place the atlas knows is
// looked up and kept; one it does not know keeps the window open once.
TEST_F(EventEntry, OkLooksUpAPendingPlaceFirst)
{
    const std::string atlas = FindInstalledAtlasFile();
    if (atlas.empty())
        GTEST_SKIP() << "The atlas file is missing: run scripts/install-deps.sh";
    auto library = std::make_shared<FileAtlasLibrary>(atlas);
    ASSERT_GT(library->ZSetPathsA("", ""), 0) << library->LoadError();
    // Takes the place of the scripted atlas from SetUp, which knows only Paris and London. The
    // place lookup installed there stays in use.
    InstallAtlasLibrary(library);
    struct Case {
        const char* place;
        const char* country;
        bool found;
    };
    for (const Case c : {Case{"Bergen", "Norway", true}, Case{"Qxzzyville", "Nowhere", false}}) {
        // List and flag are set again for each case, since the first case ends by changing both.
        CurrentEventList.Events = {Event("Move", 9, 5, 3)};
        EventEditUnchanged = true;
        EventEntryDialog dialog;
        dialog.show();
        auto* place = dialog.findChild<QComboBox*>("Placename");
        auto* country = dialog.findChild<QLineEdit*>("Country");
        ASSERT_NE(place, nullptr);
        place->lineEdit()->clear();
        // Key clicks make the line edit report edits as it does for a user. Setting the text from
        // code does not emit textEdited.
        QTest::keyClicks(place->lineEdit(), c.place);
        country->setText(c.country);
        dialog.findChild<QPushButton*>("OK_Command")->click();
        if (c.found) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            const ChartDetails& d = CurrentEventList.At(1).Details;
            EXPECT_EQ(TrimBlanks(d.Place), "Bergen");
            // Only the name and the country were typed, so a latitude near 60.39 must have come
            // from the atlas.
            EXPECT_NEAR(d.Latitude, 60.39, 0.05);
            EXPECT_FALSE(EventEditUnchanged);
        } else {
            // The first OK leaves the window open so that the user can correct the place. The
            // second OK accepts it as typed, so an unknown place cannot trap the user.
            EXPECT_TRUE(dialog.isVisible()) << c.place;
            dialog.findChild<QPushButton*>("OK_Command")->click();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
    }
    InstallAtlasLibrary(nullptr);
}

} // namespace
} // namespace zn

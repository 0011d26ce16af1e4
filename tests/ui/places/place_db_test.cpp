// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/folder_paths.h"
#include "core/messages/text_input.h"
#include "core/settings/program_settings.h"
#include "core/time/zone_text.h"
#include "data/places/place_file.h"
#include "data/places/place_lists.h"
#include "data/places/zone_tables.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/places/place_db_dialog.h"
#include "ui/places/place_db_model.h"
#include "ui/places/tabbed_list.h"
#include "ui/ui_pictures.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

namespace zn {
namespace {

// One 73-byte record built by hand: name 20, country 20, zone 14, latitude 8,
// longitude 9, table Int16 LE.
std::string PlaceRec(std::string_view name, std::string_view country, std::string_view zone,
                     std::string_view lat, std::string_view lon, std::int16_t table = 0)
{
    // Shorter values are padded to their width, "Paris" with 15 spaces for instance. Every record
    // therefore has the same length, and a whole file can be written or compared as joined
    // records.
    return test::Bytes()
        .Text(name, 20)
        .Text(country, 20)
        .Text(zone, 14)
        .Text(lat, 8)
        .Text(lon, 9)
        .I16(table);
}

// Record numbers 1..5 in file order; city first the list is
// Berlin, Lyon, Madrid, Paris, Parma; country first
// France Lyon, France Paris, Germany Berlin, Italy Parma, Spain Madrid.
const std::string kParisPlace = PlaceRec("Paris", "France", "CET -1", "48N52", "2E20");
const std::string kBerlinPlace = PlaceRec("Berlin", "Germany", "CET -1", "52N31", "13E24");
const std::string kParmaPlace = PlaceRec("Parma", "Italy", "CET -1", "44N48", "10E20");
const std::string kMadridPlace = PlaceRec("Madrid", "Spain", "CET -1", "40N25", "3W42");
const std::string kLyonPlace = PlaceRec("Lyon", "France", "CET -1", "45N45", "4E51");

// Gives each test a place file of five records in a temporary home folder, with the clock held at
// noon on 1 July 2024. The file order Paris, Berlin, Parma, Madrid, Lyon matches neither list
// order, so the bytes of a rewritten file tell which order was used to write it.
class PlaceDbTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        std::filesystem::create_directories(FolderPaths[fpPlaces]);
        InstallClock(std::make_shared<FixedClock>(LocalTime{2024, 7, 1, 12, 0, 0}));
        // Names the file without folder or extension and must agree with Path().
        ProgramSettings.PlaceFileName = "test";
        test::WriteFileBytes(Path(),
                             kParisPlace + kBerlinPlace + kParmaPlace + kMadridPlace + kLyonPlace);
    }
    void TearDown() override
    {
        // The clock is installed globally, so the real one is put back for the tests that follow.
        InstallClock(std::make_shared<SystemClock>());
        test::ResetProgramState();
        home.reset();
    }
    // Built anew at each call, because FolderPaths is filled at run time and a test may only use
    // it once SetUp has prepared the home folder.
    static std::string Path() { return FolderPaths[fpPlaces] + "test.plc"; }
    static std::string FileBytes() { return test::ReadFileBytes(Path()); }
    // Selects the list positions whose place names are given.
    static void SelectNames(PlaceDbModel& m, std::initializer_list<std::string_view> names)
    {
        // Matches a name anywhere in the row text, so it must not also occur in another row. Rows
        // are only added to the selection; those already selected stay so.
        for (int p = 0; p < m.Count(); ++p)
            for (std::string_view n : names)
                if (m.ItemText(p).find(n) != std::string::npos)
                    m.SetSelected(p, true);
    }
    std::optional<test::TempHome> home;
};

TEST_F(PlaceDbTest, DeleteWithoutAskingKeepsTheRestInListOrder)
{
    ScopedRecordingMessages messages;
    PlaceDbModel m;
    // The order chosen here also decides the order in which the remaining records are written
    // back.
    m.Load(PlaceNameOrder::CountryFirst);
    SelectNames(m, {"Paris", "Parma", "Berlin"});
    // No means that the marked records are deleted without a question for each one; Cancel would
    // stop the deletion.
    messages->Answer(msg::No);
    m.Delete();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].title, "Delete Places");
    EXPECT_EQ(messages->shown[0].text,
              "3 records have been marked for deletion. Do you wish to confirm the deletion of "
              "each record individually?");
    // Country first: France Lyon, Spain Madrid.
    EXPECT_EQ(FileBytes(), kLyonPlace + kMadridPlace);
    EXPECT_EQ(m.Count(), 2);
    // No file with the extension plx may remain beside the place file after the deletion.
    EXPECT_FALSE(std::filesystem::exists(FolderPaths[fpPlaces] + "test.plx"));
}

TEST_F(PlaceDbTest, DeleteAskingEachKeepsARecordAnsweredNo)
{
    ScopedRecordingMessages messages;
    PlaceDbModel m;
    m.Load(PlaceNameOrder::CityFirst);
    SelectNames(m, {"Paris", "Parma", "Berlin"});
    // City first the selected come as Berlin, Paris, Parma.
    messages->Answer(msg::Yes);
    // The first Yes asked for a question per record. The answers from here on belong to Berlin
    // (Yes), Paris (No) and Parma (Yes).
    messages->Answer(msg::Yes);
    messages->Answer(msg::No);
    messages->Answer(msg::Yes);
    m.Delete();
    // One general question and three single ones.
    ASSERT_EQ(messages->shown.size(), 4u);
    EXPECT_EQ(messages->shown[2].title, "Confirm Deletion");
    // The fields appear with their padding, and the longitude comes before the latitude although
    // the record stores them the other way round.
    EXPECT_EQ(messages->shown[2].text, "Delete the following place record?\r\n\r\n"
                                       "Paris               \r\nFrance              \r\n"
                                       "CET -1        \r\n2E20     \r\n48N52   ");
    // Paris was kept, so it takes its place by list order behind Lyon and Madrid rather than its
    // old one at the front.
    EXPECT_EQ(FileBytes(), kLyonPlace + kMadridPlace + kParisPlace);
}

TEST_F(PlaceDbTest, CancelledOrFailedDeleteLeavesTheFileWhole)
{
    // Taken before anything happens; both halves of the test must end with exactly these bytes.
    const std::string before = FileBytes();
    {
        ScopedRecordingMessages messages;
        PlaceDbModel m;
        m.Load(PlaceNameOrder::CityFirst);
        SelectNames(m, {"Paris", "Parma", "Berlin"});
        messages->Answer(msg::Yes);
        messages->Answer(msg::Yes);
        // Cancel comes at the second record, when Berlin has already been confirmed. Berlin must
        // survive too, so nothing may be removed from the file before the last question is
        // answered.
        messages->Answer(msg::Cancel);
        m.Delete();
        EXPECT_EQ(FileBytes(), before);
        EXPECT_EQ(m.Count(), 5);
    }
    // The place file may not be written (read-only): reported, old file kept.
    std::filesystem::permissions(Path(), std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read);
    // A fresh recorder and a fresh model, so no answers or selection carry over from the cancelled
    // run.
    ScopedRecordingMessages messages;
    PlaceDbModel m;
    m.Load(PlaceNameOrder::CityFirst);
    SelectNames(m, {"Paris"});
    messages->Answer(msg::No);
    m.Delete();
    EXPECT_EQ(messages->Last().title, "File Open Error");
    // The list of survivors is ready by now, but the old file must stay whole when the new one
    // cannot be written.
    EXPECT_EQ(FileBytes(), before);
    // No work file or temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& e :
         std::filesystem::directory_iterator(FolderPaths[fpPlaces]))
        ++files;
    // The one entry is test.plc itself.
    EXPECT_EQ(files, 1);
}

TEST_F(PlaceDbTest, FindMakesTheFirstEntryAfterTheTextCurrent)
{
    ScopedRecordingTextInput input;
    PlaceDbModel m;
    m.Load(PlaceNameOrder::CityFirst);
    // No row reads just "par", so Find goes to the first one that sorts at or after it, ignoring
    // case: Paris at position 3.
    input->Confirm("par");
    ASSERT_TRUE(m.Find());
    EXPECT_EQ(input->asked.at(0).title, "Find Place");
    EXPECT_EQ(m.Fields.Placename, "Paris");
    // Find selects the row it reaches as well as making it current.
    EXPECT_TRUE(m.IsSelected(m.CurrentPosition()));
    // Sorts after every name, so the search ends on the last row, Parma at position 4.
    input->Confirm("zzz");
    ASSERT_TRUE(m.Find());
    EXPECT_EQ(m.Fields.Placename, "Parma");
    EXPECT_EQ(m.CurrentPosition(), 4);
    // Paris from the first search is still selected, because Find adds to the selection.
    EXPECT_EQ(m.SelectedCount(), 2);
}

TEST_F(PlaceDbTest, LongitudeUnderLmtRewritesTheZone)
{
    PlaceDbModel m;
    m.Load(PlaceNameOrder::CityFirst);
    m.Fields.TimezoneEntry = "lmt";
    m.Fields.Longitude = "0W00";
    // Stands for leaving the longitude box. The zone is worked out again only from what the two
    // fields hold at this moment.
    m.LongitudeLeft();
    EXPECT_EQ(m.Fields.TimezoneEntry, "LMT+0:00:00");
    m.Fields.Longitude = "13E24";
    m.LongitudeLeft();
    // 13E24 is 13.4 degrees, and at 4 minutes of time per degree that is 53.6 minutes, or 53
    // minutes 36 seconds. East counts as negative.
    EXPECT_EQ(m.Fields.TimezoneEntry, "LMT-0:53:36");
}

TEST_F(PlaceDbTest, TableGoesIntoEverySelectedRecordOrOnlyIntoANewRecordsZone)
{
    PlaceDbModel m;
    m.Load(PlaceNameOrder::CityFirst);
    SelectNames(m, {"Paris", "Lyon"});
    // Makes Paris the current record, whose values the fields show, while Lyon stays selected with
    // it.
    m.Click(3); // Paris
    std::string caption;
    // A value no table number would have, so the 0 expected below proves that the callback ran and
    // was given the current record's table.
    std::int32_t preselected = -5;
    // The callback takes the part of the table picker: it receives the caption and the number to
    // preselect, and returns the number chosen.
    m.Table([&](const std::string& c, std::int32_t pre) {
        caption = c;
        preselected = pre;
        return std::int32_t{7};
    });
    EXPECT_EQ(caption, "TimeZone Table for Selected Places");
    EXPECT_EQ(preselected, 0);
    // Only the table number at the end of the two selected records changes. Their zone text stays
    // "CET -1", and the records keep their file order.
    EXPECT_EQ(FileBytes(), PlaceRec("Paris", "France", "CET -1", "48N52", "2E20", 7) +
                               kBerlinPlace + kParmaPlace + kMadridPlace +
                               PlaceRec("Lyon", "France", "CET -1", "45N45", "4E51", 7));
    // The box shows the table in place of the stored zone text, because a table number other than
    // 0 takes precedence.
    EXPECT_EQ(m.Fields.TimezoneEntry, "Uses Table #7");

    const std::string before = FileBytes();
    // After New there is no stored record to change, so the table goes into the zone box alone and
    // the file stays as it was.
    m.New();
    m.Table([](const std::string&, std::int32_t) { return std::int32_t{3}; });
    EXPECT_EQ(m.Fields.TimezoneEntry, "Uses Table #3");
    EXPECT_EQ(FileBytes(), before);
}

// A window with the boxes of an entry window, recording what it is told.
class RecordingTarget : public PlaceDbTarget {
  public:
    // A box that was never set reads as empty, and the look-up does not create it, so the map
    // holds just what the test or the model put there.
    std::string Text(const std::string& c) const override
    {
        auto it = boxes.find(c);
        return it == boxes.end() ? std::string() : it->second;
    }
    void SetText(const std::string& c, const std::string& t) override { boxes[c] = t; }
    // Counted instead of shown, so a test can tell whether the caller was notified and how often.
    void ShowLookupSuccess() override { ++successes; }
    std::map<std::string, std::string> boxes;
    int successes = 0;
};

TEST_F(PlaceDbTest, SelectHandsThePlaceBackByCallerName)
{
    // Table 3: GMT, then one hour east of it (-1) from 26 Mar 2000 2:00 to
    // 29 Oct 2000 3:00 and from 31 Mar 2024 1:00 on.
    ZoneTableHeader header;
    header.name = "Test";
    header.continuation = ZoneTableComplete;
    // Dates and times are packed as decimal digits: 326 is 26 March, 1029 is 29 October and 200 is
    // 2:00. The step from -21600 to -22500 is the one hour further east.
    const std::vector<ZoneChange> changes{{-21600, 1900, 101, 0},
                                          {-22500, 2000, 326, 200},
                                          {-21600, 2000, 1029, 300},
                                          {-22500, 2024, 331, 100}};
    header.number = 3;
    ZoneTable table{header, changes};
    // The table has to be on disk before Select runs, since the place record refers to it by
    // number only.
    ASSERT_TRUE(WriteZoneTableFiles(FolderPaths[fpPlaces], {table}, {}));
    // Replaces the five records by one, so Kew is the current record right after Load.
    test::WriteFileBytes(Path(), PlaceRec("Kew", "England", "Uses Table #3", "51N29", "0W18", 3));

    // The caller and the two texts go in. The numbers give the moment whose zone is expected,
    // which need not be the one in the boxes, and successes says how often the target should be
    // notified.
    struct Case {
        const char* caller;
        const char* date;
        const char* time;
        int year, month, day, hour, minute;
        int successes;
    };
    // July 2000 lies inside the first period one hour east and January 2000 before it.
    // "DynamicEntry" ignores the typed 12:00 and takes midnight, while "frmLocation" ignores the
    // typed date and takes the clock's 1 July 2024.
    for (const Case c : {Case{"ChartEntry", "15 Jul 2000", "12:00", 2000, 7, 15, 12, 0, 1},
                         Case{"ChartEntry", "15 Jan 2000", "12:00", 2000, 1, 15, 12, 0, 1},
                         Case{"DynamicEntry", "26 Mar 2000", "12:00", 2000, 3, 26, 0, 0, 0},
                         Case{"frmLocation", "15 Jan 2000", "", 2024, 7, 1, 12, 0, 0}}) {
        PlaceDbModel m;
        m.Load(PlaceNameOrder::CityFirst);
        RecordingTarget target;
        target.boxes["ChartDate"] = c.date;
        target.boxes["ChartTime"] = c.time;
        ScopedRecordingMessages messages;
        ASSERT_TRUE(m.Select(c.caller, &target)) << c.caller;
        std::string abbreviation;
        // Far outside any real offset, so a look-up that left it alone would be noticed in the
        // comparison.
        float hours = 99;
        bool uncertain = false;
        // The expected text comes from the same table files, with Kew's longitude of 0W18 given as
        // 18/60 = 0.3.
        LookupZoneOffset(3, static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.month),
                         static_cast<std::int16_t>(c.day), static_cast<std::int16_t>(c.hour),
                         static_cast<std::int16_t>(c.minute), 0.3, abbreviation, hours, uncertain,
                         FolderPaths[fpPlaces]);
        EXPECT_EQ(target.boxes["TimezoneEntry"], TimeZoneText(abbreviation, hours))
            << c.caller << " " << c.date;
        EXPECT_EQ(target.boxes["Placename"], "Kew");
        EXPECT_EQ(target.boxes["Latitude"], "51°N29'");
        // Only the "ChartEntry" caller is told of a success; the other two have their boxes filled
        // without notice.
        EXPECT_EQ(target.successes, c.successes) << c.caller;
    }
    // The dynamic entry's moment is 0:00, before the 2:00 change: GMT.
    // The preferences: a favourite at position 2, no window filled.
    ResetPlaceLists();
    PlaceEntry first;
    first.placeName = "First";
    // Occupies position 1, so the favourite added next has to go to position 2.
    AddToPlaceList(first, plFavourites, 1);
    PlaceDbModel m;
    m.Load(PlaceNameOrder::CityFirst);
    RecordingTarget untouched;
    // This caller has no boxes to fill, so no target is passed.
    ASSERT_TRUE(m.Select("frmPrefs", nullptr));
    EXPECT_EQ(GetPlaceListEntry(2).placeName, "Kew");
    EXPECT_EQ(GetPlaceListEntry(1).placeName, "First");

    // The main window: a default place zoned by its table now (1 Jul 2024).
    ASSERT_TRUE(m.Select("MainMenu", nullptr));
    EXPECT_EQ(DefaultPlace.placeName, "Kew");
    // The clock's 1 July 2024 is later than the change of 31 March 2024, which gives one hour
    // east, or -1.
    EXPECT_FLOAT_EQ(DefaultPlace.zone.hours, -1.0f);
    // For "MainMenu" the place goes to the front of the list, ahead of "First".
    EXPECT_EQ(GetPlaceListEntry(1).placeName, "Kew");
}

TEST_F(PlaceDbTest, DynamicEntryTakesItsDateAtMidnight)
{
    ZoneTableHeader header;
    header.name = "T";
    header.number = 3;
    ASSERT_TRUE(WriteZoneTableFiles(
        FolderPaths[fpPlaces],
        {ZoneTable{header, {{-21600, 1900, 101, 0}, {-22500, 2000, 326, 200}}}}, {}));
    test::WriteFileBytes(Path(), PlaceRec("Kew", "England", "Uses Table #3", "51N29", "0W18", 3));
    PlaceDbModel m;
    m.Load(PlaceNameOrder::CityFirst);
    RecordingTarget target;
    target.boxes["ChartDate"] = "26 Mar 2000";
    // 23:00 is after the 2:00 change and midnight is before it, so the resulting zone reveals
    // whether this box was read.
    target.boxes["ChartTime"] = "23:00";
    ASSERT_TRUE(m.Select("DynamicEntry", &target));
    EXPECT_EQ(target.boxes["TimezoneEntry"], "+0:00");
    // The same boxes with another caller: "ChartEntry" does use 23:00, so the zone becomes -1:00
    // and overwrites the first result.
    ASSERT_TRUE(m.Select("ChartEntry", &target));
    EXPECT_EQ(target.boxes["TimezoneEntry"], "-1:00");
}

// A double click on the background (the window's, or the list's below its
// rows) reads the current record again: typed changes are dropped, and a
// record that follows a zone table shows it and locks its zone.
TEST_F(PlaceDbTest, BackgroundDoubleClickShowsTheStoredRecordAgain)
{
    // Kew's zone text says GMT although its table number is 3, so the two sources of its zone can
    // be told apart.
    test::WriteFileBytes(Path(),
                         kParisPlace + PlaceRec("Kew", "England", "GMT +0", "51N29", "0W18", 3));
    PlaceDbDialog dialog;
    dialog.show();
    QApplication::processEvents();
    ASSERT_EQ(dialog.Places->topLevelItemCount(), 2);
    // The list is sorted by city, so Kew is row 0 and Paris row 1, the reverse of the file.
    dialog.Places->setCurrentItem(dialog.Places->topLevelItem(1)); // Paris
    ASSERT_EQ(dialog.Placename->text(), "Paris");
    dialog.Placename->setText("Typed");
    const QRect last = dialog.Places->visualItemRect(dialog.Places->topLevelItem(1));
    // Forty pixels below the last row, where the list has no item. The event goes to the viewport
    // because that is the widget which receives a list's mouse events.
    QTest::mouseDClick(dialog.Places->viewport(), Qt::LeftButton, {},
                       QPoint(last.center().x(), last.bottom() + 40));
    EXPECT_EQ(dialog.Placename->text(), "Paris");
    EXPECT_TRUE(dialog.isVisible()); // nothing was selected

    // Kew's table set behind the window's back: shown on the next double
    // click on the window itself.
    dialog.Places->setCurrentItem(dialog.Places->topLevelItem(0));
    ASSERT_EQ(dialog.Placename->text(), "Kew");
    const std::string stored =
        kParisPlace + PlaceRec("Kew", "England", "GMT +0", "51N29", "0W18", 5);
    // Only the table number differs, 5 instead of 3. The window has already loaded the record, so
    // it can show 5 only by reading the file again.
    test::WriteFileBytes(Path(), stored);
    dialog.Placename->setText("Typed");
    // Three pixels in from the lower right corner, to hit the window itself and not one of its
    // controls.
    QTest::mouseDClick(&dialog, Qt::LeftButton, {},
                       QPoint(dialog.width() - 3, dialog.height() - 3));
    EXPECT_EQ(dialog.Placename->text(), "Kew");
    EXPECT_EQ(dialog.TimezoneEntry->text(), "Uses Table #5");
    // While a record follows a table its zone comes from there, so both the box and the button for
    // a zone of its own are locked.
    EXPECT_FALSE(dialog.TimezoneEntry->isEnabled());
    EXPECT_FALSE(dialog.ZoneButton->isEnabled());
    dialog.CancelButton->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(FileBytes(), stored); // the dropped text was not saved
}

TEST_F(PlaceDbTest, ScreenshotOfTheShippedWorldFile)
{
    std::filesystem::copy_file(std::string(ZN_RESOURCES_DIR) + "User Files/Places/world.plc",
                               FolderPaths[fpPlaces] + "world.plc");
    // Must be set before the dialog is built, because the dialog takes its file from this setting.
    ProgramSettings.PlaceFileName = "world";
    PlaceDbDialog dialog;
    dialog.show();
    QApplication::processEvents();
    // A loose lower bound, so the file may gain or lose places without breaking the test.
    EXPECT_GT(dialog.Model().Count(), 100);
    // The list window must have one top-level row for each entry in the model.
    EXPECT_EQ(dialog.Places->topLevelItemCount(), dialog.Model().Count());
    EXPECT_EQ(dialog.FileName->text(), "world");
    // A record is already shown on opening, before anything has been clicked.
    EXPECT_FALSE(dialog.Placename->text().isEmpty());
    const QImage shot = dialog.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The picture is kept for viewing; the test checks only that it could be taken and saved.
    EXPECT_TRUE(shot.save(QString::fromStdString(test::ArtifactPath("place_db_world.png"))));
    dialog.hide();
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "../ui_pictures.h"
#include "core/files/folder_paths.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "data/places/zone_tables.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/places/tabbed_list.h"
#include "ui/places/zone_table_dialog.h"
#include "ui/places/zone_table_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <date/date.h>
#include <date/tz.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

namespace zn {
namespace {

// Zones of tztable.lst: id, offset in 1/900 hour (west positive), name.
const std::vector<ZoneListEntry> kZones{
    {1, 0, "GMT  "}, {2, -900, "BST  "}, {3, -1800, "BDST "}, {4, 4500, "EST  "}};

// Gives each test a temporary places folder holding two zone tables, 3 and 7, written to disk. The
// models and dialogs exchange the table number through the global ZoneTableChoice: a number to
// open, 0 for a new or no table, -1 for no choice. Tests set it before Load or before building a
// dialog, and then check the files through TableNumbers and Read.
class ZoneTableTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        folder = FolderPaths[fpPlaces];
        std::filesystem::create_directories(folder);
        InstallClock(std::make_shared<FixedClock>(LocalTime{2024, 7, 1, 12, 30, 0}));
        // A change is zone reference, year, month * 100 + day, and hour * 100 + minute. {1, 1900,
        // 101, 0} is therefore GMT from 1 January 1900 at 0:00.
        ZoneTable three{{3, ZoneTableComplete, 0, "Three"}, {{1, 1900, 101, 0}}};
        // A reference that is not a zone id holds an offset lowered by 21600. For -17100 that
        // gives 4500, and 4500 / 900 is 5 hours west. The change applies from 1 June 1960 at 2:00.
        ZoneTable seven{{7, ZoneTableUncertain, 0, "Seven"},
                        {{4, 1950, 101, 0}, {-17100, 1960, 601, 200}}};
        ASSERT_TRUE(WriteZoneTableFiles(folder, {three, seven}, kZones));
    }
    void TearDown() override
    {
        InstallClock(std::make_shared<SystemClock>());
        test::ResetProgramState();
        home.reset();
    }
    // Lists the numbers from the files at each call, so a test sees what was stored and not what a
    // model still holds.
    static std::vector<std::int32_t> TableNumbers()
    {
        std::vector<std::int32_t> n;
        for (const ZoneTableListItem& i : ZoneTableListItems(FolderPaths[fpPlaces]))
            n.push_back(i.number);
        return n;
    }
    // Looks up the table's position in the "ndx" file and loads header and changes from that
    // position in the "bin" file. The number must exist: a position of 0 or less fails the test
    // and the message names the number.
    static ZoneTable Read(std::int32_t number)
    {
        ZoneTable t;
        const std::int32_t at = FindZoneTable(ZoneTableFile(FolderPaths[fpPlaces], "ndx"), number);
        EXPECT_GT(at, 0) << number;
        LoadZoneTable(ZoneTableFile(FolderPaths[fpPlaces], "bin"), at, t.header, t.changes);
        return t;
    }
    std::optional<test::TempHome> home;
    std::string folder;
};

TEST_F(ZoneTableTest, ListHighlightsChoosesAndDeletes)
{
    // Load takes this number to find the row to highlight and then sets the variable to -1, so
    // leaving without a choice needs no further step.
    ZoneTableChoice = 7;
    ZoneTableModel m;
    m.Load();
    EXPECT_EQ(ZoneTableChoice, -1); // Quit leaves it so
    // Row 0 stands for no table; the stored tables follow it, so table 7 is row 2.
    ASSERT_EQ(m.Rows().size(), 3u);
    EXPECT_EQ(m.Rows()[0].text, "! No Table !");
    EXPECT_EQ(m.Rows()[2].text, "Seven - #7");
    EXPECT_EQ(m.Highlighted(), 2);
    // Choosing row 0 gives 0, which differs from the -1 left when nothing is chosen.
    m.Highlight(0);
    ASSERT_TRUE(m.Select());
    EXPECT_EQ(ZoneTableChoice, 0);

    ScopedRecordingMessages messages;
    m.Highlight(1);
    // The answer must be set before Delete asks, since Delete waits for it within the call.
    messages->Answer(msg::Cancel);
    m.Delete();
    EXPECT_EQ(messages->Last().title, "Confirm Deletion");
    EXPECT_EQ(TableNumbers(), (std::vector<std::int32_t>{3, 7}));
    // Row 1 is table 3, so after the OK only table 7 is left, plus the "! No Table !" row.
    m.Highlight(1);
    messages->Answer(msg::OK);
    m.Delete();
    EXPECT_EQ(TableNumbers(), (std::vector<std::int32_t>{7}));
    EXPECT_EQ(m.Rows().size(), 2u);
    // "! No Table !" can be neither edited nor deleted.
    m.Highlight(0);
    m.Delete();
    bool edited = false;
    m.Edit([&] { edited = true; });
    EXPECT_FALSE(edited);
}

// The dump begins each table with its name, number and 0 for complete or -1 for uncertain. Known
// zones are written by name and fixed offsets as a number. Here the complete table closes with
// "END" and the uncertain one with "CONT".
TEST_F(ZoneTableTest, DumpWritesTheTablesAsText)
{
    ScopedRecordingMessages messages;
    ZoneTableModel m;
    m.Load();
    messages->Answer(msg::OK);
    m.Dump();
    // Checked by hand against the tables above: the raw offset is written
    // in its units (-17100 + 21600 = 4500).
    EXPECT_EQ(test::ReadFileBytes(ZoneTableFile(folder, "asc")),
              "\"Three\",3,0\r\n\"GMT\",1900,101,0\r\n\"END\",0,0,0\r\n"
              "\"Seven\",7,-1\r\n\"EST\",1950,101,0\r\n\"4500\",1960,601,200\r\n"
              "\"CONT\",0,0,0\r\n");
}

TEST_F(ZoneTableTest, NewTableDefaultsAndEditorOpenedFromTheList)
{
    ZoneTableModel list;
    list.Load();
    ZoneEditModel edit;
    // The callback stands in for the editor window. Load has to run inside it, because the choice
    // is back at -1 once AddNew returns.
    list.AddNew([&] { edit.Load(); });
    // The default name carries the date and time of the fixed clock, 1 July 2024 at 12:30.
    EXPECT_EQ(edit.Description,
              "New Table " + FormatDateText(1, 7, 2024) + " " + FormatTimeText(12, 30, 0));
    EXPECT_TRUE(edit.Entries.empty());
    EXPECT_EQ(edit.Header.number, 0);
    EXPECT_TRUE(edit.Verify());
    EXPECT_EQ(edit.Current(), -1);
    EXPECT_EQ(ZoneTableChoice, -1);
}

// The last Sunday of a month, by std::chrono.
int LastSunday(int year, unsigned month)
{
    using namespace std::chrono;
    const year_month_weekday_last last{std::chrono::year{year} / std::chrono::month{month} /
                                       Sunday[std::chrono::last]};
    // Going through sys_days turns "last Sunday of the month" into a real date, from which the day
    // can be read: March 2000 gives 26.
    return static_cast<int>(static_cast<unsigned>(year_month_day{sys_days{last}}.day()));
}

TEST_F(ZoneTableTest, AddRepeatsTheEntryTwoAboveOneYearLater)
{
    ZoneTableChoice = 0;
    ZoneEditModel m;
    m.Load();
    m.Add();
    m.Add();
    ASSERT_EQ(m.Entries.size(), 2u);
    // The first entry of an empty table has no pattern to follow and gets fixed values: GMT from
    // 15 March 1900 at 2:00.
    EXPECT_EQ(m.Entries[0], (ZoneChange{1, 1900, 315, 200}));
    // These two entries form a yearly pair: summer time begins on 28 March 1999 and ends on 31
    // October 1999, both the last Sunday of their month.
    m.Entries[0] = {2, 1999, 328, 100};
    m.Entries[1] = {1, 1999, 1031, 200};
    m.SelectRow(1);
    m.Add();
    m.Add();
    ASSERT_EQ(m.Entries.size(), 4u);
    // Entry 2 repeats entry 0 with the year raised by one. The weekday rule is kept and not the
    // day number, so 28 March 1999 becomes 26 March 2000.
    EXPECT_EQ(m.Entries[2],
              (ZoneChange{2, 2000, static_cast<std::int16_t>(300 + LastSunday(2000, 3)), 100}));
    EXPECT_EQ(m.Entries[3],
              (ZoneChange{1, 2000, static_cast<std::int16_t>(1000 + LastSunday(2000, 10)), 200}));
    // Plain numbers as well, so that an error in LastSunday cannot hide one in Add: 3 * 100 + 26
    // and 10 * 100 + 29.
    EXPECT_EQ(m.Entries[2].monthDay, 326);
    EXPECT_EQ(m.Entries[3].monthDay, 1029);
    EXPECT_EQ(m.Current(), 3);
    // A row is date, time, zone and offset parted by tabs. BST has offset -900, and -900 / 900
    // gives -1:00.
    EXPECT_EQ(m.EntryText(2),
              FormatDateText(26, 3, 2000) + "\t" + FormatTimeText(1, 0, 0) + "\tBST\t-1:00");
}

TEST_F(ZoneTableTest, ZoneFieldFindsKnownZonesAndStoresFixedOffsetsInTableUnits)
{
    ZoneTableChoice = 0;
    ZoneEditModel m;
    m.Load();
    m.Add();
    // Names match without regard to case, and the box is rewritten in the list's spelling without
    // its trailing blanks.
    m.TimezoneEntry = "est";
    ASSERT_TRUE(m.FieldLeft());
    EXPECT_EQ(m.Entries[0].zoneReference, 4);
    EXPECT_EQ(m.TimezoneEntry, "EST");

    ScopedRecordingMessages messages;
    m.TimezoneEntry = "XYZ";
    // A refused zone leaves the entry as it was, so the reference is still 4 from "est".
    EXPECT_FALSE(m.FieldLeft());
    EXPECT_EQ(messages->Last().title, "Not Found");
    EXPECT_EQ(m.Entries[0].zoneReference, 4);

    // Five hours west is 5 * 900 = 4500 table units, stored as 4500 - 21600 = -17100. The box then
    // shows the angle in its full form.
    m.TimezoneEntry = "5W00";
    ASSERT_TRUE(m.FieldLeft());
    EXPECT_EQ(m.Entries[0].zoneReference, -17100);
    EXPECT_EQ(m.TimezoneEntry, "005°W00'");
    ASSERT_TRUE(m.Save());
    // The table reader gives 5 hours west for it.
    std::string abbreviation;
    float hours = 0;
    bool uncertain = false;
    // Header.number is used because the table was new until Save. The entry starts in 1900, so
    // June 1950 lies within its reach.
    LookupZoneOffset(m.Header.number, 1950, 6, 1, 12, 0, 0, abbreviation, hours, uncertain, folder);
    EXPECT_FLOAT_EQ(hours, 5.0f);
}

TEST_F(ZoneTableTest, InvalidDateKeepsTheRowAndSortKeepsEachEntrysFields)
{
    ZoneTableChoice = 0;
    ZoneEditModel m;
    m.Load();
    m.Entries = {{1, 1990, 101, 100}, {2, 1980, 202, 200}, {-17100, 2000, 303, 300}};
    m.SelectRow(0);
    ScopedRecordingMessages messages;
    // SelectRow checks the row being left before it moves; an unreadable date makes it return
    // false and stay on row 0.
    m.txtDate = "45 Foo";
    EXPECT_FALSE(m.SelectRow(1));
    EXPECT_EQ(m.Current(), 0);
    m.txtDate = "1 Jan 1990";
    // Sort returns true when it had to reorder and false when the entries were already in order,
    // as the second call shows.
    ASSERT_TRUE(m.Sort(true));
    EXPECT_EQ(m.Entries, (std::vector<ZoneChange>{
                             {2, 1980, 202, 200}, {1, 1990, 101, 100}, {-17100, 2000, 303, 300}}));
    // Sorting makes the last row current; it does not follow the 1990 entry, which was current
    // before and is now row 1.
    EXPECT_EQ(m.Current(), 2);
    EXPECT_FALSE(m.Sort(true));
}

TEST_F(ZoneTableTest, DeleteEntryMovesToTheNewLastAndEmptiesCleanly)
{
    ZoneTableChoice = 7;
    ZoneEditModel m;
    m.Load();
    // An existing table opens on its last entry, so the first delete removes the fixed offset and
    // leaves EST.
    ASSERT_EQ(m.Current(), 1);
    m.DeleteEntry();
    EXPECT_EQ(m.Entries.size(), 1u);
    EXPECT_EQ(m.Current(), 0);
    EXPECT_EQ(m.TimezoneEntry, "EST");
    m.DeleteEntry();
    EXPECT_TRUE(m.Entries.empty());
    EXPECT_EQ(m.Current(), -1);
    // Deleting from an empty list must do nothing.
    m.DeleteEntry();
    EXPECT_TRUE(m.Entries.empty());
}

TEST_F(ZoneTableTest, AChangedDescriptionAddsATableOnYesAndRenamesOnNo)
{
    // Read from disk before any save, as the reference for both halves of the test.
    const ZoneTable before = Read(7);
    {
        ScopedRecordingMessages messages;
        messages->Answer(msg::Yes);
        ZoneTableChoice = 7;
        ZoneEditModel m;
        m.Load();
        m.Description = "Copy";
        ASSERT_TRUE(m.Save());
        EXPECT_EQ(messages->Last().title, "Create New Table?");
        // The copy takes 8, one above the highest number in use, and table 7 keeps its header and
        // changes.
        EXPECT_EQ(TableNumbers(), (std::vector<std::int32_t>{3, 7, 8}));
        EXPECT_EQ(Read(7).header, before.header);
        EXPECT_EQ(Read(7).changes, before.changes);
        EXPECT_EQ(Read(8).changes, before.changes);
        EXPECT_EQ(TrimBlanks(Read(8).header.name), "Copy");
    }
    ScopedRecordingMessages messages;
    // With No the new name goes into table 7 itself, so the list of numbers stays as the first
    // half left it.
    messages->Answer(msg::No);
    ZoneTableChoice = 7;
    ZoneEditModel m;
    m.Load();
    m.Description = "Renamed";
    ASSERT_TRUE(m.Save());
    EXPECT_EQ(TableNumbers(), (std::vector<std::int32_t>{3, 7, 8}));
    EXPECT_EQ(TrimBlanks(Read(7).header.name), "Renamed");
    EXPECT_EQ(Read(7).changes, before.changes);
}

// Europe/London 1940-1950 typed into the editor from the tz database; the
// table reader must agree with the tz library at sample moments.
TEST_F(ZoneTableTest, LondonFortiesAgreeWithTheTzDatabase)
{
    using namespace std::chrono;
    const date::time_zone* london = date::locate_zone("Europe/London");
    ZoneTableChoice = 0;
    ScopedRecordingMessages messages;
    ZoneEditModel m;
    m.Load();
    m.Description = "London forties";
    // The zone in force on 1 Jan 1940, then every transition to 1950.
    auto at = date::sys_days{date::year{1940} / 1 / 1} + seconds{0};
    // An exclusive limit: the loop below adds only changes that come before 1951.
    const auto end = date::sys_days{date::year{1951} / 1 / 1};
    // Types one change into the editor. At the moment of a change get_info already gives the new
    // offset, so the local time typed is the one after the clocks moved: a change at 2:00 UTC to
    // one hour east is typed as 3:00.
    auto addEntry = [&](date::sys_seconds utc) {
        const date::sys_info info = london->get_info(utc);
        const auto local = date::local_seconds{(utc + info.offset).time_since_epoch()};
        // Moments before 1970 are negative. floor still gives the start of their day, where
        // rounding towards zero would give the next day and a negative time.
        const auto day = floor<date::days>(local);
        const date::year_month_day ymd{day};
        const date::hh_mm_ss<seconds> hms{local - day};
        // Add comes first because it makes the new row current and fills the boxes; the typed
        // values then replace those, and FieldLeft stores them.
        m.Add();
        m.txtDate = FormatDateText(static_cast<int>(static_cast<unsigned>(ymd.day())),
                                   static_cast<int>(static_cast<unsigned>(ymd.month())),
                                   static_cast<int>(ymd.year()));
        m.txtTime =
            std::to_string(hms.hours().count()) + ":" + std::to_string(hms.minutes().count());
        const int east = static_cast<int>(info.offset.count() / 60); // minutes east
        // Only whole hours are written: 3600 seconds are 60 minutes and give "1E00", 7200 give
        // "2E00". This suffices because London's offsets in these years are 0, 1 or 2 hours.
        m.TimezoneEntry = std::to_string(east / 60) + (east >= 0 ? "E" : "W") + "00";
        // A failed ASSERT here leaves only the lambda, not the test, so the failure message names
        // the date.
        ASSERT_TRUE(m.FieldLeft()) << m.txtDate;
    };
    addEntry(at);
    m.Entries.front().year = 1900; // from long before the first sample
    // The end of one period is the start of the next, so stepping from end to end visits each
    // change once.
    for (date::sys_info info = london->get_info(at); info.end < end;
         info = london->get_info(info.end))
        addEntry(info.end);
    // Guards against a walk that found few or no changes, which would leave the samples with
    // little to test.
    ASSERT_GT(m.Entries.size(), 15u);
    ASSERT_TRUE(m.Save());
    // Twenty moments, spread over the years and both summers of 1944.
    int checked = 0;
    // Each year from 1940 to 1949 gets two samples: even i the 15th of December, odd i the 15th of
    // June. So i = 9 is June 1944.
    for (int i = 0; i < 20; ++i) {
        const date::sys_seconds utc =
            date::sys_days{date::year{1940 + i / 2} / (i % 2 ? 6 : 12) / 15} + hours{12};
        const date::sys_info info = london->get_info(utc);
        const auto local = date::local_seconds{(utc + info.offset).time_since_epoch()};
        const auto day = floor<date::days>(local);
        const date::year_month_day ymd{day};
        const date::hh_mm_ss<seconds> hms{local - day};
        std::string abbreviation;
        // 99 is no possible offset, so a look-up that writes nothing cannot pass by chance.
        float hoursWest = 99;
        bool uncertain = false;
        LookupZoneOffset(m.Header.number, static_cast<std::int16_t>(static_cast<int>(ymd.year())),
                         static_cast<std::int16_t>(static_cast<unsigned>(ymd.month())),
                         static_cast<std::int16_t>(static_cast<unsigned>(ymd.day())),
                         static_cast<std::int16_t>(hms.hours().count()),
                         static_cast<std::int16_t>(hms.minutes().count()), 0, abbreviation,
                         hoursWest, uncertain, folder);
        // The tz library counts seconds east and the table reader hours west, so the sign turns:
        // 3600 becomes -1.0.
        EXPECT_FLOAT_EQ(hoursWest, -static_cast<float>(info.offset.count()) / 3600.0f)
            << static_cast<int>(ymd.year()) << "-" << static_cast<unsigned>(ymd.month());
        ++checked;
    }
    EXPECT_EQ(checked, 20);
    // Double summer time (two hours east) in June 1944.
    std::string abbreviation;
    float hoursWest = 0;
    bool uncertain = false;
    LookupZoneOffset(m.Header.number, 1944, 6, 15, 12, 0, 0, abbreviation, hoursWest, uncertain,
                     folder);
    EXPECT_FLOAT_EQ(hoursWest, -2.0f);
}

// The list window: the table to highlight in, the choice out; the edited
// table highlighted again after its editor, none after a new one; a double
// click on the background dumps the tables.
TEST_F(ZoneTableTest, ListWindowHighlightsChoosesEditsAndDumps)
{
    ZoneTableChoice = 7;
    {
        // The constructor loads the list, so the choice must be set before this line.
        ZoneTableDialog dialog;
        EXPECT_EQ(dialog.List1->CurrentRow(), 2);
        EXPECT_EQ(dialog.List1->RowText(2), "Seven - #7");
        dialog.btnQuit->click();
        EXPECT_EQ(ZoneTableChoice, -1);
    }
    ZoneTableDialog dialog;
    std::vector<std::int32_t> edited;
    // Replaces the editor window by a recorder. It notes the choice at the moment the editor would
    // open: 7 for the edited table and 0 for a new one.
    dialog.RunEditor = [&] { edited.push_back(ZoneTableChoice); };
    dialog.List1->SetCurrentRow(2);
    dialog.btnEdit->click();
    EXPECT_EQ(dialog.List1->CurrentRow(), 2);
    dialog.btnNew->click();
    EXPECT_EQ(dialog.List1->CurrentRow(), -1);
    EXPECT_EQ(edited, (std::vector<std::int32_t>{7, 0}));
    EXPECT_EQ(ZoneTableChoice, -1);

    ScopedRecordingMessages messages;
    // The double click below asks its question before it returns, so the answer has to be ready.
    messages->Answer(msg::OK);
    dialog.show();
    QApplication::processEvents();
    test::KeepRender(dialog.grab().toImage(), "zone_table.png");
    // Four pixels in from the bottom right corner, so that the window itself gets the click and
    // not one of its controls.
    QTest::mouseDClick(&dialog, Qt::LeftButton, {},
                       QPoint(dialog.width() - 4, dialog.height() - 4));
    EXPECT_EQ(messages->Last().title, "Dump Tables?");
    EXPECT_TRUE(std::filesystem::exists(ZoneTableFile(folder, "asc")));

    dialog.List1->SetCurrentRow(0);
    dialog.btnSelect->click();
    EXPECT_EQ(ZoneTableChoice, 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The editor window: a new table's boxes; each new or chosen entry is edited
// from its date box; a zone that is not known and a date that does not read
// keep the focus and the row; Save writes the table.
TEST_F(ZoneTableTest, EditorWindowKeepsTheFocusOnAFaultAndSaves)
{
    ZoneTableChoice = 0;
    ScopedRecordingMessages messages;
    ZoneEditDialog dialog;
    EXPECT_TRUE(dialog.txtDesc->text().startsWith("New Table "));
    EXPECT_TRUE(dialog.chkVerify->isChecked());
    EXPECT_FALSE(dialog.cmbTables->isEnabled());
    EXPECT_EQ(dialog.List1->topLevelItemCount(), 0);
    dialog.show();
    // A widget reports the keyboard focus only in the active window, and the checks below depend
    // on it.
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    test::KeepRender(dialog.grab().toImage(), "zone_table_editor.png");

    dialog.btnAdd->click();
    dialog.btnAdd->click();
    ASSERT_EQ(dialog.List1->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.List1->CurrentRow(), 1);
    EXPECT_TRUE(dialog.txtDate->hasFocus());

    // The box must hold the focus first: its check runs when the focus moves on to txtTime.
    dialog.TimezoneEntry->setFocus();
    dialog.TimezoneEntry->setText("XYZ");
    dialog.txtTime->setFocus();
    EXPECT_EQ(messages->Last().title, "Not Found");
    EXPECT_TRUE(dialog.TimezoneEntry->hasFocus());
    dialog.TimezoneEntry->setText("est");
    dialog.txtTime->setFocus();
    EXPECT_EQ(dialog.TimezoneEntry->text(), "EST");
    EXPECT_EQ(dialog.Model().Entries[1].zoneReference, 4);

    // A date that does not read: the click on another row keeps this one.
    messages->shown.clear();
    dialog.txtDate->setFocus();
    dialog.txtDate->setText("45 Foo");
    // visualItemRect gives viewport coordinates, which is why the click is sent to the viewport
    // and not to the list.
    const QRect row0 = dialog.List1->visualItemRect(dialog.List1->topLevelItem(0));
    QTest::mouseClick(dialog.List1->viewport(), Qt::LeftButton, {}, row0.center());
    EXPECT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->shown.front().title, "Error in Date");
    EXPECT_EQ(dialog.List1->CurrentRow(), 1);
    EXPECT_EQ(dialog.Model().Current(), 1);
    EXPECT_TRUE(dialog.txtDate->hasFocus());

    // With a readable date the same click succeeds, and it also stores 1 January 1990 in the row
    // being left.
    dialog.txtDate->setText("1 Jan 1990");
    QTest::mouseClick(dialog.List1->viewport(), Qt::LeftButton, {}, row0.center());
    EXPECT_EQ(dialog.Model().Current(), 0);
    EXPECT_TRUE(dialog.txtDate->hasFocus());
    // Removes row 0, now current. The entry that stays is the one edited above, with zone 4, the
    // typed date and the default time of 2:00, as the last check expects.
    dialog.btnDelete->click();
    EXPECT_EQ(dialog.List1->topLevelItemCount(), 1);
    EXPECT_TRUE(dialog.txtDate->hasFocus());

    dialog.txtDesc->setText("Typed");
    dialog.btnSave->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(TableNumbers(), (std::vector<std::int32_t>{3, 7, 8}));
    const ZoneTable saved = Read(8);
    EXPECT_EQ(TrimBlanks(saved.header.name), "Typed");
    EXPECT_EQ(saved.changes, (std::vector<ZoneChange>{{4, 1990, 101, 200}}));
}

} // namespace
} // namespace zn

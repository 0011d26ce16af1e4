// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

#include <chrono>
#include <map>

#include "chart_db_window_fixture.h"
#include "core/files/settings_access.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/vocabulary.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_record_codec.h"
#include "ui/common/accessibility_walk.h"
#include "ui/common/accessible_names.h"
#include "ui/database/chart_db_model.h"
#include "ui/database/chart_db_window.h"
#include "ui/main/chart_command_line.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

using test::ReadFileBytes;
using ChartDbWindow = test::ChartDbWindow;

// What the list click routine allows: every control by the selected rows and
// the file kind, the events list colour (with btnEvents) and FileDesc.
TEST_F(ChartDbWindow, SelectionStateByRowsAndFileKind)
{
    // One file kind under test and the name of the file made for it.
    struct Case {
        int kind;
        const char* name;
    };
    // The extension goes with the kind here: .dat for the oldest, .cht for the next two, and one
    // of its own for each of the last two.
    const Case kinds[] = {{ChartFileV12, "old.dat"},
                          {ChartFileV34, "four.cht"},
                          {ChartFileV5, "five.cht"},
                          {ChartFileV67, "six.ZNcht"},
                          {ChartFileOstrel, "other.ost"}};
    for (const Case& k : kinds) {
        // The comma makes both calls one statement, so the unbraced if covers them both. The
        // oldest kind gets its file from NewFile and is then made current by name and extension.
        if (k.kind == ChartFileV12)
            NewFile(k.name, k.kind), MakeCurrentChartFile("old", ".dat");
        else
            FileOf(k.name, k.kind, {Person("Ann"), Person("Bob")});
        // Each pass puts another file under the same fixture, so the listing is reset and marked
        // stale before the window is fetched; rows of the previous kind must not be counted for
        // this one.
        ResetChartListing();
        ChartListingStale = true;
        ChartDB& w = Window();
        // None, one and several rows are the three cases the controls tell apart.
        for (int n : {0, 1, 2}) {
            if (k.kind == ChartFileV12 && n == 2)
                continue; // the fixture of the oldest kind holds one chart
            std::vector<int> rows;
            for (int r = 0; r < n; ++r)
                rows.push_back(r);
            // With no rows there is no current row either, which is passed as -1.
            w.SelectRows(rows, n > 0 ? 0 : -1);
            SCOPED_TRACE(std::string(k.name) + " rows " + std::to_string(n));
            // This leans on the numeric order of the kind constants: a kind numbered below
            // ChartFileV34 is expected to have no comments.
            const bool keepsComments = k.kind >= ChartFileV34;
            // The first four buttons work on any number of charts, the last four on exactly one.
            // With two rows of six.ZNcht selected, the first four are expected on and the last
            // four off.
            const std::map<std::string, bool> expected = {
                {"ViewButton", n > 0},
                {"CopyButton", n > 0},
                {"PurgeButton", n > 0},
                {"btnExport", n > 0},
                {"EditButton", n == 1},
                {"btnOpenView", n == 1},
                {"btnComments", n == 1 && keepsComments},
                {"btnEvents", n == 1 && k.kind == ChartFileV67},
            };
            for (const auto& [name, enabled] : expected)
                EXPECT_EQ(Control<QPushButton>(w, name.c_str())->isEnabled(), enabled) << name;
            EXPECT_EQ(Control<QPlainTextEdit>(w, "Memo")->isEnabled(), n == 1 && keepsComments);
            // The description belongs to the file and not to a chart, so the row count plays no
            // part in it.
            EXPECT_EQ(Control<QLineEdit>(w, "FileDesc")->isEnabled(), k.kind != ChartFileV12);
            EXPECT_EQ(Control<QLineEdit>(w, "SelRecs")->text().toStdString(), std::to_string(n));
            // The rule is also asked for directly, without a widget in between, and must give the
            // same answer as btnEvents above.
            const ChartDbControls c = ChartDbControlStates(n, k.kind);
            EXPECT_EQ(c.Events, n == 1 && k.kind == ChartFileV67);
        }
    }
}

// The preview lines of a chart, against a text written here; the weekday
// from the standard library's calendar.
TEST_F(ChartDbWindow, PreviewLinesOfAChart)
{
    // The expected date, time, zone and place further down are those that Person() fills in;
    // changing that helper changes this test.
    ChartRecord c = Person("Ann Smith");
    // A base name that differs from the chart's name gives the preview a second name line.
    c.BaseDetails.Name = "Ann Jones";
    c.Rating = "AA";
    c.Source = "Birth certificate";
    c.Coordinates = 5;
    c.Zodiac = 1;
    c.HouseSystem = 1;
    const std::string path = FileOf("six.ZNcht", ChartFileV67, {c});
    // Records are numbered from 1, so this is the first chart of the file.
    ChartPreview p = MakeChartPreview(path, 1);
    // The checks below index into the lines, so a failed preview has to end the test here.
    ASSERT_EQ(p.Status, 0);

    const std::chrono::year_month_day ymd{std::chrono::year(1971), std::chrono::month(2),
                                          std::chrono::day(3)};
    // c_encoding counts from Sunday as 0, which is the order of the names below. 3 February 1971
    // was a Wednesday, so the value is 3 and the text "Wed".
    const unsigned weekday = std::chrono::weekday(std::chrono::sys_days(ymd)).c_encoding();
    const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // An empty name in the table would let the coordinate line match while saying nothing.
    ASSERT_FALSE(CoordinateSystemNames[2].empty());
    // The order counts as well as the text, since the font checks below pick lines by index: 0 is
    // the name, 2 the chart type, 3 the date and 7 the coordinate system with the zodiac.
    const std::vector<std::string> expected = {
        "Ann Smith",
        "Ann Jones",
        ChartTypeDescription(c),
        DateRecordText(c.Details.DateTime, 0) + ", " + days[weekday],
        "04:05  " + ZoneHoursText(-1.0f) + " CET  ",
        "Oslo Norway",
        LatitudeText(c.Details.Latitude) + " " + LongitudeText(c.Details.Longitude),
        CoordinateSystemNames[2] + " " + ZodiacNames[1] + " Zodiac",
        HouseSystemNames[1] + " Houses",
        " Rating: AA, Birth certificate",
    };
    std::vector<std::string> lines;
    for (const ChartPreviewLine& l : p.Lines)
        lines.push_back(l.Text);
    // Comparing the whole vector also catches a line too many or too few.
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(p.Lines[0].Bold);
    // 11.7 has no exact binary form, so the comparison allows a few units in the last place.
    EXPECT_DOUBLE_EQ(p.Lines[0].Size, 11.7);
    EXPECT_TRUE(p.Lines[2].Bold);
    EXPECT_FALSE(p.Lines[3].Bold);
    EXPECT_TRUE(p.Lines[7].Italic);
    // The chart was given neither a comment nor events, and each pane then shows a placeholder in
    // place of staying blank.
    EXPECT_EQ(p.Comment, "No Comments");
    EXPECT_EQ(p.Events, std::vector<std::string>{"No Events"});
}

TEST_F(ChartDbWindow, PreviewRatingSourceAndEventsLines)
{
    struct Case {
        const char* rating;
        const char* source;
        const char* line; // "" no line
    };
    // The four combinations of rating and source. The leading space belongs to the "Rating:" form;
    // a source standing alone has none.
    const Case cases[] = {{"", "", ""},
                          {"", "Memory", "Memory"},
                          {"B", "", " Rating: B"},
                          {"A", "Mother", " Rating: A, Mother"}};
    for (const Case& k : cases) {
        ChartRecord c = Person("Ann");
        c.Rating = k.rating;
        c.Source = k.source;
        const std::string path = FileOf("five.cht", ChartFileV5, {c});
        const ChartPreview p = MakeChartPreview(path, 1);
        // The rating and source line closes the preview, so the last line is either that one or,
        // when both are empty, the house system line before it.
        const std::string last = p.Lines.back().Text;
        // This tests the first character: an empty string marks the case where no line may be
        // added.
        if (*k.line)
            EXPECT_EQ(last, k.line);
        else
            EXPECT_TRUE(last.ends_with(" Houses")) << last;
        // This kind cannot hold events, and the pane says so, naming the kind, where a kind that
        // can hold them shows "No Events".
        EXPECT_EQ(p.Events,
                  std::vector<std::string>{"Events not allowed in " +
                                           ChartFileVersionName(ChartFileV5) + " chart files"});
    }
    // Coordinate systems 0 and 1 take the first name, 2 and above the second.
    for (int coordinates : {0, 1, 2, 5}) {
        ChartRecord c = Person("Ann");
        c.Coordinates = static_cast<std::uint8_t>(coordinates);
        const ChartPreview p = MakeChartPreview(FileOf("six.ZNcht", ChartFileV67, {c}), 1);
        // The coordinate line is number 6 here and 7 in the test above, because no separate base
        // name adds a line before it. For 5 the expected start is entry 2 of the names. The added
        // space keeps a longer name with the same beginning from matching.
        EXPECT_TRUE(
            p.Lines[6].Text.starts_with(CoordinateSystemNames[coordinates <= 1 ? 1 : 2] + " "))
            << coordinates;
    }
}

// A kind-3 comment is found through the file's own path; a kind-2 link that
// leads to an empty comment is left alone: the preview never writes.
TEST_F(ChartDbWindow, PreviewCommentsAndNoWrite)
{
    ChartRecord bob = Person("Bob");
    // The link in the record and the link the comment is written under have to be the same number,
    // here 2, for the preview to find the text.
    bob.CommentLink = 2;
    // The extension is not the usual .ZNcht, so a lookup that assumed the usual one would miss
    // this file's comment.
    const std::string six = FileOf("family.ZNchx", ChartFileV67, {Person("Ann"), bob});
    std::int32_t link = 2;
    WriteChartComment(ChartFileV67, six, link, "Second child");
    EXPECT_EQ(MakeChartPreview(six, 2).Comment, "Second child");
    // Ann has no link of her own and must not pick up the comment of the other record.
    EXPECT_EQ(MakeChartPreview(six, 1).Comment, "No Comments");

    ChartRecord c = Person("Ann");
    c.CommentLink = 7; // no ".chm" file: an empty comment
    const std::string five = FileOf("five.cht", ChartFileV5, {c});
    // The bytes are taken before the preview runs, so that any write to the chart file, such as
    // clearing the dead link, shows up as a difference.
    const std::string before = ReadFileBytes(five);
    const ChartPreview p = MakeChartPreview(five, 1);
    EXPECT_EQ(p.Comment, "No Comments");
    EXPECT_EQ(ReadFileBytes(five), before);
}

TEST_F(ChartDbWindow, SettingsDefaultsAndRanges)
{
    // Nothing has been stored yet, so these are the defaults: sorted by name, ascending, no
    // preview.
    const ChartDbSettings none = ReadChartDbSettings();
    EXPECT_EQ(none.SortBy, 1);
    EXPECT_EQ(none.SortOrder, 0);
    EXPECT_EQ(none.NameOrder, 0);
    EXPECT_FALSE(none.Preview);
    // Values outside the range are replaced on reading and not clamped to the nearest limit: 25
    // for SortBy gives -1, which is file order, and 3 for NameOrder gives 0.
    WriteIniValue("Zenthra", "SortBy", 25);
    WriteIniValue("Zenthra", "NameOrder", 3);
    EXPECT_EQ(ReadChartDbSettings().SortBy, -1);
    EXPECT_EQ(ReadChartDbSettings().NameOrder, 0);
    // A value below the range ends at the same -1 as one above it.
    WriteIniValue("Zenthra", "SortBy", -2);
    EXPECT_EQ(ReadChartDbSettings().SortBy, -1);

    FileOf("six.ZNcht", ChartFileV67, {Person("Ann Smith")});
    ChartDB& w = Window();
    // The box runs opposite to the stored number: NameOrder 0 shows as checked.
    EXPECT_TRUE(Control<QCheckBox>(w, "chkReverseNames")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(w, "chkDescending")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(w, "chkPreview")->isChecked());
    // With the preview switched off, opening the window must not draw one.
    EXPECT_TRUE(preview->drawn.empty());
}

// The name header toggles between alphabetical and file order and writes
// the sort type.
TEST_F(ChartDbWindow, NameHeaderTogglesSortType)
{
    // The names stand in the file in reverse alphabetical order, so the two sort types give
    // different first rows.
    FileOf("six.ZNcht", ChartFileV67, {Person("Zoe"), Person("Ann")});
    ChartDB& w = Window();
    EXPECT_EQ(w.Model().RecordOfRow(0), 2); // "Ann" first
    // Columns are counted from 1, which leaves 0 free to mean that no name column was found.
    int nameColumn = 0;
    for (int i = 1; i <= w.Model().Columns.Count(); ++i)
        if (w.Model().Columns.Column(i).Type == ccName)
            nameColumn = i;
    ASSERT_GT(nameColumn, 0);
    w.Model().HeaderClicked(nameColumn);
    // The sort type goes from 1 to -1 on the first click and back to 1 on the second.
    EXPECT_EQ(w.Model().Settings.SortBy, -1);
    // The default of 99 is no sort type in use here, so a key that was never written cannot pass
    // for the right value.
    EXPECT_EQ(ReadIniValue("Zenthra", "SortBy", 99), -1);
    // In file order, row 0 is record 1, "Zoe".
    EXPECT_EQ(w.Model().RecordOfRow(0), 1);
    w.Model().HeaderClicked(nameColumn);
    EXPECT_EQ(ReadIniValue("Zenthra", "SortBy", 99), 1);
}

// Purposes 0, 1, 0; Esc hides, and the next Launch shows the same file and
// selection; the smallest size.
TEST_F(ChartDbWindow, LaunchPurposesEscAndMinimumSize)
{
    FileOf("six.ZNcht", ChartFileV67, {Person("Ann"), Person("Bob"), Person("Cid")});
    ChartDB& w = Window();
    // The pointer is fetched once and read after each Launch: the same button changes its caption
    // with the purpose.
    auto* view = Control<QPushButton>(w, "ViewButton");
    EXPECT_EQ(view->text(), "&Open...");
    w.Launch(1);
    EXPECT_EQ(view->text(), "&Import");
    EXPECT_EQ(view->height(), 35);
    // isHidden asks whether the button itself was hidden, so the answer does not depend on the
    // window being on screen.
    EXPECT_TRUE(Control<QPushButton>(w, "btnOpenView")->isHidden());
    EXPECT_TRUE(Control<QPushButton>(w, "btnExport")->isHidden());
    w.Launch(0);
    EXPECT_EQ(view->text(), "&Open...");
    EXPECT_FALSE(Control<QPushButton>(w, "btnOpenView")->isHidden());
    EXPECT_EQ(w.Model().LaunchPurpose, 0);

    w.SelectRows({2}, 2);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns and does not take the event over, so an event
    // on the stack is fine here.
    QApplication::sendEvent(&w, &esc);
    EXPECT_FALSE(w.isVisible());
    w.Launch(0);
    EXPECT_TRUE(w.isVisible());
    // The row chosen before Esc must still be the selected one after the window comes back.
    EXPECT_EQ(SelectedChartRecord, w.Model().RecordOfRow(2));
    EXPECT_EQ(Control<QLineEdit>(w, "FileName")->text(), "six");
    EXPECT_EQ(w.minimumSize(), QSize(640, 430));
}

// Leaving the file description writes the title only when it changed.
TEST_F(ChartDbWindow, FileDescriptionWritesTitleOnChange)
{
    const std::string path = FileOf("six.ZNcht", ChartFileV67, {Person("Ann")});
    ChartDB& w = Window();
    const std::string before = ReadFileBytes(path);
    // The first argument is the text in the field, the second the title as it was. The blanks
    // around the text do not count as a change, so the file must stay the same byte for byte.
    w.Model().CommitFileDesc("  Test file ", "Test file");
    EXPECT_EQ(ReadFileBytes(path), before);
    w.Model().CommitFileDesc("Family", "Test file");
    std::int32_t count = 0;
    // Opening also sets CurrentChartFileKind, which the title and close calls below depend on.
    int file = OpenChartFile(path, count);
    EXPECT_EQ(ChartFileTitle(CurrentChartFileKind, file), "Family");
    CloseChartFile(CurrentChartFileKind, file);
}

// "LIST" on the command line lists the file in the window.
TEST_F(ChartDbWindow, CommandLineListOpensTheWindow)
{
    const std::string path = FileOf("six.ZNcht", ChartFileV67, {Person("Ann"), Person("Bob")});
    // Another file is made current first, so that "six" in the name field proves the command
    // changed it.
    MakeCurrentChartFile("My Family", ".ZNcht");
    LoadChartsFromCommandLine("LIST \"" + path + "\"");
    // The window is fetched with TheChartDB() and not through the fixture, because the command
    // itself is expected to have opened it.
    ChartDB& w = TheChartDB();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Control<QLineEdit>(w, "FileName")->text(), "six");
    EXPECT_EQ(w.List()->model()->rowCount(), 2);
}

// The template's chart file, made at build: an empty kind-3 file titled
// "My Family", which a fresh installation lists without a file error.
TEST_F(ChartDbWindow, ShippedChartFileIsEmptyFamilyFile)
{
    // The folder is joined without a separator, so ZN_RESOURCES_DIR has to end in a slash.
    const std::string shipped = std::string(ZN_RESOURCES_DIR) + "User Files/Charts/My Family.ZNcht";
    // Starting from -1 shows that the 0 expected below was set by opening the file.
    std::int32_t count = -1;
    int file = OpenChartFile(shipped, count);
    // A handle of 0 means the file did not open, and nothing after this would make sense.
    ASSERT_NE(file, 0);
    EXPECT_EQ(CurrentChartFileKind, ChartFileV67);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ChartFileTitle(CurrentChartFileKind, file), "My Family");
    CloseChartFile(CurrentChartFileKind, file);
    EXPECT_TRUE(messages->shown.empty());
}

// A dozen charts in the window, kept as a picture to look at.
TEST_F(ChartDbWindow, ScreenshotOfADozenCharts)
{
    const char* names[] = {"Ann Smith", "Bob Jones", "Cid Brown", "Dee White",
                           "Eve Black", "Fay Green", "Gus Gray",  "Hal King",
                           "Ivy Young", "Jon Hall",  "Kim Lee",   "Lou Wood"};
    std::vector<ChartRecord> charts;
    for (const char* n : names) {
        ChartRecord c = Person(n);
        c.Rating = "AA";
        c.Source = "Birth record";
        // The size is read before the chart is added, so each link equals the chart's record
        // number, 1 to 12.
        c.CommentLink = static_cast<std::int32_t>(charts.size() + 1);
        charts.push_back(c);
    }
    const std::string path = FileOf("six.ZNcht", ChartFileV67, charts);
    // Link 3 belongs to the third record, "Cid Brown"; the other eleven links lead to no text.
    std::int32_t link = 3;
    WriteChartComment(ChartFileV67, path, link, "Born during a snowstorm.");
    ChartDB& w = Window();
    // The listing starts on its first row.
    EXPECT_EQ(w.List()->currentIndex().row(), 0);
    // Dragged no smaller than 640 x 430 and no larger than the screen.
    EXPECT_EQ(w.minimumSize(), QSize(640, 430));
    EXPECT_EQ(w.maximumSize(), QGuiApplication::primaryScreen()->size());
    w.resize(900, 560);
    // The list is sorted, so a record number is not a row number and has to be converted for both
    // arguments.
    w.SelectRows({w.RowOfRecord(3)}, w.RowOfRecord(3));
    EXPECT_EQ(Control<QPlainTextEdit>(w, "Memo")->toPlainText(), "Born during a snowstorm.");
    EXPECT_EQ(w.List()->model()->rowCount(), 12);
    const QImage shot = w.grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(test::ArtifactPath("chart_db_window.png"))));
}

// The default columns hold their texts: each cell's text, measured in the
// list's font, fits its column, long names and dates too.
TEST_F(ChartDbWindow, DefaultColumnsHoldNamesAndDates)
{
    // A long name with several parts sets the widest text, a short one the ordinary case.
    std::vector<ChartRecord> charts;
    for (const char* n : {"Maximilian Alexander von Hohenberg", "Ann Smith"})
        charts.push_back(Person(n));
    FileOf("long.ZNcht", ChartFileV67, charts);
    ChartDB& w = Window();
    QAbstractItemModel* rows = w.List()->model();
    ASSERT_EQ(rows->rowCount(), 2);
    // Widths are measured in the font the list itself uses; another font would make the comparison
    // meaningless.
    const QFontMetrics metrics(w.List()->font());
    for (int column = 0; column < rows->columnCount(); ++column)
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QString text = rows->index(row, column).data().toString();
            // A column narrower than its text would show it cut short. Equal width is enough.
            EXPECT_GE(w.List()->columnWidth(column), metrics.horizontalAdvance(text))
                << text.toStdString();
        }
    const QImage shot = w.grab().toImage();
    shot.save(QString::fromStdString(test::ArtifactPath("chart_db_columns.png")));
}

// The chart database window reads as a window, and its tree, list and fields
// each have a name and a description for a screen reader.
TEST_F(ChartDbWindow, EveryControlIsNamedForAssistiveTechnology)
{
    InstallAccessibleNaming();
    FileOf("six.ZNcht", ChartFileV67, {Person("Ann"), Person("Bob")});
    ChartDB& w = Window();
    w.show();
    // Pending events are handled first, so that showing the window has taken effect before its
    // accessible tree is walked.
    QApplication::processEvents();
    QAccessibleInterface* at = QAccessible::queryAccessibleInterface(&w);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->role(), QAccessible::Window);
    EXPECT_FALSE(at->text(QAccessible::Name).isEmpty());
    int controls = 0;
    const std::vector<std::string> unnamed = test::UnnamedControls(&w, controls);
    // The walk reports how many controls it met. Without this lower bound, a walk that met none
    // would leave the list below empty and pass.
    EXPECT_GT(controls, 10);
    EXPECT_TRUE(unnamed.empty()) << testing::PrintToString(unnamed);
    w.hide();
}

} // namespace
} // namespace zn

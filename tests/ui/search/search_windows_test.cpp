// SPDX-License-Identifier: AGPL-3.0-or-later
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../number_locale.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/search/chart_search.h"
#include "calc/search/electional_search.h"
#include "calc/search/search_control.h"
#include "calc/search/search_criteria.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "platform/clipboard.h"
#include "ui/common/search_cancel.h"
#include "ui/search/criteria_editor_window.h"
#include "ui/search/electional_results_model.h"
#include "ui/search/electional_results_window.h"
#include "ui/search/found_charts_window.h"
#include "ui/search/search_test_env.h"
#include "ui/search/search_window_doors.h"

namespace zn {
namespace {

// Drives the criteria editor and both results windows through clicks, keys and direct handler
// calls, then checks what they show and what they ask of their surroundings. The fixture puts a
// recording set of doors and an in-memory clipboard in place before each test and deletes the
// loaded windows after it, because the windows are shared and would carry their state over.
// Results live in the globals FoundCharts and FoundEvents, and rows refer to them by one-based
// number, so rows must be added in the order of the global list. Several tests also save a picture
// of the window to the artifacts folder.
std::string Artifact(const std::string& name)
{
    // The name is appended without a separator, so ZN_ARTIFACTS_DIR has to end in a slash for the
    // picture to land inside the folder created here.
    const std::string folder = std::string(ZN_ARTIFACTS_DIR);
    QDir().mkpath(QString::fromStdString(folder));
    return folder + name;
}

// Records what the windows asked of the windows beside them.
struct RecordingDoors : SearchWindowDoors {
    bool OpenInChartDatabase(const std::string& folder, const std::string& file, int n) override
    {
        opened.push_back(folder + file + "#" + std::to_string(n));
        return true;
    }
    bool AddToChartList(const FoundChartEntry& e) override
    {
        // The record number alone tells the charts apart here, since Found gives every entry the
        // same folder and file name.
        added.push_back(e.RecordNumber);
        return true;
    }
    void PreviewChartFile(const std::string&, int n, int pattern) override
    {
        previews.push_back(n);
        patterns.push_back(pattern);
    }
    void PreviewSlot(int, int, bool, int, int) override { ++slotPreviews; }
    // Reports no open preview whatever was asked before, so a window under test never finds one
    // left from an earlier PreviewChartFile.
    bool PreviewVisible() override { return false; }
    void ClosePreview() override { ++previewCloses; }
    // Reads the same field that SetWheelType writes, so a window that saves the type and later
    // puts it back can be checked by that field alone.
    int WheelType() override { return wheelType; }
    void SetWheelType(int type) override { wheelType = type; }
    void AnimateChart(int) override {}
    // Answers like a user who picks two columns and confirms: Date at width 90 and Name at width
    // 120. The two lists pair up by index and replace whatever came in.
    bool ChooseColumns(std::vector<int>& types, std::vector<int>& widths) override
    {
        ++chooserOpened;
        types = {ccDate, ccName};
        widths = {90, 120};
        return true;
    }
    void EmailCharts(const std::vector<FoundChartEntry>&) override {}
    // Flattens one print request into one string: the source and a colon, each chart as position,
    // dot, name and a space, then the question. Cora at 1 and Abel at 2 from ChartSearch2 begin as
    // "ChartSearch2:1.Cora 2.Abel ".
    void PrintListing(const std::string& source, const std::vector<FoundChartEntry>& charts,
                      const std::vector<int>& positions, const std::string& question) override
    {
        std::string entries;
        // The shorter list ends the loop, so lists of unequal length lose their tail here and
        // nothing is read past the end.
        for (std::size_t i = 0; i < charts.size() && i < positions.size(); ++i)
            entries += std::to_string(positions[i]) + "." + charts[i].ChartName + " ";
        printed.push_back(source + ":" + entries + question);
    }
    void ShowPatterns(int) override {}

    std::vector<std::string> opened, printed;
    std::vector<int> added, previews, patterns;
    int slotPreviews = 0, previewCloses = 0, chooserOpened = 0, wheelType = 0;
};

// Keeps copied text in a field, so a test can read it back and the desktop's own clipboard stays
// untouched.
struct MemoryClipboard : Clipboard {
    std::string Text() override { return text; }
    void SetText(const std::string& t) override { text = t; }
    std::string text;
};

class SearchWindowsTest : public test::SearchWindowTest {
  protected:
    void SetUp() override
    {
        // The base class is set up first and torn down last, so whatever it provides is there as
        // long as the doors and the windows are.
        test::SearchWindowTest::SetUp();
        doors = std::make_shared<RecordingDoors>();
        InstallSearchWindowDoors(doors);
        clipboard = std::make_shared<MemoryClipboard>();
        InstallClipboard(clipboard);
        // These are globals, so results or a stop request from an earlier test would otherwise
        // count in this one.
        FoundCharts.clear();
        FoundEvents.clear();
        CancelRequested = false;
    }
    void TearDown() override
    {
        // Deleting null does nothing, so a window the test never opened needs no check. The
        // windows go before the doors and the clipboard are uninstalled, so a request made while
        // one is being destroyed still finds them.
        delete LoadedCriteriaEditor();
        delete LoadedFoundChartsWindow();
        delete LoadedElectionalResults();
        InstallSearchWindowDoors(nullptr);
        InstallClipboard(nullptr);
        // An engine may be a lambda that captured a test's locals by reference, and those are gone
        // by now. Emptying the engines keeps it from being called later.
        SetCriteriaEditorEngines({});
        FoundCharts.clear();
        FoundEvents.clear();
        test::SearchWindowTest::TearDown();
    }
    static void Save(QWidget& w, const std::string& name)
    {
        // Grows the window to its size hint but never shrinks it, so the picture has room for all
        // the layout asks for.
        w.resize(w.sizeHint().expandedTo(w.size()));
        w.grab().save(QString::fromStdString(Artifact(name)));
    }
    std::shared_ptr<RecordingDoors> doors;
    std::shared_ptr<MemoryClipboard> clipboard;
};

// Makes a chart dated 1 January of the given year. Name, year and record number are all that
// differ between two entries.
FoundChartEntry Found(const std::string& name, int year, int record)
{
    FoundChartEntry e;
    e.Folder = "/charts/";
    e.FileName = "file.ZNcht";
    e.ChartName = name;
    MakeDateRecord(year, 1, 1, e.DateTime);
    e.RecordNumber = record;
    return e;
}

// Picks an entry of a combo box by its code, as a user's click would.
void Choose(QComboBox* box, int code)
{
    // findData gives -1 for a code the box doesn't hold. The assertion then leaves only this
    // function, and the calling test goes on with the old choice.
    const int index = box->findData(code);
    ASSERT_GE(index, 0) << code;
    box->setCurrentIndex(index);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so handlers
    // connected to it need the signal sent by hand.
    Q_EMIT box->activated(index);
}

TEST_F(SearchWindowsTest, ElectionalEditorWithThreeBracketedConditions)
{
    frmResearch& w = CriteriaEditorWindow();
    // Names in place of the glyph font, so that the picture can be read.
    BuilderEnvironment& env = w.Model().builder.Environment();
    // Only codes 1 and 2 get words; any other point shows its number, so Mercury, code 3, reads
    // "P3".
    env.pointGlyph = [](int p) {
        return p == 1 ? "Sun" : p == 2 ? "Moon" : "P" + std::to_string(p);
    };
    env.signGlyph = [](int s) { return "S" + std::to_string(s); };
    // Mode 1 is the electional search and mode 0 the chart search. The mode settles the title and
    // which frames show: period and location here, the file choice there.
    w.ShowInMode(1);
    EXPECT_EQ(w.windowTitle(), "Electional Search");
    // isHidden asks for the widget's own state, not whether it can be seen on screen, so the
    // answer doesn't depend on the parents being shown.
    EXPECT_TRUE(w.frmFiles->isHidden());
    EXPECT_FALSE(w.frmPeriod->isHidden());
    EXPECT_FALSE(w.frmLocation->isHidden());
    EXPECT_EQ(w.StartDate->text(), "1 Jan 2000");
    EXPECT_EQ(w.EndDate->text(), "1 Jan 2010");
    // An access key shows as an underline only on a label with a buddy;
    // without one the "&" itself is shown.
    for (const QLabel* label : w.findChildren<QLabel*>()) {
        // A doubled "&&" prints one ampersand and marks no access key, so a label containing it is
        // left out.
        if (label->text().contains('&') && !label->text().contains("&&")) {
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
        }
    }
    EXPECT_TRUE(w.lblLocation->text().startsWith("London, England\n"));
    EXPECT_TRUE(w.lblLocation->text().contains("  (Auto DST)"));
    EXPECT_EQ(w.lstConditions->count(), 0);
    EXPECT_FALSE(w.btnBrackets->isEnabled());

    // Sun in Aries, Moon in Taurus, Mercury in Gemini, by the user's clicks.
    for (auto [point, sign] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3}}) {
        Choose(w.cmbItem1, point);
        Choose(w.cmbItem2, sign);
        w.btnAdd->click();
    }
    ASSERT_EQ(w.lstConditions->count(), 3);
    EXPECT_TRUE(w.btnBrackets->isEnabled());
    // Clearing first makes rows 1 and 2 the whole selection, whatever the three additions left
    // selected.
    w.lstConditions->clearSelection();
    w.lstConditions->item(1)->setSelected(true);
    w.lstConditions->item(2)->setSelected(true);
    w.btnAndOr->click();
    w.btnBrackets->click();
    const SearchCriteria& c = TheSearchCriteria;
    ASSERT_EQ(c.Count, 3);
    // The brackets enclose the selected pair: 1 opens at the second condition, -1 closes at the
    // third, and the two cancel out. Indexes start at 0, so these are the Moon and Mercury
    // conditions.
    EXPECT_EQ(c.Criteria[1].Brackets, 1);
    EXPECT_EQ(c.Criteria[2].Brackets, -1);
    EXPECT_EQ(c.Criteria[2].AndWithPrevious, 0);
    EXPECT_TRUE(w.lstConditions->item(1)->text().contains("("));
    EXPECT_TRUE(w.lstConditions->item(2)->text().startsWith("OR"));

    // The Aspect tab of an electional search names the transit and offers
    // the radix chart.
    w.TabStrip1->setCurrentIndex(2);
    EXPECT_EQ(w.lblItem1->text(), "Transiting Point or Cusp");
    EXPECT_FALSE(w.FrameRadixOption->isHidden());
    EXPECT_FALSE(w.cmbItem3->isHidden());
    w.TabStrip1->setCurrentIndex(0);
    Save(w, "criteria_editor_electional.png");
}

// A chart detail compared with a decimal on a German desktop: typed with
// the comma, listed with the comma, held as the number itself.
TEST_F(SearchWindowsTest, AGermanDesktopTypesAndListsADecimalValue)
{
    // Declared before the window is asked for, so German numbers hold from its first text to the
    // end of the test.
    const test::ScopedNumberLocale scoped(test::GermanNumbers());
    frmResearch& w = CriteriaEditorWindow();
    w.ShowInMode(0);
    w.TabStrip1->setCurrentIndex(10); // Chart Details
    Choose(w.cmbItem1, 4);            // Zone
    w.txtItem->setFocus();
    // Selecting everything makes the typed "5,5" replace what the box held instead of joining it.
    w.txtItem->selectAll();
    QTest::keyClicks(w.txtItem, "5,5");
    w.btnAdd->click();
    const SearchCriteria& c = TheSearchCriteria;
    ASSERT_GE(c.Count, 1);
    // The new condition goes to the end of the list, so conditions already there don't disturb the
    // check.
    EXPECT_DOUBLE_EQ(c.Criteria[static_cast<size_t>(c.Count - 1)].Value, 5.5);
    ASSERT_GE(w.lstConditions->count(), 1);
    const QString line = w.lstConditions->item(w.lstConditions->count() - 1)->text();
    EXPECT_TRUE(line.contains("Zone") && line.contains("5,5")) << line.toStdString();
    // No message is expected, so each one recorded, such as a complaint about the number, fails
    // the test and prints its text.
    for (const auto& shown : messages->shown)
        ADD_FAILURE() << shown.title << ": " << shown.text;
}

TEST_F(SearchWindowsTest, ChartEditorSearchesAndTheCloseBoxOnlyHides)
{
    std::vector<std::vector<std::string>> searches;
    CriteriaEditorEngines engines;
    // Records the file list and searches nothing, so the click on OK only shows what the editor
    // hands to the engine.
    engines.chartSearch = [&](const std::vector<std::string>& files, SearchCriteria&,
                              const SearchTextGlyphs&) { searches.push_back(files); };
    SetCriteriaEditorEngines(engines);
    frmResearch& w = CriteriaEditorWindow();
    w.ShowInMode(0);
    EXPECT_EQ(w.windowTitle(), "Chart Search");
    EXPECT_FALSE(w.frmFiles->isHidden());
    EXPECT_TRUE(w.frmPeriod->isHidden());
    EXPECT_TRUE(w.optFiles[0]->isChecked());
    EXPECT_FALSE(w.btnFileAdd->isEnabled());
    // The third choice works on a list of files. It enables Add at once, while Delete stays off
    // until the list holds a file.
    w.optFiles[2]->click();
    EXPECT_TRUE(w.btnFileAdd->isEnabled());
    EXPECT_FALSE(w.btnFileDel->isEnabled());
    // The two paths differ only in letter case and count as one file: the list keeps the first
    // spelling, and the search receives just that one.
    w.chooseChartFiles = [] { return std::vector<std::string>{"/x/a.ZNcht", "/x/A.znCHT"}; };
    w.btnFileAdd->click();
    EXPECT_EQ(w.lstFiles->count(), 1);
    EXPECT_TRUE(w.btnFileDel->isEnabled());
    w.btnOK->click();
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0], std::vector<std::string>{"/x/a.ZNcht"});
    EXPECT_EQ(w.lstConditions->count(), 1);

    // Closing must hide the editor and not destroy it: the reference w is used again below, and
    // the loaded window must still be the same object.
    w.close();
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(LoadedCriteriaEditor(), &w);
    // The chart search's conditions came back from its state file.
    w.ShowInMode(0);
    EXPECT_EQ(w.lstConditions->count(), 1);
    Save(w, "criteria_editor_chart.png");
}

TEST_F(SearchWindowsTest, FoundChartsKeepTheirKeysThroughSorting)
{
    // RowEntries numbers the charts by their place here: 1 is Cora, 2 is Abel, 3 is Bea. The
    // numbers travel with the rows when the list is sorted.
    FoundCharts = {Found("Cora", 1990, 4), Found("Abel", 2001, 9), Found("Bea", 1850, 2)};
    auto view = MakeFoundChartsView();
    view->Open(kCriteriaEditorForm);
    view->SetCancelCaption("&Quit");
    view->ClearRows();
    for (size_t i = 0; i < FoundCharts.size(); ++i)
        view->AddRow(static_cast<int>(i) + 1, FoundCharts[i]);
    ChartSearch& w = FoundChartsWindow();
    EXPECT_EQ(w.windowTitle(), "Chart Search Results");
    // The columns when none are stored: Name, Type, Date, File, Folder.
    ASSERT_EQ(w.ListView1->columnCount(), 5);
    EXPECT_EQ(w.ListView1->headerItem()->text(0), "Name");
    EXPECT_EQ(w.ListView1->headerItem()->text(2), "Date");

    w.ListView1_ColumnClick(2); // Date, by value: 1850 sorts before 1990
    EXPECT_EQ(w.RowEntries(), (std::vector<int>{3, 1, 2}));
    // A second click on the same column reverses the order: 2001, 1990, 1850.
    w.ListView1_ColumnClick(2);
    EXPECT_EQ(w.RowEntries(), (std::vector<int>{2, 1, 3}));
    w.ListView1_ColumnClick(0); // Name, by text
    // Abel, Bea, Cora: a newly clicked column starts ascending, although Date was last sorted
    // descending.
    EXPECT_EQ(w.RowEntries(), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), "Abel");

    // Each row still names its own chart.
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(1));
    w.chkPreview->setChecked(true);
    w.ListView1_Click();
    // The second row is now Bea, entry 3 with record number 2, and the preview must get the record
    // number. A single entry also shows that ticking the box asked for no preview by itself.
    EXPECT_EQ(doors->previews, std::vector<int>{2});
    EXPECT_EQ(doors->patterns, std::vector<int>{-1});

    // The header's right click opens the column chooser.
    Q_EMIT w.ListView1->header()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(doors->chooserOpened, 1);
    // The recording doors answered Date and Name, so five columns become two in that order, while
    // the rows keep their sorting by name.
    ASSERT_EQ(w.ListView1->columnCount(), 2);
    EXPECT_EQ(w.ListView1->headerItem()->text(0), "Date");
    EXPECT_EQ(w.RowEntries(), (std::vector<int>{2, 3, 1}));

    // Ctrl+A selects every row.
    QTest::keyClick(w.ListView1, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.SelectedEntries().size(), 3u);
    Save(w, "found_charts.png");
}

TEST_F(SearchWindowsTest, FoundChartsPrintScopeAndOpen)
{
    FoundCharts = {Found("Cora", 1990, 4), Found("Abel", 2001, 9)};
    auto view = MakeFoundChartsView();
    view->Open(kCriteriaEditorForm);
    for (size_t i = 0; i < FoundCharts.size(); ++i)
        view->AddRow(static_cast<int>(i) + 1, FoundCharts[i]);
    ChartSearch& w = FoundChartsWindow();
    w.ListView1->clearSelection();
    // The scope still stands at selected charts only, so an empty selection ends in a message and
    // nothing reaches the printing door.
    w.mnuPrint_Click(1);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "No Charts Selected");
    EXPECT_TRUE(doors->printed.empty());
    // Scope 2 takes every row, so the next listing holds both charts although none is selected.
    w.mnuSel_Click(2);
    EXPECT_FALSE(w.mnuSel[1]->isChecked());
    w.mnuPrint_Click(2);
    EXPECT_EQ(doors->printed,
              std::vector<std::string>{
                  "ChartSearch2:1.Cora 2.Abel Send listing for 2 charts to printer?"});
    // Selected charts only: the second row keeps its position in the list.
    w.mnuSel_Click(1);
    w.ListView1->topLevelItem(1)->setSelected(true);
    // The menu index becomes part of the source name, 2 before and 3 now.
    w.mnuPrint_Click(3);
    EXPECT_EQ(doors->printed.back(), "ChartSearch3:2.Abel Send listing for 1 charts to printer?");
    w.ListView1->clearSelection();

    // Making a row current also selects it, so opening acts on Abel alone and passes on record 9.
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(1));
    w.mnuOpen_Click(1);
    EXPECT_EQ(doors->added, std::vector<int>{9});
    EXPECT_TRUE(w.isHidden());
}

TEST_F(SearchWindowsTest, FoundChartsStopAndCloseDuringASearch)
{
    auto view = MakeFoundChartsView();
    view->Open(kCriteriaEditorForm);
    view->SetCancelCaption("&Stop");
    ChartSearch& w = FoundChartsWindow();
    w.btnCancel->click();
    EXPECT_TRUE(CancelRequested);
    EXPECT_TRUE(w.isVisible());
    // Reset so that only the close below can set it again.
    CancelRequested = false;
    {
        // Stands for a search in progress until the block ends. Closing the window meanwhile must
        // ask that search to stop.
        SearchRunGuard running;
        ASSERT_TRUE(running.Held());
        w.close();
        EXPECT_TRUE(CancelRequested);
    }
}

class ElectionalResultsTest : public SearchWindowsTest {
  protected:
    // Event n falls on day count + 1 - n of March 2024, so Fill(3) puts event 1 on the 3rd and
    // event 3 on the 1st. Odd numbers enter, even ones leave. A count above 31 would run past the
    // month.
    void Fill(int count)
    {
        auto view = MakeElectionalResultsView();
        view->Open({"Event", "Date", "Time", "Zone", "JDUT"});
        view->ClearRows();
        // Emptied together with the rows, so that after a second Fill the row key n still means
        // FoundEvents[n - 1].
        FoundEvents.clear();
        // Found out of time order: the list shows them by their moments.
        for (int n = 1; n <= count; ++n) {
            FoundEvent e;
            e.kind = n % 2 == 1 ? fekEnters : fekLeaves;
            const int day = count + 1 - n;
            MakeDateRecord(2024, 3, day, e.local);
            MakeTimeRecord(10, 0, 0, e.local);
            e.zone = MakeZoneRecord(0, "GMT");
            // The moments rise by one a day, in step with the local dates, so sorting by moment
            // gives the order of the days.
            e.moment = 2460370.5 + day;
            FoundEvents.push_back(e);
            // A moment text that sorts wrongly as text.
            view->AddRow(std::to_string(n) + "Key",
                         {n % 2 ? "Enters" : "Leaves", DateRecordText(e.local, 0),
                          TimeRecordText(e.local), "GMT", std::to_string(day * 100 % 7)});
        }
        view->SortByMoment();
    }
};

TEST_F(ElectionalResultsTest, RowsSortByTheMomentAndRefinePairsThem)
{
    // Set before anything is refined, because the last part of the test takes this date as the end
    // of the period.
    MakeDateRecord(2024, 4, 30, TheElectionalSearchSpec.EndTime);
    Fill(3);
    ElectionalSearch& w = ElectionalResultsWindow();
    EXPECT_EQ(w.windowTitle(), "Electional Search Results");
    EXPECT_TRUE(w.ListView1->isColumnHidden(4));
    // Events 3, 2 and 1 fall on 1, 2 and 3 March, so time order reverses their numbers. The
    // earliest row is the one selected after filling.
    EXPECT_EQ(w.RowEvents(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(w.SelectedEvents(), std::vector<int>{3});
    Save(w, "electional_results.png");

    // Row 2 pairs with row 1.
    w.ListView1->clearSelection();
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(1));
    w.btnRefine_Click();
    frmResearch* editor = LoadedCriteriaEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Electional Search");
    // Row 1 is event 3 and row 2 is event 2, one less as indexes. The refined period therefore
    // runs from 1 to 2 March.
    const FoundEvent& first = FoundEvents[2];
    const FoundEvent& second = FoundEvents[1];
    EXPECT_EQ(editor->StartDate->text().toStdString(), DateRecordText(first.local, 0));
    EXPECT_EQ(editor->EndDate->text().toStdString(), DateRecordText(second.local, 0));
    EXPECT_TRUE(w.isHidden());

    // The last row, odd and alone, searches on to the search's end.
    Fill(3);
    // The third row is event 1 on 3 March. It has no later row to pair with, so the period runs to
    // 30 April.
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(2));
    w.btnRefine_Click();
    EXPECT_EQ(editor->StartDate->text().toStdString(), DateRecordText(FoundEvents[0].local, 0));
    EXPECT_EQ(editor->EndDate->text().toStdString(),
              DateRecordText(TheElectionalSearchSpec.EndTime, 0));
}

TEST_F(ElectionalResultsTest, OpenWithNoRowSelectedOpensNothingAndClosesBothWindows)
{
    Fill(2);
    // The editor is shown first, so that finding it hidden at the end proves that Open closed it.
    CriteriaEditorWindow().ShowInMode(1);
    ElectionalSearch& w = ElectionalResultsWindow();
    w.ListView1->clearSelection();
    const std::int16_t ids = ChartIdCounter;
    w.btnOpen->click();
    EXPECT_EQ(ChartIdCounter, ids);
    EXPECT_TRUE(w.isHidden());
    EXPECT_TRUE(LoadedCriteriaEditor()->isHidden());
}

TEST_F(ElectionalResultsTest, CopyKeysAndClosingDuringARun)
{
    Fill(4);
    ElectionalSearch& w = ElectionalResultsWindow();
    w.SetCriteriaLine("Sun in Aries");
    w.SetStatus("Finished - 4 matches");
    w.btnCopy->click();
    // The expected text comes from the same function the program uses, so this checks that the
    // criteria line, the status and the events reach it, not how the text is worded.
    EXPECT_EQ(clipboard->text, ElectionalResultsText("Sun in Aries", "Finished - 4 matches",
                                                     TheElectionalSearchSpec, FoundEvents));

    QTest::keyClick(w.ListView1, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.SelectedEvents().size(), 4u);
    // The preview window finds the box by its name to clear it.
    EXPECT_EQ(w.findChild<QCheckBox*>("chkPreview"), w.chkPreview);

    // setChecked sends no clicked signal, so the handler is called by name.
    w.chkDial->setChecked(true);
    w.chkDial_Click();
    EXPECT_EQ(doors->wheelType, 1);
    {
        SearchRunGuard running;
        ASSERT_TRUE(running.Held());
        // Escape during a run does two things: it asks the run to stop and it closes the window.
        QTest::keyClick(w.ListView1, Qt::Key_Escape);
        EXPECT_TRUE(CancelRequested);
    }
    EXPECT_TRUE(w.isHidden());
    // The wheel type is back as it was when the window opened.
    EXPECT_EQ(doors->wheelType, 0);
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "../ui_pictures.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/settings/calc_settings.h"
#include "entry_test_env.h"
#include "pages/output/page_windows.h"
#include "ui/database/new_chart.h"
#include "ui/entry/chart_entry_model.h"
#include "ui/entry/chart_sel_model.h"
#include "ui/entry/chart_sel_window.h"

namespace zn::test {
namespace {

// The calling windows as the chart selection window reaches them.
class RecordingSelHost : public ChartSelHost {
  public:
    // Answers with a row counted from 0, which also indexes rows directly.
    int PageListIndex() override { return pageRow; }
    std::string PageListText(int row) override { return rows.at(static_cast<size_t>(row)); }
    void SetPageListText(int row, const std::string& text) override
    {
        // A row outside the vector throws through at(), so a wrong index from the model fails the
        // test instead of writing elsewhere.
        rows.at(static_cast<size_t>(row)) = text;
    }
    void RedrawChartWindow() override { ++redraws; }
    void ReDisplayReport() override { ++reports; }

    int pageRow = 0;
    std::vector<std::string> rows{"1 Ann London", "2 Ben"};
    int redraws = 0, reports = 0;
};

// Gives each test a chart list of three charts, Ann, Ben and Cho, at list positions 1 to 3. Window
// rows count from 0, so row 1 is Ben, whose id is ChartListIds[2]. Ids and slots are different
// numbers; the tests go from one to the other with ChartSlotOfId. The global ChartSelCaller picks
// the target and is set before a model or window is built: "A" is the chart page, "B" the report.
class ChartSelTest : public EntryTest {
  protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        MakeFolderPath(FolderPaths[fpSettings]);
        for (const char* name : {"Ann", "Ben", "Cho"}) {
            ChartRecord record;
            record.Details.Name = name;
            record.Details.DateTime.year = 1980;
            record.Details.DateTime.month = 5;
            record.Details.DateTime.day = 1;
            const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
            ASSERT_GE(slot, 1);
            // Calculating only yields a slot; this call is what brings the chart into the list
            // counted below.
            KeepNewChart(slot, 0, false);
        }
        ASSERT_EQ(ChartListCount, 3);
        // The chart page window's first list row is chart window 1.
        ChartWindowCount = 1;
        ChartWindowStart = 1;
    }
    RecordingSelHost host;
};

// Follows a chart from the clicked row to the caller. For "A" the id goes into the window's chart
// ids and the page list text, followed by a redraw; for "B" the chart becomes the current slot and
// the report is built again.
TEST_F(ChartSelTest, ApplyPutsTheChartIntoTheCallersWindow)
{
    ChartSelCaller = "A";
    ChartSelModel page(&host);
    page.AutoApply = false;
    page.lvCharts_Click(2);
    // Without Auto Apply a click only selects the row, and the caller is untouched until the
    // Select button.
    EXPECT_EQ(host.redraws, 0);
    page.btnSelect_Click();
    const int w = ImageWindowOfListPos(1);
    EXPECT_EQ(PageWindows.WindowChartIds[static_cast<size_t>(w)][1], ChartListIds[3]);
    // The leading window number stays and what follows it is replaced by the chart's id.
    EXPECT_EQ(host.rows[0], "1  " + std::to_string(ChartListIds[3]));
    EXPECT_EQ(host.redraws, 1);
    // No blank after the first character: the text stays.
    host.pageRow = 1;
    host.rows[1] = "2";
    page.Apply();
    EXPECT_EQ(host.rows[1], "2");

    ChartSelCaller = "B";
    ChartSelModel report(&host);
    report.AutoApply = true;
    report.lvCharts_Click(1);
    EXPECT_EQ(CurrentChartSlot, ChartSlotOfId(ChartListIds[2]));
    EXPECT_EQ(host.reports, 1);
    // With Auto Apply the chart is already applied: OK adds nothing.
    report.btnSelect_Click();
    // The count is still 1 from the click above; a second report here would mean the chart was
    // applied twice.
    EXPECT_EQ(host.reports, 1);
}

// The edit menu's chart edits reach the editor with the slot of the selected
// row's chart; only an edit in place is applied again (the report window
// builds its report once more), and without a row nothing is edited.
TEST_F(ChartSelTest, EditMenuEditsTheSelectedRowsChart)
{
    struct Case {
        int row;
        bool copy;
        bool edited;
        int reports;
    };
    const Case cases[] = {
        {-1, true, false, 0}, {-1, false, false, 0}, {1, true, true, 0}, {1, false, true, 1}};
    ChartSelCaller = "B";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + (c.copy ? " copy" : " in place"));
        host.reports = 0;
        ChartSelModel model(&host);
        model.SelectedRow = c.row;
        int editedSlot = 0;
        // Starts as the opposite of the expected value, so the comparison below holds only if the
        // editor was really called with the right flag.
        bool editedCopy = !c.copy;
        model.mnuEditChart_Click(
            [&](int slot, bool copy) {
                editedSlot = slot;
                editedCopy = copy;
            },
            c.copy);
        // Slot 0 is the starting value and no chart has it, since SetUp requires slots from 1 up.
        // It therefore stands for an editor that was not called.
        EXPECT_EQ(editedSlot, c.edited ? ChartSlotOfId(ChartListIds[2]) : 0);
        if (c.edited) {
            EXPECT_EQ(editedCopy, c.copy);
        }
        EXPECT_EQ(host.reports, c.reports);
    }
    // Without the chart entry window nothing is edited or applied.
    host.reports = 0;
    ChartSelModel model(&host);
    // A valid row is selected, which leaves the empty callback as the only reason for nothing to
    // happen.
    model.SelectedRow = 2;
    model.mnuEditChart_Click({}, false);
    EXPECT_EQ(host.reports, 0);
}

// The list's columns keep their texts apart: each column is wider than its
// widest text by at least a blank, measured in the list's font.
TEST_F(ChartSelTest, ListColumnsKeepTheirTextsApart)
{
    QTreeWidget main;
    main.setColumnCount(3);
    // The two rows put the widest text of each checked column in different places: the long chart
    // name in the first row, the three-digit number in the second.
    new QTreeWidgetItem(&main, QStringList{"Progressed Solar Return", "1", "Stellium 1962"});
    new QTreeWidgetItem(&main, QStringList{"Natal", "112", "Ann"});
    ChartSelCaller = "B";
    ChartSelWindow window(&host, &main);
    const QFontMetrics metrics(window.lvCharts->font());
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r) {
            const QString text = window.lvCharts->topLevelItem(r)->text(c);
            EXPECT_GE(window.lvCharts->columnWidth(c), metrics.horizontalAdvance(text) + blank)
                << text.toStdString();
        }
    window.btnCancel->click();
}

// Three windows open one after the other, each in its own block so that it is destroyed before the
// next is built. The host is shared, so its counters run on across the blocks. The third window
// uses the first one's caller and must find Auto Apply as that one left it, although it was closed
// with Cancel.
TEST_F(ChartSelTest, CallersKeepTheirOwnAutoApplyAndCancelKeepsWhatWasApplied)
{
    QTreeWidget main;
    main.setColumnCount(2);
    for (const char* name : {"Ann", "Ben", "Cho"})
        new QTreeWidgetItem(&main, QStringList{name, "Natal"});
    {
        ChartSelCaller = "B";
        ChartSelWindow window(&host, &main);
        EXPECT_TRUE(window.chkAutoApply->isChecked()); // first use: on
        ASSERT_EQ(window.lvCharts->topLevelItemCount(), 3);
        // Equal limits mean the width cannot be changed by the user.
        EXPECT_EQ(window.minimumWidth(), window.maximumWidth());
        EXPECT_TRUE(window.grab().toImage().save(
            QString::fromStdString(ArtifactPath("chart_sel_window.png"))));
        window.chkAutoApply->setChecked(false);
        window.btnCancel->click();
    }
    {
        ChartSelCaller = "A";
        ChartSelWindow window(&host, &main);
        EXPECT_TRUE(window.chkAutoApply->isChecked());
        // Making a row current is enough to apply it while Auto Apply is on, without a press of
        // the Select button.
        window.lvCharts->setCurrentItem(window.lvCharts->topLevelItem(1));
        EXPECT_EQ(host.redraws, 1);
        window.btnCancel->click(); // what Auto Apply did stays
        EXPECT_EQ(PageWindows.WindowChartIds[static_cast<size_t>(ImageWindowOfListPos(1))][1],
                  ChartListIds[2]);
        window.chkTransparent->setChecked(true);
        EXPECT_LT(window.windowOpacity(), 1.0);
    }
    {
        ChartSelCaller = "B";
        ChartSelWindow window(&host, &main);
        EXPECT_FALSE(window.chkAutoApply->isChecked());
        // Selects by chart id, not by row: the third id leads to row 2. Auto Apply is off for this
        // caller, so the report waits for the button.
        window.SelectChart(ChartListIds[3]);
        EXPECT_EQ(window.Model().SelectedRow, 2);
        EXPECT_EQ(host.reports, 0);
        window.btnSelect->click();
        EXPECT_EQ(host.reports, 1);
        EXPECT_EQ(CurrentChartSlot, ChartSlotOfId(ChartListIds[3]));
    }
}

TEST_F(ChartSelTest, EditedEventsAreKeptAndACancelledEditChangesNothing)
{
    ChartSelCaller = "A";
    ChartSelModel model(&host);
    model.SelectedRow = 1;
    const int slot = ChartSlotOfId(ChartListIds[2]);
    EventRecord wedding;
    wedding.Details.Name = "Wedding";
    int asked = 0;
    // Builds an editor that adds the event and then answers whether to keep it. The answer is
    // captured by copy because it is a parameter of the outer lambda and is gone once that
    // returns; the rest are locals of the test and can be held by reference.
    auto editor = [&](bool keep) {
        return [&, keep](EventList& events, const std::string& name) {
            ++asked;
            EXPECT_EQ(name, "Ben");
            // EditChartSlot names the chart being edited only while the editor runs; it is back to
            // 0 afterwards.
            EXPECT_EQ(EditChartSlot, slot);
            events.Events.push_back(wedding);
            return keep;
        };
    };
    model.mnuEditEvents_Click(editor(false));
    EXPECT_EQ(ChartSlotEvents(slot).Count(), 0);
    model.mnuEditEvents_Click(editor(true));
    // One event, not two: the event added in the cancelled edit must not show up in the list
    // handed to the next editor.
    ASSERT_EQ(ChartSlotEvents(slot).Count(), 1);
    EXPECT_EQ(ChartSlotEvents(slot).At(1).Details.Name, "Wedding");
    EXPECT_EQ(EditChartSlot, 0);
    EXPECT_EQ(asked, 2);
    // No selected row: nothing is edited.
    model.SelectedRow = -1;
    model.mnuEditEvents_Click(editor(true));
    EXPECT_EQ(asked, 2);
}

// Both placements are stored before either is read back. If the callers shared one entry, the
// second window's position would replace the first one's and the check for "A" would fail.
TEST_F(ChartSelTest, EachCallerKeepsItsOwnPlacement)
{
    MakeFolderPath(FolderPaths[fpAppDataLocal]); // where ZNDesktop.ini lives
    QTreeWidget main;
    const std::pair<const char*, QPoint> places[] = {{"A", {40, 60}}, {"B", {300, 120}}};
    for (const auto& [caller, at] : places) {
        ChartSelCaller = caller;
        ChartSelWindow window(&host, &main);
        // Only position and height are changed; the window's own width is passed back because it
        // is fixed.
        window.setGeometry(QRect(at, QSize(window.width(), 420)));
        window.btnCancel->click();
    }
    for (const auto& [caller, at] : places) {
        ChartSelCaller = caller;
        ChartSelWindow window(&host, &main);
        EXPECT_EQ(window.geometry().topLeft(), at) << caller;
        EXPECT_EQ(window.height(), 420) << caller;
    }
}

} // namespace
} // namespace zn::test

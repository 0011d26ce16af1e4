// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>
#include <memory>
#include <string>

#include "../ui_pictures.h"
#include "calc/calc_test_env.h"
#include "calc/chart/ephemeris_path.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/lunar_phase_chart.h"
#include "calc/derived/subsidiary_request.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/tables/vocabulary.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/test_env.h"
#include "ui/common/dialog_state.h"
#include "ui/entry/chart_selection_dialog.h"
#include "ui/entry/special_chart_search.h"

namespace zn {
namespace {

// Exercises the real selection dialog, both through a lunar phase search and by driving the shared
// window directly. SetUp prepares what the search needs, the ephemeris folder and the vocabulary,
// and installs QtChartSelection as the chooser that the search calls. TearDown removes it again so
// that the next test does not inherit a real window.
class ChartSelectionDialogTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        SetSwissEphPath(test::EphemerisFolder(), CalcOptions());
        InitVocabulary();
        InstallChartSelection(std::make_shared<QtChartSelection>());
    }
    void TearDown() override { InstallChartSelection(nullptr); }

    static SubsidiaryRequestRecord TransitingPhases()
    {
        SubsidiaryRequestRecord r;
        r.ChartClass = ChartClassLunarPhase;
        r.ChartType = kPhaseTransiting;
        // The list test expects this request to give six rows to choose from.
        r.LunarPhaseValue = 6;
        r.Details.Name = "Now";
        r.Details.Place = "Greenwich";
        r.Details.DateTime.year = 2001;
        r.Details.DateTime.month = 3;
        r.Details.DateTime.day = 1;
        r.Details.Zone = MakeZoneRecord(0, "GMT");
        r.Details.Latitude = 51.48f;
        return r;
    }

    ScopedRecordingMessages messages;
};

TEST_F(ChartSelectionDialogTest, RowsInColumnsSeveralPickedMakeTheirCharts)
{
    std::vector<std::string> rows;
    // The search blocks inside the modal dialog, so the checks and clicks are queued before it
    // starts. The dialog's own event loop then runs them once the window is open.
    QTimer::singleShot(0, [&rows] {
        auto* open = qobject_cast<ChartSelectionDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->windowTitle(), "Chart Selection");
        EXPECT_EQ(open->LabelRet->text(), "Lunar Phases - Greenwich");
        EXPECT_EQ(open->LabelPrompt->text(), "Select which chart/s to calculate");
        QTreeWidget* list = open->ReturnList;
        ASSERT_EQ(list->topLevelItemCount(), 6);
        EXPECT_EQ(list->columnCount(), 4);
        EXPECT_TRUE(list->topLevelItem(0)->isSelected());
        for (int i = 0; i < 6; ++i)
            rows.push_back(list->topLevelItem(i)->text(0).toStdString());
        // The first row is already selected, so these two additions make three picks: rows 0, 2
        // and 4.
        list->topLevelItem(2)->setSelected(true);
        list->topLevelItem(4)->setSelected(true);
        open->adjustSize();
        const QImage image = open->grab().toImage();
        EXPECT_FALSE(image.isNull());
        test::KeepRender(image, "chart_selection.png");
        open->OKButton->click();
    });
    std::vector<int> kept;
    const SpecialChartRun run =
        RunLunarPhaseSearch(0, TransitingPhases(), ProgressionSettings{}, CalcOptions(),
                            [&kept](int s) { kept.push_back(s); });
    // Stops here if the queued steps did not collect the rows, since rows[2] is read below.
    ASSERT_EQ(rows.size(), 6u);
    for (const std::string& name : rows)
        EXPECT_TRUE(name == "Full" || name == "3rd Q" || name == "New" || name == "1st Q") << name;
    ASSERT_EQ(run.charts.size(), 3u);
    // The callback receives each finished chart, in the same order as the run lists them.
    EXPECT_EQ(kept, run.charts);
    // The second chart comes from the second pick, row 2. A search with rfind limited to position
    // 0 tests whether the name begins with that phase.
    EXPECT_EQ(ChartSlot(run.charts[1]).Chart.Details.Name.rfind(rows[2] + " Moon ", 0), 0u);
}

TEST_F(ChartSelectionDialogTest, CancelMakesNothing)
{
    QTimer::singleShot(0, [] {
        auto* open = qobject_cast<ChartSelectionDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr);
        open->CancelButton->click();
    });
    // Remembers the counter before the search: a cancelled run must not use up a chart id.
    const std::int16_t ids = ChartIdCounter;
    std::vector<int> kept;
    const SpecialChartRun run =
        RunLunarPhaseSearch(0, TransitingPhases(), ProgressionSettings{}, CalcOptions(),
                            [&kept](int s) { kept.push_back(s); });
    EXPECT_TRUE(run.cancelled);
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(ChartIdCounter, ids);
    // The temporary slots must be free again as well, or later searches would run short of them.
    for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s)
        EXPECT_FALSE(IsTempChartSlotHeld(s));
}

// Works on the shared window without a search: Load fills it from a list, and show is used instead
// of exec so that the test keeps control between key presses and clicks. Tabs in the lines
// separate the columns.
TEST_F(ChartSelectionDialogTest, EnterNeedsACurrentRowAndSingleSelectionKeepsOneRow)
{
    ChartSelectionDialog& window = SharedReturnSelect();
    ChartSelectionList list;
    list.caption = "Return Selection";
    list.lines = {"1 Jan 2001\tDirect", "2 Feb 2001\tRetrograde", "3 Mar 2001\tDirect"};
    list.selected = {true, false, false};
    window.Load(list);
    // Takes away the current row, so that the first Enter has nothing to accept and the window
    // stays open.
    window.ReturnList->setCurrentItem(nullptr);
    window.show();
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);

    // One row at a time unless several are allowed.
    ReturnSelectMulti = false;
    QTreeWidget* rows = window.ReturnList;
    // Row rectangles are taken once the window is shown; the click goes to the viewport because
    // they are in its coordinates.
    const QRect second = rows->visualItemRect(rows->topLevelItem(1));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
    // Ctrl would normally add to the selection, but with several rows not allowed the click
    // replaces row 0 by row 1. After the flag is switched on, the same kind of click adds row 2 to
    // it.
    EXPECT_EQ(window.Selected(), (std::vector<bool>{false, true, false}));
    ReturnSelectMulti = true;
    const QRect third = rows->visualItemRect(rows->topLevelItem(2));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::ControlModifier, third.center());
    EXPECT_EQ(window.Selected(), (std::vector<bool>{false, true, true}));

    // The clicks have made a row current, so this time Enter accepts.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // Accepting also switches multiple selection off, so a caller that wants it must set the flag
    // again for the next list.
    EXPECT_FALSE(ReturnSelectMulti);
    EXPECT_FALSE(ReturnSelectCancelled);

    // Only the height may change, from the design height up.
    EXPECT_EQ(window.minimumWidth(), window.maximumWidth());
    EXPECT_GE(window.maximumHeight(), window.minimumHeight());
}

// Covers the phase in which a search is still calculating: the window is shown without blocking,
// offers only Cancel, and the search learns of a cancel through the value its progress callback
// returns.
TEST_F(ChartSelectionDialogTest, CancelDuringProgressStopsTheSearchAtItsNextStep)
{
    QtReturnSelection selection;
    DialogCancelled = true; // left over from another window: the phase clears it
    selection.ShowProgress("Return Selection", "Calculating Return 1 of 2\r\nPlease Wait...");
    ChartSelectionDialog& window = SharedReturnSelect();
    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_FALSE(window.OKButton->isEnabled());
    EXPECT_FALSE(window.LabelPrompt->isVisible());
    // The carriage returns of the given text are dropped for the label; only the line feeds
    // remain.
    EXPECT_EQ(window.LabelRet->text(), "Calculating Return 1 of 2\nPlease Wait...");
    const ProgressCallback progress = ReturnSelectProgress();
    // True means carry on. It also proves that the leftover DialogCancelled was cleared when the
    // progress window opened.
    EXPECT_TRUE(progress(0, 2));
    window.CancelButton->click();
    // The same callback object turns false after the click, so it looks up the cancel state at
    // each call and does not keep the one from its creation.
    EXPECT_FALSE(progress(1, 2));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ReturnSelectCancelled);

    // A scripted search sees the cancel at its next step and stops there.
    int steps = 0;
    auto search = [&](const ProgressCallback& report) {
        for (int step = 0; step < 10; ++step) {
            ++steps;
            if (!report(step, 10))
                return false;
        }
        return true;
    };
    EXPECT_FALSE(search(progress));
    // The step is counted before the callback is asked, so a search that is already cancelled
    // stops with 1 of its 10 steps done.
    EXPECT_EQ(steps, 1);
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/anim_sel_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "../ui_pictures.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "entry_test_env.h"
#include "ui/common/animated_charts.h"
#include "ui/common/dialog_state.h"
#include "ui/database/new_chart.h"

namespace zn::test {
namespace {

// Drives the real window from inside its "shown" callback, which runs during Open; the clicks made
// there decide whether Open returns true or false. Each callback ends by closing the window with
// OK, Quit, Escape or the close box. The window is one shared object, reached through
// TheAnimSelWindow, so it is reset after every test. Results are read from the global
// AnimatedCharts, whose wheels count from 1.
class AnimSelWindowTest : public EntryTest {
  protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        for (const char* name : {"Ann Lee", "Bob Ray"}) {
            ChartRecord record;
            record.Details.Name = name;
            record.Details.DateTime.year = 1980;
            record.Details.DateTime.month = 5;
            record.Details.DateTime.day = 17;
            const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
            ASSERT_GE(slot, 1);
            KeepNewChart(slot, 0, false);
            // The size is read before the row is added, so the rows become "1\tAnn Lee" and
            // "2\tBob Ray".
            rows.push_back(std::to_string(rows.size() + 1) + "\t" + name);
        }
    }
    void TearDown() override
    {
        // The window would otherwise carry its records and its callback, which refers to locals of
        // the finished test, into the next one. It goes before the base class takes its
        // environment down.
        ResetAnimSelWindow();
        EntryTest::TearDown();
    }
    // QListWidget gives a null item for a row that does not exist, so the tests assert the count
    // before they read a text.
    static std::string Text(QListWidget* list, int row)
    {
        return list->item(row)->text().toStdString();
    }

    std::vector<std::string> rows;
};

// The user's way through the window: a base chart and a method per wheel,
// the multiplier of an arc direction, OK only once every wheel is set, and
// the wheels in AnimatedCharts afterwards.
TEST_F(AnimSelWindowTest, EveryWheelGetsAChartAndAMethodBeforeOK)
{
    AnimSelWindow& window = TheAnimSelWindow();
    // Without this flag a callback that never ran would leave its expectations unchecked, and
    // nothing would say so.
    bool shown = false;
    window.shown = [&](AnimSelWindow& w) {
        shown = true;
        EXPECT_EQ(w.windowTitle(), "Bi-Wheel");
        ASSERT_EQ(w.WheelList->count(), 2);
        EXPECT_EQ(Text(w.WheelList, 0), "Inner\t");
        EXPECT_EQ(w.WheelList->currentRow(), 1); // the last wheel
        EXPECT_EQ(w.ChartList->count(), 2);
        EXPECT_EQ(w.lstDynTypes->count(), 16);
        EXPECT_FALSE(w.OKButton->isEnabled());
        EXPECT_FALSE(w.btnMultiplier->isVisible());

        // Wheel 1: Ann Lee, fixed.
        w.WheelList->setCurrentRow(0);
        // Method first and chart second here, the other way round for wheel 2: both orders must
        // lead to a full record.
        w.lstDynTypes->setCurrentRow(1);
        w.ChartList->setCurrentRow(0);
        // A fixed wheel shows its chart without a method name.
        EXPECT_EQ(Text(w.WheelList, 0), "Inner\tAnn Lee - Natal");
        EXPECT_FALSE(w.chkConverse->isEnabled());
        EXPECT_NE(w.Window->text().toStdString().find("Ann Lee"), std::string::npos);
        EXPECT_FALSE(w.OKButton->isEnabled());

        // Wheel 2: Bob Ray's solar arc directions at half the arc, converse.
        w.WheelList->setCurrentRow(1);
        w.ChartList->setCurrentRow(1);
        w.lstDynTypes->setCurrentRow(8);
        EXPECT_TRUE(w.btnMultiplier->isVisible());
        EXPECT_TRUE(w.chkConverse->isEnabled());
        w.chkConverse->click();
        w.Model().mnuMult_Click(2);
        // The multiplier was set on the model, past the window's own controls, so the button shows
        // it only after this refresh.
        w.FromModel();
        EXPECT_EQ(w.btnMultiplier->text(), "x0.5");
        EXPECT_EQ(Text(w.WheelList, 1), "Outer\tSolar Arc Directions : Bob Ray - Natal");
        EXPECT_TRUE(w.OKButton->isEnabled());

        // Going back to wheel 1 puts its record into the controls.
        w.WheelList->setCurrentRow(0);
        // Row 1 is the fixed method chosen for wheel 1, though wheel 2 was edited since.
        EXPECT_EQ(w.lstDynTypes->currentRow(), 1);
        EXPECT_EQ(w.ChartList->currentRow(), 0);
        EXPECT_NE(w.Window->text().toStdString().find("Ann Lee"), std::string::npos);
        EXPECT_FALSE(w.btnMultiplier->isVisible());
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QString::fromStdString(ArtifactPath("anim_sel_window.png"))));
        w.OKButton->click();
    };
    // With false as the third argument the rows start without records, as "Inner\t" shows. The
    // next test passes true and finds its rows filled from AnimatedCharts.
    EXPECT_TRUE(window.Open("Bi-Wheel", {"Inner", "Outer"}, false, rows));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(DialogCancelled);
    EXPECT_TRUE(AnimatedCharts[1].InUse);
    EXPECT_TRUE(AnimatedCharts[1].Fixed);
    EXPECT_EQ(AnimatedCharts[1].BaseChartId, ChartListIds[1]);
    // Row 8 of the method list is stored as code 6.
    EXPECT_EQ(AnimatedCharts[2].Method, 6);
    EXPECT_FALSE(AnimatedCharts[2].Fixed);
    EXPECT_TRUE(AnimatedCharts[2].Converse);
    EXPECT_DOUBLE_EQ(AnimatedCharts[2].Multiplier, 0.5);
    EXPECT_EQ(AnimatedCharts[2].BaseChartId, ChartListIds[2]);
}

// Quit, Escape and the close box change nothing and report the cancel; the
// window keeps its records for the next opening from "Charts...", which
// rewrites every row from them.
TEST_F(AnimSelWindowTest, QuitEscapeAndCloseChangeNothing)
{
    AnimatedCharts[1].InUse = true;
    // Code -1 is transits at the default place, as the row text expected below shows. Wheel 2 gets
    // no record here.
    AnimatedCharts[1].Method = -1;
    AnimatedCharts[1].BaseChartId = static_cast<std::int16_t>(ChartListIds[2]);
    const auto before = AnimatedCharts;
    AnimSelWindow& window = TheAnimSelWindow();
    using Close = std::function<void(AnimSelWindow&)>;
    // The three ways out run one after the other on the same window. Each pass sets wheel 2 and
    // leaves; the next must find "Transits\t" empty again, so abandoned choices do not come back.
    for (const Close& close : {Close([](AnimSelWindow& w) { w.CancelButton->click(); }),
                               Close([](AnimSelWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }),
                               Close([](AnimSelWindow& w) { w.close(); })}) {
        window.shown = [&](AnimSelWindow& w) {
            ASSERT_EQ(w.WheelList->count(), 2);
            EXPECT_EQ(Text(w.WheelList, 0), "Natal\tTransits (Default Location) : Bob Ray - Natal");
            EXPECT_EQ(Text(w.WheelList, 1), "Transits\t");
            w.WheelList->setCurrentRow(1);
            w.ChartList->setCurrentRow(0);
            w.lstDynTypes->setCurrentRow(2);
            // The selection is complete at this point, so leaving really drops something that OK
            // would have taken.
            EXPECT_TRUE(w.OKButton->isEnabled());
            close(w);
        };
        // The cancel shows in the false result of Open; DialogCancelled is expected to be false
        // afterwards.
        EXPECT_FALSE(window.Open("Page", {"Natal", "Transits"}, true, rows));
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(DialogCancelled);
        for (int w = 1; w <= 2; ++w) {
            EXPECT_EQ(AnimatedCharts[static_cast<size_t>(w)].InUse,
                      before[static_cast<size_t>(w)].InUse);
            EXPECT_EQ(AnimatedCharts[static_cast<size_t>(w)].Method,
                      before[static_cast<size_t>(w)].Method);
        }
    }
    // The refusals keep the window open: all wheels fixed.
    window.shown = [&](AnimSelWindow& w) {
        // The wheel number doubles as the chart row: wheel 1 gets Ann Lee and wheel 2 Bob Ray,
        // both fixed.
        for (int wheel = 0; wheel < 2; ++wheel) {
            w.WheelList->setCurrentRow(wheel);
            w.lstDynTypes->setCurrentRow(1);
            w.ChartList->setCurrentRow(wheel);
        }
        // OK is enabled because every wheel is set; that all of them are fixed comes out only on
        // the click.
        ASSERT_TRUE(w.OKButton->isEnabled());
        messages->Clear();
        w.OKButton->click();
        EXPECT_TRUE(w.isVisible());
        ASSERT_FALSE(messages->shown.empty());
        EXPECT_EQ(messages->Last().text,
                  "All selected charts are fixed. Please select at least one dynamic chart.");
        // The refused OK left the window open, so Open needs this click to return.
        w.CancelButton->click();
    };
    EXPECT_FALSE(window.Open("Page", {"Natal", "Transits"}, true, rows));
}

} // namespace
} // namespace zn::test

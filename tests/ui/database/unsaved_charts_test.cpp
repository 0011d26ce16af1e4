// SPDX-License-Identifier: AGPL-3.0-or-later
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "chart_db_fixture.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "data/chartfiles/record_comments.h"
#include "ui/database/unsaved_charts_dialog.h"
#include "ui/database/unsaved_charts_model.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

// Checks how unsaved charts are listed and saved to the current chart file, mostly through the
// model and once or twice through what the user sees. Each test fills the chart slots and the main
// chart list, loads the model, and then looks at its rows, its captions and the saved file. The
// slots, the list and the current chart file are shared program state, so List has to run before
// Load, and the current file has to be chosen before Save.
class UnsavedCharts : public test::ChartDbFixture {
  protected:
    // Lists the charts in the main chart list, each in slot n with id 10 + n.
    void List(const std::vector<ChartRecord>& charts)
    {
        // Entry 0 is a filler, so that list positions match the slots, which count from 1. Three
        // charts give {0, 11, 12, 13} and a count of 3.
        ChartListIds.assign(1, 0);
        int n = 0;
        for (const ChartRecord& chart : charts) {
            ++n;
            PutChart(n, chart, 10 + n);
            ChartListIds.push_back(static_cast<std::int16_t>(10 + n));
        }
        ChartListCount = static_cast<std::int16_t>(n);
    }
};

TEST_F(UnsavedCharts, RetainedChartsAreNeverListed)
{
    List({Person("Ann"), Person("Bob"), Person("Cid")});
    ChartSlot(2).Retained = 1;
    // Any nonzero Saved keeps a chart out of the list, just as Retained does for slot 2, so only
    // slot 1 is left.
    ChartSlot(3).Saved = -1;
    UnsavedChartsModel model;
    model.Load();
    ASSERT_EQ(model.Rows.size(), 1u);
    EXPECT_EQ(model.Rows[0].Name, "Ann");
    EXPECT_EQ(model.Rows[0].ChartId, 11);
    EXPECT_EQ(model.DiscardCaption(), "&Discard All");
}

TEST_F(UnsavedCharts, AMissingMyFamilyIsCreatedAndFilledWithEachComment)
{
    List({Person("Ann"), Person("Bob")});
    ChartSlotComment(1) = "about Ann";
    ChartSlotComment(2) = "about Bob";
    MakeCurrentChartFile("My Family", ".ZNcht");
    UnsavedChartsModel model;
    model.Load();
    ASSERT_EQ(model.Rows.size(), 2u);
    // Save takes row indexes counted from 0, unlike the slots, so this picks both rows.
    model.Save({0, 1});
    EXPECT_TRUE(model.Rows.empty());
    EXPECT_EQ(model.DiscardCaption(), "E&xit");
    EXPECT_EQ(UnsavedChartsModel::FrameCaption(0), " Save Location ");
    const std::string path = charts + "My Family.ZNcht";
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    // The loop below reads records 1 and 2, so a wrong count has to stop the test here.
    ASSERT_EQ(count, 2);
    for (std::int32_t n = 1; n <= 2; ++n) {
        ChartRecord chart;
        ASSERT_TRUE(ReadChartFileRecord(ChartFileV67, file, n, chart));
        // The expected comment is built from the name in the same record, so the check holds in
        // whichever order the records were written and fails if a comment lands on the wrong
        // chart.
        EXPECT_EQ(RecordComment(ChartFileV67, file, path, n, chart.CommentLink),
                  "about " + TrimBlanks(StripAtNull(chart.Details.Name)));
    }
    CloseChartFile(ChartFileV67, file);
    EXPECT_NE(ChartSlot(1).Saved, 0);
}

TEST_F(UnsavedCharts, AnotherExtensionOfMyFamilyStillEndsInOneSave)
{
    List({Person("Ann")});
    MakeCurrentChartFile("My Family", ".cht");
    UnsavedChartsModel model;
    model.Load();
    model.Save({0});
    // The chosen name ended in .cht, and after a single Save call the model holds the .ZNcht name
    // with no row left over.
    EXPECT_EQ(model.Name, "My Family.ZNcht");
    EXPECT_TRUE(model.Rows.empty());
}

TEST_F(UnsavedCharts, FrameCaptionCountsTheSelection)
{
    EXPECT_EQ(UnsavedChartsModel::FrameCaption(1), " Save Location  - 1 Chart Selected ");
    EXPECT_EQ(UnsavedChartsModel::FrameCaption(3), " Save Location  - 3 Charts Selected ");
}

// The dialog as the program's close shows it: every unsaved chart listed and
// selected, the frame counting them, Save ready.
TEST_F(UnsavedCharts, DialogOpensWithEveryChartSelected)
{
    List({Person("Ann"), Person("Bo")});
    UnsavedChartsDialog dialog;
    dialog.show();
    auto* list = dialog.findChild<QTreeWidget*>("ListView1");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Column 2 holds the chart's name.
    EXPECT_EQ(list->topLevelItem(0)->text(2).toStdString(), "Ann");
    EXPECT_EQ(list->selectedItems().size(), 2);
    EXPECT_EQ(dialog.findChild<QGroupBox*>("FrameSave")->title().toStdString(),
              UnsavedChartsModel::FrameCaption(2));
    EXPECT_TRUE(dialog.findChild<QPushButton*>("btnSave")->isEnabled());
    EXPECT_EQ(dialog.findChild<QPushButton*>("btnFile")->text().toStdString(), "File...");
    dialog.grab().save(QString::fromStdString(test::ArtifactPath("unsaved_charts.png")));
}

TEST_F(UnsavedCharts, AFileOfTheOldestKindKeepsTheRowsAndSaysSo)
{
    List({Person("Ann")});
    NewFile("old.cht", ChartFileV12);
    MakeCurrentChartFile("old", ".cht");
    UnsavedChartsModel model;
    model.Load();
    model.Save({0});
    // The refused save must not drop the chart from the list, or the user would lose sight of it
    // while it is still unsaved.
    EXPECT_EQ(model.Rows.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Invalid Chart File");
}

} // namespace
} // namespace zn

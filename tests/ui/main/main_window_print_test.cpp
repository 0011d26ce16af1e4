// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "calc/chartlist/chart_list_management.h"
#include "core/settings/program_settings.h"
#include "pages/print/print_queue.h"
#include "pages/render/page_renderer.h"
#include "support/program_state.h"
#include "ui/entry/multi_wheel_model.h"
#include "ui/main/main_window_model.h"
#include "ui/main/main_window_print.h"
#include "ui/main/multi_wheel_services.h"

namespace zn::test {
namespace {

// The main chart list as the print commands read it: rows with their
// chart ids and a selection.
class ListHost : public MainMenuHost {
  public:
    std::vector<bool> selected; // rows 1..n as 0..n-1
    int GetChartCount() override { return static_cast<int>(selected.size()); }
    int GetChartSelCount() override
    {
        return static_cast<int>(std::count(selected.begin(), selected.end(), true));
    }
    // Rows count from 1 here, so row 1 reads selected[0]. The index is not checked, so a caller
    // has to stay within 1 to GetChartCount().
    bool ChartItemIsSelected(int row) override { return selected[static_cast<size_t>(row) - 1]; }
    int GetChartListIndex() override { return 0; }
    void SelectSingleChart(int) override {}
    void ShowCurrentChart() override {}
};

class MainWindowPrint : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The reset comes first, so that the queue, ids and menu pages set below are what each
        // test sees.
        ResetProgramState();
        ThePrintQueue = std::make_unique<PrintQueue>();
        // Entry 0 is a filler because the list counts from 1: row 1 is chart 21 and row 4 is chart
        // 24.
        ChartListIds = {0, 21, 22, 23, 24};
        // Rows 1, 3 and 4 are selected, which gives the ids 21, 23 and 24 expected below.
        host.selected = {true, false, true, true};
        ProgramSettings.ViewMenu[0] = "/pages/uni.pag";
        ProgramSettings.ViewMenu[3] = "/pages/grid.pag";
    }
    void TearDown() override { ResetProgramState(); }
    ListHost host;
};

TEST_F(MainWindowPrint, SelectedChartsAreCaptionedAndQueuedOneJobEach)
{
    EXPECT_EQ(SelectedMainChartIds(host), (std::vector<std::int16_t>{21, 23, 24}));
    const PrintJobRequest chart = MainMenuPrintRequest(host, false);
    EXPECT_EQ(chart.Source, "MainMenu");
    EXPECT_EQ(chart.Caption, "Print 3 Selected Charts");
    EXPECT_EQ(MainMenuPrintRequest(host, true).Caption, "Print 3 Selected Grids");
    ASSERT_TRUE(chart.Queue);
    // Three charts at two copies each make three jobs but a queue size of six, so JobCount()
    // counts jobs and QueueSize() counts copies.
    ASSERT_TRUE(chart.Queue(2));
    // Stops the test here if a job is absent, because the loop below indexes Jobs() directly.
    ASSERT_EQ(ThePrintQueue->JobCount(), 3);
    EXPECT_EQ(ThePrintQueue->QueueSize(), 6);
    for (std::size_t j = 0; j < 3; ++j) {
        const QueueItem& job = ThePrintQueue->Jobs()[j];
        EXPECT_EQ(job.JobName, "/pages/uni.pag");
        EXPECT_EQ(job.JobCharts[0], (std::array<std::int16_t, 3>{21, 23, 24})[j]);
        EXPECT_EQ(job.JobCharts[1], 0) << "one chart a job";
        EXPECT_EQ(job.NumCopies, 2);
    }

    // With only row 2 selected the caption changes from a count to the "Current" wording, and the
    // chart queued is 22.
    host.selected = {false, true, false, false};
    EXPECT_EQ(MainMenuPrintRequest(host, false).Caption, "Print Current Chart");
    EXPECT_EQ(MainMenuPrintRequest(host, true).Caption, "Print Current Aspect Grid");
    ASSERT_TRUE(MainMenuPrintRequest(host, true).Queue(1));
    // The three jobs from the first request are still queued, so the new one is read from the
    // back.
    EXPECT_EQ(ThePrintQueue->Jobs().back().JobName, "/pages/grid.pag");
    EXPECT_EQ(ThePrintQueue->Jobs().back().JobCharts[0], 22);
}

TEST_F(MainWindowPrint, TheMultiWheelWindowQueuesItsPageWithoutItsDialPointer)
{
    MultiWheelPageFile = "/pages/bi.pag";
    MultiWheelChartCount = 2;
    // MultiWheelCharts counts from 1 while JobCharts counts from 0, so the chart in entry 1 is
    // expected in JobCharts[0].
    MultiWheelCharts[1] = 31;
    MultiWheelCharts[2] = 32;
    const PrintJobRequest request = MultiWheelPrintRequest();
    EXPECT_EQ(request.Source, "MultiWheel");
    ASSERT_TRUE(request.Queue(1));
    ASSERT_EQ(ThePrintQueue->JobCount(), 1);
    const QueueItem& job = ThePrintQueue->Jobs()[0];
    EXPECT_EQ(job.JobName, "/pages/bi.pag");
    EXPECT_EQ(job.JobCharts[0], 31);
    EXPECT_EQ(job.JobCharts[1], 32);
    EXPECT_EQ(job.PointerAngle, 0);
    EXPECT_EQ(job.PointerChart, 0);
}

} // namespace
} // namespace zn::test

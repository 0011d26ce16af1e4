// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/queue_copies.h"

#include <gtest/gtest.h>

#include <vector>

#include "pages/output/page_windows.h"
#include "support/program_state.h"

namespace zn {
namespace {

using test::ResetProgramState;

class QueueCopies : public ::testing::Test {
  protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }
};

// A page job is drawn with a leading 0 and its charts, whatever empty or
// unset ids lie between them.
TEST_F(QueueCopies, APageJobIsDrawnWithItsOwnCharts)
{
    QueueItem job;
    job.JobCharts = {4, 0, 7, -1, 2};
    EXPECT_EQ(QueuedPageChartIds(job), (std::vector<std::int16_t>{0, 4, 7, 2}));
    EXPECT_EQ(QueuedPageChartIds(QueueItem{}), (std::vector<std::int16_t>{0}));
}

// The first chart window's last wheel takes the job's pointer for the copy
// and gets its own back afterwards; the rest of its layout is the copy's.
TEST_F(QueueCopies, TheDialPointerIsTheJobsOnlyWhileTheCopyPrints)
{
    PageWindows.WindowWheelCount[1] = 2;
    WheelLayoutRecord& wheel = PageWindows.WindowWheelLayout[1][2];
    wheel.PointerPosition = 10;
    wheel.PointerChartRef = 1;
    QueueItem job;
    job.PointerAngle = 250;
    job.PointerChart = 2;
    {
        const QueuedDialPointer pointer(job);
        EXPECT_EQ(wheel.PointerPosition, 250);
        EXPECT_EQ(wheel.PointerChartRef, 2);
        wheel.Radius = 99; // drawn by the copy
    }
    EXPECT_EQ(wheel.PointerPosition, 10);
    EXPECT_EQ(wheel.PointerChartRef, 1);
    EXPECT_EQ(wheel.Radius, 99);
}

// Without a wheel in the first chart window no layout is touched.
TEST_F(QueueCopies, NoWheelLeavesEveryLayoutAlone)
{
    QueueItem job;
    job.PointerAngle = 250;
    {
        const QueuedDialPointer pointer(job);
        for (const auto& layouts : PageWindows.WindowWheelLayout) {
            for (const WheelLayoutRecord& wheel : layouts) {
                EXPECT_EQ(wheel.PointerPosition, 0);
            }
        }
    }
}

} // namespace
} // namespace zn

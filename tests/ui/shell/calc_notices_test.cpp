// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/calc_notices.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "calc/chart/angles.h"
#include "calc/chart/house_systems.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "core/settings/calc_settings.h"
#include "platform/message_service.h"
#include "support/program_state.h"

namespace zn {
namespace {

class CalcNoticesTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetProgramState(); }
    void TearDown() override { test::ResetProgramState(); }
};

// A command calculates polar charts in a loop; the event loop then waits for
// the user: the notice shows once, after the command, and not again for the
// next wait.
TEST_F(CalcNoticesTest, PolarNoticeShowsOnceWhenTheEventLoopWaits)
{
    ScopedRecordingMessages messages;
    WatchCalcNotices();
    WatchCalcNotices(); // installed twice: still one notice

    CalcChartSlot slot;
    CalcAngles(slot, 200, 23.44, 70, 0, CalcOptions());
    for (int i = 0; i < 5; ++i)
        CalcHouses(slot, 200, 23.44, 70, hsPlacidus, 0);
    EXPECT_TRUE(messages->shown.empty());

    for (int wait = 0; wait < 2; ++wait) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    ASSERT_EQ(messages->shown.size(), 1U);
    EXPECT_EQ(messages->Last().text, kPolarHouseSwitchText);
    EXPECT_EQ(msg::IconOf(messages->Last().style), msg::Information);
}

TEST_F(CalcNoticesTest, NothingDueShowsNothing)
{
    ScopedRecordingMessages messages;
    ShowDueCalcNotices();
    EXPECT_TRUE(messages->shown.empty());
}

} // namespace
} // namespace zn
